#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/services/report_services/cohort_insights_service.h"

// The student's accuracy per topic beside the cohort's average (the topics tab's "vs Cohort
// Average"): the first twelve cohort topics in the server's order. A topic the student answered
// nothing of (absent from the report, or only skipped) is not judged: no percentage, no
// comparison. An average that is not a finite number counts 0 %.
struct CohortAveragesContent {
    struct Row {
        QString topic;   // "Untagged" when empty
        QString yours;   // "75%"; "—" when unanswered
        QString cohort;  // "63%"
        QString delta;   // "+13", "-5"; empty when unanswered (no pill)
        bool ahead = true;
        bool answered = true;  // false: no pill and no bars
        int yourBar = 1;    // 1..100: the bars' widths are in this ratio
        int cohortBar = 1;
    };
    bool hidden = true;  // nothing to compare: the card is left out
    QString subtitle;    // "n=812 students"
    QList<Row> rows;

    static constexpr int kMaxTopics = 12;
    static CohortAveragesContent from(const ExamReport& report, const std::optional<cohort_insights::CohortInsights>& cohort);
    // `yours` absent: the student answered nothing of the topic.
    static Row row(const QString& topic, std::optional<double> yours, double cohort);
};
