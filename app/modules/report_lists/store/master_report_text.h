#pragma once
// What the analysis page of one mock attempt writes, as pure functions the page and its tests
// share. Every figure comes ready-made from the server; these only turn them into text.
#include <QString>
#include <QStringList>
#include <optional>

class ReportByCategoryModel;
struct ReportByTopicNameModel;

namespace master_report_text {

// A percentage sent as text, for the pie charts: 0 when absent, unreadable or not finite.
double percentValue(const std::optional<QString>& percentage);
// The same, rounded to a whole number (halves away from zero): "62.5" → 63.
qint64 roundedPercent(const std::optional<QString>& percentage);
// A merit score in its shortest form with at least one decimal: 72 → "72.0", -4.25 → "-4.25";
// absent: the empty text.
QString scoreText(const std::optional<double>& score);
// The overview card's date ("05 Mar, 2024", the stamp's UTC date); "—" when absent or not a date.
QString dateText(const std::optional<QString>& stamp);
// "Attempt 3"; "Attempt " when the number is absent.
QString attemptText(const std::optional<qint64>& attempt);
// The overview's three values: the first attempt's rank ("—" when absent), the marks ("12.5/200";
// "—" after the slash when the total is absent) and the percentage ("45.0").
QString rankValue(const ReportByCategoryModel& report);
QString marksValue(const ReportByCategoryModel& report);
QString percentValueText(const ReportByCategoryModel& report);
// Guess Analytics shows "No Answer is Guessed " only when both guess counts are exactly 0.
bool noGuesses(const std::optional<ReportByCategoryModel>& report);
// The figures of a chosen topic, label and value, from its first row in the topic report.
struct TopicFigure {
    QString label;
    QString value;
};
QList<TopicFigure> topicFigures(const ReportByTopicNameModel& row);

}  // namespace master_report_text
