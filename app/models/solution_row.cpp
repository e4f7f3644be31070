/*
 * Reads and writes the question row shared by two report families, with the caller supplying the
 * key of the question id. The same idKey has to be passed to read and write, or the id comes back
 * under a key the family does not use.
 */
#include "app/models/solution_row.h"

using namespace json_kit;

namespace {
// Only a JSON true or false gives a value: true yields true, while 1 or the text "true" yields an
// empty optional, so an odd flag does not fail the row.
std::optional<bool> exactFlag(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_boolean()) return v.get<bool>();
    return std::nullopt;
}
}  // namespace

SolutionRow SolutionRow::read(const Json& j, const char* idKey, const char* model) {
    // The caller's model name is used, since this row is read on behalf of different records.
    expectObject(j, model);
    SolutionRow r;
    r.questionId = text(j, idKey);
    r.questionText = text(j, "question_text");
    r.correctOption = text(j, "correct_option");
    r.explanation = text(j, "explanation");
    r.topicName = text(j, "topicName");
    r.examId = text(j, "exam_id");
    r.questionImage = textList(j, "question_image");
    r.explanationImage = textList(j, "explanation_image");
    r.options = modelList<solution_reports_model::Options>(j, "options");
    r.bookmarks = exactFlag(j, "bookmarks");
    r.isCorrect = exactFlag(j, "is_correct");
    r.selectedOption = text(j, "selected_option");
    return r;
}

// This member function hides json_kit's write by name, so the using declaration in the body is
// needed for the calls below to reach the json_kit overloads.
Json SolutionRow::write(const char* idKey) const {
    using json_kit::write;
    Json o = Json::object();
    o[idKey] = write(questionId);
    o["question_text"] = write(questionText);
    o["correct_option"] = write(correctOption);
    o["explanation"] = write(explanation);
    o["topicName"] = write(topicName);
    o["exam_id"] = write(examId);
    o["question_image"] = write(questionImage);
    o["explanation_image"] = write(explanationImage);
    o["options"] = write(options);
    o["bookmarks"] = write(bookmarks);
    o["is_correct"] = write(isCorrect);
    o["selected_option"] = write(selectedOption);
    return o;
}
