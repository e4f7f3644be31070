/*
 * Maps a topic result to and from Json through one table of member and key pairs, which both
 * methods hand to model_fields, so reading and writing cannot drift apart.
 */
#include "app/models/report_by_topic_name_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A new member needs an entry here; without one it is neither read nor written, and nothing fails
// to compile.
constexpr auto kReportByTopicNameModelFields = std::make_tuple(
    field(&ReportByTopicNameModel::correctAnswers, "correctAnswers"),
    field(&ReportByTopicNameModel::incorrectAnswers, "incorrectAnswers"),
    field(&ReportByTopicNameModel::skippedAnswers, "skippedAnswers"),
    field(&ReportByTopicNameModel::guessedAnswers, "guessedAnswers"),
    field(&ReportByTopicNameModel::totalQuestions, "totalQuestions"),
    field(&ReportByTopicNameModel::topicName, "topicName"),
    field(&ReportByTopicNameModel::totalTime, "totalTime"));

ReportByTopicNameModel ReportByTopicNameModel::fromJson(const Json& json) {
    return model_fields::read<ReportByTopicNameModel>(json, "ReportByTopicNameModel", kReportByTopicNameModelFields);
}

Json ReportByTopicNameModel::toJson() const { return model_fields::write(*this, kReportByTopicNameModelFields); }
