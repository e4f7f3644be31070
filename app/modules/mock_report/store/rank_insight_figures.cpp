#include "app/modules/mock_report/store/rank_insight_figures.h"

#include <QLocale>
#include <cmath>

#include "app/modules/mock_report/store/mock_report_figures.h"

namespace rank_insight_figures {

std::optional<Inputs> inputsOf(const std::optional<ReportByCategoryModel>& report) {
    if (!report || !report->mymark || !report->mymark->is_number()) return std::nullopt;
    const double marks = report->mymark->get<double>();
    if (!std::isfinite(marks) || marks < 1) return std::nullopt;
    Inputs in;
    in.score = int(mock_report_figures::roundHalfAway(marks));
    in.correct = int(report->correctAnswers.value_or(0));
    const qint64 attempted = report->Attemptquetion.value_or(0);
    in.attempted = attempted >= 1 ? int(attempted) : in.correct + int(report->incorrectAnswers.value_or(0));
    return in;
}

Tone zoneTone(const QString& zone) {
    const QString z = zone.toUpper();
    if (z == QLatin1String("SAFE")) return Tone::success;
    if (z == QLatin1String("MODERATE")) return Tone::accent;
    if (z == QLatin1String("COMPETITIVE")) return Tone::warning;
    return Tone::danger;
}

Tone statusTone(const QString& status) {
    if (status == QLatin1String("ACHIEVED")) return Tone::success;
    if (status == QLatin1String("REACHABLE")) return Tone::accent;
    return Tone::warning;
}

QList<DensityImpact> shownImpacts(const QList<DensityImpact>& impacts) {
    QList<DensityImpact> out;
    for (const auto& i : impacts)
        if (i.extraMarks == 5 || i.extraMarks == 10 || i.extraMarks == 20) out << i;
    return out;
}

QString milestoneBadge(const QString& target) {
    QString badge = target;
    return badge.remove(QStringLiteral("Top "));
}

QString numberText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace rank_insight_figures
