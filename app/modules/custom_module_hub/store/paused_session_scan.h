#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"

// The paused sessions of one module among the resumable ones (newest save first): the first
// timed test and the first practice that name the module, by module id, else by user-exam id,
// else by the saved paper.
struct PausedSessionScan {
    std::optional<McqSessionState> test;
    std::optional<McqSessionState> practice;

    // A timed attempt: a custom or classic timed test, or a test the timed exam keeps under
    // its type (a custom module's test).
    static bool isTimed(const McqSessionState& session);
    static bool belongsTo(const McqSessionState& session, const QString& moduleId);
    static PausedSessionScan pick(const QList<McqSessionState>& resumable, const QString& moduleId);
};
