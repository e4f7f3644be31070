/*
 * Converts a user's history on one MCQ test between JSON and McqExamData. McqExamData::fromJson is
 * the outer reader; it takes the practice totals as PracticeReport and the attempt rows as
 * mcq_exam_data::Attempt through json_kit's model helpers, and toJson walks back the same way.
 * Readers and writers are separate hand-written key lists, so a key changed in one must be changed
 * in the other. Most members fall back to a default and are always written, while the few optional
 * ones are left out when empty.
 */
#include "app/models/mcq_exam_data.h"

using namespace json_kit;

namespace {

// Folds "no value" into "", after which callers cannot tell a missing key from an empty string.
QString textOrEmpty(const Json& j, const char* key) { return text(j, key).value_or(QString()); }
qint64 intOrZero(const Json& j, const char* key) { return integer(j, key).value_or(0); }
bool flagOrFalse(const Json& j, const char* key) { return boolean(j, key).value_or(false); }

}  // namespace

namespace mcq_exam_data {

Attempt Attempt::fromJson(const Json& j) {
    // Runs before the first key lookup, and the type name passed in identifies which model was
    // being read.
    expectObject(j, "Attempt");
    Attempt a;
    a.userExamId = textOrEmpty(j, "userExam_id");
    a.userExamType = textOrEmpty(j, "userExamType");
    a.mainUserExamId = textOrEmpty(j, "mainUserExam_id");
    a.correctAnswersCount = intOrZero(j, "correctAnswersCount");
    a.incorrectAnswersCount = intOrZero(j, "incorrectAnswersCount");
    a.skippedAnswersCount = intOrZero(j, "skippedAnswersCount");
    a.attemptedQuestion = intOrZero(j, "attemptedQuestion");
    // The fallback repeats the struct's initializer on purpose: the assignment overwrites that
    // initializer, and textOrEmpty would leave "" for a missing key. Both places need the same
    // text if it changes.
    a.accuracyPercentage = text(j, "accuracyPercentage").value_or(QStringLiteral("0.0"));
    // A number in spite of its prefix, hence intOrZero rather than flagOrFalse.
    a.isAttemptcount = intOrZero(j, "isAttemptcount");
    a.mymark = intOrZero(j, "mymark");
    a.totalMarks = intOrZero(j, "totalMarks");
    a.bookmarkCount = intOrZero(j, "bookmarkCount");
    a.isPracticeMode = flagOrFalse(j, "isPracticeMode");
    a.isExit = flagOrFalse(j, "isExit");
    a.createdAt = textOrEmpty(j, "createdAt");
    a.updatedAt = textOrEmpty(j, "updatedAt");
    return a;
}

// Writes each key unconditionally, so an attempt read from {} comes out with zeros, false, empty
// strings and "0.0" for the accuracy.
Json Attempt::toJson() const {
    Json o = Json::object();
    o["userExam_id"] = toStd(userExamId);
    o["userExamType"] = toStd(userExamType);
    o["mainUserExam_id"] = toStd(mainUserExamId);
    o["correctAnswersCount"] = correctAnswersCount;
    o["incorrectAnswersCount"] = incorrectAnswersCount;
    o["skippedAnswersCount"] = skippedAnswersCount;
    o["attemptedQuestion"] = attemptedQuestion;
    o["accuracyPercentage"] = toStd(accuracyPercentage);
    o["isAttemptcount"] = isAttemptcount;
    o["mymark"] = mymark;
    o["totalMarks"] = totalMarks;
    o["bookmarkCount"] = bookmarkCount;
    o["isPracticeMode"] = isPracticeMode;
    o["isExit"] = isExit;
    o["createdAt"] = toStd(createdAt);
    o["updatedAt"] = toStd(updatedAt);
    return o;
}

}  // namespace mcq_exam_data

// Serves both practiceReport and practiceSession of McqExamData, so a change here affects both
// keys.
PracticeReport PracticeReport::fromJson(const Json& j) {
    expectObject(j, "PracticeReport");
    PracticeReport r;
    r.userExamId = textOrEmpty(j, "userExam_id");
    r.correctAnswersCount = intOrZero(j, "correctAnswersCount");
    r.incorrectAnswersCount = intOrZero(j, "incorrectAnswersCount");
    r.skippedAnswersCount = intOrZero(j, "skippedAnswersCount");
    r.attemptedQuestion = intOrZero(j, "attemptedQuestion");
    r.bookmarkCount = intOrZero(j, "bookmarkCount");
    return r;
}

// The counts are copied as they stand; attemptedQuestion is not recomputed from the correct and
// incorrect counts.
Json PracticeReport::toJson() const {
    Json o = Json::object();
    o["userExam_id"] = toStd(userExamId);
    o["correctAnswersCount"] = correctAnswersCount;
    o["incorrectAnswersCount"] = incorrectAnswersCount;
    o["skippedAnswersCount"] = skippedAnswersCount;
    o["attemptedQuestion"] = attemptedQuestion;
    o["bookmarkCount"] = bookmarkCount;
    return o;
}

McqExamData McqExamData::fromJson(const Json& j) {
    expectObject(j, "McqExamData");
    McqExamData d;
    d.isPractice = flagOrFalse(j, "isPractice");
    d.isAttempt = flagOrFalse(j, "isAttempt");
    d.lastPracticeTime = textOrEmpty(j, "lastPracticeTime");
    d.lastPracticeId = textOrEmpty(j, "lastPracticeId");
    d.lastTestModeTime = textOrEmpty(j, "lastTestModeTime");
    d.lastTestModeId = textOrEmpty(j, "lastTestModeId");
    d.lastActivityMode = textOrEmpty(j, "lastActivityMode");
    d.lastActivityAt = textOrEmpty(j, "lastActivityAt");
    d.lastActivityId = textOrEmpty(j, "lastActivityId");
    d.totalQuestions = intOrZero(j, "totalQuestions");
    d.totalMarks = intOrZero(j, "totalMarks");
    d.bookmarkCount = intOrZero(j, "bookmarkCount");
    // No value_or here, so an absent mark stays apart from a mark of 0. The same holds for the
    // next line.
    d.marksAwarded = lenientReal(j, "marks_awarded");
    d.marksDeducted = lenientReal(j, "marks_deducted");
    // The report always exists afterwards, with zero totals when the key is missing, whereas
    // practiceSession below stays empty in that case.
    d.practiceReport = model<PracticeReport>(j, "practiceReport").value_or(PracticeReport());
    d.practiceSession = model<PracticeReport>(j, "practiceSession");
    // A missing list and an empty one both end up as an empty QList.
    d.attemptList = modelList<mcq_exam_data::Attempt>(j, "attemptList").value_or(QList<mcq_exam_data::Attempt>());
    return d;
}

Json McqExamData::toJson() const {
    Json o = Json::object();
    o["isPractice"] = isPractice;
    o["isAttempt"] = isAttempt;
    o["lastPracticeTime"] = toStd(lastPracticeTime);
    o["lastPracticeId"] = toStd(lastPracticeId);
    o["lastTestModeTime"] = toStd(lastTestModeTime);
    o["lastTestModeId"] = toStd(lastTestModeId);
    o["lastActivityMode"] = toStd(lastActivityMode);
    o["lastActivityAt"] = toStd(lastActivityAt);
    o["lastActivityId"] = toStd(lastActivityId);
    o["totalQuestions"] = totalQuestions;
    o["totalMarks"] = totalMarks;
    o["bookmarkCount"] = bookmarkCount;
    // Tests presence, not value: a mark of 0.0 is still written, and only an empty optional drops
    // the key.
    if (marksAwarded) o["marks_awarded"] = *marksAwarded;
    if (marksDeducted) o["marks_deducted"] = *marksDeducted;
    // Written even when the input had no report, in which case it appears as an object of zeros.
    o["practiceReport"] = practiceReport.toJson();
    if (practiceSession) o["practiceSession"] = practiceSession->toJson();
    // The list is wrapped in an optional that always holds a value, so the key is present even
    // with no attempts. The wrapping is cheap because QList shares its data on copy.
    o["attemptList"] = write(std::optional<QList<mcq_exam_data::Attempt>>(attemptList));
    return o;
}
