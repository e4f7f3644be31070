/*
 * Reads and writes an exam paper together with its sections and questions, and answers two
 * questions about how to present it. TestExamPaperListModel::fromJson converts numeric texts under
 * the counting keys, reads the plain members, and hands the nested lists to SectionData and
 * test_data::TestData. Most keys are read strictly, while the tags and the progress counters
 * tolerate values of another kind. toJson writes the same keys back, so a paused paper can be
 * restored through fromJson.
 */
#include "app/models/test_exam_paper_list_model.h"

// Defines the meta-type code that the header only declares with QT_DECL_METATYPE_EXTERN. The two
// macros belong together, and this one must appear in a single source file.
QT_IMPL_METATYPE_EXTERN(TestExamPaperListModel)

using namespace json_kit;

namespace {

// Keys whose numeric texts become numbers before the paper is read. Each is read from c in
// fromJson: "marks_deducted" as a real, the others as integers. A new numeric key that may arrive
// as text needs an entry here and a read from c.
const KeySet kPaperCoerced = {"id",           "marks_deducted",      "marks_awarded",        "sectionWiseCount",
                              "highestScoreRank", "highestScore",    "totalMarks",           "totalQuestions",
                              "remainingAttempts", "participantCount", "practiceAnswersCount", "target_exam_year",
                              "answered_count", "correct_count",     "next_unanswered_index"};

// "tags" arrives as a list of mixed values from older papers; only an array counts, each element
// becomes text and empty ones are dropped.
std::optional<QStringList> readTags(const Json& j) {
    const Json& v = valueAt(j, "tags");
    // Anything but an array gives an unset list, whereas an array whose elements are all dropped
    // gives a list that is set but empty.
    if (!v.is_array()) return std::nullopt;
    QStringList out;
    for (const Json& e : v) {
        QString t = textForm(e);
        // Only zero-length texts are dropped; a text of blanks and repeated tags stay, in their
        // order of arrival. For example, ["a", 5, ""] gives "a" and "5".
        if (!t.isEmpty()) out.append(std::move(t));
    }
    return out;
}

// Treats an unset list and an empty one alike, so callers need not test for both.
bool hasItems(const std::optional<QStringList>& list) { return list && !list->isEmpty(); }

}  // namespace

SectionData SectionData::fromJson(const Json& json) {
    expectObject(json, "SectionData");
    // Only the count is converted; the section name and duration are read from the original
    // object, so a section called "1" stays text.
    const Json c = coerceNumericStringsOf(json, {"questionCount"}, UnparsedText::Keep);
    SectionData s;
    s.section = text(json, "section");
    s.timeDuration = text(json, "time_duration");
    s.questionCount = integer(c, "questionCount");
    return s;
}

Json SectionData::toJson() const {
    Json o = Json::object();
    o["section"] = write(section);
    o["time_duration"] = write(timeDuration);
    o["questionCount"] = write(questionCount);
    return o;
}

// The id and name are set even when they are empty strings, while a missing series leaves
// categoryId unset. All other members stay unset, so such a paper counts as neither sectioned nor
// having chips until it is read in full.
TestExamPaperListModel TestExamPaperListModel::named(const QString& id, const QString& name, const std::optional<QString>& series) {
    TestExamPaperListModel paper;
    paper.sId = id;
    paper.examName = name;
    paper.categoryId = series;
    return paper;
}

TestExamPaperListModel TestExamPaperListModel::fromJson(const Json& json) {
    expectObject(json, "TestExamPaperListModel");
    // Coerced keys are read from c, all others from the object as received.
    const Json c = coerceNumericStringsOf(json, kPaperCoerced, UnparsedText::Keep);
    const Json& j = json;
    TestExamPaperListModel p;
    p.negativeMarking = boolean(j, "negative_marking");
    p.marksDeducted = real(c, "marks_deducted");
    p.sId = text(j, "_id");
    p.id = integer(c, "id");
    p.isDeclaration = boolean(j, "isDeclaration");
    p.isGivenTest = boolean(j, "isGivenTest");
    p.declarationTime = text(j, "declarationTime");
    p.examName = text(j, "exam_name");
    // Some papers carry the day as a number: any value is kept in its text form.
    if (!isAbsent(j, "day")) p.day = textForm(valueAt(j, "day"));
    p.categoryId = text(j, "category_id");
    p.timeDuration = text(j, "time_duration");
    p.marksAwarded = integer(c, "marks_awarded");
    p.createdAt = text(j, "created_at");
    p.updatedAt = text(j, "updated_at");
    p.isAttempt = boolean(j, "isAttempt");
    p.sid = text(j, "sid");
    p.instruction = text(j, "instruction");
    // The nested lists come from j, since c serves only the paper's own counting keys. Questions
    // and sections convert their own numeric texts in their fromJson functions.
    p.test = modelList<test_data::TestData>(j, "test");
    p.sectiondata = modelList<SectionData>(j, "sectiondata");
    p.isPracticeExamAttempt = boolean(j, "isPracticeExamAttempt");
    p.isPracticeMode = boolean(j, "is_practice_mode");
    p.isSection = boolean(j, "isSection");
    p.sectionWiseCount = integer(c, "sectionWiseCount");
    p.highestScoreRank = integer(c, "highestScoreRank");
    p.highestScore = integer(c, "highestScore");
    p.totalMarks = integer(c, "totalMarks");
    p.totalQuestions = integer(c, "totalQuestions");
    p.participantCount = integer(c, "participantCount");
    p.remainingAttempts = integer(c, "remainingAttempts");
    p.exitUserExamId = text(j, "exitUserExam_id");
    p.isCorrect = boolean(j, "is_correct");
    p.fromtime = text(j, "fromtime");
    p.totime = text(j, "totime");
    p.lastPracticeTime = text(j, "lastPracticeTime");
    p.lastTestModeTime = text(j, "lastTestModeTime");
    p.userExamType = text(j, "userExamType");
    p.isCompleted = boolean(j, "isCompleted");
    p.practiceAnswersCount = integer(c, "practiceAnswersCount");
    p.mode = text(j, "mode");
    p.examType = text(j, "exam_type");
    p.difficulty = text(j, "difficulty");
    p.bookSource = textList(j, "book_source");
    p.topicsCovered = textList(j, "topics_covered");
    p.subjectsCovered = textList(j, "subjects_covered");
    p.topicNames = textList(j, "topic_names");
    p.subjectNames = textList(j, "subject_names");
    p.targetExamYear = integer(c, "target_exam_year");
    p.displayName = text(j, "display_name");
    p.description = text(j, "description");
    p.tags = readTags(j);
    // The lenient reads still use c, so "5" counts as 5. A text such as "n/a" leaves the counter
    // unset, where the same text under "totalQuestions" would fail the whole paper.
    p.answeredCount = lenientInteger(c, "answered_count");
    p.correctCount = lenientInteger(c, "correct_count");
    p.nextUnansweredIndex = lenientInteger(c, "next_unanswered_index");
    return p;
}

Json TestExamPaperListModel::toJson() const {
    Json o = Json::object();
    o["negative_marking"] = write(negativeMarking);
    o["marks_deducted"] = write(marksDeducted);
    o["_id"] = write(sId);
    o["id"] = write(id);
    o["isDeclaration"] = write(isDeclaration);
    o["isGivenTest"] = write(isGivenTest);
    o["declarationTime"] = write(declarationTime);
    o["exam_name"] = write(examName);
    o["day"] = write(day);
    o["category_id"] = write(categoryId);
    o["time_duration"] = write(timeDuration);
    o["marks_awarded"] = write(marksAwarded);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["isAttempt"] = write(isAttempt);
    o["sid"] = write(sid);
    o["instruction"] = write(instruction);
    o["test"] = write(test);
    o["sectiondata"] = write(sectiondata);
    o["isPracticeExamAttempt"] = write(isPracticeExamAttempt);
    o["is_practice_mode"] = write(isPracticeMode);
    o["isSection"] = write(isSection);
    o["sectionWiseCount"] = write(sectionWiseCount);
    o["highestScoreRank"] = write(highestScoreRank);
    o["highestScore"] = write(highestScore);
    o["totalMarks"] = write(totalMarks);
    o["totalQuestions"] = write(totalQuestions);
    o["participantCount"] = write(participantCount);
    o["remainingAttempts"] = write(remainingAttempts);
    o["exitUserExam_id"] = write(exitUserExamId);
    o["is_correct"] = write(isCorrect);
    o["fromtime"] = write(fromtime);
    o["totime"] = write(totime);
    o["lastPracticeTime"] = write(lastPracticeTime);
    o["lastTestModeTime"] = write(lastTestModeTime);
    o["userExamType"] = write(userExamType);
    o["isCompleted"] = write(isCompleted);
    o["practiceAnswersCount"] = write(practiceAnswersCount);
    o["answered_count"] = write(answeredCount);
    o["correct_count"] = write(correctCount);
    o["next_unanswered_index"] = write(nextUnansweredIndex);
    o["mode"] = write(mode);
    o["exam_type"] = write(examType);
    o["difficulty"] = write(difficulty);
    o["book_source"] = write(bookSource);
    o["topics_covered"] = write(topicsCovered);
    o["subjects_covered"] = write(subjectsCovered);
    o["topic_names"] = write(topicNames);
    o["subject_names"] = write(subjectNames);
    o["target_exam_year"] = write(targetExamYear);
    o["tags"] = write(tags);
    o["display_name"] = write(displayName);
    o["description"] = write(description);
    return o;
}

bool TestExamPaperListModel::isSectioned() const {
    // An explicit false does not settle the matter: like an unset flag, it falls through to the
    // mode, so isSection false with mode "sectioned" still gives true.
    if (isSection.value_or(false)) return true;
    // An unset mode compares unequal to the text, so no separate test is needed. The match is
    // exact and case-sensitive.
    return mode == QStringLiteral("sectioned");
}

bool TestExamPaperListModel::hasMetadataChips() const {
    // A type of "mock" does not count as a chip by itself, but a mock paper can still return true
    // through the tests below, for instance when it has a difficulty.
    if (examType && !examType->isEmpty() && *examType != QStringLiteral("mock")) return true;
    if (difficulty && !difficulty->isEmpty()) return true;
    // Topics and subjects count through topicNames and subjectNames; topicsCovered and
    // subjectsCovered have no effect on the result.
    if (hasItems(bookSource) || hasItems(topicNames) || hasItems(subjectNames)) return true;
    // An unset year, 0 and negative values all mean that there is no year to show.
    return targetExamYear.value_or(0) > 0;
}
