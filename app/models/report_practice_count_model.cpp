/*
 * Reads and writes the practice counts through a single table shared by both methods, so a key
 * text is changed in one place.
 */
#include "app/models/report_practice_count_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// Pairs each member with its key; not_visited is the one key whose text differs from the member's
// name. A member left out of this table would stay unset on reading.
constexpr auto kReportPracticeCountModelFields = std::make_tuple(
    field(&ReportPracticeCountModel::correctAnswers, "correctAnswers"),
    field(&ReportPracticeCountModel::incorrectAnswers, "incorrectAnswers"),
    field(&ReportPracticeCountModel::notVisited, "not_visited"),
    field(&ReportPracticeCountModel::bookmarkCount, "bookmarkCount"),
    field(&ReportPracticeCountModel::totalQuestions, "totalQuestions"));

ReportPracticeCountModel ReportPracticeCountModel::fromJson(const Json& json) {
    return model_fields::read<ReportPracticeCountModel>(json, "ReportPracticeCountModel",
                                                        kReportPracticeCountModelFields);
}

Json ReportPracticeCountModel::toJson() const { return model_fields::write(*this, kReportPracticeCountModelFields); }
