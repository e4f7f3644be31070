/*
 * Reads the server's reply about one mock series into nested value types, from SeriesListBundle
 * down to single attempts and topics. Each fromJson uses the same key readers: lists go through
 * listAt, which throws on a value that is not a list, while numbers and optional parts are read
 * leniently. A throw from any nested list leaves the outermost fromJson, so no partly filled
 * bundle is returned.
 */
#include "app/services/mock/series_list_bundle.h"

#include <cmath>

using namespace json_kit;

namespace series_list {

qint64 seriesInt(const Json& v) {
    // integer reads by key, so the bare value is wrapped in a one-key object first.
    if (v.is_number_integer() || v.is_number_float()) return integer(Json{{"v", v}}, "v").value_or(0);
    if (!v.is_string()) return 0;
    const QString text = toQString(v.get_ref<const std::string&>()).trimmed();
    bool ok = false;
    // Whole numbers are tried before reals because a double would round long ones:
    // "9007199254740993" stays exact here but would lose its last digit as a double.
    const qint64 n = text.toLongLong(&ok);
    if (ok) return n;
    const double d = text.toDouble(&ok);
    // "72.9" gives 72 and "-3.7" gives -3. Text such as "inf" can parse as a real, and converting
    // that to an integer is undefined, hence the finite check.
    return ok && std::isfinite(d) ? qint64(std::trunc(d)) : 0;
}

namespace {
namespace series_detail {

QString seriesText(const Json& j, const char* key) { return textForm(valueAt(j, key)); }
qint64 seriesIntAt(const Json& j, const char* key) { return seriesInt(valueAt(j, key)); }
// Absent and unreadable differ: a missing key gives nothing, while a present "n/a" gives 0.
std::optional<qint64> optionalSeriesInt(const Json& j, const char* key) {
    return isAbsent(j, key) ? std::nullopt : std::optional<qint64>(seriesIntAt(j, key));
}

// A present list key must hold a list.
const Json& listAt(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (!v.is_null() && !v.is_array()) throw ModelReadError(key, "array", kindName(v));
    return asArray(v);
}
template <typename X>
QList<X> seriesItems(const Json& j, const char* key) {
    QList<X> out;
    for (const Json& item : listAt(j, key))
        if (item.is_object()) out.append(X::fromJson(item));
    return out;
}
// Every element's text form (a null element gives "null").
QStringList seriesTexts(const Json& j, const char* key) {
    QStringList out;
    // No element is dropped, unlike in seriesItems, so positions match those in the array.
    for (const Json& item : listAt(j, key)) out.append(item.is_null() ? QStringLiteral("null") : textForm(item));
    return out;
}
template <typename X>
std::optional<X> seriesPart(const Json& j, const char* key) {
    // A part that is not an object counts as absent instead of throwing, but a malformed list
    // inside a real object still throws.
    const Json& v = valueAt(j, key);
    return v.is_object() ? std::optional<X>(X::fromJson(v)) : std::nullopt;
}

}  // namespace series_detail
}  // namespace

using namespace series_detail;

ServerGrouping ServerGrouping::fromJson(const Json& j) {
    return {seriesText(j, "id"), seriesText(j, "label"), seriesText(j, "blurb"), seriesText(j, "icon"), seriesTexts(j, "exam_ids")};
}

// target_exams and tags are not stored; listAt is called on them only so that a non-list is
// refused.
SeriesHeader SeriesHeader::fromJson(const Json& j) {
    (void)listAt(j, "target_exams");
    (void)listAt(j, "tags");
    return {seriesText(j, "name"), seriesText(j, "subtitle"), seriesTexts(j, "books"), seriesItems<ServerGrouping>(j, "groupings")};
}

SeriesOverview SeriesOverview::fromJson(const Json& j) {
    // Eight values by position, seven of them plain integers: a changed order would compile and
    // silently mix up the figures.
    return {seriesIntAt(j, "completed"), seriesIntAt(j, "total"),     seriesIntAt(j, "best_score"),
            seriesIntAt(j, "best_score_total"), seriesIntAt(j, "avg_score"), seriesIntAt(j, "best_rank"),
            seriesIntAt(j, "trend_marks_per_test"), optionalSeriesInt(j, "projected_next")};
}

SeriesRecommendation SeriesRecommendation::fromJson(const Json& j) {
    return {seriesText(j, "exam_id"), seriesText(j, "exam_name"), seriesText(j, "reason"), optionalSeriesInt(j, "readiness")};
}

TestAttempt TestAttempt::fromJson(const Json& j) {
    return {seriesIntAt(j, "attempt_index"), seriesIntAt(j, "score"), seriesIntAt(j, "total"), seriesIntAt(j, "rank")};
}

TopicAccuracy TopicAccuracy::fromJson(const Json& j) { return {seriesText(j, "name"), seriesIntAt(j, "accuracy")}; }

TopicRef TopicRef::fromJson(const Json& j) { return {seriesText(j, "name")}; }

// All members are given here, which overrides the default in the struct, so the "yellow" fallback
// has to be repeated for an absent severity.
ReadinessTopic ReadinessTopic::fromJson(const Json& j) {
    return {seriesText(j, "name"), seriesIntAt(j, "accuracy"),
            isAbsent(j, "severity") ? QStringLiteral("yellow") : seriesText(j, "severity")};
}

TestReadiness TestReadiness::fromJson(const Json& j) {
    return {optionalSeriesInt(j, "score"), seriesItems<ReadinessTopic>(j, "weakTopics")};
}

SeriesTest SeriesTest::fromJson(const Json& j) {
    (void)listAt(j, "book_sources");
    (void)listAt(j, "tags");
    // Filled member by member, so a field left unassigned keeps the struct's default.
    SeriesTest t;
    t.examId = seriesText(j, "exam_id");
    t.orderIndex = seriesIntAt(j, "order_index");
    t.bookSource = seriesText(j, "book_source");
    t.topicsCovered = seriesItems<TopicRef>(j, "topics_covered");
    t.totalQuestions = seriesIntAt(j, "total_questions");
    t.timeMinutes = seriesIntAt(j, "time_minutes");
    // An absent status stays "not_attempted"; assigning without this check would overwrite it.
    if (!isAbsent(j, "status")) t.status = seriesText(j, "status");
    t.attempts = seriesItems<TestAttempt>(j, "attempts");
    // The best attempt is read from its own key, not worked out from the attempts above, so it can
    // be missing while they are present.
    t.best = seriesPart<TestAttempt>(j, "best");
    t.weakTopic = seriesPart<TopicAccuracy>(j, "weak_topic");
    t.strongTopic = seriesPart<TopicAccuracy>(j, "strong_topic");
    t.rankDeltaFromPrev = optionalSeriesInt(j, "rank_delta_from_prev");
    t.readiness = seriesPart<TestReadiness>(j, "readiness");
    // Only a JSON true counts; 1 or "true" reads as false.
    t.isPracticeMode = valueAt(j, "is_practice_mode") == Json(true);
    t.displayName = seriesText(j, "display_name");
    t.description = seriesText(j, "description");
    return t;
}

CrossTopicPoint CrossTopicPoint::fromJson(const Json& j) { return {seriesIntAt(j, "test_index")}; }

CrossTopic CrossTopic::fromJson(const Json& j) {
    return {seriesText(j, "name"), seriesItems<CrossTopicPoint>(j, "points"), seriesIntAt(j, "first_accuracy"),
            seriesIntAt(j, "last_accuracy"), isAbsent(j, "trend") ? QStringLiteral("stagnant") : seriesText(j, "trend")};
}

}  // namespace series_list

SeriesListBundle SeriesListBundle::fromJson(const Json& j) {
    using namespace series_list;
    (void)series_detail::listAt(j, "gaps");
    SeriesListBundle b;
    // The header is not optional: a missing series still gives one, with empty lists. overview and
    // recommendation stay unset instead.
    b.series = SeriesHeader::fromJson(asObject(valueAt(j, "series")));
    b.overview = series_detail::seriesPart<SeriesOverview>(j, "overview");
    b.recommendation = series_detail::seriesPart<SeriesRecommendation>(j, "recommendation");
    b.tests = series_detail::seriesItems<SeriesTest>(j, "tests");
    b.crossTopic = series_detail::seriesItems<CrossTopic>(j, "crossTopic");
    return b;
}
