/*
 * Turns the duration texts, second counts and timestamps of the mock screens into limits,
 * countdowns and display strings. The functions keep no state, so they can be called in any order.
 * The duration readers differ in what they do with a malformed text: one gives none, one counts
 * bad parts as 0, and the engine's limit falls back to a figure per question.
 */
#include "app/modules/mock_attempt/store/mock_time_rules.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "app/modules/timed_exam/timed_exam.h"

namespace mock_time_rules {

namespace {
// Spaces around a part are accepted, so " 05" reads 5; an empty part is no integer and gives none.
std::optional<qint64> integerOf(const QString& part) {
    bool ok = false;
    const qint64 v = part.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString plural(qint64 n, const char* unit) {
    return QStringLiteral("%1 %2%3 ago").arg(n).arg(QLatin1String(unit)).arg(n == 1 ? QString() : QStringLiteral("s"));
}
}  // namespace

std::optional<qint64> strictSeconds(const QString& duration) {
    const QStringList parts = duration.split(QLatin1Char(':'));
    if (parts.size() < 3) return std::nullopt;
    const auto h = integerOf(parts[0]), m = integerOf(parts[1]), s = integerOf(parts[2]);
    if (!h || !m || !s) return std::nullopt;
    // "01:30:00" gives 3600 + 1800 + 0 = 5400. Minutes and seconds are not held below 60, so
    // "0:90:0" gives 5400 too.
    return *h * 3600 + *m * 60 + *s;
}

qint64 lenientSeconds(const QString& duration) {
    if (!duration.contains(QLatin1Char(':'))) return 0;
    const QStringList parts = duration.split(QLatin1Char(':'));
    if (parts.size() != 3) return 0;
    // "01:xx:10" gives 3600 + 0 + 10 = 3610, where strictSeconds gives none.
    return integerOf(parts[0]).value_or(0) * 3600 + integerOf(parts[1]).value_or(0) * 60 + integerOf(parts[2]).value_or(0);
}

std::optional<int> bundleTotalSeconds(const std::optional<QString>& duration) {
    if (!duration) return std::nullopt;
    const QString text = duration->trimmed();
    if (text.isEmpty() || !text.contains(QLatin1Char(':'))) return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    const auto h = integerOf(parts[0]), m = integerOf(parts[1]), s = integerOf(parts[2]);
    if (!h || !m || !s) return std::nullopt;
    return int(*h * 3600 + *m * 60 + *s);
}

qint64 engineLimitSeconds(const std::optional<QString>& duration, int questionCount) {
    qint64 limit = 0;
    const QString text = duration.value_or(QStringLiteral("0"));
    if (const auto hms = strictSeconds(text)) {
        // Mock papers carry "HH:MM:SS"; read as minutes it would be no number at all.
        limit = *hms;
    } else {
        bool ok = false;
        const double minutes = text.trimmed().toDouble(&ok);
        // "1.5" is 90 s. "02:00" has too few parts for the branch above and is no decimal either,
        // so it ends at 0 and takes the fallback below.
        limit = ok && std::isfinite(minutes) ? qint64(std::llround(60.0 * minutes)) : 0;
    }
    // With no usable duration, 20 questions get 1800 s.
    return limit < 1 ? qint64(questionCount) * 90 : limit;
}

std::optional<qint64> resumeRemaining(qint64 fullSeconds, qint64 wallClockElapsed, qint64 elapsed) {
    if (fullSeconds < 1) return std::nullopt;
    const qint64 spent = wallClockElapsed < 1 ? elapsed : wallClockElapsed;
    if (spent <= 0) return std::nullopt;
    // Capping the time spent at the full time keeps the result from going below 0: of 3600 s, 600
    // spent leave 3000 and 4000 spent leave 0.
    return fullSeconds - std::min(fullSeconds, spent);
}

int sessionSavePeriod(const std::optional<bool>& isPracticeExam) { return isPracticeExam == std::optional<bool>(false) ? 5 : 10; }

QString elapsedText(qint64 elapsedMs) { return hms_text::format(std::clamp<qint64>(elapsedMs / 1000, 0, 86400)); }

QString minutesSeconds(qint64 seconds) {
    seconds = std::max<qint64>(seconds, 0);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString twoDigits(const std::optional<qint64>& count) {
    if (!count) return QStringLiteral("0");
    return QStringLiteral("%1").arg(*count, 2, 10, QLatin1Char('0'));
}

QString relativeTime(const QDateTime& then, const QDateTime& now) {
    // Whole minutes, rounded toward zero; a `then` later than `now` gives 0 or less and reads
    // "just now".
    const qint64 minutes = then.msecsTo(now) / 60000;
    if (minutes < 1) return QStringLiteral("just now");
    if (minutes <= 59) return plural(minutes, "min");
    const qint64 hours = minutes / 60;
    if (hours <= 23) return plural(hours, "hour");
    const qint64 days = hours / 24;
    if (days <= 6) return plural(days, "day");
    // Whole weeks, so 13 days read "1 week ago".
    return plural(days / 7, "week");
}

}  // namespace mock_time_rules
