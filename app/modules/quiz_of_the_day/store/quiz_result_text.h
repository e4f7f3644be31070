#pragma once
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_report_by_category_model.h"

// The figures of the quiz's submission sheets and result page, as text.
namespace quiz_result_text {

// A number as it arrived: an integer as its digits, a fraction in its shortest form, a whole
// value sent as a fraction with one decimal ("50.0"); empty when missing.
QString numberText(const std::optional<Json>& number);
QString integerText(const std::optional<qint64>& number);
// "7.5/10", "75%"; the missing parts empty.
QString marksText(const std::optional<QuizReportByCategoryModel>& report);
QString percentageText(const std::optional<QuizReportByCategoryModel>& report);

// One count row of the submission sheets.
struct CountRow {
    const char* key;    // the count's wire key (the dot's name)
    QString label;
    QString value;      // at least two digits ("03"), "0" when absent
};
// The six rows in order: attempted, marked, attempted and marked, skipped, guess, not visited.
QList<CountRow> countRows(const std::optional<QuizQuestionPalleteCountModel>& counts);

}  // namespace quiz_result_text
