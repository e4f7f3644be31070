#pragma once
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

#include "app/core/app_export.h"
#include "app/services/coach/brain_coach_models.h"
#include "app/services/coach/brain_lite_models.h"
#include "app/services/coach/brain_planner_models.h"
#include "app/services/platform/platform_http.h"

struct HttpReply;

// The app's client of the AI study coach ("/brain/..." on the API root). No operation lets a
// failure escape: each completes with its failure value (nothing, false, or the fail-open mode),
// mostly with a "[Vidir] " log line. The readers behind the shared GETs (readiness, briefing,
// nudges, plans, planner, projections, digest, Lite) do raise a malformed reply
// (json_kit::ModelReadError) to their caller, so a screen can tell a broken reply from no data.
// Nothing is cached: every call is one request.
class APP_EXPORT BrainService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kGetMs = 15'000;
    static constexpr qint64 kAskMs = 30'000;
    static constexpr qint64 kWriteMs = 10'000;
    static constexpr qint64 kDebriefMs = 90'000;
    static constexpr qint64 kSkipTopicMs = 8'000;
    static constexpr qint64 kLiteWriteMs = 12'000;

    explicit BrainService(PlatformHttp http = PlatformHttp(), QObject* parent = nullptr);

    // ---- mode and completion events
    QCoro::Task<BrainMode> getMode();
    // Compares today's plan with the one the last check saw and emits taskCompleted for every
    // task that turned "completed" since. The first check after a start (or a sign-in) only
    // remembers the statuses. Never fails.
    QCoro::Task<void> checkForCompletions();

    // ---- readiness, briefing, decisions, plans
    QCoro::Task<std::optional<ReadinessSnapshot>> readiness();
    QCoro::Task<std::optional<DailyBriefing>> dailyBriefing();
    QCoro::Task<std::optional<QList<SmartNudge>>> nudges();
    QCoro::Task<std::optional<QList<BrainDecision>>> decideNow();
    QCoro::Task<std::optional<DailyPlan>> dailyPlan();
    QCoro::Task<std::optional<WeeklyPlanRaw>> weeklyPlan();
    QCoro::Task<std::optional<ExamPlanRaw>> examPlan();
    QCoro::Task<std::optional<AskBrainResult>> ask(QString question);
    QCoro::Task<bool> completeDailyTask(QString taskId);
    // Only "in_progress", "skipped" and "deferred"; "defer_to" goes with "deferred" only.
    QCoro::Task<bool> setTaskStatus(QString taskId, QString status, std::optional<QDateTime> deferTo = std::nullopt);
    QCoro::Task<bool> addCustomTask(QString description);
    QCoro::Task<bool> markContentDone(QString contentId, std::optional<qint64> actualMinutes = std::nullopt);

    // ---- smart planner, projections, digest, debrief
    QCoro::Task<std::optional<SmartPlanTodayRaw>> smartPlanToday();
    QCoro::Task<std::optional<SmartPlanTodayRaw>> generateSmartPlan(SmartPlanInputs inputs);
    QCoro::Task<bool> completeTask(QString date, QString planId, qint64 taskIndex);
    QCoro::Task<std::optional<QList<AvailableTextbook>>> availableTextbooks();
    QCoro::Task<std::optional<ProjectionsSnapshot>> projections(double target);
    QCoro::Task<std::optional<WeeklyDigestRaw>> weeklyDigest(qint64 weeks);
    QCoro::Task<std::optional<MockDebriefResult>> mockDebrief(QString mockId, Json mockMeta);

    // ---- Lite mode
    QCoro::Task<std::optional<BrainLiteToday>> liteToday();
    QCoro::Task<std::optional<BrainLiteWeekly>> liteWeekly();
    QCoro::Task<bool> skipLiteTopic(QString action, QString topicId);
    QCoro::Task<bool> appendStudyLog(StudyLogEntry entry);
    QCoro::Task<bool> saveLiteSetup(LiteSetup setup);

    // The statuses the last completion check saw (task id -> status).
    const QHash<QString, QString>& lastTaskStatus() const { return lastTaskStatus_; }

signals:
    // A daily-plan task was finished elsewhere in the app. Delivered after the check that found
    // it has finished, to whoever listens at that moment.
    void taskCompleted(const QString& taskId);

private:
    // The reply object of a GET whose status is 200 and whose "success" is true; nothing for a
    // missing token, another status or envelope, and after logging any failure.
    QCoro::Task<std::optional<Json>> fetchJson(QString path);
    // The reply within the time limit; throws on a time-out or a transport failure.
    QCoro::Task<HttpReply> call(PlatformRequest request) const;
    // A POST judged by "200 and success": true, or false after logging a failure with
    // `failureLine` (its lead, up to and with "failed: "). `statusLine`, when given, is logged
    // with the code of an unexpected status.
    QCoro::Task<bool> postForSuccess(QString failureLine, QString path, Json body, qint64 timeoutMs, QString statusLine = {});
    // A POST judged by its status alone.
    QCoro::Task<bool> postForStatus(QString failureLine, QString path, Json body, qint64 timeoutMs, int expected);
    // The object of a 200 reply whose "success" is the literal true; throws on a body that is
    // not a JSON object.
    static std::optional<Json> successObject(const HttpReply& reply);
    // Compares the plan with the last statuses and replaces them; the ids that turned "completed".
    QStringList takeStatuses(const DailyPlan& plan);

    PlatformHttp http_;
    QHash<QString, QString> lastTaskStatus_;
    int generation_ = 0;  // moves at every sign-out, so a check begun before it is not kept
};
