#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// What the rest of the program may ask about this device's own unfinished MCQ attempts without
// depending on the feature that keeps them; that feature puts its answer in the app scope.
class APP_EXPORT LocalAttempts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The exam name of the most recently saved attempt that can still be resumed ("" when it has
    // none), or nothing when this device has no such attempt.
    virtual std::optional<QString> latestResumableExamName() = 0;
    // Whether a mock attempt is running now (push messages then show nothing).
    virtual bool isMockInProgress() { return false; }
    // Whether the start-up's own question about a paused attempt is still to be asked.
    virtual bool startQuestionDue() { return false; }
    // Holds a session another device handed over (in the saved-session map form) for the attempt
    // screen that opens next, so that it goes on from the handed-over question.
    virtual void stageHandedOverSession(const Json& session) { Q_UNUSED(session); }
};
