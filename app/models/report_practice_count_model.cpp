#include "app/models/report_practice_count_model.h"

ReportPracticeCountModel ReportPracticeCountModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "ReportPracticeCountModel");
    ReportPracticeCountModel m;
    m.correctAnswers = json_kit::integer(json, "correctAnswers");
    m.incorrectAnswers = json_kit::integer(json, "incorrectAnswers");
    m.notVisited = json_kit::integer(json, "not_visited");
    m.bookmarkCount = json_kit::integer(json, "bookmarkCount");
    m.totalQuestions = json_kit::integer(json, "totalQuestions");
    return m;
}

Json ReportPracticeCountModel::toJson() const {
    Json json = Json::object();
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["not_visited"] = json_kit::write(notVisited);
    json["bookmarkCount"] = json_kit::write(bookmarkCount);
    json["totalQuestions"] = json_kit::write(totalQuestions);
    return json;
}
