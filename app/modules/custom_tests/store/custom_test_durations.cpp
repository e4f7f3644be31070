/*
 * Converts between the duration texts of custom tests and microseconds, minutes or seconds. Most
 * readers go through durationsFields, which refuses a text as a whole when one of its first three
 * fields is bad; sessionLimitSeconds instead skips bad fields one by one. The writers share
 * durationsPad and clamp their input, so negative values come out as zero.
 */
#include "app/modules/custom_tests/store/custom_test_durations.h"

#include "app/helpers/exam_duration.h"

#include <QStringList>
#include <array>
#include <algorithm>
#include <cmath>

namespace custom_test_durations {

namespace {
// Pads but never cuts: 7 gives "07" and 125 gives "125".
QString durationsPad(qint64 value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }

// The first three ":"-separated fields as integers; none when one is missing or not a number.
std::optional<std::array<qint64, 3>> durationsFields(const QString& text, bool exactlyThree) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // "1:2:3:4" is read as 1, 2, 3 when exactlyThree is false and refused when it is true.
    if (parts.size() < 3 || (exactlyThree && parts.size() != 3)) return std::nullopt;
    std::array<qint64, 3> out{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        out[i] = parts[i].trimmed().toLongLong(&ok);
        if (!ok || out[i] < 0) return std::nullopt;
    }
    return out;
}
}  // namespace

std::optional<qint64> parseDuration(const QString& text) {
    const auto f = durationsFields(text, false);
    if (!f) return std::nullopt;
    // "01:30:15" gives 3,600,000,000 + 1,800,000,000 + 15,000,000 = 5,415,000,000.
    return (*f)[0] * 3'600'000'000LL + (*f)[1] * 60'000'000LL + (*f)[2] * 1'000'000LL;
}

QString formatDuration(qint64 micros) {
    const qint64 seconds = std::max<qint64>(0, micros) / 1'000'000;
    return durationsPad(seconds / 3600) + QLatin1Char(':') + durationsPad((seconds / 60) % 60) + QLatin1Char(':') +
           durationsPad(seconds % 60);
}

int convertDurationToMinutes(const QString& text, int totalQuestions) {
    const auto f = durationsFields(text, false);
    if (!f) return 0;
    // Rounding comes before the ceiling: "02:59:30" becomes 180 and is kept, while "03:00:30"
    // becomes 181 and gives totalQuestions.
    const qint64 minutes = (*f)[0] * 60 + (*f)[1] + qint64(std::lround(double((*f)[2]) / 60.0));
    return minutes <= 180 ? int(minutes) : std::max(0, totalQuestions);
}

QString formatMinutesToTimeString(int minutes) {
    // 135 minutes gives "02:15:00"; a negative value gives "00:00:00".
    const int m = std::max(0, minutes);
    return durationsPad(m / 60) + QLatin1Char(':') + durationsPad(m % 60) + QStringLiteral(":00");
}

std::optional<int> limitSeconds(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (!t.contains(QLatin1Char(':'))) {
        // Plain minutes, as the module builder stores them.
        bool ok = false;
        const qint64 minutes = t.toLongLong(&ok);
        // "45" gives 2700 seconds.
        if (!ok || minutes < 0 || minutes * 60 > ExamDuration::kLongestSeconds) return std::nullopt;
        return int(minutes * 60);
    }
    const auto f = durationsFields(t, true);
    if (!f) return std::nullopt;
    // A limit longer than the exam clock can show would be cut on it: read as no limit at all,
    // as an unreadable one is, rather than a clock that cannot be trusted.
    const qint64 total = (*f)[0] * 3600 + (*f)[1] * 60 + (*f)[2];
    if (total > ExamDuration::kLongestSeconds) return std::nullopt;
    return int(total);
}

qint64 sessionLimitSeconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    // Without exactly three fields the strict reading decides, and its "no limit" becomes 0.
    if (parts.size() != 3) return limitSeconds(text).value_or(0);
    qint64 total = 0;
    for (const qint64 unit : {3600, 60, 1}) {
        const QString& part = parts[unit == 3600 ? 0 : unit == 60 ? 1 : 2];
        bool ok = false;
        const qint64 v = part.trimmed().toLongLong(&ok);
        // Each field adds to the total on its own: "x:10:05" gives 605. The upper bound keeps the
        // products far from overflow.
        if (ok && v > 0 && v < 1'000'000) total += v * unit;
    }
    return total;
}

QString answerTimeText(qint64 elapsedMs) {
    // 3,725,000 ms gives 3725 seconds and "01:02:05"; anything from 86,400,000 ms up gives
    // "24:00:00".
    const qint64 s = std::clamp<qint64>(elapsedMs / 1000, 0, 86400);
    return durationsPad(s / 3600) + QLatin1Char(':') + durationsPad((s % 3600) / 60) + QLatin1Char(':') + durationsPad(s % 60);
}

}  // namespace custom_test_durations
