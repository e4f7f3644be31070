#pragma once
// The figures the mock report screen derives from an attempt's report row and its topic rows:
// the attempt card's second line, the coaching block's topic scores and the weakest topic that
// "Topic Challenge" drills. Pure functions, so the rules are testable without a screen.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/report_by_category_model.h"
#include "app/models/report_by_topic_name_model.h"

namespace mock_report_figures {

// A topic row as the reports store holds it: an entry may be absent.
using TopicRows = QList<std::optional<ReportByTopicNameModel>>;

// One topic score handed to the coaching block.
struct CoachingTopic {
    QString topicName;
    qint64 mockAccuracy = 0;  // 0–100
    bool operator==(const CoachingTopic&) const = default;
};

// Rounds to the nearest whole number, halves away from zero (12.5 → 13, -12.5 → -13). Every
// percentage of the mock report goes through this one rule.
qint64 roundHalfAway(double value);

// "05 Mar, 2025": the calendar date as the text writes it (no move to local time). An absent or
// empty text gives `today`; a text that is not an ISO-8601 date or date-time is shown as sent.
QString attemptDate(const std::optional<QString>& date, QDate today);

// "Attempt 2 | 05 Mar, 2025"; without a report the number is left out ("Attempt  | <today>").
QString attemptLine(const std::optional<ReportByCategoryModel>& report, QDate today);

// Whether `report` is a report of attempt `userExamId` the report pages can show: it numbers the
// attempt and, when it names its attempt, names this one. An empty or unreadable reply decodes
// to a report without a number; one of another attempt is what a store kept from earlier.
bool isReportOf(const std::optional<ReportByCategoryModel>& report, const QString& userExamId);

// The coaching block's input, in list order: rows with a name and at least one question, with
// their accuracy rounded (2 of 3 → 67, 1 of 8 → 13).
QList<CoachingTopic> coachingTopics(const TopicRows& rows);

// The first of the weakest rows that have at least one question (0 of 0 never counts); nothing
// when no row counts.
std::optional<ReportByTopicNameModel> weakestTopic(const TopicRows& rows);

// Whether "Topic Challenge" is offered: some present row has more than 0 questions.
bool offersTopicChallenge(const TopicRows& rows);

// The marks as text, as the reply wrote them (412 stays "412", 412.5 stays "412.5"); "" when absent.
QString marksText(const std::optional<Json>& marks);

// What the attempt card tells of the attempt right after it is handed in: its marks out of the
// paper's ("15/160"), the time its clock ran ("00:12:40") and its rank ("#14"). The rank is left
// empty for an attempt with too few answers to be scored (the mock's page calls it incomplete
// and no rank list holds it) and while the paper's ranks wait for their declaration.
struct AttemptFigures {
    QString marks, time, rank;
};
AttemptFigures attemptFigures(const ReportByCategoryModel& report);

}  // namespace mock_report_figures
