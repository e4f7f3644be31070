/*
 * Reads exam papers from JSON text through simdjson's on-demand values, filling the models field
 * by field. Four tables pair a model member and its reader with a key. readPapers starts the list
 * read, the readModel specializations connect each model type to its table, and the paper and
 * question tables name the nested question, section and option types. The tables are constant and
 * hold no state of a read; the position in the text travels with the value passed along.
 */
#include "app/models/exam_paper_text_reader.h"

// The members and rules of TestExamPaperListModel::fromJson, TestData::fromJson, Options::fromJson
// and SectionData::fromJson, which must stay in step with these tables: a member added there is
// added here. The model tests compare both paths on every fixture and mutation.
#include "app/models/json_demand.h"
#include "app/models/test_data.h"

namespace json_demand {

namespace {

using test_data::Options;
using test_data::TestData;

// "tags" of a paper: only an array counts, each element as its text form, empty ones dropped.
std::optional<QStringList> paperTags(Value& v, int depth) {
    // Asking for the type does not consume the value, so either branch can still read it.
    if (v.type().value_unsafe() != simdjson::ondemand::json_type::array) {
        // On-demand parsing does not fully validate what is skipped, so a value of another kind is
        // still passed to check before it is ignored.
        check(v, depth);
        // Unset, not empty: a text or null under "tags" counts as no tags given, whereas [] or
        // [""] returns a list with nothing in it.
        return std::nullopt;
    }
    // Elements may be of mixed kinds, so the array is first turned into a Json tree, which lets
    // textForm treat each one alike.
    const Json elements = tree(v, depth);
    QStringList out;
    for (const Json& e : elements) {
        QString t = json_kit::textForm(e);
        if (!t.isEmpty()) out.append(std::move(t));
    }
    return out;
}

const std::array kOptionFields = {
    field<&Options::answerImage, text>("answer_image"),
    field<&Options::answerTitle, text>("answer_title"),
    field<&Options::sId, text>("_id"),
    field<&Options::value, text>("value"),
    field<&Options::percentage, text>("percentage"),
};

// std::array deduces its size and its single element type from the entries, so one can be added
// without touching a count, and field has to give the same type for text and integer readers
// alike.
const std::array kSectionFields = {
    field<&SectionData::section, text>("section"),
    field<&SectionData::timeDuration, text>("time_duration"),
    field<&SectionData::questionCount, coercedInteger>("questionCount"),
};

// The reader named in an entry sets which inputs a key accepts. "id", "question_number",
// "statusColor" and "txtColor" use the coerced integer reader, while "estimated_time_seconds" and
// "word_count" use the plain one, so they are not interchangeable.
const std::array kQuestionFields = {
    field<&TestData::questionImage, textList>("question_image"),
    field<&TestData::explanationImage, textList>("explanation_image"),
    field<&TestData::sId, text>("_id"),
    field<&TestData::examId, text>("exam_id"),
    field<&TestData::questionText, text>("question_text"),
    field<&TestData::questionTextFormatted, text>("question_text_formatted"),
    field<&TestData::correctOption, text>("correct_option"),
    field<&TestData::explanation, text>("explanation"),
    field<&TestData::conciseExplanation, text>("concise_explanation"),
    field<&TestData::conciseSource, text>("concise_source"),
    field<&TestData::explanationTables, mapList>("explanation_tables"),
    field<&TestData::questionTables, mapList>("question_tables"),
    field<&TestData::solutionEnrichment, map>("solution_enrichment"),
    field<&TestData::createdAt, text>("created_at"),
    field<&TestData::updatedAt, text>("updated_at"),
    field<&TestData::id, coercedInteger>("id"),
    field<&TestData::skipped, boolean>("skipped"),
    field<&TestData::isHighlight, boolean>("isHighlight"),
    field<&TestData::annotationData, mapList>("annotation_data"),
    field<&TestData::options, modelList<Options>>("options"),
    field<&TestData::questionNumber, coercedInteger>("question_number"),
    field<&TestData::selectedOption, text>("selected_option"),
    field<&TestData::correctPercentage, text>("correctPercentage"),
    field<&TestData::isCorrect, boolean>("is_correct"),
    field<&TestData::statusColor, coercedInteger>("statusColor"),
    field<&TestData::txtColor, coercedInteger>("txtColor"),
    field<&TestData::bookmarks, boolean>("bookmarks"),
    field<&TestData::mcqDisplayId, text>("mcq_display_id"),
    field<&TestData::topicName, text>("topicName"),
    field<&TestData::subtopicName, text>("subtopicName"),
    field<&TestData::sourceTextbook, text>("source_textbook"),
    field<&TestData::tags, textList>("tags"),
    field<&TestData::questionType, text>("question_type"),
    field<&TestData::difficulty, text>("difficulty"),
    field<&TestData::estimatedTimeSeconds, integer>("estimated_time_seconds"),
    field<&TestData::wordCount, integer>("word_count"),
    field<&TestData::isImageBased, boolean>("is_image_based"),
    field<&TestData::sourceReference, text>("source_reference"),
    field<&TestData::textbookReferences, mapList>("textbook_references"),
    field<&TestData::textbookRefs, mapList>("textbook_refs"),
    field<&TestData::calibratedDifficultyLabel, text>("calibrated_difficulty_label"),
};

using Paper = TestExamPaperListModel;
// Three similar keys fill three members: "_id" goes to sId, "id" to the integer id and "sid" to
// sid. "answered_count", "correct_count" and "next_unanswered_index" use the lenient coerced
// reader, unlike the other counts, and "marks_deducted" is the only real number. "tags" has its
// own reader here, while a question's tags use textList.
const std::array kPaperFields = {
    field<&Paper::negativeMarking, boolean>("negative_marking"),
    field<&Paper::marksDeducted, coercedReal>("marks_deducted"),
    field<&Paper::sId, text>("_id"),
    field<&Paper::id, coercedInteger>("id"),
    field<&Paper::isDeclaration, boolean>("isDeclaration"),
    field<&Paper::isGivenTest, boolean>("isGivenTest"),
    field<&Paper::declarationTime, text>("declarationTime"),
    field<&Paper::examName, text>("exam_name"),
    field<&Paper::categoryId, text>("category_id"),
    field<&Paper::timeDuration, text>("time_duration"),
    field<&Paper::marksAwarded, coercedInteger>("marks_awarded"),
    field<&Paper::createdAt, text>("created_at"),
    field<&Paper::updatedAt, text>("updated_at"),
    field<&Paper::isAttempt, boolean>("isAttempt"),
    field<&Paper::sid, text>("sid"),
    field<&Paper::instruction, text>("instruction"),
    field<&Paper::test, modelList<TestData>>("test"),
    field<&Paper::sectiondata, modelList<SectionData>>("sectiondata"),
    field<&Paper::isPracticeExamAttempt, boolean>("isPracticeExamAttempt"),
    field<&Paper::isPracticeMode, boolean>("is_practice_mode"),
    field<&Paper::isSection, boolean>("isSection"),
    field<&Paper::sectionWiseCount, coercedInteger>("sectionWiseCount"),
    field<&Paper::highestScoreRank, coercedInteger>("highestScoreRank"),
    field<&Paper::highestScore, coercedInteger>("highestScore"),
    field<&Paper::totalMarks, coercedInteger>("totalMarks"),
    field<&Paper::totalQuestions, coercedInteger>("totalQuestions"),
    field<&Paper::participantCount, coercedInteger>("participantCount"),
    field<&Paper::remainingAttempts, coercedInteger>("remainingAttempts"),
    field<&Paper::exitUserExamId, text>("exitUserExam_id"),
    field<&Paper::isCorrect, boolean>("is_correct"),
    field<&Paper::fromtime, text>("fromtime"),
    field<&Paper::totime, text>("totime"),
    field<&Paper::lastPracticeTime, text>("lastPracticeTime"),
    field<&Paper::lastTestModeTime, text>("lastTestModeTime"),
    field<&Paper::userExamType, text>("userExamType"),
    field<&Paper::isCompleted, boolean>("isCompleted"),
    field<&Paper::practiceAnswersCount, coercedInteger>("practiceAnswersCount"),
    field<&Paper::answeredCount, coercedLenientInteger>("answered_count"),
    field<&Paper::correctCount, coercedLenientInteger>("correct_count"),
    field<&Paper::nextUnansweredIndex, coercedLenientInteger>("next_unanswered_index"),
    field<&Paper::mode, text>("mode"),
    field<&Paper::examType, text>("exam_type"),
    field<&Paper::difficulty, text>("difficulty"),
    field<&Paper::bookSource, textList>("book_source"),
    field<&Paper::topicsCovered, textList>("topics_covered"),
    field<&Paper::subjectsCovered, textList>("subjects_covered"),
    field<&Paper::topicNames, textList>("topic_names"),
    field<&Paper::subjectNames, textList>("subject_names"),
    field<&Paper::targetExamYear, coercedInteger>("target_exam_year"),
    field<&Paper::tags, paperTags>("tags"),
    field<&Paper::displayName, text>("display_name"),
    field<&Paper::description, text>("description"),
};

}  // namespace

// A specialization cannot be placed inside the unnamed namespace, so these four stand in
// json_demand itself; they still see the tables because they share the source file.
template <>
Options readModel<Options>(Value& v, int depth) {
    return readFields(v, depth, kOptionFields);
}
template <>
SectionData readModel<SectionData>(Value& v, int depth) {
    return readFields(v, depth, kSectionFields);
}
template <>
TestData readModel<TestData>(Value& v, int depth) {
    return readFields(v, depth, kQuestionFields);
}
// The entry type of a read: questions and sections are reached from its table through "test" and
// "sectiondata", and options through each question's "options".
template <>
TestExamPaperListModel readModel<TestExamPaperListModel>(Value& v, int depth) {
    return readFields(v, depth, kPaperFields);
}

}  // namespace json_demand

// The text is only a view, so the caller keeps its characters alive during the call. The result is
// optional and has to be tested before the list is used, since unset is not the same as an empty
// list.
std::optional<QList<TestExamPaperListModel>> exam_paper_text_reader::readPapers(std::string_view text, bool objectAllowed) {
    return json_demand::readList<TestExamPaperListModel>(text, objectAllowed);
}
