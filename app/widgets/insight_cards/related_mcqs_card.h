#pragma once
#include "app/core/app_export.h"

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Related MCQs": questions related to the current one, display id and a preview of the stem.
// Rows have no action.
class APP_EXPORT RelatedMcqsCard : public InsightCardFrame {
    Q_OBJECT
public:
    static RelatedMcqsCard* make(const QList<question_insights::RelatedMcq>& items, QWidget* parent = nullptr);
    // "(no preview)" when empty; "…" appended from 120 characters on.
    static QString previewText(const QString& preview);

private:
    RelatedMcqsCard(const QList<question_insights::RelatedMcq>& items, QWidget* parent);
};
