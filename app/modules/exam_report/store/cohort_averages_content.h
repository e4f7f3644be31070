#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/services/report_services/cohort_insights_service.h"

// The student's accuracy per topic beside the cohort's average (the topics tab's "vs Cohort
// Average"): the first twelve cohort topics in the server's order. A topic the student did not
// have counts 0 %; an average that is not a finite number counts 0 % too.
struct CohortAveragesContent {
    struct Row {
        QString topic;   // "Untagged" when empty
        QString yours;   // "75%"
        QString cohort;  // "63%"
        QString delta;   // "+13", "-5"
        bool ahead = true;
        int yourBar = 1;    // 1..100: the bars' widths are in this ratio
        int cohortBar = 1;
    };
    bool hidden = true;  // nothing to compare: the card is left out
    QString subtitle;    // "n=812 students"
    QList<Row> rows;

    static constexpr int kMaxTopics = 12;
    static CohortAveragesContent from(const ExamReport& report, const std::optional<cohort_insights::CohortInsights>& cohort);
    static Row row(const QString& topic, double yours, double cohort);
};
