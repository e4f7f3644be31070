/*
 * Builds the small texts and figures of the cards from an entry and the student's own time.
 * Recall::of copies the figures out of the entry, and the other Recall methods work from that copy
 * alone, so it does not follow later changes to the entry.
 */
#include "app/modules/error_book/store/quiz_me_cards.h"

#include <algorithm>

namespace quiz_me_cards {

QString badgeLine(int total, const QString& mcqDisplayId, const QString& topicName) {
    QStringList parts{QStringLiteral("of %1").arg(total)};
    if (!mcqDisplayId.isEmpty()) parts << mcqDisplayId;
    else if (!topicName.isEmpty()) parts << topicName;
    return parts.join(QStringLiteral(" • "));
}

QString duration(qint64 s) {
    if (s < 1) return QStringLiteral("–");
    if (s < 60) return QStringLiteral("%1s").arg(s);
    const qint64 m = s / 60, r = s % 60;
    // 125 seconds gives m = 2 and r = 5, so "2m 5s"; 120 leaves no remainder and reads "2m".
    return r == 0 ? QStringLiteral("%1m").arg(m) : QStringLiteral("%1m %2s").arg(m).arg(r);
}

qint64 trapPercent(const ErrorBookEntry& e) {
    if (e.optionPercentages.isEmpty() || e.dominantTrapOption.isEmpty()) return 0;
    // Only the first character counts: "C" gives position 2, and one before "A" goes negative and
    // is turned away by the range test below.
    const int at = e.dominantTrapOption.at(0).unicode() - 'A';
    return at >= 0 && at < e.optionPercentages.size() ? e.optionPercentages.at(at) : 0;
}

QString trapLine(const QString& trapOption, qint64 percent) {
    if (percent >= 1) return QStringLiteral("%1% picked %2 — the dominant trap").arg(percent).arg(trapOption);
    return trapOption + QStringLiteral(" is the dominant trap");
}

Recall Recall::of(const ErrorBookEntry& e, qint64 youSeconds, bool correct) {
    return Recall{youSeconds, e.cohortAvgTimeSeconds, e.cohortIdealTimeSeconds, e.cohortFirstTryTimeSeconds, e.cohortCorrectRatePct, e.cohortAttempts,
                  correct};
}

double Recall::at(qint64 seconds) const {
    // The longest of the four times spans the whole track. The 1 keeps the divisor above zero when
    // no time is known; with times 30, 60, 45 and 20, at(30) is 0.5.
    const qint64 widest = std::max({you, average, ideal, firstTry, qint64(1)});
    return std::clamp(double(seconds) / double(widest), 0.0, 1.0);
}

QString Recall::sentence() const {
    return correct ? QStringLiteral("Lightning fast and correct (%1).").arg(duration(you)) : QStringLiteral("You took %1 on this retry.").arg(duration(you));
}

std::optional<QString> Recall::footer() const {
    if (ratePct <= 0 || attempts <= 0) return std::nullopt;
    return QStringLiteral("%1% of %2 students got this right.").arg(ratePct).arg(attempts);
}

}  // namespace quiz_me_cards
