#pragma once
#include "app/core/app_export.h"
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "How You Compare": the student's accuracy on the question's topic on a 0–100 % scale against
// the platform average and the threshold of the top 10 % of students.
class APP_EXPORT PeerComparisonCard : public InsightCardFrame {
    Q_OBJECT
public:
    struct Marker {
        QString label;  // "Top 10%", "Avg", "YOU" (drawn in this order, later on top)
        double percent = 0;
        ColorRole colour;
        bool emphasised = false;
        bool labelAbove = false;
    };
    struct LegendItem {
        QString label;
        QString value;
        bool dimmed = false;
    };
    static PeerComparisonCard* make(const std::optional<question_insights::PeerComparison>& peers, QWidget* parent = nullptr);
    static QList<Marker> markers(const question_insights::PeerComparison& peers);
    // The x of a percentage on a scale `width` wide: raised to 0 when negative, no upper limit.
    static double markerX(double percent, double width);
    // "You", "Platform", "Top 10%" (the present ones); the cohort line follows them.
    static QList<LegendItem> legend(const question_insights::PeerComparison& peers);

private:
    PeerComparisonCard(const question_insights::PeerComparison& peers, QWidget* parent);
};
