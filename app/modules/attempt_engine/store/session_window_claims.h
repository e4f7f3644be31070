#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <memory>

class QLockFile;

// Which window of this home holds an attempt open. Each start of the program is a process of its
// own on the same folder, so two windows could open one paused attempt, each with its own copy,
// and the later save of the older copy would overwrite the answers given in the other. The window
// that opens an attempt holds a lock file named after it in the folder, as long as the attempt is
// open there; a lock left by a process that has ended is taken over.
class APP_EXPORT SessionWindowClaims {
public:
    explicit SessionWindowClaims(QString folder);
    ~SessionWindowClaims();
    SessionWindowClaims(const SessionWindowClaims&) = delete;
    SessionWindowClaims& operator=(const SessionWindowClaims&) = delete;

    // Holds the attempt for this window, letting go of the one held before; false when another
    // window holds it (nothing is held then).
    bool hold(const QString& sessionId);
    // Lets go of the attempt held (nothing when none).
    void letGo();
    // Whether another window of this home holds the attempt open now.
    bool heldElsewhere(const QString& sessionId) const;
    const QString& heldId() const { return heldId_; }

private:
    QString pathFor(const QString& sessionId) const;

    QString folder_;
    QString heldId_;
    std::unique_ptr<QLockFile> held_;
};
