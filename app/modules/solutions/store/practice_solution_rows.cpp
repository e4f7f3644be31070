/*
 * Builds two lookups by question id from the report groups, which mockQuestion reads to fill in a
 * question's own time and the cohort's average.
 */
#include "app/modules/solutions/store/practice_solution_rows.h"

namespace practice_solution_rows {

QHash<QString, qint64> timesSpent(const QList<MasterSolutionReportsModel>& groups) {
    QHash<QString, qint64> times;
    for (const MasterSolutionReportsModel& group : groups) {
        for (const auto& q : group.questions.value_or(QList<master_solution_reports_model::Questions>())) {
            const QString id = q.questionId.value_or(QString());
            if (id.isEmpty()) continue;
            const std::optional<qint64> ms = solution_report_rows::hmsToMs(q.timePerQuestion);
            // A skipped entry does not erase an earlier one: 40000 ms followed by an unreadable
            // time for the same id stays 40000.
            if (ms && *ms > 0) times.insert(id, *ms);
        }
    }
    return times;
}

QHash<QString, qint64> cohortAverages(const QList<MasterSolutionReportsModel>& groups) {
    QHash<QString, qint64> averages;
    for (const MasterSolutionReportsModel& group : groups) {
        for (const auto& q : group.questions.value_or(QList<master_solution_reports_model::Questions>())) {
            const QString id = q.questionId.value_or(QString());
            // The test above 0 also proves that the value is present before it is dereferenced.
            if (!id.isEmpty() && q.cohortAvgTimeMs.value_or(0) > 0) averages.insert(id, *q.cohortAvgTimeMs);
        }
    }
    return averages;
}

}  // namespace practice_solution_rows
