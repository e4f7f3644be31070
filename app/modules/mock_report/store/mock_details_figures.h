#pragma once
// The figures of the mock's detailed analytics page: the percentage as "My Percentage" writes it,
// the rounded shares of the spotlights, the predicted-rank rows and the counts of the marks
// cards for the attempt and for rank 1.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/models/json_kit.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_topic_name_model.h"

namespace mock_details_figures {

// 72.5 → "72.5", 72 → "72.0", missing or unreadable → "0.0", negative or not a number → "0".
QString percentageText(const std::optional<QString>& percentage);

// The text as a whole number, halves away from zero (45.5 → "46", 44.49 → "44", missing → "0").
QString roundedPercentText(const std::optional<QString>& percentage);

// One row of the predicted ranks: its left text and the rank as the service wrote it.
struct RankRow {
    QString label;
    QString value;
    bool operator==(const RankRow&) const = default;
};

// The rows of a prediction map in the fixed order 2022 to 2026; a key that is missing, empty or
// "null" gives no row.
QList<RankRow> predictedRankRows(const Json& prediction);
// The text a predicted-rank row shows for its year's label ("NEET SS 2023" reads "As Per NEET SS '23").
QString predictedRankLabel(const QString& year);

// "Disclaimer: The NEET SS …" under the rows.
QString rankDisclaimer();

// The "Your Marks" block of one candidate: marks over the maximum, the percentage and the four
// counts as texts (a missing count is empty text unless a default applies).
struct MarksBlock {
    QString marks;
    QString maximum;
    QString percentage;
    QString correct, skipped, incorrect, total;
    bool operator==(const MarksBlock&) const = default;
};

// The attempt's own block: skipped defaults to "0", the percentage as `percentageText` gives it.
MarksBlock attemptMarks(const std::optional<ReportByCategoryModel>& report);
// Rank 1's block: rank 1's marks over this attempt's maximum and rank 1's percentage as sent.
MarksBlock rankOneMarks(const ExamReport& rankOne, const std::optional<ReportByCategoryModel>& report);

// "12 mins 30 secs" for "00:12:30", "45 secs" under a minute; "-" for an empty text, one without
// three colon-separated parts or a negative part; "Error parsing time" for a part that is not a
// whole number. Hours fold into minutes.
QString formatTimeString(const QString& text);

// One topic's figures as the topic section shows them; missing counts stay missing.
struct TopicFigures {
    QString name;
    QString time;  // "00:00" when the row has none
    std::optional<qint64> correct, incorrect, skipped, total;
};

// The first row named `name` (skipped 0 when missing); nothing when no row has that name.
std::optional<TopicFigures> topicFigures(const QList<std::optional<ReportByTopicNameModel>>& rows, const QString& name);
// The first of rank 1's topic rows named `name`; nothing without a report or such a row.
std::optional<TopicFigures> rankOneTopicFigures(const std::optional<ExamReport>& rankOne, const QString& name);

// Guess Analytics: the ring gives way to "No Answer is Guessed " only when both counts are 0.
bool noGuesses(const std::optional<qint64>& correctGuesses, const std::optional<qint64>& wrongGuesses);

// A count as shown: empty text when missing.
QString countText(const std::optional<qint64>& count);

}  // namespace mock_details_figures
