/*
 * Prepares today's study session for display: drops the items that cannot be played, words
 * durations and sorts reasons into looks by their opening words.
 */
#include "app/modules/video_catalogue/store/study_session_rules.h"

#include <cmath>

StudySessionToday study_session_rules::keepPlayable(const StudySessionToday& session) {
    StudySessionToday out;
    for (const StudySessionItem& item : session.items) {
        // One address of either kind is enough to keep an item; blanks count as none.
        if (item.contentUrl.trimmed().isEmpty() && item.hlsUrl.trimmed().isEmpty()) continue;
        out.items.append(item);
    }
    // The session's length is the server's own figure for the whole session, even when it
    // counts an item this page cannot play.
    out.totalSeconds = session.totalSeconds;
    return out;
}

QString study_session_rules::fmtMin(qint64 seconds) {
    if (seconds <= 0) return QStringLiteral("—");
    // Rounded before the hour test, so 3599 seconds gives "1h 0m", not "60 min"; 29 seconds gives
    // "0 min".
    const qint64 minutes = std::llround(double(seconds) / 60.0);
    if (minutes < 60) return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

// The match is case-sensitive and on the start only; other text gets the plain look.
study_session_rules::ReasonLook study_session_rules::reasonLook(const QString& reason) {
    if (reason.startsWith(QLatin1String("Targets a concept"))) return ReasonLook::conceptGap;
    if (reason.startsWith(QLatin1String("Cross-topic match"))) return ReasonLook::crossTopic;
    if (reason.startsWith(QLatin1String("Resume"))) return ReasonLook::resume;
    return ReasonLook::plain;
}
