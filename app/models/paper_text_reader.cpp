// The papers: the members and rules of TestExamPaperListModel::fromJson, SectionData::fromJson,
// TestData::fromJson (and the section and quiz papers made of it), ExamPaperDataModel::fromJson and
// their option readers, which must stay in step with these tables: a member added there is added
// here. The model tests compare both paths on every fixture and mutation.
#include "app/models/json_demand.h"
#include "app/models/reply_text_reader.h"

namespace json_demand {

// The readers below, declared before the tables name them. The option readers also serve the
// solution reports, whose options are the same types.
template <>
AnswerOptionWithShare readModel<AnswerOptionWithShare>(Value& v, int depth);
// C++ wants an explicit specialization declared before the first use that would instantiate the
// template. kPaperFields names modelList<SectionData> long before the definition near the end, so
// this declaration has to stay above the tables.
template <>
SectionData readModel<SectionData>(Value& v, int depth);
// Serves the "test" list of a paper, whose elements are whole questions with options of their own.
template <>
test_data::TestData readModel<test_data::TestData>(Value& v, int depth);
template <>
OptionData readModel<OptionData>(Value& v, int depth);
template <>
quiz_of_the_day::Options readModel<quiz_of_the_day::Options>(Value& v, int depth);
// The readModelInto forms fill an object the caller already holds, where readModel returns a new
// one. Each shares its table with the readModel of the same type, so a new row reaches both.
template <>
void readModelInto<AnswerOptionWithShare>(Value& v, int depth, AnswerOptionWithShare& model);
template <>
void readModelInto<test_data::TestData>(Value& v, int depth, test_data::TestData& model);

namespace {
namespace paper_text_detail {

using test_data::Options;
using test_data::TestData;

// "tags" of a paper: only an array counts, each element as its text form, empty ones dropped.
std::optional<QStringList> paperTags(Value& v, int depth) {
    // The kind is tested before anything is consumed. Tags sent as one text, such as "a,b", are
    // not split: they leave the member unset.
    if (v.type().value_unsafe() != simdjson::ondemand::json_type::array) {
        // simdjson's On-Demand parser does not fully validate a value that nobody walks through,
        // so the unwanted value is still handed to check before it is given up.
        check(v, depth);
        return std::nullopt;
    }
    // textForm works on Json elements and not on simdjson values, so the array is first taken in
    // as a tree. The named local keeps that tree alive for the whole loop.
    const Json elements = tree(v, depth);
    QStringList out;
    for (const Json& e : elements) {
        QString t = json_kit::textForm(e);
        // Order and duplicates are kept. ["a", "", "b"] gives the two entries "a" and "b", while
        // [] and [""] both give a list that is set but empty, which differs from the unset result
        // for a value that is no array.
        if (!t.isEmpty()) out.append(std::move(t));
    }
    return out;
}

// Options of a paper question. The array's length is deduced from its rows, so a row can be added
// without touching a count, but the deduction needs all rows to have one type, which ties a table
// to a single model.
const std::array kOptionFields = {
    field<&Options::answerImage, text>("answer_image"),
    field<&Options::answerTitle, text>("answer_title"),
    field<&Options::sId, uniqueText>("_id"),
    field<&Options::value, text>("value"),
    field<&Options::percentage, text>("percentage"),
};

// The quiz's own option: its four keys only, so a share of answers sent beside them is passed over.
const std::array kQuizOptionFields = {
    field<&quiz_of_the_day::Options::answerImage, text>("answer_image"),
    field<&quiz_of_the_day::Options::answerTitle, text>("answer_title"),
    field<&quiz_of_the_day::Options::sId, uniqueText>("_id"),
    field<&quiz_of_the_day::Options::value, text>("value"),
};

// The duration is kept as text while the question count becomes a number, so the two need
// different readers although they sit side by side in the section.
const std::array kSectionFields = {
    field<&SectionData::section, text>("section"),
    field<&SectionData::timeDuration, text>("time_duration"),
    field<&SectionData::questionCount, coercedInteger>("questionCount"),
};

// The question table with the widest use: it serves TestData itself, the readModelInto form and,
// through questionAs, the section papers. Keys must match the reply letter for letter, and they
// mix styles, as in "isHighlight" beside "is_correct". The readers differ on purpose of the rules
// they mirror: "id" and "question_number" are coerced, while "estimated_time_seconds" and
// "word_count" use the plain integer reader. "tags" uses textList here, not the rule of paperTags.
const std::array kQuestionFields = {
    field<&TestData::questionImage, textList>("question_image"),
    field<&TestData::explanationImage, textList>("explanation_image"),
    field<&TestData::sId, uniqueText>("_id"),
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
    field<&TestData::correctPercentage, uniqueText>("correctPercentage"),
    field<&TestData::isCorrect, boolean>("is_correct"),
    field<&TestData::statusColor, coercedInteger>("statusColor"),
    field<&TestData::txtColor, coercedInteger>("txtColor"),
    field<&TestData::bookmarks, boolean>("bookmarks"),
    field<&TestData::mcqDisplayId, uniqueText>("mcq_display_id"),
    field<&TestData::topicName, text>("topicName"),
    field<&TestData::subtopicName, text>("subtopicName"),
    field<&TestData::sourceTextbook, text>("source_textbook"),
    field<&TestData::tags, textList>("tags"),
    field<&TestData::questionType, text>("question_type"),
    field<&TestData::difficulty, text>("difficulty"),
    field<&TestData::estimatedTimeSeconds, integer>("estimated_time_seconds"),
    field<&TestData::wordCount, integer>("word_count"),
    field<&TestData::isImageBased, boolean>("is_image_based"),
    field<&TestData::sourceReference, uniqueText>("source_reference"),
    field<&TestData::textbookReferences, mapList>("textbook_references"),
    field<&TestData::textbookRefs, mapList>("textbook_refs"),
    field<&TestData::calibratedDifficultyLabel, text>("calibrated_difficulty_label"),
};

using Paper = TestExamPaperListModel;
// A paper nests three tables: "test" reads each element through kQuestionFields, whose "options"
// reads each element through kOptionFields. "marks_deducted" is the one real number, so a
// deduction such as 0.25 keeps its fraction, while "marks_awarded" is an integer. The three
// progress values "answered_count", "correct_count" and "next_unanswered_index" have a lenient
// reader of their own; giving them the reader of the other counts would change which replies are
// accepted.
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


// Has the same five keys as kOptionFields but fills another type, and reads "_id" with text
// instead of uniqueText. A key added to one table does not appear in the other.
const std::array kPaperOptionFields = {
    field<&OptionData::answerImage, text>("answer_image"),
    field<&OptionData::answerTitle, text>("answer_title"),
    field<&OptionData::sId, text>("_id"),
    field<&OptionData::value, text>("value"),
    field<&OptionData::percentage, text>("percentage"),
};

// The question of the question-paper endpoints: its numeric texts that spell no number read as
// unset instead of failing the read.
const std::array kPaperQuestionFields = {
    field<&ExamPaperDataModel::questionImage, textList>("question_image"),
    field<&ExamPaperDataModel::explanationImage, textList>("explanation_image"),
    field<&ExamPaperDataModel::sId, text>("_id"),
    field<&ExamPaperDataModel::examId, text>("exam_id"),
    field<&ExamPaperDataModel::questionText, text>("question_text"),
    field<&ExamPaperDataModel::correctOption, text>("correct_option"),
    field<&ExamPaperDataModel::selectedOption, text>("selected_option"),
    field<&ExamPaperDataModel::isCorrect, boolean>("is_correct"),
    field<&ExamPaperDataModel::correctPercentage, text>("correctPercentage"),
    field<&ExamPaperDataModel::explanation, text>("explanation"),
    field<&ExamPaperDataModel::conciseExplanation, text>("concise_explanation"),
    field<&ExamPaperDataModel::conciseSource, text>("concise_source"),
    field<&ExamPaperDataModel::solutionEnrichment, map>("solution_enrichment"),
    field<&ExamPaperDataModel::createdAt, text>("created_at"),
    field<&ExamPaperDataModel::updatedAt, text>("updated_at"),
    field<&ExamPaperDataModel::id, coercedIntegerOrUnset>("id"),
    field<&ExamPaperDataModel::options, modelList<OptionData>>("options"),
    field<&ExamPaperDataModel::questionNumber, coercedIntegerOrUnset>("question_number"),
    field<&ExamPaperDataModel::statusColor, coercedIntegerOrUnset>("statusColor"),
    field<&ExamPaperDataModel::txtColor, coercedIntegerOrUnset>("txtColor"),
    field<&ExamPaperDataModel::bookmarks, boolean>("bookmarks"),
    field<&ExamPaperDataModel::mcqDisplayId, text>("mcq_display_id"),
    field<&ExamPaperDataModel::topicName, text>("topicName"),
    field<&ExamPaperDataModel::subtopicName, text>("subtopicName"),
    field<&ExamPaperDataModel::difficulty, text>("difficulty"),
    field<&ExamPaperDataModel::calibratedDifficultyLabel, text>("calibrated_difficulty_label"),
    field<&ExamPaperDataModel::textbookReferences, mapList>("textbook_references"),
    field<&ExamPaperDataModel::estimatedTimeSeconds, integer>("estimated_time_seconds"),
    field<&ExamPaperDataModel::questionType, text>("question_type"),
    field<&ExamPaperDataModel::textbookRefs, mapList>("textbook_refs"),
    field<&ExamPaperDataModel::explanationTables, mapList>("explanation_tables"),
    field<&ExamPaperDataModel::questionTables, mapList>("question_tables"),
    field<&ExamPaperDataModel::questionTextFormatted, text>("question_text_formatted"),
};

// A member of a quiz paper question.
template <auto Member, auto Reader>
constexpr Field<QuizExamPaperDataModel> quizField(std::string_view key) {
    // The model type is spelled out because, in C++, the address of an inherited member has the
    // base class's type even when it is written with the derived name. Rows typed by such pointers
    // would not all belong to one model. Member and Reader are template arguments, so the lambda
    // captures nothing and each row carries only its key and its function.
    return {key, [](QuizExamPaperDataModel& m, Value& v, int depth) { m.*Member = Reader(v, depth); }};
}

// QuizExamPaperDataModel::fromJson. Its lenient members are read strictly here: an unusable value
// gives up, and the tree read then takes what it can.
const std::array kQuizQuestionFields = {
    quizField<&QuizExamPaperDataModel::questionImage, textList>("question_image"),
    quizField<&QuizExamPaperDataModel::explanationImage, textList>("explanation_image"),
    quizField<&QuizExamPaperDataModel::sId, text>("_id"),
    quizField<&QuizExamPaperDataModel::examId, text>("exam_id"),
    quizField<&QuizExamPaperDataModel::questionText, text>("question_text"),
    quizField<&QuizExamPaperDataModel::correctOption, text>("correct_option"),
    quizField<&QuizExamPaperDataModel::explanation, text>("explanation"),
    quizField<&QuizExamPaperDataModel::createdAt, text>("created_at"),
    quizField<&QuizExamPaperDataModel::updatedAt, text>("updated_at"),
    quizField<&QuizExamPaperDataModel::id, integer>("id"),
    quizField<&QuizExamPaperDataModel::options, modelList<quiz_of_the_day::OptionData>>("options"),
    quizField<&QuizExamPaperDataModel::questionNumber, integer>("question_number"),
    quizField<&QuizExamPaperDataModel::statusColor, integer>("statusColor"),
    quizField<&QuizExamPaperDataModel::txtColor, integer>("txtColor"),
    quizField<&QuizExamPaperDataModel::bookmarks, boolean>("bookmarks"),
    quizField<&QuizExamPaperDataModel::mcqDisplayId, text>("mcq_display_id"),
    quizField<&QuizExamPaperDataModel::topicName, text>("topicName"),
    quizField<&QuizExamPaperDataModel::subtopicName, text>("subtopicName"),
    quizField<&QuizExamPaperDataModel::difficulty, text>("difficulty"),
    quizField<&QuizExamPaperDataModel::calibratedDifficultyLabel, text>("calibrated_difficulty_label"),
    quizField<&QuizExamPaperDataModel::estimatedTimeSeconds, integer>("estimated_time_seconds"),
    quizField<&QuizExamPaperDataModel::questionType, text>("question_type"),
    quizField<&QuizExamPaperDataModel::textbookReferences, mapList>("textbook_references"),
    quizField<&QuizExamPaperDataModel::textbookRefs, mapList>("textbook_refs"),
    quizField<&QuizExamPaperDataModel::explanationTables, mapList>("explanation_tables"),
    quizField<&QuizExamPaperDataModel::questionTables, mapList>("question_tables"),
};

// A question of a section paper: a TestData under another name.
template <typename Derived>
Derived questionAs(Value& v, int depth) {
    // Derived must have TestData as a base, or the cast below does not compile. Members that
    // Derived might add keep their defaults, since the table knows only those of TestData.
    Derived question;
    // Assigns only the TestData part of the object. Going through kQuestionFields means that a key
    // added for plain questions reaches section questions as well, with no table of their own to
    // maintain.
    static_cast<TestData&>(question) = readFields(v, depth, kQuestionFields);
    return question;
}

}  // namespace paper_text_detail
}  // namespace

using namespace paper_text_detail;

// The definitions sit outside the unnamed namespace because they specialize templates of
// json_demand, and the using directive above makes the tables visible to them. Each one does
// little more than tie a model type to its table.
template <>
AnswerOptionWithShare readModel<AnswerOptionWithShare>(Value& v, int depth) {
    return readFields(v, depth, kOptionFields);
}
// A separate table from the one above, so "percentage" has no row here and cannot reach a quiz
// option.
template <>
quiz_of_the_day::Options readModel<quiz_of_the_day::Options>(Value& v, int depth) {
    return readFields(v, depth, kQuizOptionFields);
}
// Takes the same rows as the returning form above, but writes them into model, which the caller
// owns.
template <>
void readModelInto<AnswerOptionWithShare>(Value& v, int depth, AnswerOptionWithShare& model) {
    readObject(v, depth, model, kOptionFields);
}
// In-place form for a whole question, options included; it must use the same table as
// readModel<TestData>, or the two would fill different members.
template <>
void readModelInto<TestData>(Value& v, int depth, TestData& model) {
    readObject(v, depth, model, kQuestionFields);
}
// Called for each element of "sectiondata" when a paper is read.
template <>
SectionData readModel<SectionData>(Value& v, int depth) {
    return readFields(v, depth, kSectionFields);
}
// Used both for the questions nested in a paper's "test" and for a reply that is itself a list of
// questions.
template <>
TestData readModel<TestData>(Value& v, int depth) {
    return readFields(v, depth, kQuestionFields);
}
// The top of the nesting: one call reads a paper together with its sections, questions and
// options.
template <>
TestExamPaperListModel readModel<TestExamPaperListModel>(Value& v, int depth) {
    return readFields(v, depth, kPaperFields);
}
// Cannot return the result of readFields directly, because kQuestionFields yields a TestData and
// not the derived type; questionAs bridges the two.
template <>
SectionExamPaperDataModel readModel<SectionExamPaperDataModel>(Value& v, int depth) {
    return questionAs<SectionExamPaperDataModel>(v, depth);
}
// Unlike the section question, this has its own table, which differs in more than the readers: it
// has no row for "selected_option", "is_correct" or "solution_enrichment", for example.
template <>
QuizExamPaperDataModel readModel<QuizExamPaperDataModel>(Value& v, int depth) {
    return readFields(v, depth, kQuizQuestionFields);
}
// Options of the question-paper endpoints, reached through "options" in kPaperQuestionFields.
template <>
OptionData readModel<OptionData>(Value& v, int depth) {
    return readFields(v, depth, kPaperOptionFields);
}
// Tolerance depends on the row: an "id" sent as "abc" is left unset, but "estimated_time_seconds"
// uses the plain integer reader and does not share that rule.
template <>
ExamPaperDataModel readModel<ExamPaperDataModel>(Value& v, int depth) {
    return readFields(v, depth, kPaperQuestionFields);
}

}  // namespace json_demand

namespace reply_text_reader {

// C++ cannot overload on the return type alone, so the unnamed As argument picks the model and
// carries no data. The optional keeps a read that gave up apart from a list that is merely empty.
// The text is only a view, so its buffer must stay alive during the call.
std::optional<QList<TestExamPaperListModel>> read(std::string_view text, bool objectAllowed, As<TestExamPaperListModel>) {
    return json_demand::readList<TestExamPaperListModel>(text, objectAllowed);
}
// For a reply whose elements are questions, with no paper around them.
std::optional<QList<test_data::TestData>> read(std::string_view text, bool objectAllowed, As<test_data::TestData>) {
    return json_demand::readList<test_data::TestData>(text, objectAllowed);
}
// Same rows as the overload above, but the elements have the section paper's own type, so callers
// cannot mix up the two lists.
std::optional<QList<SectionExamPaperDataModel>> read(std::string_view text, bool objectAllowed, As<SectionExamPaperDataModel>) {
    return json_demand::readList<SectionExamPaperDataModel>(text, objectAllowed);
}
// The overload most likely to need the tree read afterwards, since the quiz table is stricter than
// the model's own fromJson.
std::optional<QList<QuizExamPaperDataModel>> read(std::string_view text, bool objectAllowed, As<QuizExamPaperDataModel>) {
    return json_demand::readList<QuizExamPaperDataModel>(text, objectAllowed);
}
// Supporting a further model takes three things: a table, a readModel specialization and an
// overload like this one.
std::optional<QList<ExamPaperDataModel>> read(std::string_view text, bool objectAllowed, As<ExamPaperDataModel>) {
    return json_demand::readList<ExamPaperDataModel>(text, objectAllowed);
}

}  // namespace reply_text_reader
