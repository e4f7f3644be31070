#pragma once
// The rules of the rank-prediction insights card: its inputs from a report row, the colours of
// zones and tier statuses, which density impacts show, and the numbers as the card writes them.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/report_by_category_model.h"
#include "app/services/mock/rank_insights.h"

namespace rank_insight_figures {

// What the card is given: marks, questions answered, questions right (whole numbers).
struct Inputs {
    int score = 0;
    int attempted = 0;
    int correct = 0;
    bool operator==(const Inputs&) const = default;
};
// From the student's own report row: "mymark" rounded to a whole number, "Attemptquetion" when it
// is 1 or more (else right + wrong), and the right answers. Nothing when the marks are missing
// or below 1.
std::optional<Inputs> inputsOf(const std::optional<ReportByCategoryModel>& report);

enum class Tone { success, accent, warning, danger };
// "SAFE" success, "MODERATE" accent, "COMPETITIVE" warning, anything else danger (any case).
Tone zoneTone(const QString& zone);
// "ACHIEVED" success, "REACHABLE" accent, anything else warning (exact case).
Tone statusTone(const QString& status);
// The impacts of 5, 10 and 20 extra marks, in the service's order.
QList<DensityImpact> shownImpacts(const QList<DensityImpact>& impacts);
// "Top 1000" → "1000"; a target without "Top " stays whole.
QString milestoneBadge(const QString& target);
// A number as it came: 12 → "12", 12.5 → "12.5".
QString numberText(double value);

}  // namespace rank_insight_figures
