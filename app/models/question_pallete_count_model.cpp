/*
 * Copies the six answer-state counts between JSON and the model, after checking that the value is
 * an object. The counts are taken as sent and never totalled.
 */
#include "app/models/question_pallete_count_model.h"

using namespace json_kit;

QuestionPalleteCountModel QuestionPalleteCountModel::fromJson(const Json& j) {
    expectObject(j, "QuestionPalleteCountModel");
    QuestionPalleteCountModel c;
    c.attempted = integer(j, "attempted");
    c.markedForReview = integer(j, "marked_for_review");
    // This count stands on its own: with 3 attempted, 2 marked and 1 here, all three are stored
    // unchanged.
    c.attemptedMarkedForReview = integer(j, "attempted_marked_for_review");
    c.skipped = integer(j, "skipped");
    c.notVisited = integer(j, "not_visited");
    c.guess = integer(j, "guess");
    return c;
}

Json QuestionPalleteCountModel::toJson() const {
    Json o = Json::object();
    o["attempted"] = write(attempted);
    o["marked_for_review"] = write(markedForReview);
    o["attempted_marked_for_review"] = write(attemptedMarkedForReview);
    o["skipped"] = write(skipped);
    o["not_visited"] = write(notVisited);
    o["guess"] = write(guess);
    return o;
}
