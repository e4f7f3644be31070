#pragma once
// The display texts of the report lists, as pure functions the screens and tests share.
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

class BookMarkCategoryModel;
class ReportListModel;
class ReportByCategoryModel;

namespace report_list_text {

// The date of an ISO-8601 timestamp in `pattern` (English month names), never shifted to local
// time: a stamp with a zone gives its UTC date, one without its date as written. Absent or not a
// date: the empty text.
QString isoDate(const std::optional<QString>& stamp, const QString& pattern);

// A row shows when the query is empty or its field, lower-cased, holds the lower-cased query as
// typed (not trimmed). An absent field is the empty text, so it matches only the empty query.
bool matches(const std::optional<QString>& field, const QString& query);

// The label of a row of the flat reports list: the category, then " | " and the subcategory
// and/or the topic that are not empty.
QString allReportsLabel(const ReportListModel& row);
// Where a row of the flat list leads: the narrowest level the row has a key for ("id", "type",
// "title" of the test list).
QVariantMap allReportsTarget(const ReportListModel& row);

// Where a mock category leads (its series' mocks): "id", "type" "topic", "showPredictive" (its
// "Neet_SS", false when absent) and "title" (its name, left out when the name is absent).
QVariantMap mockCategoryTarget(const BookMarkCategoryModel& category);
// The series name the series' error book and retake are given: the title as given (spaces and
// all) unless it is absent or blank, then "This series".
QString seriesName(const QString& title);

// "Attempt " + number + " | " + date ("dd MMM, yyyy"); an absent number gives an empty number.
QString attemptSubtitle(const std::optional<qint64>& attempt, const std::optional<QString>& date);
// The marks obtained: a negative mark reads "0", an absent one the empty text.
QString marksText(const std::optional<Json>& mark);
// The percentage sent as text: the shortest decimal form with at least one digit after the point
// (45 → "45.0", 33.33 → "33.33"); unreadable counts as 0; negative gives "0".
QString percentageText(const std::optional<QString>& percentage);
// A number as the server sent it; absent: the empty text.
QString plain(const std::optional<Json>& value);
QString plain(const std::optional<qint64>& value);

// The result notice's sentence for an ISO-8601 declaration time: "… Available on 07-Aug-2024 at
// 01:05 PM." A time with a zone or offset reads in UTC, one without as written. Nothing when the
// text is not an ISO-8601 time.
std::optional<QString> declarationNotice(const QString& declarationTime);

}  // namespace report_list_text
