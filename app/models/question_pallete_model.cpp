/*
 * Reads and writes palette rows for two unrelated classes through one pair of templates. Each
 * class's fromJson and toJson only forwards to readRow or writeRow, so the key list lives here
 * once for both.
 */
#include "app/models/question_pallete_model.h"

using namespace json_kit;

namespace {

// Both row classes carry the same seven keys.
template <typename Row>
Row readRow(const Json& j, const char* name) {
    // The caller passes its class name so that a failed check can tell which of the two rows was
    // malformed.
    expectObject(j, name);
    Row r;
    r.questionId = text(j, "question_id");
    r.questionNumber = integer(j, "question_number");
    r.attempted = boolean(j, "attempted");
    r.markedForReview = boolean(j, "marked_for_review");
    r.attemptedMarkedForReview = boolean(j, "attempted_marked_for_review");
    r.skipped = boolean(j, "skipped");
    r.guess = boolean(j, "guess");
    return r;
}

// The template reaches members by name, so a member used here must exist in both row classes or
// the file won't compile.
template <typename Row>
Json writeRow(const Row& r) {
    Json o = Json::object();
    o["question_id"] = write(r.questionId);
    o["question_number"] = write(r.questionNumber);
    o["attempted"] = write(r.attempted);
    o["marked_for_review"] = write(r.markedForReview);
    o["attempted_marked_for_review"] = write(r.attemptedMarkedForReview);
    o["skipped"] = write(r.skipped);
    o["guess"] = write(r.guess);
    return o;
}

}  // namespace

QuestionPalleteModel QuestionPalleteModel::fromJson(const Json& json) {
    return readRow<QuestionPalleteModel>(json, "QuestionPalleteModel");
}

Json QuestionPalleteModel::toJson() const { return writeRow(*this); }

namespace question_pallete_model {

Question Question::fromJson(const Json& json) { return readRow<Question>(json, "Question"); }

Json Question::toJson() const { return writeRow(*this); }

}  // namespace question_pallete_model
