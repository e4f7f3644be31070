/*
 * Turns the server's JSON for the video home into plan, recommendation, review and correlation
 * structs. The small plan... readers settle what a key yields: a null value gives nothing or a
 * fallback, a wrong type throws. Each fromJson builds its struct from them, and
 * VideoHomeBundle::fromJson runs the four set readers in turn. Nothing here catches, so one bad
 * member fails the whole read it belongs to. Several keys are read without being kept, just so
 * that a wrong type in them still fails the read.
 */
#include "app/services/enrichment/video_study_plan.h"

#include <cmath>

#include "app/services/enrichment/video_enrichment_reading.h"


namespace {

// Null is no value, while any other kind that is not a number throws; the text "0.5" is refused,
// not converted.
std::optional<double> planOptionalReal(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number()) throw json_kit::ModelReadError(key, "number", json_kit::kindName(v));
    return v.get<double>();
}

// A decimal is cut towards zero, so 12.9 gives 12 and -12.9 gives -12.
std::optional<qint64> planOptionalWhole(const Json& j, const char* key) {
    const Json& v = json_kit::valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    // Integers leave here before the detour through double, which cannot hold every whole number
    // above 2^53.
    if (v.is_number_integer()) return v.get<qint64>();
    // The value is neither null nor an integer here, so this call either throws or returns a
    // number; that is why real is dereferenced without a test.
    const auto real = planOptionalReal(j, key);
    // 9.2e18 lies just under the qint64 limit of about 9.223e18. Casting a larger, infinite or NaN
    // double would be undefined behaviour, so 1e19 throws instead.
    if (!std::isfinite(*real) || std::fabs(*real) >= 9.2e18) throw json_kit::ModelReadError(key, "whole number", "out of range");
    return qint64(std::trunc(*real));
}

// The fallback replaces a null value and nothing else; a wrongly typed one still throws.
qint64 planWhole(const Json& j, const char* key, qint64 fallback = 0) { return planOptionalWhole(j, key).value_or(fallback); }

QString planText(const Json& j, const char* key, const QString& fallback = QString()) { return json_kit::text(j, key).value_or(fallback); }

// Trimming comes after the presence test, so a text of blanks ends as an empty string that still
// counts as present.
std::optional<QString> planTrimmedText(const Json& j, const char* key) {
    const auto v = json_kit::text(j, key);
    if (!v) return std::nullopt;
    return v->trimmed();
}

bool planFlag(const Json& j, const char* key) { return json_kit::boolean(j, key).value_or(false); }

// The bundle's study session is not shown from the bundle, but a wrongly typed number in it
// still marks the bundle as one the server got wrong.
struct SessionCheck {
    // The returned record is empty: what matters is whether a read throws on the way.
    static SessionCheck fromJson(const Json& j) {
        for (const char* key : {"content_id", "title", "content_url", "hls_url", "thumbnail", "topic_id", "reason"})
            json_kit::textForm(json_kit::valueAt(j, key));
        planWhole(j, "duration_seconds");
        planWhole(j, "resume_seconds");
        return {};
    }
};

// A bundle without a session passes, but a session of another kind than an object throws.
void checkStudySession(const Json& j) {
    const Json& v = json_kit::valueAt(j, "studySession");
    if (v.is_null()) return;
    if (!v.is_object()) throw json_kit::ModelReadError("studySession", "object", json_kit::kindName(v));
    // The list is built for its checks and dropped at once.
    video_enrichment_reading::recordList<SessionCheck>(v, "items");
    planWhole(v, "total_seconds");
}

}  // namespace

VideoStudyPlanItem VideoStudyPlanItem::fromJson(const Json& j) {
    VideoStudyPlanItem i;
    i.kind = planText(j, "kind", QStringLiteral("start"));
    i.title = planText(j, "title");
    i.why = planText(j, "why");
    // An item without an estimate counts as 30 minutes; a 0 sent by the server stays 0.
    i.estMinutes = planWhole(j, "est_minutes", 30);
    i.contentId = planTrimmedText(j, "contentId");
    i.contentUrl = planTrimmedText(j, "contentUrl");
    i.startSeconds = planOptionalWhole(j, "startSeconds");
    return i;
}

// Items of 20 and 45 minutes and one sent without an estimate add up to 95, since the reader gave
// the last one 30. An empty plan gives 0.
qint64 VideoStudyPlan::totalEstMinutes() const {
    qint64 total = 0;
    for (const VideoStudyPlanItem& item : items) total += item.estMinutes;
    return total;
}

VideoStudyPlan VideoStudyPlan::fromJson(const Json& j) {
    json_kit::expectObject(j, "VideoStudyPlan");
    // The values fill the struct in the order of its members. Summary and source are both texts,
    // so swapping those two members in the header would still compile and mix them up.
    return {planText(j, "summary"), video_enrichment_reading::recordList<VideoStudyPlanItem>(j, "items"), planText(j, "source", QStringLiteral("unknown"))};
}

VideoRecommendation VideoRecommendation::fromJson(const Json& j) {
    VideoRecommendation r;
    r.contentId = planText(j, "contentId");
    r.title = planText(j, "title");
    r.contentUrl = planText(j, "contentUrl");
    r.reason = planText(j, "reason");
    // The two MCQ figures have no member in the struct; they are read for their type alone.
    planOptionalReal(j, "mcq_accuracy");
    planWhole(j, "mcq_attempted");
    r.source = planText(j, "source", QStringLiteral("heuristic"));
    return r;
}

VideoRecommendationSet VideoRecommendationSet::fromJson(const Json& j) {
    json_kit::expectObject(j, "VideoRecommendationSet");
    VideoRecommendationSet s{video_enrichment_reading::recordList<VideoRecommendation>(j, "items"), planFlag(j, "has_mcq_data")};
    planText(j, "source");
    return s;
}

VideoReviewKeyMoment VideoReviewKeyMoment::fromJson(const Json& j) {
    // Checked and dropped: the position that is kept is the number in "seconds".
    planText(j, "timestamp");
    return {planWhole(j, "seconds"), planText(j, "title"), planText(j, "why_important")};
}

VideoReviewDueItem VideoReviewDueItem::fromJson(const Json& j) {
    VideoReviewDueItem i;
    i.contentId = planText(j, "contentId");
    i.title = planText(j, "title");
    i.contentUrl = planText(j, "contentUrl");
    i.ageDays = planWhole(j, "ageDays");
    i.urgency = planText(j, "urgency", QStringLiteral("low"));
    // Another key read just for its type; the item keeps no full duration.
    planWhole(j, "duration_seconds");
    i.keyMoments = video_enrichment_reading::recordList<VideoReviewKeyMoment>(j, "key_moments");
    i.smartReviewSeconds = planWhole(j, "smart_review_seconds");
    return i;
}

VideoReviewDueSet VideoReviewDueSet::fromJson(const Json& j) {
    json_kit::expectObject(j, "VideoReviewDueSet");
    return {video_enrichment_reading::recordList<VideoReviewDueItem>(j, "items"), planWhole(j, "total_clip_seconds"), planWhole(j, "total_full_seconds")};
}

VideoMcqCorrelation VideoMcqCorrelation::fromJson(const Json& j) {
    json_kit::expectObject(j, "VideoMcqCorrelation");
    VideoMcqCorrelation c;
    // The accuracies and the delta stay optional so that a missing figure is not taken for a real
    // 0.
    c.watchedAccuracy = planOptionalReal(j, "watched_accuracy");
    c.unwatchedAccuracy = planOptionalReal(j, "unwatched_accuracy");
    c.delta = planOptionalReal(j, "delta");
    c.watchedAttempted = planWhole(j, "watched_attempted");
    c.unwatchedAttempted = planWhole(j, "unwatched_attempted");
    planWhole(j, "watched_topics");
    c.hasData = planFlag(j, "has_data");
    // Cut to a whole number like the counts: 7.8 is kept as 7.
    c.populationDeltaPct = planOptionalWhole(j, "population_delta_pct");
    planText(j, "source");
    return c;
}

VideoHomeBundle VideoHomeBundle::fromJson(const Json& j) {
    json_kit::expectObject(j, "VideoHomeBundle");
    VideoHomeBundle b;
    // A part that throws takes the other parts with it, and the caller gets no bundle at all.
    b.plan = json_kit::model<VideoStudyPlan>(j, "plan");
    b.recommendations = json_kit::model<VideoRecommendationSet>(j, "recommendations");
    b.reviewDue = json_kit::model<VideoReviewDueSet>(j, "reviewDue");
    b.mcqCorrelation = json_kit::model<VideoMcqCorrelation>(j, "mcqCorrelation");
    // Neither the session nor the "cached" flag below leaves a trace in the bundle; both calls are
    // there for the checks.
    checkStudySession(j);
    json_kit::boolean(j, "cached");
    return b;
}
