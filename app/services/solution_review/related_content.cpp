/*
 * Turns the server's JSON about one solved question into value types. RelatedContentResult reads
 * its notes and videos, and each video reads its own timestamps, all through objectItems().
 * SimilarMCQsResult flattens the tiers into one list of ids, and PrerequisiteConcept joins an edge
 * with the concept nested in it. Absent values take defaults, while a list of the wrong kind
 * throws out of the outermost fromJson(), so the caller gets a complete result or none.
 */
#include "app/services/solution_review/related_content.h"

using json_kit::textForm;
using json_kit::valueAt;

namespace related_content_detail {

// Only null takes the fallback; a value that is present goes through textForm(), whatever its
// kind.
QString textOr(const Json& json, const char* key, const QString& fallback) {
    const Json& v = valueAt(json, key);
    return v.is_null() ? fallback : textForm(v);
}

// The object items of a list (others skipped); an absent list is empty, any other kind throws.
QList<Json> objectItems(const Json& json, const char* key) {
    // Absent and wrong are kept apart here: no "notes" at all means there are none, while "notes":
    // 5 means the reply cannot be trusted to be read and stops the whole read.
    const Json& list = valueAt(json, key);
    QList<Json> items;
    if (list.is_null()) return items;
    if (!list.is_array()) throw json_kit::ModelReadError(key, "list", json_kit::kindName(list));
    for (const Json& item : list)
        if (item.is_object()) items.append(item);
    return items;
}

// Any number with its fraction dropped; 0 for anything else.
int wholeNumber(const Json& json, const char* key) { return int(json_kit::lenientInteger(json, key).value_or(0)); }

// Keeps "not given" distinct from an empty text, which textOr() with an empty fallback cannot do.
std::optional<QString> optionalText(const Json& json, const char* key) {
    const Json& v = valueAt(json, key);
    if (v.is_null()) return std::nullopt;
    return textForm(v);
}

}  // namespace related_content_detail

using namespace related_content_detail;

MatchedTimestamp MatchedTimestamp::fromJson(const Json& json) {
    return {textOr(json, "time", {}), textOr(json, "matched_concept", {})};
}

RelatedNote RelatedNote::fromJson(const Json& json) {
    RelatedNote n;
    n.id = textOr(json, "_id", {});
    n.title = textOr(json, "title", {});
    n.matchTier = textOr(json, "match_tier", QStringLiteral("same_topic"));
    n.contentUrl = textOr(json, "content_url", {});
    return n;
}

RelatedVideo RelatedVideo::fromJson(const Json& json) {
    RelatedVideo v;
    v.id = textOr(json, "_id", {});
    v.title = textOr(json, "title", {});
    // A "matched_timestamps" of the wrong kind throws through this video and
    // RelatedContentResult::fromJson(), so the notes already read are lost with it.
    for (const Json& t : objectItems(json, "matched_timestamps")) v.matchedTimestamps.append(MatchedTimestamp::fromJson(t));
    v.matchTier = textOr(json, "match_tier", QStringLiteral("same_topic"));
    v.videoUrl = textOr(json, "video_url", {});
    return v;
}

RelatedContentResult RelatedContentResult::fromJson(const Json& json) {
    RelatedContentResult r;
    for (const Json& n : objectItems(json, "notes")) r.notes.append(RelatedNote::fromJson(n));
    for (const Json& v : objectItems(json, "videos")) r.videos.append(RelatedVideo::fromJson(v));
    return r;
}

SimilarMCQsResult SimilarMCQsResult::fromJson(const Json& json) {
    const Json& summary = valueAt(json, "user_summary");
    // The counts come from the server as they are; total is not the number of ids gathered below,
    // and the two may differ.
    SimilarMCQsResult r{wholeNumber(json, "total"), wholeNumber(summary, "attempted"), wholeNumber(summary, "correct"), {}};
    // The tiers in the order the server wrote them; a tier that is not a list holds nothing.
    const Json& tiers = valueAt(json, "tiers");
    if (tiers.is_object())
        for (const auto& tier : tiers.items()) {
            if (!tier.value().is_array()) continue;
            for (const Json& item : tier.value()) {
                // An entry without an id is dropped, and a question found in several tiers keeps
                // its first place: tiers holding [q1, q2] and [q2, q3] give q1, q2, q3.
                const QString id = item.is_object() ? textOr(item, "_id", {}) : QString();
                if (!id.isEmpty() && !r.questionIds.contains(id)) r.questionIds << id;
            }
        }
    return r;
}

PrerequisiteConcept PrerequisiteConcept::fromJson(const Json& json) {
    const Json& conceptValue = valueAt(json, "concept");
    // A null concept passes and leaves the name empty, whereas a concept of another kind than an
    // object is an error.
    if (!conceptValue.is_null()) json_kit::expectObject(conceptValue, "PrerequisiteConcept.concept");
    PrerequisiteConcept c;
    c.conceptId = json_kit::text(conceptValue, "_id");
    c.name = json_kit::text(conceptValue, "name").value_or(QString());
    c.slug = json_kit::text(conceptValue, "slug");
    // Kind, weight and support count belong to the edge, so they are read from the outer object;
    // the names and ids come from the nested concept.
    c.edgeKind = json_kit::text(json, "edge_kind").value_or(QStringLiteral("co_occur"));
    c.weight = json_kit::real(json, "weight").value_or(0.0);
    c.supportCount = int(json_kit::integer(json, "support_count").value_or(0));
    c.topicId = optionalText(conceptValue, "topic_id");
    c.subtopicId = optionalText(conceptValue, "subtopic_id");
    return c;
}
