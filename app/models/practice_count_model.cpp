#include "app/models/practice_count_model.h"

PracticeCountModel PracticeCountModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "PracticeCountModel");
    PracticeCountModel m;
    m.attempted = json_kit::integer(json, "attempted");
    m.correctAnswers = json_kit::integer(json, "correctAnswers");
    m.incorrectAnswers = json_kit::integer(json, "incorrectAnswers");
    m.notVisited = json_kit::integer(json, "not_visited");
    m.bookmarkCount = json_kit::integer(json, "bookmarkCount");
    return m;
}

Json PracticeCountModel::toJson() const {
    Json json = Json::object();
    json["attempted"] = json_kit::write(attempted);
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["not_visited"] = json_kit::write(notVisited);
    json["bookmarkCount"] = json_kit::write(bookmarkCount);
    return json;
}
