/*
 * Turns the server's figures for one mock attempt into texts and chart numbers. The functions keep
 * no state and lean on report_list_text for the forms of numbers, marks and dates, adding the dash
 * or label this page wants. The two chart functions parse the percentage themselves, since a chart
 * needs a number and not a text.
 */
#include "app/modules/report_lists/store/master_report_text.h"

#include <QList>
#include <cmath>

#include "app/models/report_by_category_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/modules/report_lists/store/report_list_text.h"

namespace master_report_text {

double percentValue(const std::optional<QString>& percentage) {
    bool ok = false;
    const double value = percentage ? percentage->trimmed().toDouble(&ok) : 0;
    return ok && std::isfinite(value) ? value : 0;
}

qint64 roundedPercent(const std::optional<QString>& percentage) { return qint64(std::round(percentValue(percentage))); }

QString scoreText(const std::optional<double>& score) {
    if (!score) return {};
    // The explicit optional picks the Json overload of plain, which keeps the decimals.
    return report_list_text::plain(std::optional<Json>(Json(*score)));
}

QString dateText(const std::optional<QString>& stamp) {
    const QString text = report_list_text::isoDate(stamp, QStringLiteral("dd MMM, yyyy"));
    return text.isEmpty() ? QStringLiteral("—") : text;
}

QString attemptText(const std::optional<qint64>& attempt) { return QStringLiteral("Attempt ") + report_list_text::plain(attempt); }

QString rankValue(const ReportByCategoryModel& report) {
    const QString rank = report_list_text::plain(report.userFirstRank);
    return rank.isEmpty() ? QStringLiteral("—") : rank;
}

// A negative mark reads 0 while the total stays as sent: -2 of 200 gives "0/200".
QString marksValue(const ReportByCategoryModel& report) {
    const QString total = report_list_text::plain(report.mark);
    return report_list_text::marksText(report.mymark) + QStringLiteral("/") + (total.isEmpty() ? QStringLiteral("—") : total);
}

QString percentValueText(const ReportByCategoryModel& report) { return report_list_text::percentageText(report.percentage); }

bool noGuesses(const std::optional<ReportByCategoryModel>& report) {
    return report && report->correctGuessCount == qint64(0) && report->wrongGuessCount == qint64(0);
}

// An absent figure keeps its row with an empty value, so the result has the same six rows in the
// same order.
QList<TopicFigure> topicFigures(const ReportByTopicNameModel& row) {
    using report_list_text::plain;
    return {{QStringLiteral("Questions"), plain(row.totalQuestions)}, {QStringLiteral("Correct"), plain(row.correctAnswers)},
            {QStringLiteral("Incorrect"), plain(row.incorrectAnswers)}, {QStringLiteral("Skipped"), plain(row.skippedAnswers)},
            {QStringLiteral("Guessed"), plain(row.guessedAnswers)}, {QStringLiteral("Total Time"), row.totalTime.value_or(QString())}};
}

}  // namespace master_report_text
