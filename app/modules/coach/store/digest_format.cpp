/*
 * Turns the JSON of a weekly digest into ready texts and bar sizes for the screen. Field types are
 * checked before a value is taken, so an absent or mistyped field ends as a zero, a dash or an
 * empty text instead of an exception. Nothing is kept between calls.
 */
#include "app/modules/coach/store/digest_format.h"

#include <algorithm>

namespace digest_format {

QString num(const Json& o, const char* key) {
    if (!o.is_object() || !o.contains(key) || !o[key].is_number()) return QStringLiteral("0");
    // dump() writes the number's own JSON text without rounding: 42 gives "42" and 7.5 gives
    // "7.5".
    return QString::fromStdString(o[key].dump());
}

QList<QPair<QString, QString>> totals(const WeeklyDigestRaw& d) {
    const Json t = d.totals();
    return {{QStringLiteral("Total minutes"), num(t, "total_minutes")},
            {QStringLiteral("Study days"), num(t, "study_days") + QLatin1Char('/') + QString::number(d.days())},
            {QStringLiteral("Avg / day"), num(t, "avg_minutes_per_study_day") + QLatin1Char('m')},
            {QStringLiteral("Pomodoros"), num(t, "total_pomodoros")},
            {QStringLiteral("Plan done"), num(t, "avg_completion_pct") + QLatin1Char('%')},
            {QStringLiteral("High-score days"), num(t, "days_hit_high_score")}};
}

DeltaPill deltaPill(const Json& a) {
    const Json d = a.is_object() ? a.value("delta_pp", Json()) : Json();
    if (!d.is_number()) return {QStringLiteral("\u2014"), Change::none};
    const QString text = QString::fromStdString(d.dump()) + QStringLiteral(" pp");
    // Zero counts as up and shows "+0 pp". A negative number brings its own minus sign, so only
    // this branch adds one.
    if (d.get<double>() >= 0) return {QLatin1Char('+') + text, Change::up};
    return {text, Change::down};
}

Bar bar(const Json& day) {
    Bar b;
    const Json s = day.is_object() ? day.value("composite_score", Json()) : Json();
    const double score = s.is_number() ? s.get<double>() : 0.0;
    // A score of 75 gives 45 pixels; a score of 1 gives 0 and is raised to 2, so the day still has
    // a visible bar. The label below keeps the unclamped score.
    b.height = std::clamp(int(score / 100.0 * 60.0), 2, 60);
    b.strong = score >= 80;
    b.label = s.is_number() ? QString::fromStdString(s.dump()) : QStringLiteral("0");
    b.day = day.is_object() && day.value("day_of_week", Json()).is_string() ? QString::fromStdString(day["day_of_week"].get<std::string>()) : QString();
    return b;
}

Moods moods(const Json& m) {
    Moods out;
    for (const char* key : {"focused", "energised", "tired", "distracted"}) {
        const Json v = m.is_object() ? m.value(key, Json()) : Json();
        out.counts.append({QString::fromLatin1(key), v.is_number() ? qint64(v.get<double>()) : 0});
    }
    // Sums every numeric key, not just the four above, so the total can be larger than the listed
    // counts together.
    if (m.is_object())
        for (auto it = m.begin(); it != m.end(); ++it)
            if (it.value().is_number()) out.total += qint64(it.value().get<double>());
    return out;
}

QList<QPair<int, QString>> windows() {
    return {{1, QStringLiteral("Last 7 days")}, {2, QStringLiteral("Last 14 days")}, {4, QStringLiteral("Last 28 days")}};
}

}  // namespace digest_format
