/*
 * Builds the words and the file name that leave the app when progress is shared. Both functions
 * are pure: they read their arguments, keep no state and can be called in any order.
 */
#include "app/modules/progress/store/progress_share.h"

#include <QStringList>

namespace progress_share {

QString shareText(const progress_records::UserStats& stats, const progress_records::WeeklySummary& summary,
                  int readinessPercent, const QString& webLink) {
    const int streak = stats.currentStreakDays;
    // The empty strings are list items too, so the join turns them into blank lines. A streak of 1
    // reads "1 day", while 0 and 5 read "0 days" and "5 days".
    return QStringList{
        QStringLiteral("📈 Morventa ZQD Progress"),
        QString(),
        QStringLiteral("Readiness: %1%").arg(readinessPercent),
        QStringLiteral("MCQs attempted: %1").arg(stats.questionsAttempted),
        QStringLiteral("Streak: %1 day%2").arg(streak).arg(streak == 1 ? QString() : QStringLiteral("s")),
        QStringLiteral("Mocks attempted: %1").arg(stats.mocksAttempted),
        QString(),
        summary.headline.isEmpty() ? QStringLiteral("Building momentum every week.") : summary.headline,
        QString(),
        QStringLiteral("Track yours · ") + webLink,
    }.join(QLatin1Char('\n'));
}

QString reportFileName(qint64 nowMs) { return QStringLiteral("morventa_progress_%1.pdf").arg(nowMs); }

}  // namespace progress_share
