#include "app/models/report_srength_model.h"

TopThreeCorrect TopThreeCorrect::fromJson(const Json& json) {
    json_kit::expectObject(json, "TopThreeCorrect");
    TopThreeCorrect m;
    m.topicName = json_kit::text(json, "topicName");
    m.totalQuestions = json_kit::integer(json, "totalQuestions");
    m.correctAnswers = json_kit::integer(json, "correctAnswers");
    m.incorrectAnswers = json_kit::integer(json, "incorrectAnswers");
    m.correctAnswersPercentage = json_kit::text(json, "correctAnswersPercentage");
    m.incorrectAnswersPercentage = json_kit::text(json, "incorrectAnswersPercentage");
    return m;
}

Json TopThreeCorrect::toJson() const {
    Json json = Json::object();
    json["topicName"] = json_kit::write(topicName);
    json["totalQuestions"] = json_kit::write(totalQuestions);
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["correctAnswersPercentage"] = json_kit::write(correctAnswersPercentage);
    json["incorrectAnswersPercentage"] = json_kit::write(incorrectAnswersPercentage);
    return json;
}

LastThreeIncorrect LastThreeIncorrect::fromJson(const Json& json) {
    json_kit::expectObject(json, "LastThreeIncorrect");
    LastThreeIncorrect m;
    m.topicName = json_kit::text(json, "topicName");
    m.totalQuestions = json_kit::integer(json, "totalQuestions");
    m.correctAnswers = json_kit::integer(json, "correctAnswers");
    m.incorrectAnswers = json_kit::integer(json, "incorrectAnswers");
    m.correctAnswersPercentage = json_kit::text(json, "correctAnswersPercentage");
    m.incorrectAnswersPercentage = json_kit::text(json, "incorrectAnswersPercentage");
    return m;
}

Json LastThreeIncorrect::toJson() const {
    Json json = Json::object();
    json["topicName"] = json_kit::write(topicName);
    json["totalQuestions"] = json_kit::write(totalQuestions);
    json["correctAnswers"] = json_kit::write(correctAnswers);
    json["incorrectAnswers"] = json_kit::write(incorrectAnswers);
    json["correctAnswersPercentage"] = json_kit::write(correctAnswersPercentage);
    json["incorrectAnswersPercentage"] = json_kit::write(incorrectAnswersPercentage);
    return json;
}

ReportSrengthModel ReportSrengthModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "ReportSrengthModel");
    ReportSrengthModel m;
    m.topThreeCorrect = json_kit::modelList<TopThreeCorrect>(json, "topThreeCorrect");
    m.lastThreeIncorrect = json_kit::modelList<LastThreeIncorrect>(json, "lastThreeIncorrect");
    return m;
}

Json ReportSrengthModel::toJson() const {
    Json json = Json::object();
    // Unlike the other writers, an unset list is left out rather than written as null.
    if (topThreeCorrect) json["topThreeCorrect"] = json_kit::write(topThreeCorrect);
    if (lastThreeIncorrect) json["lastThreeIncorrect"] = json_kit::write(lastThreeIncorrect);
    return json;
}
