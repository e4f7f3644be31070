/*
 * Turns an attempt's report row and topic rows into the numbers and short texts of the mock report
 * screen, keeping no state between calls. Topic accuracy is computed in one place and stays
 * unrounded while rows are compared; rounding happens when a score is handed out for display.
 * Absent counts read as zero, and rows without questions are dropped before any division.
 */
#include "app/modules/mock_report/store/mock_report_figures.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "app/models/exam_attempts_model.h"

namespace mock_report_figures {

namespace {

// Has no guard for a zero total, so callers must first drop rows without questions. 2 of 3 gives
// about 66.67 here, before any rounding.
double accuracyOf(const ReportByTopicNameModel& row) {
    const qint64 total = row.totalQuestions.value_or(0);
    return 100.0 * double(row.correctAnswers.value_or(0)) / double(total);
}

}  // namespace

qint64 roundHalfAway(double value) {
    // llround has no defined result for NaN or infinity, so these become 0 before the call.
    if (!std::isfinite(value)) return 0;
    return qint64(std::llround(value));
}

QString attemptDate(const std::optional<QString>& date, QDate today) {
    // The locale is fixed so that month names do not follow the device language.
    const QLocale english(QLocale::English);
    const QString pattern = QStringLiteral("dd MMM, yyyy");
    // Trimming makes a text of blanks count as absent, which gives today instead of the blanks.
    const QString text = date.value_or(QString()).trimmed();
    if (text.isEmpty()) return english.toString(today, pattern);
    // The date part as written: a "Z" or an offset keeps the written calendar day, so an evening
    // attempt in UTC does not read as the next day east of it.
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    QDate day = when.isValid() ? when.date() : QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) return text;
    return english.toString(day, pattern);
}

QString attemptLine(const std::optional<ReportByCategoryModel>& report, QDate today) {
    QString number;
    if (report && report->isAttemptcount) number = QString::number(*report->isAttemptcount);
    return QStringLiteral("Attempt ") + number + QStringLiteral(" | ") +
           attemptDate(report ? report->Date : std::nullopt, today);
}

bool isReportOf(const std::optional<ReportByCategoryModel>& report, const QString& userExamId) {
    if (!report || !report->isAttemptcount || *report->isAttemptcount < 1) return false;
    // A report that names no attempt is accepted; only a different name rules it out here.
    const QString named = report->userExamId.value_or(QString());
    return named.isEmpty() || named == userExamId;
}

QList<CoachingTopic> coachingTopics(const TopicRows& rows) {
    QList<CoachingTopic> topics;
    for (const auto& row : rows) {
        if (!row || row->topicName.value_or(QString()).isEmpty() || row->totalQuestions.value_or(0) <= 0) continue;
        topics << CoachingTopic{*row->topicName, roundHalfAway(accuracyOf(*row))};
    }
    return topics;
}

std::optional<ReportByTopicNameModel> weakestTopic(const TopicRows& rows) {
    std::optional<ReportByTopicNameModel> weakest;
    // Starts above 100 so that a first row with everything right is still taken. With accuracies
    // 50, 20 and 20 the second row is returned.
    double best = 101;
    for (const auto& row : rows) {
        if (!row || row->totalQuestions.value_or(0) < 1) continue;
        const double accuracy = accuracyOf(*row);
        // Strictly below: the first of equally weak rows stays.
        if (accuracy < best) {
            best = accuracy;
            weakest = row;
        }
    }
    return weakest;
}

bool offersTopicChallenge(const TopicRows& rows) {
    for (const auto& row : rows)
        if (row && row->totalQuestions.value_or(0) > 0) return true;
    return false;
}

QString marksText(const std::optional<Json>& marks) {
    if (!marks || marks->is_null()) return QString();
    if (marks->is_number_integer()) return QString::number(marks->get<qint64>());
    if (marks->is_number_unsigned()) return QString::number(marks->get<quint64>());
    // The shortest form that reads back as the same double, so 412.5 gains no trailing digits.
    if (marks->is_number_float()) return QString::number(marks->get<double>(), 'g', QLocale::FloatingPointShortest);
    if (marks->is_string()) return QString::fromStdString(marks->get<std::string>());
    return QString();
}

AttemptFigures attemptFigures(const ReportByCategoryModel& r) {
    AttemptFigures f;
    // The slash is written even when one side is missing: 15 without a paper total reads "15/".
    f.marks = marksText(r.mymark) + QLatin1Char('/') + marksText(r.mark);
    f.time = r.Time.value_or(QString());
    // The counts are copied into an attempt so that its own scored() decides, which avoids a
    // second version of that rule here.
    exam_attempts_model::Attempt counted;
    counted.correctAnswers = r.correctAnswers.value_or(0);
    counted.incorrectAnswers = r.incorrectAnswers.value_or(0);
    counted.skippedAnswers = r.skippedAnswers.value_or(0);
    // A rank that is absent or not a number becomes 0, which the next check leaves out.
    const qint64 rank = r.userRank && r.userRank->is_number() ? r.userRank->get<qint64>() : 0;
    if (counted.scored() && !r.isDeclaration.value_or(false) && rank > 0) f.rank = QStringLiteral("#%1").arg(rank);
    return f;
}

}  // namespace mock_report_figures
