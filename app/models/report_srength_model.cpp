/*
 * Reads and writes the strength report and its two kinds of topic row. The rows go through field
 * tables that serve both directions, while the report itself is handled by hand, because its
 * writer drops the key of an unset list. Reading a report builds each list from the rows' own
 * fromJson.
 */
#include "app/models/report_srength_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The two counts are integers but the two percentages are texts, so a percentage sent as a bare
// number fails the read.
constexpr auto kTopThreeCorrectFields = std::make_tuple(
    field(&TopThreeCorrect::topicName, "topicName"),
    field(&TopThreeCorrect::totalQuestions, "totalQuestions"),
    field(&TopThreeCorrect::correctAnswers, "correctAnswers"),
    field(&TopThreeCorrect::incorrectAnswers, "incorrectAnswers"),
    field(&TopThreeCorrect::correctAnswersPercentage, "correctAnswersPercentage"),
    field(&TopThreeCorrect::incorrectAnswersPercentage, "incorrectAnswersPercentage"));

TopThreeCorrect TopThreeCorrect::fromJson(const Json& json) {
    return model_fields::read<TopThreeCorrect>(json, "TopThreeCorrect", kTopThreeCorrectFields);
}

Json TopThreeCorrect::toJson() const { return model_fields::write(*this, kTopThreeCorrectFields); }

// Holds the same six keys as the table above, yet cannot share it: its entries are pointers to
// members of another struct. A key that changes for both rows must be edited in both tables.
constexpr auto kLastThreeIncorrectFields = std::make_tuple(
    field(&LastThreeIncorrect::topicName, "topicName"),
    field(&LastThreeIncorrect::totalQuestions, "totalQuestions"),
    field(&LastThreeIncorrect::correctAnswers, "correctAnswers"),
    field(&LastThreeIncorrect::incorrectAnswers, "incorrectAnswers"),
    field(&LastThreeIncorrect::correctAnswersPercentage, "correctAnswersPercentage"),
    field(&LastThreeIncorrect::incorrectAnswersPercentage, "incorrectAnswersPercentage"));

LastThreeIncorrect LastThreeIncorrect::fromJson(const Json& json) {
    return model_fields::read<LastThreeIncorrect>(json, "LastThreeIncorrect", kLastThreeIncorrectFields);
}

Json LastThreeIncorrect::toJson() const { return model_fields::write(*this, kLastThreeIncorrectFields); }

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
    // Tests whether the list is set, not whether it has rows: an empty list still gets its key.
    if (lastThreeIncorrect) json["lastThreeIncorrect"] = json_kit::write(lastThreeIncorrect);
    return json;
}
