#include "app/modules/test_hub/store/practice_card_rules.h"

#include <cmath>

namespace practice_card_rules {

QString formatMinutes(int seconds) {
    const int minutes = seconds / 60;
    if (minutes < 1) return QString::number(seconds) + QLatin1Char('s');
    if (minutes < 60) return QString::number(minutes) + QStringLiteral(" min");
    const int hours = seconds / 3600;
    const int rest = minutes % 60;
    if (rest == 0) return QString::number(hours) + QLatin1Char('h');
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + QLatin1Char('m');
}

QString dateLabel(const QDateTime& time) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate date = time.toLocalTime().date();
    return QString::number(date.day()) + QLatin1Char(' ') + QString::fromLatin1(kMonths[date.month() - 1]) +
           QLatin1Char(' ') + QString::number(date.year());
}

namespace practice_card_rules_detail {

// A time ahead of the clock counts as now.
qint64 secondsBetween(const QDateTime& then, const QDateTime& now) { return std::max<qint64>(0, then.secsTo(now)); }

QString plural(qint64 count, const char* one) {
    return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(one) + (count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace practice_card_rules_detail

using namespace practice_card_rules_detail;

QString timeAgo(const QDateTime& then, const QDateTime& now) {
    const qint64 seconds = secondsBetween(then, now);
    if (seconds < 60) return QStringLiteral("just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral(" min ago");
    if (seconds < 24 * 3600) return plural(seconds / 3600, "hour") + QStringLiteral(" ago");
    const qint64 days = seconds / (24 * 3600);
    if (days >= 7) return dateLabel(then);
    return plural(days, "day") + QStringLiteral(" ago");
}

QString shortTimeAgo(const QDateTime& then, const QDateTime& now) {
    const qint64 seconds = secondsBetween(then, now);
    if (seconds < 60) return QStringLiteral("just now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 24 * 3600) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / (24 * 3600)) + QStringLiteral("d ago");
}

std::optional<int> daysSinceCompletion(const std::optional<QDateTime>& completedAt, const QDateTime& now) {
    if (!completedAt) return std::nullopt;
    const qint64 days = completedAt->secsTo(now) / (24 * 3600);
    if (days < 7) return std::nullopt;
    return int(days);
}

RestartAdvice restartAdvice(const PracticeSessionStats& stats) {
    RestartAdvice advice;
    advice.drillFirst = stats.wrongCount >= 3 && stats.answeredCount >= 5;
    const double perQuestion = stats.avgTimeSeconds > 0 ? double(stats.avgTimeSeconds) : 45.0;
    advice.drillMinutes = int(std::lround(stats.wrongCount * perQuestion / 60.0));
    advice.restartMinutes = int(std::lround(stats.totalQuestions * perQuestion / 60.0));
    return advice;
}

QString accuracyChipTone(int accuracy) {
    if (accuracy < 50) return QStringLiteral("danger");
    if (accuracy < 75) return QStringLiteral("warning");
    return QStringLiteral("success");
}

}  // namespace practice_card_rules
