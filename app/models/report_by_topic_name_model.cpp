#include "app/models/report_by_topic_name_model.h"

ReportByTopicNameModel ReportByTopicNameModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "ReportByTopicNameModel");
    ReportByTopicNameModel m;
    m.correctAnswers = json_kit::integer(json, "correctAnswers");
    m.incorrectAnswers = json_kit::integer(json, "incorrectAnswers");
    m.skippedAnswers = json_kit::integer(json, "skippedAnswers");
    m.guessedAnswers = json_kit::integer(json, "guessedAnswers");
    m.totalQuestions = json_kit::integer(json, "totalQuestions");
    m.topicName = json_kit::text(json, "topicName");
    m.totalTime = json_kit::text(json, "totalTime");
    return m;
}

Json ReportByTopicNameModel::toJson() const {
    Json json = Json::object();
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["skippedAnswers"] = json_kit::write(skippedAnswers);
    json["guessedAnswers"] = json_kit::write(guessedAnswers);
    json["totalQuestions"] = json_kit::write(totalQuestions);
    json["topicName"] = json_kit::write(topicName);
    json["totalTime"] = json_kit::write(totalTime);
    return json;
}
