#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// What the study coach says about the student's day: its mode, readiness, briefing, nudges,
// decisions, plans and answers. Each reader follows the rules of coach_json and raises
// json_kit::ModelReadError only for a container of the wrong kind.

// Whether the coach plans from the student's activity in the app ("integrated") or from a study
// log kept by hand ("standalone", the Lite screens).
struct APP_EXPORT BrainMode {
    QString mode = QStringLiteral("standalone");
    QString reason;
    bool isStandalone() const { return mode == QLatin1String("standalone"); }
    bool isIntegrated() const { return mode == QLatin1String("integrated"); }
    static BrainMode fromJson(const Json& object);
    // The mode used when it cannot be fetched: the app keeps the full coach.
    static BrainMode failOpen();
};

// An in-app destination the coach names.
struct APP_EXPORT BrainRoute {
    QString name;  // never empty
    Json args = Json::object();
    // A route from any value: nothing unless it is an object with a non-empty "name".
    static std::optional<BrainRoute> fromAny(const Json& value);
    QString argString(const char* key) const;
    QStringList argStringList(const char* key) const;
};

struct APP_EXPORT ReadinessFactor {
    QString name;
    double value = 0.0;
};

struct APP_EXPORT ReadinessSnapshot {
    qint64 score = 0;
    QString band = QStringLiteral("red");
    QList<ReadinessFactor> factors;
    QString weakestFactor;
    QString recommendation;
    std::optional<qint64> daysRemaining;
    std::optional<qint64> daysRequired;
    std::optional<bool> feasible;
    static ReadinessSnapshot fromJson(const Json& reply);
};

struct APP_EXPORT DailyBriefing {
    QString greeting, headline, focus, encouragement, source;
    static DailyBriefing fromJson(const Json& briefing);
};

struct APP_EXPORT SmartNudge {
    QString kind, headline, body;
    QString severity = QStringLiteral("medium");
    QString ctaLabel, ctaDeeplink;
    static SmartNudge fromJson(const Json& nudge);
};

struct APP_EXPORT BrainDecision {
    QString type, title, message, cta, deepLink;
    qint64 estimatedMinutes = 0;
    std::optional<BrainRoute> route;
    static BrainDecision fromJson(const Json& decision);
    // An action suggested with an answer of the coach.
    static BrainDecision suggested(const Json& action);
};

struct APP_EXPORT AskBrainResult {
    QString answer;
    QList<BrainDecision> suggestedActions;
    static AskBrainResult fromJson(const Json& reply);
};

struct APP_EXPORT DailyTask {
    qint64 order = 0;
    QString title, description;
    qint64 estimatedMinutes = 0;
    QString deepLink;
    Json rationale = Json::object();
    QString taskId;
    QString status = QStringLiteral("pending");
    std::optional<QDateTime> deferTo;
    bool isCompleted() const { return status == QLatin1String("completed"); }
    bool isSkipped() const { return status == QLatin1String("skipped"); }
    bool isDeferred() const { return status == QLatin1String("deferred"); }
    static DailyTask fromJson(const Json& task);
};

struct APP_EXPORT DailyPlan {
    qint64 totalTimeMinutes = 0;
    qint64 totalQuestions = 0;
    QString message;
    QList<DailyTask> tasks;
    static DailyPlan fromJson(const Json& plan);
};

// The weekly plan as the server sent it; the home screen reads inside goals and topics.
class APP_EXPORT WeeklyPlanRaw {
public:
    explicit WeeklyPlanRaw(Json plan) : plan_(std::move(plan)) {}
    QString weekOf() const;
    Json goals() const;
    Json focusTopics() const;
    const Json& raw() const { return plan_; }

private:
    Json plan_;
};

class APP_EXPORT ExamPlanRaw {
public:
    explicit ExamPlanRaw(Json plan) : plan_(std::move(plan)) {}
    QString message() const;
    std::optional<qint64> daysToExam() const;
    Json prediction() const;
    std::optional<QString> error() const;
    const Json& raw() const { return plan_; }

private:
    Json plan_;
};
