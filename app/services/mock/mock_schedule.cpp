/*
 * Turns schedule and leaderboard replies into plain structs, giving a default where a field cannot
 * be read. The value readers convert one JSON value, the helpers in the unnamed namespace look up
 * a key and supply the default, and the fromJson functions combine the two. Many structs are built
 * by position in braces, so the order of the values here must follow the order of the members in
 * the header.
 */
#include "app/services/mock/mock_schedule.h"

using namespace json_kit;

namespace mock_schedule_read {

// Text "12" gives 12, while "12.5" or empty text leaves ok false and gives nothing, which a caller
// can tell apart from a real 0.
std::optional<qint64> whole(const Json& value) {
    // The value is wrapped under a throwaway key because integer reads a member of an object, not
    // a bare value.
    if (value.is_number_integer()) return integer(Json{{"v", value}}, "v");
    bool ok = false;
    const qint64 n = textForm(value).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Unlike whole, a failed reading cannot be told from a genuine 0.
double real(const Json& value) {
    if (value.is_number()) return value.get<double>();
    bool ok = false;
    const double d = textForm(value).toDouble(&ok);
    return ok ? d : 0.0;
}

std::optional<QDateTime> dateTime(const Json& value) {
    const QDateTime parsed = QDateTime::fromString(textForm(value), Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    // Text without a zone parses as local time and is kept so; 10:00 at +05:30 becomes 04:30 UTC.
    return parsed.timeSpec() == Qt::LocalTime ? parsed : parsed.toUTC();
}

}  // namespace mock_schedule_read

namespace {
namespace mock_schedule_detail {
using namespace mock_schedule_read;

// The fallback is used only for an absent key; a present value of another type goes through
// textForm.
QString scheduleText(const Json& j, const char* key, const QString& fallback = {}) {
    return isAbsent(j, key) ? fallback : textForm(valueAt(j, key));
}
// Only the JSON value true counts; the number 1 and the string "true" both read as false.
bool flag(const Json& j, const char* key) { return valueAt(j, key) == Json(true); }
qint64 wholeOr0(const Json& j, const char* key) { return whole(valueAt(j, key)).value_or(0); }
// A nested part: read from the value when it is an object, else from an empty object.
template <typename X>
X part(const Json& j, const char* key) {
    return X::fromJson(asObject(valueAt(j, key)));
}
// Keeps "not sent as an object" distinct from a part filled with defaults, which matters where
// having no result differs from a result of 0.
template <typename X>
std::optional<X> optionalPart(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    return v.is_object() ? std::optional<X>(X::fromJson(v)) : std::nullopt;
}

}  // namespace mock_schedule_detail
}  // namespace

using namespace mock_schedule_detail;

// The "draft" default is repeated here because the value given in braces replaces the member's own
// initializer.
MockScheduleVisibility MockScheduleVisibility::fromJson(const Json& j) { return {scheduleText(j, "status", QStringLiteral("draft"))}; }

MockScheduleAttempt MockScheduleAttempt::fromJson(const Json& j) {
    return {dateTime(valueAt(j, "go_live_at")), dateTime(valueAt(j, "window_close_at"))};
}

MockScheduleResults MockScheduleResults::fromJson(const Json& j) {
    return {dateTime(valueAt(j, "rank_declaration_at")),  flag(j, "rank_declared"),
            dateTime(valueAt(j, "solutions_release_at")), flag(j, "solutions_released"),
            dateTime(valueAt(j, "discussions_open_at")),  flag(j, "discussions_opened")};
}

MockScheduleRegistration MockScheduleRegistration::fromJson(const Json& j) {
    return {flag(j, "enabled"), wholeOr0(j, "registration_count")};
}

MockScheduleStats MockScheduleStats::fromJson(const Json& j) { return {wholeOr0(j, "total_submissions"), real(valueAt(j, "top_score"))}; }

// Each permission is accepted under a long or a short key, and either one being true is enough:
// "score": true shows the score even if "score_visible" is false.
MockResultVisibility MockResultVisibility::fromJson(const Json& j) {
    return {flag(j, "score_visible") || flag(j, "score"), flag(j, "rank_declared") || flag(j, "rank"),
            flag(j, "solutions_released") || flag(j, "solutions"), flag(j, "discussions_opened") || flag(j, "discussions")};
}

MockExamMeta MockExamMeta::fromJson(const Json& j) {
    return {wholeOr0(j, "question_count"), scheduleText(j, "time"), scheduleText(j, "exam_name")};
}

// The status match is exact and case-sensitive, so any other text leaves incomplete false.
MockMyResult MockMyResult::fromJson(const Json& j) {
    return {real(valueAt(j, "score")), scheduleText(j, "time"), scheduleText(j, "status") == QLatin1String("incomplete"),
            wholeOr0(j, "answered"), wholeOr0(j, "questions")};
}

MockScheduleData MockScheduleData::fromJson(const Json& j) {
    MockScheduleData d;
    d.id = scheduleText(j, "_id");
    d.mockExamId = scheduleText(j, "mock_exam_id");
    d.seriesName = scheduleText(j, "series_name");
    d.seriesId = scheduleText(j, "series_id");
    d.examNumber = whole(valueAt(j, "exam_number"));
    d.displayName = scheduleText(j, "display_name");
    d.visibility = part<MockScheduleVisibility>(j, "visibility");
    d.attempt = part<MockScheduleAttempt>(j, "attempt");
    d.results = part<MockScheduleResults>(j, "results");
    d.registration = part<MockScheduleRegistration>(j, "registration");
    d.stats = part<MockScheduleStats>(j, "stats");
    // The gate comes in two shapes: an object such as {"ok": false, "reason": "late_entry"}, or a
    // plain boolean with the reason beside it in "gate_reason".
    if (const Json& gate = valueAt(j, "can_attempt"); gate.is_object()) {
        d.canAttempt = flag(gate, "ok");
        d.gateReason = scheduleText(gate, "reason");
    } else {
        // Anything but true, including null, keeps the attempt closed.
        d.canAttempt = gate == Json(true);
        d.gateReason = scheduleText(j, "gate_reason");
    }
    d.resultVisibility = part<MockResultVisibility>(j, "result_visibility");
    d.isRegistered = flag(j, "is_registered");
    d.examMeta = optionalPart<MockExamMeta>(j, "exam_meta");
    d.myResult = optionalPart<MockMyResult>(j, "my_result");
    return d;
}

MockLeaderboardRow MockLeaderboardRow::fromJson(const Json& j) {
    return {real(valueAt(j, "score")), scheduleText(j, "time"), wholeOr0(j, "rank")};
}

MockLeaderboardData MockLeaderboardData::fromJson(const Json& j) {
    MockLeaderboardData d;
    // Entries that are not objects are dropped, so the list may be shorter than the one sent; each
    // row carries its own rank and does not depend on its position.
    for (const Json& row : asArray(valueAt(j, "top")))
        if (row.is_object()) d.top.append(MockLeaderboardRow::fromJson(row));
    d.rankDeclared = flag(j, "rank_declared");
    // Stays empty when no rank can be read, where the counts below fall back to 0.
    d.myRank = whole(valueAt(j, "my_rank"));
    d.totalSubmissions = wholeOr0(j, "total_submissions");
    d.topScore = real(valueAt(j, "top_score"));
    d.avgScore = real(valueAt(j, "avg_score"));
    return d;
}
