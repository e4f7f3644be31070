#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/answer_option.h"
#include "app/models/solution_reports_model.h"
#include "app/modules/solutions/store/solution_review_bundle.h"

// What every host of the solution review does with the rows its server sends: the option maps,
// the option shares, the time texts, and (for the regular solution report) the status filter,
// the title and the bundle.
namespace solution_report_rows {

using Row = solution_reports_model::SolutionReportsModel;

// "00:01:30", "1:30" and "90" are all 90 000 ms; an unreadable part of a colon form counts as 0;
// none for an empty text, a four-part text or a text that is no whole number.
std::optional<qint64> hmsToMs(const std::optional<QString>& text);

// One option map per option: "key" the letter of its place ("A", "B", …), "text" its title,
// else its value, "image" and "isCorrect". Exactly one option is marked correct: the one whose
// letter is the correct option, or, only when no letter is, the first whose value is.
QList<Json> optionMaps(const QList<AnswerOptionWithShare>& options, const QString& correctOption);
// Letter → share for the options whose "percentage" reads as a number once trimmed.
QHash<QString, double> optionShares(const QList<AnswerOptionWithShare>& options);

// The rows' legacy highlight list as one JSON list (none stays none).
std::optional<Json> annotationList(const std::optional<QList<Json>>& items);

// Whether a row is kept by the report's starting filter ("View all" and "" keep every row).
bool matchesFilter(const Row& row, const QString& filter);
// The rows a filter keeps, in order.
QList<Row> filtered(const QList<Row>& rows, const QString& filter);
// The first non-blank topic, trimmed; "Practice Exam" when no row has one.
QString bundleTitle(const QList<Row>& rows);
RawQuestion rawQuestion(const Row& row);
// The bundle of the regular solution report: the first row's exam, no attempt id.
SolutionReviewBundle reportBundle(const QList<Row>& rows);
// The empty page's line for a filter that kept nothing.
QString emptyLine(const QString& filter);

}  // namespace solution_report_rows
