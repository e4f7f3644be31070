#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A scheduled mock: a mock exam open to every student for a fixed window, with registration
// before and a declared release of scores, ranks, solutions and discussions after. The readers
// never fail: a value of the wrong type takes its default.

struct APP_EXPORT MockScheduleVisibility {
    QString status = QStringLiteral("draft");  // draft, scheduled, live, window_closed, results_declared, archived
    static MockScheduleVisibility fromJson(const Json& json);
};

struct APP_EXPORT MockScheduleAttempt {
    std::optional<QDateTime> goLiveAt;
    std::optional<QDateTime> windowCloseAt;
    static MockScheduleAttempt fromJson(const Json& json);
};

struct APP_EXPORT MockScheduleResults {
    std::optional<QDateTime> rankDeclarationAt;
    bool rankDeclared = false;
    std::optional<QDateTime> solutionsReleaseAt;
    bool solutionsReleased = false;
    std::optional<QDateTime> discussionsOpenAt;
    bool discussionsOpened = false;
    static MockScheduleResults fromJson(const Json& json);
};

struct APP_EXPORT MockScheduleRegistration {
    bool enabled = false;
    qint64 registrationCount = 0;
    static MockScheduleRegistration fromJson(const Json& json);
};

struct APP_EXPORT MockScheduleStats {
    qint64 totalSubmissions = 0;
    double topScore = 0;
    static MockScheduleStats fromJson(const Json& json);
};

// What this student may see yet.
struct APP_EXPORT MockResultVisibility {
    bool scoreVisible = false;
    bool rankDeclared = false;
    bool solutionsReleased = false;
    bool discussionsOpened = false;
    static MockResultVisibility fromJson(const Json& json);
};

struct APP_EXPORT MockExamMeta {
    qint64 questionCount = 0;
    QString time;
    QString examName;
    static MockExamMeta fromJson(const Json& json);
};

struct APP_EXPORT MockMyResult {
    double score = 0;
    QString time;
    // A sitting handed in too thin to be scored ("status" "incomplete"): no score, only how
    // much of the paper was answered.
    bool incomplete = false;
    qint64 answered = 0;
    qint64 questions = 0;
    static MockMyResult fromJson(const Json& json);
};

struct APP_EXPORT MockScheduleData {
    QString id;
    QString mockExamId;
    QString seriesName;
    // The series (the catalogue's category) the mock belongs to: its page completes the mock's
    // paper from that series' list, so it reads the same marking and sections as from the list.
    QString seriesId;
    std::optional<qint64> examNumber;
    QString displayName;
    MockScheduleVisibility visibility;
    MockScheduleAttempt attempt;
    MockScheduleResults results;
    MockScheduleRegistration registration;
    MockScheduleStats stats;
    bool canAttempt = false;
    QString gateReason;  // "scheduled", "draft", "late_entry", "window_closed"
    MockResultVisibility resultVisibility;
    bool isRegistered = false;
    std::optional<MockExamMeta> examMeta;
    std::optional<MockMyResult> myResult;
    static MockScheduleData fromJson(const Json& json);
};

struct APP_EXPORT MockLeaderboardRow {
    double score = 0;
    QString time;
    qint64 rank = 0;
    static MockLeaderboardRow fromJson(const Json& json);
};

struct APP_EXPORT MockLeaderboardData {
    QList<MockLeaderboardRow> top;
    bool rankDeclared = false;  // false: the ranking is not public yet
    std::optional<qint64> myRank;
    qint64 totalSubmissions = 0;
    double topScore = 0;
    double avgScore = 0;
    static MockLeaderboardData fromJson(const Json& json);
};

// The tolerant readings of the schedule models.
namespace mock_schedule_read {
// A JSON integer as is; any other value's text form parsed as a whole number (so 12.0 is none).
APP_EXPORT std::optional<qint64> whole(const Json& value);
// A JSON number; any other value's text form parsed as a real; else 0.
APP_EXPORT double real(const Json& value);
// ISO-8601; a zone ("Z" or an offset) gives that instant in UTC, none gives local time.
APP_EXPORT std::optional<QDateTime> dateTime(const Json& value);
}  // namespace mock_schedule_read
