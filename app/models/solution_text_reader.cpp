// The solution reports: the members and rules of SolutionReportsModel::fromJson,
// CustomTestSolutionReportsModel::fromJson and QuizSolutionReportsModel::fromJson, which must
// stay in step with these tables: a member added there is added here. Their options are read by the papers' option reader. The model
// tests compare both paths on every fixture and mutation.
#include "app/models/json_demand.h"
#include "app/models/reply_text_reader.h"

namespace json_demand {

// The option readers are the papers' ones: both replies send the same option types.
template <>
AnswerOptionWithShare readModel<AnswerOptionWithShare>(Value& v, int depth);
// Declared ahead of the tables because they name modelList of this option type. A specialisation
// has to be declared before the first use that would instantiate the general template; moving
// these declarations below the tables would break that rule.
template <>
void readModelInto<AnswerOptionWithShare>(Value& v, int depth, AnswerOptionWithShare& model);
// The quiz rows carry this option type instead of the one with a share, so it needs its own
// declaration. The solution rows and custom-test rows share the declarations above, because
// solution_reports_model::Options is an alias of AnswerOptionWithShare.
template <>
quiz_of_the_day::Options readModel<quiz_of_the_day::Options>(Value& v, int depth);

namespace {
namespace solution_text_detail {

using solution_reports_model::Options;
using solution_reports_model::SolutionReportsModel;
using Row = SolutionReportsModel;

// Each entry ties a JSON key to a member and to the reader that fills it, in the order
// SolutionReportsModel::fromJson uses. The reader must match the json_kit call made there: "id"
// goes through integer because fromJson calls json_kit::integer, and "correctPercentage" through
// text. Both flags at the top use boolean here, while the quiz and custom-test tables use
// lenientBoolean for the same keys; copying a line from one table to another can therefore change
// how a row is read. The array takes its length from the list, so adding an entry needs no count.
const std::array kSolutionFields = {
    field<&Row::isCorrect, boolean>("is_correct"),
    field<&Row::bookmarks, boolean>("bookmarks"),
    field<&Row::selectedOption, text>("selected_option"),
    field<&Row::guess, text>("guess"),
    field<&Row::questionImage, textList>("question_image"),
    field<&Row::explanationImage, textList>("explanation_image"),
    field<&Row::questionId, text>("question_id"),
    field<&Row::userAnswerId, text>("userAnswer_id"),
    field<&Row::examId, text>("exam_id"),
    field<&Row::questionText, text>("question_text"),
    field<&Row::correctOption, text>("correct_option"),
    field<&Row::correctPercentage, text>("correctPercentage"),
    field<&Row::explanation, text>("explanation"),
    field<&Row::conciseExplanation, text>("concise_explanation"),
    field<&Row::conciseSource, text>("concise_source"),
    field<&Row::solutionEnrichment, map>("solution_enrichment"),
    field<&Row::annotationData, mapList>("annotation_data"),
    field<&Row::isHighlight, boolean>("isHighlight"),
    field<&Row::createdAt, text>("created_at"),
    field<&Row::updatedAt, text>("updated_at"),
    field<&Row::markedForReview, text>("marked_for_review"),
    field<&Row::attemptedMarkedForReview, text>("attempted_marked_for_review"),
    field<&Row::id, integer>("id"),
    field<&Row::options, modelList<Options>>("options"),
    field<&Row::questionNumber, integer>("question_number"),
    field<&Row::statusColor, integer>("statusColor"),
    field<&Row::txtColor, integer>("txtColor"),
    field<&Row::bookmarkId, text>("bookmark_id"),
    field<&Row::notes, text>("Notes"),
    field<&Row::topicName, text>("topicName"),
    field<&Row::subtopicName, text>("subtopicName"),
    field<&Row::difficulty, text>("difficulty"),
    field<&Row::calibratedDifficultyLabel, text>("calibrated_difficulty_label"),
    field<&Row::questionType, text>("question_type"),
    field<&Row::estimatedTimeSeconds, integer>("estimated_time_seconds"),
    field<&Row::textbookReferences, mapList>("textbook_references"),
    field<&Row::textbookRefs, mapList>("textbook_refs"),
    field<&Row::skipped, boolean>("skipped"),
    field<&Row::timePerQuestion, text>("timePerQuestion"),
    field<&Row::time, text>("time"),
    field<&Row::explanationTables, mapList>("explanation_tables"),
    field<&Row::questionTables, mapList>("question_tables"),
    field<&Row::mcqDisplayId, text>("mcq_display_id"),
    field<&Row::questionTextFormatted, text>("question_text_formatted"),
    field<&Row::cohortAvgTimeMs, integer>("cohort_avg_time_ms"),
};

// A member of the quiz row.
template <auto Member, auto Reader>
constexpr Field<QuizSolutionReportsModel> quizField(std::string_view key) {
    // Member and Reader are template arguments, so the lambda captures nothing and each entry
    // carries its own fixed assignment. For the entry with questionId, text and "quizQuestion_id",
    // a value "q7" is read by text and stored in m.questionId. The depth is handed on to the
    // reader unchanged, which matters for nested readers such as modelList. A reader whose result
    // cannot be assigned to the member does not compile, but a wrong key does compile and simply
    // names another value.
    return {key, [](QuizSolutionReportsModel& m, Value& v, int depth) { m.*Member = Reader(v, depth); }};
}

// QuizSolutionReportsModel::fromJson.
const std::array kQuizRowFields = {
    quizField<&QuizSolutionReportsModel::isCorrect, lenientBoolean>("is_correct"),
    quizField<&QuizSolutionReportsModel::bookmarks, lenientBoolean>("bookmarks"),
    quizField<&QuizSolutionReportsModel::selectedOption, text>("selected_option"),
    quizField<&QuizSolutionReportsModel::guess, text>("guess"),
    quizField<&QuizSolutionReportsModel::questionImage, textList>("question_image"),
    quizField<&QuizSolutionReportsModel::explanationImage, textList>("explanation_image"),
    quizField<&QuizSolutionReportsModel::questionId, text>("quizQuestion_id"),
    quizField<&QuizSolutionReportsModel::quizUserAnswerId, text>("quizUserAnswer_id"),
    quizField<&QuizSolutionReportsModel::examId, text>("exam_id"),
    quizField<&QuizSolutionReportsModel::questionText, text>("question_text"),
    quizField<&QuizSolutionReportsModel::correctOption, text>("correct_option"),
    quizField<&QuizSolutionReportsModel::explanation, text>("explanation"),
    quizField<&QuizSolutionReportsModel::conciseExplanation, text>("concise_explanation"),
    quizField<&QuizSolutionReportsModel::conciseSource, text>("concise_source"),
    quizField<&QuizSolutionReportsModel::solutionEnrichment, map>("solution_enrichment"),
    quizField<&QuizSolutionReportsModel::createdAt, text>("created_at"),
    quizField<&QuizSolutionReportsModel::updatedAt, text>("updated_at"),
    quizField<&QuizSolutionReportsModel::id, integer>("id"),
    quizField<&QuizSolutionReportsModel::options, modelList<quiz_of_the_day::Options>>("options"),
    quizField<&QuizSolutionReportsModel::questionNumber, integer>("question_number"),
    quizField<&QuizSolutionReportsModel::statusColor, integer>("statusColor"),
    quizField<&QuizSolutionReportsModel::txtColor, integer>("txtColor"),
    quizField<&QuizSolutionReportsModel::bookmarkId, text>("bookmark_id"),
    quizField<&QuizSolutionReportsModel::notes, text>("Notes"),
    quizField<&QuizSolutionReportsModel::topicName, text>("topicName"),
    quizField<&QuizSolutionReportsModel::subtopicName, text>("subtopicName"),
    quizField<&QuizSolutionReportsModel::mcqDisplayId, text>("mcq_display_id"),
    quizField<&QuizSolutionReportsModel::difficulty, text>("difficulty"),
    quizField<&QuizSolutionReportsModel::calibratedDifficultyLabel, text>("calibrated_difficulty_label"),
    quizField<&QuizSolutionReportsModel::questionType, text>("question_type"),
    quizField<&QuizSolutionReportsModel::estimatedTimeSeconds, integer>("estimated_time_seconds"),
    quizField<&QuizSolutionReportsModel::textbookReferences, mapList>("textbook_references"),
    quizField<&QuizSolutionReportsModel::textbookRefs, mapList>("textbook_refs"),
    quizField<&QuizSolutionReportsModel::explanationTables, mapList>("explanation_tables"),
    quizField<&QuizSolutionReportsModel::questionTables, mapList>("question_tables"),
};

// A member of the custom-test row, its own or the shared row's.
template <auto Member, auto Reader>
constexpr Field<CustomTestSolutionReportsModel> customField(std::string_view key) {
    // The member pointer may belong to SolutionRow or to the custom-test record itself: a pointer
    // to a base class member can be applied to a derived object, so one helper serves both kinds.
    // For example, &SolutionRow::examId and &CustomTestSolutionReportsModel::guess both work on
    // the same m. The shared flags use lenientBoolean to go with exactFlag in SolutionRow::read,
    // whereas "skipped" is the custom row's own and uses boolean. The question id key is fixed as
    // "question_id" here, while SolutionRow::read receives it from its caller.
    return {key, [](CustomTestSolutionReportsModel& m, Value& v, int depth) { m.*Member = Reader(v, depth); }};
}

// CustomTestSolutionReportsModel::fromJson: the shared row's members, then the custom row's own.
const std::array kCustomTestRowFields = {
    customField<&SolutionRow::isCorrect, lenientBoolean>("is_correct"),
    customField<&SolutionRow::bookmarks, lenientBoolean>("bookmarks"),
    customField<&SolutionRow::selectedOption, text>("selected_option"),
    customField<&CustomTestSolutionReportsModel::guess, text>("guess"),
    customField<&CustomTestSolutionReportsModel::userExamId, text>("userExamId"),
    customField<&SolutionRow::questionImage, textList>("question_image"),
    customField<&SolutionRow::explanationImage, textList>("explanation_image"),
    customField<&SolutionRow::questionId, text>("question_id"),
    customField<&CustomTestSolutionReportsModel::userAnswerId, text>("userAnswer_id"),
    customField<&SolutionRow::examId, text>("exam_id"),
    customField<&SolutionRow::questionText, text>("question_text"),
    customField<&CustomTestSolutionReportsModel::questionTextFormatted, text>("question_text_formatted"),
    customField<&SolutionRow::correctOption, text>("correct_option"),
    customField<&SolutionRow::explanation, text>("explanation"),
    customField<&CustomTestSolutionReportsModel::conciseExplanation, text>("concise_explanation"),
    customField<&CustomTestSolutionReportsModel::conciseSource, text>("concise_source"),
    customField<&CustomTestSolutionReportsModel::solutionEnrichment, map>("solution_enrichment"),
    customField<&CustomTestSolutionReportsModel::createdAt, text>("created_at"),
    customField<&CustomTestSolutionReportsModel::updatedAt, text>("updated_at"),
    customField<&CustomTestSolutionReportsModel::id, integer>("id"),
    customField<&SolutionRow::options, modelList<Options>>("options"),
    customField<&CustomTestSolutionReportsModel::questionNumber, integer>("question_number"),
    customField<&CustomTestSolutionReportsModel::statusColor, integer>("statusColor"),
    customField<&CustomTestSolutionReportsModel::txtColor, integer>("txtColor"),
    customField<&CustomTestSolutionReportsModel::bookmarkId, text>("bookmark_id"),
    customField<&CustomTestSolutionReportsModel::notes, text>("Notes"),
    customField<&SolutionRow::topicName, text>("topicName"),
    customField<&CustomTestSolutionReportsModel::skipped, boolean>("skipped"),
};

}  // namespace solution_text_detail
}  // namespace

using namespace solution_text_detail;

// These three specialisations connect a row type to its table. They stand after the tables they
// use and before the read functions at the end, whose readList calls name the same types; both
// orders have to be kept.
template <>
SolutionReportsModel readModel<SolutionReportsModel>(Value& v, int depth) {
    // The call names no model type: the table passed in decides which record is filled. The
    // caller's depth goes on as it is, so nesting is still counted from the outer document.
    return readFields(v, depth, kSolutionFields);
}
// Fills the shared base members and the custom row's own in a single pass over one table, with no
// separate step for the SolutionRow part.
template <>
CustomTestSolutionReportsModel readModel<CustomTestSolutionReportsModel>(Value& v, int depth) {
    return readFields(v, depth, kCustomTestRowFields);
}
// The quiz row has a narrower table than the solution row: it has no entries for the formatted
// stem, highlights or time spent, so those keys fill nothing here.
template <>
QuizSolutionReportsModel readModel<QuizSolutionReportsModel>(Value& v, int depth) {
    return readFields(v, depth, kQuizRowFields);
}

}  // namespace json_demand

namespace reply_text_reader {

// The unnamed As parameter carries no data. It only selects the overload, because C++ cannot
// choose between functions that differ in return type alone. The text is a view, so its buffer has
// to stay alive until the call returns.
std::optional<QList<solution_reports_model::SolutionReportsModel>> read(std::string_view text, bool objectAllowed,
                                                                        As<solution_reports_model::SolutionReportsModel>) {
    // The result is passed on untouched. An empty optional and an optional holding an empty list
    // are different answers, and callers should check the optional before using the list.
    return json_demand::readList<solution_reports_model::SolutionReportsModel>(text, objectAllowed);
}
// Same path as above with the custom-test row: overload, readList, then the row's readModel and
// table. A new row type needs a piece at each of these steps.
std::optional<QList<CustomTestSolutionReportsModel>> read(std::string_view text, bool objectAllowed,
                                                          As<CustomTestSolutionReportsModel>) {
    return json_demand::readList<CustomTestSolutionReportsModel>(text, objectAllowed);
}
// The quiz rows need their own overload even though many keys match, since their id key and option
// type differ.
std::optional<QList<QuizSolutionReportsModel>> read(std::string_view text, bool objectAllowed, As<QuizSolutionReportsModel>) {
    return json_demand::readList<QuizSolutionReportsModel>(text, objectAllowed);
}

}  // namespace reply_text_reader
