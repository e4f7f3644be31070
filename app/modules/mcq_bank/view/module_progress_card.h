#pragma once
#include <QBoxLayout>
#include <QList>
#include <QWidget>
#include <functional>

#include "app/modules/mcq_bank/store/chapter_rules.h"

// The chapter screen's header card: how much of the chapter's questions the student practised
// (a ring, the solved count, the accuracy or what is left), today's activity and streak, and,
// while its insights are shown, one AI tip whose button leads to the paper it points at. The
// screen owns the insights flag so it survives rebuilds of the list.
class ModuleProgressCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        chapter_rules::ModuleTotals totals;
        QList<TestTopicModel> topics;  // visible, in display order
        chapter_rules::AccuracyMap accuracy;
        bool insightsShown = false;
        std::function<void()> onToggleInsights;
        std::function<void(const QString& action, const QString& topicSid)> onTipAction;
    };
    // The width from which the summary's two views sit side by side.
    static constexpr int kSideBySideWidth = 360;
    explicit ModuleProgressCard(Props props, QWidget* parent = nullptr);

    // Whether the ring and today's tile share one row (else the tile is under the ring).
    bool summarySideBySide() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeSummary();
    QBoxLayout* summary_ = nullptr;
};
