/*
 * Turns the JSON objects of the lecture look-up replies into plain structs, one fromJson for each.
 * The readers go key by key through the helpers of video_enrichment_reading: a number in an
 * unreadable form falls back to 0, while a list of the wrong kind throws and fails the whole
 * record. StudySessionToday passes its items on to StudySessionItem through recordList; the other
 * readers handle one flat object.
 */
#include "app/services/enrichment/video_ai_lookups.h"

#include "app/services/enrichment/video_enrichment_reading.h"

namespace rd = video_enrichment_reading;

TranscriptHit TranscriptHit::fromJson(const Json& j) {
    // The braces fill the members by position, so this order must stay the member order of the
    // struct; two swapped texts would still compile.
    return {rd::toInt(json_kit::valueAt(j, "seconds")), rd::text(j, "timestamp"), rd::text(j, "snippet"), rd::text(j, "chapter_title")};
}

VideoExplainResult VideoExplainResult::fromJson(const Json& j) {
    return {rd::text(j, "window_label"), rd::text(j, "explanation"), rd::text(j, "mnemonic"), rd::textList(j, "bullets")};
}

StudySessionItem StudySessionItem::fromJson(const Json& j) {
    StudySessionItem i;
    // anyText takes an id sent as a number in its text form, where rd::text would make the item
    // unreadable.
    i.contentId = rd::anyText(j, "content_id");
    i.title = rd::anyText(j, "title");
    i.contentUrl = rd::anyText(j, "content_url");
    i.hlsUrl = rd::anyText(j, "hls_url");
    i.thumbnail = rd::anyText(j, "thumbnail");
    i.topicId = rd::anyText(j, "topic_id");
    i.durationSeconds = rd::toInt(json_kit::valueAt(j, "duration_seconds"));
    i.resumeSeconds = rd::toInt(json_kit::valueAt(j, "resume_seconds"));
    i.reason = rd::anyText(j, "reason");
    return i;
}

StudySessionToday StudySessionToday::fromJson(const Json& j) {
    // The total is the server's own figure, not a sum over the items, and recordList may have
    // skipped elements that are not objects.
    return {rd::recordList<StudySessionItem>(j, "items"), rd::toInt(json_kit::valueAt(j, "total_seconds"))};
}

CrossVideoConceptHit CrossVideoConceptHit::fromJson(const Json& j) {
    CrossVideoConceptHit h;
    h.contentId = rd::anyText(j, "content_id");
    h.contentUrl = rd::anyText(j, "content_url");
    h.hlsUrl = rd::anyText(j, "hls_url");
    h.title = rd::anyText(j, "title");
    h.topicId = rd::anyText(j, "topic_id");
    h.topicName = rd::anyText(j, "topic_name");
    h.thumbnail = rd::anyText(j, "thumbnail");
    h.seconds = rd::toInt(json_kit::valueAt(j, "seconds"));
    h.timestamp = rd::anyText(j, "timestamp");
    h.oneLiner = rd::anyText(j, "one_liner");
    return h;
}

FacultyTeachingPattern FacultyTeachingPattern::fromJson(const Json& j) {
    FacultyTeachingPattern p;
    rd::anyText(j, "faculty");
    p.videoCount = rd::toInt(json_kit::valueAt(j, "video_count"));
    p.avgWordsPerMinute = rd::toDouble(json_kit::valueAt(j, "avg_words_per_minute"));
    // Truncated to a whole number, so 7.8 becomes 7; the words per minute above keep their
    // fraction.
    p.avgConceptsPerVideo = rd::toInt(json_kit::valueAt(j, "avg_concepts_per_video"));
    p.topConcepts = rd::textList(j, "top_concepts");
    p.signatureMnemonics = rd::textList(j, "signature_mnemonics");
    p.teachingStyle = rd::anyText(j, "teaching_style");
    return p;
}

PrerequisiteMatch PrerequisiteMatch::fromJson(const Json& j) {
    PrerequisiteMatch m;
    m.query = rd::anyText(j, "query");
    // An absent or null key stays nullopt, so a prerequisite without a lecture still comes back as
    // a record with its query, and matched() is false for it.
    m.contentId = rd::optionalAnyText(j, "content_id");
    m.title = rd::optionalAnyText(j, "title");
    m.topicId = rd::optionalAnyText(j, "topic_id");
    m.topicName = rd::optionalAnyText(j, "topic_name");
    m.contentUrl = rd::optionalAnyText(j, "content_url");
    m.hlsUrl = rd::optionalAnyText(j, "hls_url");
    m.thumbnail = rd::optionalAnyText(j, "thumbnail");
    return m;
}
