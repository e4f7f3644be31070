/*
 * Turns the replies of the study calls into plain records, working from the outer object inwards:
 * a dashboard reads its parts, a digest its days and each day its blocks. Texts and lists are read
 * forgivingly, but a count of the wrong form throws json_kit::ModelReadError through all the
 * levels, so one bad number rejects the whole reply. The service catches that error and answers
 * with an empty dashboard or with nothing.
 */
#include "app/services/bookmarks/bookmark_study_records.h"

#include "app/services/bookmarks/bookmark_reading.h"

namespace r = bookmark_reading;

namespace {
// Builds one record from each object in the array, in order, and skips other elements: an object,
// a null and an object give two records. An object that is there but has a bad number is not
// skipped; its error ends the whole list.
template <typename R>
QList<R> bookmarkStudyRecordList(const Json& object, const char* key) {
    QList<R> out;
    for (const Json& e : json_kit::asArray(json_kit::valueAt(object, key)))
        if (e.is_object()) out.append(R::fromJson(e));
    return out;
}
}  // namespace

// The percentage is the server's own and is not worked out from answered and total. The two resume
// fields are read independently, so either can be present without the other, and index 0 is a real
// position, distinct from no index.
BookmarkPracticeDashboardPractice BookmarkPracticeDashboardPractice::fromJson(const Json& j) {
    BookmarkPracticeDashboardPractice p;
    p.answered = r::number(j, "answered");
    p.total = r::number(j, "total");
    p.percent = r::number(j, "percent");
    p.resumeUserExamId = r::optionalText(j, "resume_userexam_id");
    p.resumeIndex = r::optionalNumber(j, "resume_index");
    return p;
}

BookmarkPracticeDashboardRead BookmarkPracticeDashboardRead::fromJson(const Json& j) {
    BookmarkPracticeDashboardRead p;
    p.browsed = r::number(j, "browsed");
    p.total = r::number(j, "total");
    p.percent = r::number(j, "percent");
    return p;
}

// The default title stands in for a null or missing one, while an empty title stays empty.
// Fractions are cut, not rounded, so an accuracy of 66.7 becomes 66. The time of submission stays
// the server's text and is not parsed here.
BookmarkPracticeDashboardAttempt BookmarkPracticeDashboardAttempt::fromJson(const Json& j) {
    BookmarkPracticeDashboardAttempt a;
    a.userExamId = r::text(j, "user_exam_id");
    a.examId = r::text(j, "exam_id");
    a.title = r::text(j, "title", QStringLiteral("Bookmarked MCQs"));
    a.correct = r::number(j, "correct");
    a.total = r::number(j, "total");
    a.totalMarks = r::number(j, "total_marks");
    a.accuracy = r::number(j, "accuracy");
    a.questionCount = r::number(j, "question_count");
    a.submittedAt = r::optionalText(j, "submitted_at");
    return a;
}

BookmarkPracticeDashboard BookmarkPracticeDashboard::fromJson(const Json& j) {
    BookmarkPracticeDashboard d;
    // The nested readers look up keys, so asObject comes between to hand them an object.
    d.practice = BookmarkPracticeDashboardPractice::fromJson(json_kit::asObject(json_kit::valueAt(j, "practice")));
    d.testAttempts = bookmarkStudyRecordList<BookmarkPracticeDashboardAttempt>(j, "test_attempts");
    d.read = BookmarkPracticeDashboardRead::fromJson(json_kit::asObject(json_kit::valueAt(j, "read")));
    return d;
}

// Insights that are not texts are dropped, since the banner shows them as sentences.
BookmarkAnalysis BookmarkAnalysis::fromJson(const Json& j) { return {r::textList(j, "insights")}; }

RevisionStep RevisionStep::fromJson(const Json& j) {
    RevisionStep s;
    s.kind = r::text(j, "kind");
    s.title = r::text(j, "title");
    s.subtitle = r::text(j, "subtitle");
    s.durationMin = r::number(j, "duration_min");
    s.deepLink = r::text(j, "deep_link");
    // Converted rather than filtered, so an id sent as a number is kept as text and the step does
    // not lose that question.
    s.questionIds = r::convertedTextList(j, "question_ids");
    return s;
}

// The total comes from the reply and is not the sum of the steps' durationMin, so the two need not
// agree.
RevisionPlan RevisionPlan::fromJson(const Json& j) {
    RevisionPlan p;
    p.topic = r::text(j, "topic");
    p.totalMinutes = r::number(j, "total_minutes");
    p.explanation = r::text(j, "explanation");
    p.steps = bookmarkStudyRecordList<RevisionStep>(j, "steps");
    return p;
}

DigestBlock DigestBlock::fromJson(const Json& j) {
    DigestBlock b;
    b.kind = r::text(j, "kind");
    b.title = r::text(j, "title");
    b.topic = r::text(j, "topic");
    b.description = r::text(j, "description");
    // The three counts sit one level down, under "items", and not beside the title.
    const Json& items = json_kit::asObject(json_kit::valueAt(j, "items"));
    b.notes = r::number(items, "notes");
    b.videos = r::number(items, "videos");
    b.mcqs = r::number(items, "mcqs");
    return b;
}

DigestDay DigestDay::fromJson(const Json& j) {
    DigestDay d;
    d.day = r::number(j, "day");
    d.label = r::text(j, "label");
    d.blocks = bookmarkStudyRecordList<DigestBlock>(j, "blocks");
    return d;
}

// The total is the server's figure and is not counted from the blocks. A wrong count in any block
// of any day fails the digest as a whole.
ExamDigest ExamDigest::fromJson(const Json& j) {
    ExamDigest e;
    e.totalBookmarks = r::number(j, "total_bookmarks");
    e.topicsCovered = r::textList(j, "topics_covered");
    e.days = bookmarkStudyRecordList<DigestDay>(j, "days");
    return e;
}
