/*
 * Builds the tree of one VideoEnrichment from a JSON object. VideoEnrichment::fromJson is the
 * entry point: it reads its own texts, has recordList run the nested types' fromJson over the
 * arrays, and feeds the two single sections from objectAt. Reading is all or nothing, because a
 * ModelReadError thrown at any depth leaves through the entry point and no partly filled value is
 * returned. Numbers are the exception: an unreadable one takes a fallback and the reading goes on.
 */
#include "app/services/enrichment/video_enrichment.h"

#include "app/services/enrichment/video_enrichment_reading.h"

namespace rd = video_enrichment_reading;

// Keys that are not kept are still read, so that a wrongly typed one makes the record unreadable
// the same way a kept one does.

VideoKeyMoment VideoKeyMoment::fromJson(const Json& j) {
    VideoKeyMoment m;
    m.timestamp = rd::text(j, "timestamp");
    m.seconds = rd::toInt(json_kit::valueAt(j, "seconds"));
    m.title = rd::text(j, "title");
    m.whyImportant = rd::text(j, "why_important");
    return m;
}

VideoChapterSummary VideoChapterSummary::fromJson(const Json& j) {
    VideoChapterSummary c;
    c.chapterTitle = rd::text(j, "chapter_title");
    c.timestamp = rd::text(j, "timestamp");
    c.seconds = rd::toInt(json_kit::valueAt(j, "seconds"));
    c.summary = rd::text(j, "summary");
    c.keyFacts = rd::textList(j, "key_facts");
    c.examRelevance = rd::text(j, "exam_relevance");
    // A plain string under this key throws, and that fails the entire enrichment, not just this
    // chapter.
    rd::textList(j, "concepts");
    return c;
}

// An option without the flag counts as a wrong answer.
VideoQuizOption VideoQuizOption::fromJson(const Json& j) { return {rd::text(j, "text"), rd::boolean(j, "is_correct")}; }

VideoQuiz VideoQuiz::fromJson(const Json& j) {
    VideoQuiz q;
    q.question = rd::text(j, "question");
    // Elements that are not objects are skipped, so a position in options can differ from the
    // position in the server's array.
    q.options = rd::recordList<VideoQuizOption>(j, "options");
    q.explanation = rd::text(j, "explanation");
    rd::text(j, "source_chapter");
    q.sourceTimestamp = rd::text(j, "source_timestamp");
    q.sourceSeconds = rd::toInt(json_kit::valueAt(j, "source_seconds"));
    q.difficulty = rd::text(j, "difficulty");
    return q;
}

VideoConcept VideoConcept::fromJson(const Json& j) {
    VideoConcept c;
    c.conceptName = rd::text(j, "concept");
    c.timestamp = rd::text(j, "timestamp");
    c.seconds = rd::toInt(json_kit::valueAt(j, "seconds"));
    rd::text(j, "end_timestamp");
    c.endSeconds = rd::toInt(json_kit::valueAt(j, "end_seconds"));
    c.oneLiner = rd::text(j, "one_liner");
    c.relatedTextbook = rd::text(j, "related_textbook");
    return c;
}

VideoSpeedSuggestion VideoSpeedSuggestion::fromJson(const Json& j) {
    VideoSpeedSuggestion s;
    rd::text(j, "start");
    s.startSeconds = rd::toInt(json_kit::valueAt(j, "start_seconds"));
    rd::text(j, "end");
    s.endSeconds = rd::toInt(json_kit::valueAt(j, "end_seconds"));
    s.speed = rd::toDouble(json_kit::valueAt(j, "speed"), 1.0);
    s.reason = rd::text(j, "reason");
    return s;
}

VideoAutoNote VideoAutoNote::fromJson(const Json& j) {
    return {rd::text(j, "text"), rd::text(j, "timestamp"), rd::toInt(json_kit::valueAt(j, "seconds")), rd::text(j, "importance")};
}

VideoLectureVsTextbook VideoLectureVsTextbook::fromJson(const Json& j) {
    // Three lists of the same type are filled by position, so a changed order here or in the
    // struct would mix them up without a compile error.
    return {rd::textList(j, "unique_to_lecture"), rd::textList(j, "standard_content"), rd::textList(j, "missing_from_lecture")};
}

VideoDifficulty VideoDifficulty::fromJson(const Json& j) {
    VideoDifficulty d;
    rd::toInt(json_kit::valueAt(j, "overall"), 3);
    // The fallback repeats the member default, so a missing score and a default-built struct
    // agree; a text such as "4.7" gives 4.
    d.conceptDensity = rd::toInt(json_kit::valueAt(j, "concept_density"), 3);
    d.pacing = rd::toInt(json_kit::valueAt(j, "pacing"), 3);
    d.assumedPrerequisites = rd::textList(j, "assumed_prerequisites");
    d.label = rd::text(j, "label");
    return d;
}

VideoEnrichment VideoEnrichment::fromJson(const Json& j) {
    // Only the entry point needs this check: recordList and objectAt hand the nested readers
    // nothing but objects.
    json_kit::expectObject(j, "VideoEnrichment");
    VideoEnrichment e;
    rd::anyText(j, "content_id");
    e.status = rd::anyText(j, "status");
    rd::toInt(json_kit::valueAt(j, "duration_seconds"));
    rd::toInt(json_kit::valueAt(j, "chapter_count"));
    e.videoSummary = rd::text(j, "video_summary");
    e.keyMoments = rd::recordList<VideoKeyMoment>(j, "key_moments");
    e.chapterSummaries = rd::recordList<VideoChapterSummary>(j, "chapter_summaries");
    e.quizQuestions = rd::recordList<VideoQuiz>(j, "quiz_questions");
    e.conceptTimeline = rd::recordList<VideoConcept>(j, "concept_timeline");
    e.speedSuggestions = rd::recordList<VideoSpeedSuggestion>(j, "speed_suggestions");
    e.autoNotes = rd::recordList<VideoAutoNote>(j, "auto_notes");
    // An absent or null section is read as an empty object. The lists here then come out empty,
    // and the difficulty below gets a pacing of 3 and an empty label.
    e.lectureVsTextbook = VideoLectureVsTextbook::fromJson(rd::objectAt(j, "lecture_vs_textbook"));
    e.difficulty = VideoDifficulty::fromJson(rd::objectAt(j, "difficulty"));
    return e;
}
