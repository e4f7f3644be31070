#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/models/json_kit.h"

// Which copy a recorded conflict keeps.
struct APP_EXPORT ConflictResolution {
    bool keptLocal = true;
    static ConflictResolution keepLocal() { return {true}; }
    static ConflictResolution keepServer() { return {false}; }
};

// Decides and records the two versions of a write the server answered with 409. The decision
// is recorded only; nothing is re-sent or changed locally.
class APP_EXPORT ConflictResolver {
public:
    // Answers, quiz-type reviews and bookmarks keep the local copy; otherwise the higher
    // integer "version" wins, then the later "updated_at" of the server (ties keep local).
    // Throws std::runtime_error when a "version" is present but not an integer.
    static ConflictResolution resolve(const QString& entityType, const Json& local, const Json& server);
    // Adds a record to the sealed box "conflict_log" under the time in microseconds; never fails.
    static void logConflict(const QString& entityType, bool keptLocal, const Json& local, const Json& server);
};
