/*
 * Sends the coach's requests to the /brain endpoints and turns each reply into a value, nullopt or
 * false. Reads go through fetchJson or a try block of their own, writes mostly through
 * postForSuccess or postForStatus, and all of them end in call(). Without a token nothing is sent;
 * errors while sending or checking a reply are logged and become the empty result. The one thing
 * remembered is the last seen status of each daily task, which checkForCompletions compares with a
 * fresh plan to announce finished tasks. An account reset clears it.
 */
#include "app/services/coach/brain_service.h"

#include <QPointer>
#include <exception>
#include <stdexcept>

#include "app/helpers/http/http_message.h"
#include "app/services/cache/account_reset.h"
#include "app/services/coach/coach_json.h"
#include "app/services/coach/coach_log.h"

namespace {

// `line` is the lead of the line, up to and with "failed: ".
void logBrainFailure(const QString& line, const std::exception& e) {
    // Joined into one string and printed with noquote, as QDebug would otherwise put the text in
    // quotation marks.
    qCDebug(lcCoach).noquote() << line + QString::fromUtf8(e.what());
}

// The statuses setTaskStatus accepts. "completed" is not among them: finishing a task goes through
// completeDailyTask, which has its own endpoint. The list is built on first use and shared after
// that.
const QStringList& brainSettableStatuses() {
    static const QStringList kStatuses{QStringLiteral("in_progress"), QStringLiteral("skipped"), QStringLiteral("deferred")};
    return kStatuses;
}

}  // namespace

BrainService::BrainService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {
    // The statuses belong to the student who was signed in; the next one starts unseeded.
    AccountReset::watch(this, [this] {
        // Clearing alone would not stop a check that is already waiting for its plan. Raising the
        // generation does: a check begun at 3 finds 4 when its plan arrives and drops it, so one
        // student's tasks are not stored for the next.
        lastTaskStatus_.clear();
        ++generation_;
    });
}

// The single way out to the network. An empty result from send becomes an exception, so callers
// handle a timeout in the same catch block as other errors. The token is not tested here; callers
// do that first.
QCoro::Task<HttpReply> BrainService::call(PlatformRequest request) const {
    auto task = http_.send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(task);
    if (!reply) throw std::runtime_error("timed out");
    co_return *reply;
}

// Has three outcomes that callers rely on. The body comes back when the status is 200 and
// "success" is set. Nullopt means the server answered but declined, such as a 500 or {"success":
// false}. A 200 whose body is not an object, such as [], throws and so ends up in the log.
std::optional<Json> BrainService::successObject(const HttpReply& reply) {
    // Tested before parsing, so the body of an error reply is never read as JSON.
    if (reply.statusCode != 200) return std::nullopt;
    Json body = json_kit::parse(reply.body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    if (!coach_json::flag(body, "success")) return std::nullopt;
    return body;
}

// The path is taken by value because the coroutine still needs it after it has been suspended, for
// the log line in the catch block. For the same reason it is not moved into the request.
QCoro::Task<std::optional<Json>> BrainService::fetchJson(QString path) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto task = call(PlatformRequest::get(path, kGetMs));
        const HttpReply reply = co_await std::move(task);
        // Stays inside the try block so that a reply of the wrong shape is logged under this path
        // and does not reach the caller as an exception.
        co_return successObject(reply);
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] ") + path + QStringLiteral(" failed: "), e);
    }
    co_return std::nullopt;
}

// For endpoints that confirm a write in the body: true needs both status 200 and the "success"
// flag. failureLine introduces a caught error, statusLine a reply with another status.
QCoro::Task<bool> BrainService::postForSuccess(QString failureLine, QString path, Json body, qint64 timeoutMs, QString statusLine) {
    if (http_.token().isEmpty()) co_return false;
    try {
        auto task = call(PlatformRequest::post(path, PlatformHttp::encode(body), timeoutMs));
        const HttpReply reply = co_await std::move(task);
        if (reply.statusCode != 200) {
            // successObject would reject this status as well, but without a trace; the test is
            // repeated here so the number can be logged. With an empty statusLine the refusal
            // stays silent.
            if (!statusLine.isEmpty()) qCDebug(lcCoach).noquote() << statusLine + QString::number(reply.statusCode);
            co_return false;
        }
        co_return successObject(reply).has_value();
    } catch (const std::exception& e) {
        logBrainFailure(failureLine, e);
    }
    co_return false;
}

// For endpoints where the status alone decides. The reply's body is not looked at, and the match
// is exact: if 201 is expected, a 200 counts as failure.
QCoro::Task<bool> BrainService::postForStatus(QString failureLine, QString path, Json body, qint64 timeoutMs, int expected) {
    if (http_.token().isEmpty()) co_return false;
    try {
        auto task = call(PlatformRequest::post(path, PlatformHttp::encode(body), timeoutMs));
        const HttpReply reply = co_await std::move(task);
        co_return reply.statusCode == expected;
    } catch (const std::exception& e) {
        logBrainFailure(failureLine, e);
    }
    co_return false;
}

// ---- mode and completion events

QCoro::Task<BrainMode> BrainService::getMode() {
    auto task = fetchJson(QStringLiteral("/brain/mode"));
    const std::optional<Json> reply = co_await std::move(task);
    // A failed fetch gives the failOpen mode and not nullopt, so callers have a mode to work with
    // in either case.
    co_return reply ? BrainMode::fromJson(*reply) : BrainMode::failOpen();
}

// Fetches the daily plan, compares it with the statuses kept from the previous check and emits
// taskCompleted for each task that has since been finished. If the plan can't be had, the kept
// statuses stay untouched and the next check compares against them.
QCoro::Task<void> BrainService::checkForCompletions() {
    // The service may be destroyed while the plan is on its way. The QPointer turns null then, so
    // after the wait members are reached through self and not through this.
    QPointer<BrainService> self(this);
    // Must be read before the wait; read afterwards it would always equal the current value and a
    // reset in between would go unnoticed.
    const int generation = generation_;
    auto task = dailyPlan();
    const std::optional<DailyPlan> plan = co_await std::move(task);
    // The test of self comes first because the last condition reads a member through it.
    if (!self || !plan || generation != self->generation_) co_return;
    QStringList completed;
    try {
        completed = self->takeStatuses(*plan);
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] checkForCompletions failed: "), e);
    }
    // Listeners run after this check has finished, never inside it.
    for (const QString& id : completed)
        QMetaObject::invokeMethod(
            self,
            [self, id] {
                // Tested again on delivery, since the service can go away after the call was
                // queued, for instance through a listener of an earlier id. The id is captured by
                // value because the list no longer exists by then.
                if (self) emit self->taskCompleted(id);
            },
            Qt::QueuedConnection);
}

// Returns the ids that turned completed since the last plan and makes this plan the new basis. Say
// the map holds a as "in_progress" and b as "completed", and the plan now has a, b and c
// completed. Only a is returned: b was done before, and c has no earlier status to compare with.
QStringList BrainService::takeStatuses(const DailyPlan& plan) {
    QHash<QString, QString> next;
    QStringList completed;
    for (const DailyTask& t : plan.tasks) {
        // A task without an id can't be followed from one plan to the next, and several of them
        // would share one key.
        if (t.taskId.isEmpty()) continue;
        next.insert(t.taskId, t.status);
        const auto before = lastTaskStatus_.constFind(t.taskId);
        // The first sighting only records the status. The first plan after start or reset
        // therefore announces nothing, even if it holds finished tasks.
        if (before == lastTaskStatus_.constEnd()) continue;  // seen for the first time
        // Already completed last time, so it is not announced again.
        if (*before == QLatin1String("completed")) continue;
        if (t.isCompleted()) completed.append(t.taskId);
    }
    // Replaced after the loop because the lookups above need the old statuses. Tasks not in this
    // plan are forgotten; one that comes back later counts as new.
    lastTaskStatus_ = std::move(next);
    return completed;
}

// ---- readiness, briefing, decisions, plans

QCoro::Task<std::optional<ReadinessSnapshot>> BrainService::readiness() {
    auto task = fetchJson(QStringLiteral("/brain/readiness"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    // Readiness takes the whole reply, whereas the briefing and the plans are nested under a key
    // of their own.
    co_return ReadinessSnapshot::fromJson(*reply);
}

QCoro::Task<std::optional<DailyBriefing>> BrainService::dailyBriefing() {
    auto task = fetchJson(QStringLiteral("/brain/daily-briefing"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    const std::optional<Json> briefing = coach_json::objectOrNull(*reply, "briefing");
    // A reply without a briefing looks the same to the caller as a failed fetch.
    if (!briefing) co_return std::nullopt;
    co_return DailyBriefing::fromJson(*briefing);
}

QCoro::Task<std::optional<QList<SmartNudge>>> BrainService::nudges() {
    auto task = fetchJson(QStringLiteral("/brain/nudges"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    // An empty list means the server answered and had no nudges; nullopt means there was no usable
    // answer.
    QList<SmartNudge> out;
    for (const Json& n : coach_json::objectsOf(*reply, "nudges")) out.append(SmartNudge::fromJson(n));
    co_return out;
}

// Follows the steps of fetchJson but keeps the try block here, so an exception while reading a
// decision is caught too and the log names this method instead of the path.
QCoro::Task<std::optional<QList<BrainDecision>>> BrainService::decideNow() {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto task = call(PlatformRequest::get(QStringLiteral("/brain/now"), kGetMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> body = successObject(reply);
        if (!body) co_return std::nullopt;
        QList<BrainDecision> out;
        for (const Json& d : coach_json::objectsOf(*body, "decisions")) out.append(BrainDecision::fromJson(d));
        co_return out;
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] decideNow failed: "), e);
    }
    co_return std::nullopt;
}

// Also the source for checkForCompletions, which takes nullopt as "no news". Reading the plan is
// inside the try block, so an exception there ends as nullopt as well.
QCoro::Task<std::optional<DailyPlan>> BrainService::dailyPlan() {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        auto task = call(PlatformRequest::get(QStringLiteral("/brain/daily-plan"), kGetMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> body = successObject(reply);
        if (!body) co_return std::nullopt;
        const std::optional<Json> plan = coach_json::objectOrNull(*body, "plan");
        if (!plan) co_return std::nullopt;
        co_return DailyPlan::fromJson(*plan);
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] dailyPlan failed: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<WeeklyPlanRaw>> BrainService::weeklyPlan() {
    auto task = fetchJson(QStringLiteral("/brain/weekly-plan"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    // Not const, so that the plan can be moved into the wrapper below instead of being copied.
    std::optional<Json> plan = coach_json::objectOrNull(*reply, "plan");
    if (!plan) co_return std::nullopt;
    co_return WeeklyPlanRaw(std::move(*plan));
}

QCoro::Task<std::optional<ExamPlanRaw>> BrainService::examPlan() {
    auto task = fetchJson(QStringLiteral("/brain/exam-plan"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    std::optional<Json> plan = coach_json::objectOrNull(*reply, "plan");
    if (!plan) co_return std::nullopt;
    co_return ExamPlanRaw(std::move(*plan));
}

QCoro::Task<std::optional<AskBrainResult>> BrainService::ask(QString question) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        const Json body{{"question", question.toStdString()}};
        auto task = call(PlatformRequest::post(QStringLiteral("/brain/ask"), PlatformHttp::encode(body), kAskMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> answer = successObject(reply);
        if (!answer) co_return std::nullopt;
        co_return AskBrainResult::fromJson(*answer);
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] ask failed: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> BrainService::completeDailyTask(QString taskId) {
    if (taskId.isEmpty()) {
        qCDebug(lcCoach).noquote() << QStringLiteral("[Vidir] completeDailyTask skipped \u2014 empty taskId");
        co_return false;
    }
    // Passes a status line, so a reply other than 200 leaves its number in the log.
    auto task = postForSuccess(QStringLiteral("[Vidir] completeDailyTask failed: "), QStringLiteral("/brain/complete-task"), Json{{"task_id", taskId.toStdString()}},
                               kWriteMs, QStringLiteral("[Vidir] completeDailyTask HTTP "));
    co_return co_await std::move(task);
}

QCoro::Task<bool> BrainService::setTaskStatus(QString taskId, QString status, std::optional<QDateTime> deferTo) {
    if (taskId.isEmpty()) {
        qCDebug(lcCoach).noquote() << QStringLiteral("[Vidir] setTaskStatus skipped \u2014 empty taskId");
        co_return false;
    }
    // Checked before sending, so setting "completed" here returns false without a request.
    if (!brainSettableStatuses().contains(status)) {
        qCDebug(lcCoach).noquote() << QStringLiteral("[Vidir] setTaskStatus rejected invalid status \"%1\"").arg(status);
        co_return false;
    }
    Json body{{"task_id", taskId.toStdString()}, {"status", status.toStdString()}};
    // The date goes along only with "deferred". Given with "skipped" it is ignored, and "deferred"
    // without a date is sent with no defer_to key.
    if (status == QLatin1String("deferred") && deferTo) body["defer_to"] = coach_json::isoText(*deferTo).toStdString();
    auto task = postForSuccess(QStringLiteral("[Vidir] setTaskStatus failed: "), QStringLiteral("/brain/task-status"), std::move(body), kWriteMs,
                               QStringLiteral("[Vidir] setTaskStatus HTTP "));
    co_return co_await std::move(task);
}

QCoro::Task<bool> BrainService::addCustomTask(QString description) {
    const Json body{{"description", description.toStdString()}, {"estimated_minutes", 15}, {"kind", "custom"}};
    auto task = postForSuccess(QStringLiteral("[Vidir] addCustomTask failed: "), QStringLiteral("/brain/smart-planner/add-custom-task"), body, kWriteMs);
    co_return co_await std::move(task);
}

QCoro::Task<bool> BrainService::markContentDone(QString contentId, std::optional<qint64> actualMinutes) {
    // Unlike the task methods above, this refuses an empty id without a log line.
    if (contentId.isEmpty()) co_return false;
    Json body{{"content_id", contentId.toStdString()}};
    // Unset minutes leave the key out, while a given 0 is sent as 0.
    if (actualMinutes) body["actual_minutes"] = *actualMinutes;
    auto task = postForSuccess(QStringLiteral("[Vidir] markContentDone failed: "), QStringLiteral("/brain/smart-planner/mark-content-done"), std::move(body), kWriteMs);
    co_return co_await std::move(task);
}

// ---- smart planner, projections, digest, debrief

QCoro::Task<std::optional<SmartPlanTodayRaw>> BrainService::smartPlanToday() {
    auto task = fetchJson(QStringLiteral("/brain/smart-planner/today"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    std::optional<Json> plan = coach_json::objectOrNull(*reply, "plan");
    if (!plan) co_return std::nullopt;
    co_return SmartPlanTodayRaw(std::move(*plan));
}

QCoro::Task<std::optional<SmartPlanTodayRaw>> BrainService::generateSmartPlan(SmartPlanInputs inputs) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        const Json body{{"inputs", inputs.toJson()}};
        auto task = call(PlatformRequest::post(QStringLiteral("/brain/smart-planner/generate"), PlatformHttp::encode(body), kAskMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> answer = successObject(reply);
        if (!answer) co_return std::nullopt;
        std::optional<Json> plan = coach_json::objectOrNull(*answer, "plan");
        // A generated answer must contain a plan, so its absence is thrown to the catch block
        // below and logged. smartPlanToday returns nullopt silently in the same case.
        if (!plan) throw std::runtime_error("reply has no plan");
        co_return SmartPlanTodayRaw(std::move(*plan));
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] generateSmartPlan failed: "), e);
    }
    co_return std::nullopt;
}

// The task is named by plan, date and position in the list, not by an id. Date and planId are both
// strings, so calls with the two swapped would compile.
QCoro::Task<bool> BrainService::completeTask(QString date, QString planId, qint64 taskIndex) {
    const Json body{{"plan_id", planId.toStdString()}, {"date", date.toStdString()}, {"task_index", taskIndex}};
    auto task = postForSuccess(QStringLiteral("[Vidir] completeTask failed: "), QStringLiteral("/brain/smart-planner/complete-task"), body, kWriteMs);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QList<AvailableTextbook>>> BrainService::availableTextbooks() {
    auto task = fetchJson(QStringLiteral("/brain/available-textbooks"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    QList<AvailableTextbook> out;
    for (const Json& item : coach_json::objectsOf(*reply, "items")) out.append(AvailableTextbook::fromJson(item));
    co_return out;
}

QCoro::Task<std::optional<ProjectionsSnapshot>> BrainService::projections(double target) {
    auto task = fetchJson(QStringLiteral("/brain/projections?target=") + PlatformHttp::q(coach_json::realText(target)));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    co_return ProjectionsSnapshot::fromJson(*reply);
}

QCoro::Task<std::optional<WeeklyDigestRaw>> BrainService::weeklyDigest(qint64 weeks) {
    // With weeks at 2 the path ends in "?weeks=2".
    auto task = fetchJson(QStringLiteral("/brain/weekly-digest?weeks=%1").arg(weeks));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    std::optional<Json> digest = coach_json::objectOrNull(*reply, "digest");
    if (!digest) co_return std::nullopt;
    co_return WeeklyDigestRaw(std::move(*digest));
}

QCoro::Task<std::optional<MockDebriefResult>> BrainService::mockDebrief(QString mockId, Json mockMeta) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    try {
        // Metadata that is not an object is replaced by {}, so mock_meta is always sent as an
        // object.
        const Json body{{"mock_id", mockId.toStdString()}, {"mock_meta", mockMeta.is_object() ? mockMeta : Json::object()}};
        auto task = call(PlatformRequest::post(QStringLiteral("/brain/mock-debrief"), PlatformHttp::encode(body), kDebriefMs));
        const HttpReply reply = co_await std::move(task);
        // Does its own checks instead of calling successObject, because here the "success" flag is
        // not consulted: status 200 and a debrief object are enough.
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json answer = json_kit::parse(reply.body);
        if (!answer.is_object()) throw std::runtime_error("reply is not a JSON object");
        const std::optional<Json> debrief = coach_json::objectOrNull(answer, "debrief");
        if (!debrief) co_return std::nullopt;
        co_return MockDebriefResult::fromJson(*debrief);
    } catch (const std::exception& e) {
        logBrainFailure(QStringLiteral("[Vidir] mockDebrief failed: "), e);
    }
    co_return std::nullopt;
}

// ---- Lite mode

QCoro::Task<std::optional<BrainLiteToday>> BrainService::liteToday() {
    auto task = fetchJson(QStringLiteral("/brain/lite/today"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    // A student who has not set up yet still gets a value, with needsSetup true. Nullopt is left
    // for a failed fetch, so the two cases can be shown differently.
    co_return BrainLiteToday::fromJson(*reply);
}

QCoro::Task<std::optional<BrainLiteWeekly>> BrainService::liteWeekly() {
    auto task = fetchJson(QStringLiteral("/brain/lite/weekly"));
    const std::optional<Json> reply = co_await std::move(task);
    if (!reply) co_return std::nullopt;
    co_return BrainLiteWeekly::fromJson(*reply);
}

QCoro::Task<bool> BrainService::skipLiteTopic(QString action, QString topicId) {
    // The action comes first in the parameters and both are strings; the keys here show which is
    // which.
    const Json body{{"topic_id", topicId.toStdString()}, {"action", action.toStdString()}};
    auto task = postForStatus(QStringLiteral("[Vidir] skipLiteTopic failed: "), QStringLiteral("/brain/lite/topic/skip"), body, kSkipTopicMs, 200);
    co_return co_await std::move(task);
}

QCoro::Task<bool> BrainService::appendStudyLog(StudyLogEntry entry) {
    // A new log entry is confirmed by 201, while the other two Lite writes expect 200.
    auto task = postForStatus(QStringLiteral("[Vidir] appendStudyLog failed: "), QStringLiteral("/brain/log/append"), entry.toJson(), kLiteWriteMs, 201);
    co_return co_await std::move(task);
}

QCoro::Task<bool> BrainService::saveLiteSetup(LiteSetup setup) {
    auto task = postForStatus(QStringLiteral("[Vidir] saveLiteSetup failed: "), QStringLiteral("/brain/lite/setup"), setup.toJson(), kLiteWriteMs, 200);
    co_return co_await std::move(task);
}
