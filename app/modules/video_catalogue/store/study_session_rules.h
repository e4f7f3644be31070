#pragma once
#include <QString>
#include <optional>

#include "app/services/enrichment/video_ai_lookups.h"

// Today's study session as the page shows it.
namespace study_session_rules {

// The playable items only (a content or HLS address after trimming), in server order, with
// the server's "total_seconds" as it came.
StudySessionToday keepPlayable(const StudySessionToday& session);
// "—", "1 min", "2h 5m" (minutes rounded, halves up).
QString fmtMin(qint64 seconds);
// The reason badge's look, from the reason's first words.
enum class ReasonLook { conceptGap, crossTopic, resume, plain };
ReasonLook reasonLook(const QString& reason);

}  // namespace study_session_rules
