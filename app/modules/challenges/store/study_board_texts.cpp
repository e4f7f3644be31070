/*
 * Turns studied minutes, the period and a participant count into the texts of the study board.
 */
#include "app/modules/challenges/store/study_board_texts.h"

QString study_board_texts::minutes(qint64 m) {
    if (m < 60) return QStringLiteral("%1m").arg(m);
    const qint64 rest = m % 60;
    // A remainder of zero is dropped: 120 gives "2h", 125 gives "2h 5m".
    return rest ? QStringLiteral("%1h %2m").arg(m / 60).arg(rest) : QStringLiteral("%1h").arg(m / 60);
}

QString study_board_texts::friendlyHeader(const QString& period, bool hasBoard, qint64 totalMinutes) {
    const bool day = period == QLatin1String("day");
    // A period other than "day" reads as the week, here and in the thresholds below.
    if (!hasBoard || totalMinutes == 0) return day ? QStringLiteral("Today's leaderboard") : QStringLiteral("This week's leaderboard");
    const double h = double(totalMinutes) / 60.0;
    if (day) {
        // Limits are tested from the highest down, so the first match wins: 150 minutes is 2.5 h
        // and gets the "Solid hours" text.
        if (h >= 4) return QStringLiteral("Great pace today — keep going!");
        if (h >= 2) return QStringLiteral("Solid hours in. Stay with it.");
        if (h >= 1) return QStringLiteral("Off to a good start.");
        return QStringLiteral("Every minute counts.");
    }
    if (h >= 25) return QStringLiteral("You're on fire this week.");
    if (h >= 12) return QStringLiteral("Strong week so far.");
    if (h >= 6) return QStringLiteral("Building momentum.");
    return QStringLiteral("Just getting going? It compounds.");
}

QString study_board_texts::participants(qint64 count) {
    // Zero and negative counts both take the invitation, so the plural below only has to single
    // out 1.
    if (count < 1) return QStringLiteral("First in — be the one to break the ice.");
    return QStringLiteral("%1 student%2 studying in this window").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}
