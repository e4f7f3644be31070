#pragma once
#include <QPointer>
#include <QString>

#include "app/core/app_export.h"

class McqSessionPersistence;

// The session record a screen took (started, or attached on a resume), kept so the screen can
// let go of it when it closes. A record left current goes on being saved every few seconds and
// keeps this window's claim on the attempt, so the next start of the program (or a later window
// of this process) finds it "open in another window" and cannot resume it. Only the record this
// screen noted is let go of: a screen opened since on another attempt keeps its own.
class APP_EXPORT SessionHold {
public:
    // Notes the current session when it is this attempt's (by session or attempt id).
    void note(McqSessionPersistence& sessions, const QString& attemptId);
    // Saves the noted session as it stands and lets go of it (nothing when none was noted, or
    // another start or resume has replaced it since).
    void release();
    // The store of the noted session while it is held (null otherwise): a screen closing with
    // its window reaches it here, its scope already gone.
    McqSessionPersistence* sessions() const { return generation_ ? sessions_.data() : nullptr; }

private:
    QPointer<McqSessionPersistence> sessions_;
    quint64 generation_ = 0;
};
