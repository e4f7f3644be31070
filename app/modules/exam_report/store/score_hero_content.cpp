#include "app/modules/exam_report/store/score_hero_content.h"

#include <algorithm>
#include <cmath>

namespace {

// An accuracy text as sent ("72.50"), or "0" when it is missing or not a finite number.
QString accuracyText(const std::optional<QString>& text) {
    bool ok = false;
    const double value = text ? text->trimmed().toDouble(&ok) : 0.0;
    return ok && std::isfinite(value) ? text->trimmed() : QStringLiteral("0");
}

}  // namespace

QColor ScoreHeroContent::zoneColorFor(const QString& zone) {
    const QString z = zone.toUpper();
    if (z == QLatin1String("TOPPER") || z == QLatin1String("SAFE")) return QColor::fromRgba(0xFF4CAF50);
    if (z == QLatin1String("COMPETITIVE")) return QColor::fromRgba(0xFF8BC34A);
    if (z == QLatin1String("BELOW AVG")) return QColor::fromRgba(0xFFFF9800);
    return QColor::fromRgba(0xFFF44336);
}

ScoreHeroContent ScoreHeroContent::from(const ExamReport& r, const std::optional<ExamReport>& rankOne, const QString& zone) {
    ScoreHeroContent c;
    const qint64 correct = r.correctAnswers.value_or(0);
    const qint64 wrong = r.incorrectAnswers.value_or(0);
    const qint64 skipped = r.skippedAnswers.value_or(0);
    const qint64 score = r.mymark.value_or(0);
    const qint64 total = r.mark.value_or(0);
    const qint64 questions = r.Question.value_or(correct + wrong + skipped);
    // Before the results are declared the attempt has no rank to show yet.
    const qint64 rank = r.isDeclaration.value_or(false) ? 0 : r.userRank.value_or(0);

    // The zone reads the rank the card shows: none while the rank is withheld or not given.
    c.zone = rank < 1 ? QString() : zone.toUpper();
    if (!c.zone.isEmpty()) c.zoneColor = zoneColorFor(c.zone);
    c.score = QString::number(score);
    c.total = QString::number(total);
    c.accuracy = accuracyText(r.accuracyPercentage) + QLatin1Char('%');
    c.time = r.totalTime.value_or(r.Time.value_or(QStringLiteral("0:00")));
    c.rank = rank < 1 ? QStringLiteral("—") : QStringLiteral("#%1").arg(rank);
    c.chips = {{QStringLiteral("check"), QStringLiteral("%1 correct").arg(correct), QColor::fromRgba(kCorrect)},
               {QStringLiteral("close"), QStringLiteral("%1 wrong").arg(wrong), QColor::fromRgba(kWrong)},
               {QStringLiteral("play_arrow"), QStringLiteral("%1 skip").arg(skipped), QColor::fromRgba(kSkipped)}};
    // A share outside 0–100 % (negative or inconsistent counts) is clamped rather than shown.
    const double share = questions < 1 ? 0.0 : std::clamp(correct * 100.0 / static_cast<double>(questions), 0.0, 100.0);
    c.correctShare = QStringLiteral("%1%").arg(std::lround(share));
    for (const auto& [count, rgb] : {std::pair{correct, kCorrect}, std::pair{wrong, kWrong}, std::pair{skipped, kSkipped}})
        if (count > 0) c.segments.append({count, QColor::fromRgba(rgb)});

    c.earned = QStringLiteral("+%1 earned").arg(correct * 4);
    // Nothing lost reads "0 lost": a zero takes no minus sign.
    c.lost = wrong > 0 ? QStringLiteral("-%1 lost").arg(wrong) : QStringLiteral("0 lost");
    c.markingTotal = QStringLiteral("= %1").arg(score);
    const qint64 difference = score - (4 * correct - wrong);
    if (difference != 0)
        c.markingNote = QStringLiteral("(%1%2 vs derived)").arg(difference > 0 ? QStringLiteral("+") : QString()).arg(difference);

    if (rankOne && rankOne->mymark)
        c.rankOneLine = QStringLiteral("Rank 1: %1/%2").arg(*rankOne->mymark).arg(rankOne->mark.value_or(total));
    c.progress = total > 0 ? std::clamp(static_cast<double>(score) / static_cast<double>(total), 0.0, 1.0) : 0.0;
    return c;
}
