#pragma once
#include "app/modules/progress/progress.h"

// The home cards' student insight cards in the dashboard's places: the info mark of its
// "What helps you most" card, "This week's focus", "Trap Quiz" and a topic row's peer chip.
class ProgressInsightViews : public progress::InsightViews {
public:
    using progress::InsightViews::InsightViews;
    QWidget* infoIcon(const QString& title, const QString& body, QWidget* parent) override;
    QWidget* recentChangesCard(QWidget* parent) override;
    QWidget* trapQuizCard(int questionLimit, QWidget* parent) override;
    QWidget* peerChip(const QString& topicId, QWidget* parent) override;
};
