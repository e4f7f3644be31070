/*
 * Works out the tiles, the activity shares and the date texts of a weekly summary from plain
 * values, without keeping state. Labels and colours both come from one constant table through
 * activityOf(), so an activity added there is picked up by both. Unknown keys and unreadable
 * numbers get a fallback instead of an error.
 */
#include "app/modules/coach/store/lite_weekly_format.h"

#include <algorithm>
#include <cmath>

#include "app/modules/coach/store/lite_setup_draft.h"

namespace lite_weekly {

namespace {

int numberOr1(const QString& digits) {
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok ? n : 1;
}

// The texts are string literals, so the pointers stay valid for the whole run and need no owner.
struct Activity {
    const char* key;
    const char* label;
    QRgb color;
};

// The chart's series colours: one hue per activity, the same in light and dark.
constexpr Activity kActivities[] = {
    {"reading", "Reading", 0xFF007AFF},        {"mcq_practice", "MCQs", 0xFF34C759},     {"revision", "Revision", 0xFFFF9500},
    {"video_lecture", "Video", 0xFFAF52DE},    {"mock_exam", "Mocks", 0xFFFF3B30},       {"mock_analysis", "Mock review", 0xFF5856D6},
    {"writing_notes", "Notes", 0xFFFFCC00},    {"discussion", "Discussion", 0xFF8E8E93}, {"other", "Other", 0xFFC7C7CC},
};
// Differs from the grey of "other": an unknown key shares that label but not its colour.
constexpr QRgb kUnknownActivity = 0xFF9E9E9E;

// Returns a pointer into the constant table, or null for an unknown key, which the callers must
// check.
const Activity* activityOf(const QString& key) {
    for (const Activity& a : kActivities)
        if (key == QLatin1String(a.key)) return &a;
    return nullptr;
}

}  // namespace

QString prettyDate(const QString& date) {
    // The parts are cut out by position, so at least ten characters are needed; anything after the
    // tenth, such as a time, is ignored.
    if (date.size() < 10) return date;
    // A month that is not a number counts as 1 and one out of range is clamped, so "2025-xx-09"
    // gives "9 Jan 2025".
    const int month = std::clamp(numberOr1(date.mid(5, 2)), 1, 12);
    const int day = numberOr1(date.mid(8, 2));
    return QStringLiteral("%1 %2 %3").arg(day).arg(lite_format::monthName(month), date.left(4));
}

QString hoursText(qint64 minutes) {
    if (minutes % 60 == 0) return QString::number(minutes / 60);
    // The decimal is rounded, so 100 minutes give "1.7" and 119 give "2.0".
    return QString::number(minutes / 60.0, 'f', 1);
}

QList<StatTile> statTiles(const BrainLiteWeeklyStats& s) {
    // A missing accuracy shows a dash with "no data", which keeps it apart from a real 0%.
    const bool accuracy = s.mcqAccuracy.has_value();
    return {
        {QStringLiteral("days"), QStringLiteral("Days studied"), QString::number(s.daysStudied), QStringLiteral("of 7")},
        {QStringLiteral("time"), QStringLiteral("Total time"), hoursText(s.totalMinutes), QStringLiteral("hr")},
        {QStringLiteral("sessions"), QStringLiteral("Sessions"), QString::number(s.sessionsCount), QString()},
        {QStringLiteral("topics"), QStringLiteral("Topics"), QString::number(s.topicsTouched), QStringLiteral("touched")},
        {QStringLiteral("mcqs"), QStringLiteral("MCQs"), QString::number(s.mcqsAttempted), QStringLiteral("logged")},
        {QStringLiteral("accuracy"), QStringLiteral("Accuracy"), accuracy ? QStringLiteral("%1%").arg(*s.mcqAccuracy) : QStringLiteral("\u2014"),
         accuracy ? QStringLiteral("avg") : QStringLiteral("no data")},
    };
}

QString activityLabel(const QString& key) {
    const Activity* a = activityOf(key);
    return a ? QString::fromLatin1(a->label) : QStringLiteral("Other");
}

QColor activityColor(const QString& key) {
    const Activity* a = activityOf(key);
    return QColor::fromRgba(a ? a->color : kUnknownActivity);
}

QList<MixItem> activityMix(const QHash<QString, qint64>& mix) {
    QList<MixItem> items;
    qint64 total = 0;
    for (auto it = mix.cbegin(); it != mix.cend(); ++it) {
        // Skipping zero and negative values also guarantees a total above zero whenever the list
        // has items, which the division below relies on.
        if (it.value() <= 0) continue;
        items.append({it.key(), activityLabel(it.key()), activityColor(it.key()), it.value(), 0});
        total += it.value();
    }
    // Ties keep a fixed order (by key), since the map has none of its own.
    std::sort(items.begin(), items.end(), [](const MixItem& a, const MixItem& b) { return a.value != b.value ? a.value > b.value : a.key < b.key; });
    // Needs the finished total, hence the second pass. Each share is rounded by itself, so the sum
    // may miss 100: three equal activities show 33 each.
    for (MixItem& i : items) i.percent = int(std::lround(100.0 * double(i.value) / double(total)));
    return items;
}

// The match is exact and case-sensitive; an empty or unknown text becomes other.
Rating ratingOf(const QString& rating) {
    if (rating == QLatin1String("struggled")) return Rating::struggled;
    if (rating == QLatin1String("okay")) return Rating::okay;
    if (rating == QLatin1String("good")) return Rating::good;
    if (rating == QLatin1String("confident")) return Rating::confident;
    return Rating::other;
}

}  // namespace lite_weekly
