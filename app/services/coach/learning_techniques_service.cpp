/*
 * Sends the daily-technique requests and turns the replies into models. Each operation first
 * checks signedIn, then awaits call, which turns a missing reply into an exception, and judges the
 * answer inside a try block, so a malformed field ends as a logged failure too. Writes that need
 * only a yes or no share post; operations that return data repeat the same steps themselves.
 * Between calls the service holds only its HTTP client, so operations do not depend on each
 * other's order here.
 */
#include "app/services/coach/learning_techniques_service.h"

#include <exception>
#include <stdexcept>

#include "app/helpers/http/http_message.h"
#include "app/services/coach/coach_json.h"
#include "app/services/coach/coach_log.h"
#include "app/services/storage/preferences.h"

namespace {

// `line` is the whole lead of the line, up to and with "failed: ".
void logTechniquesFailure(const QString& line, const std::exception& e) {
    // noquote keeps the text as built; without it qCDebug would put quotes around the QString and
    // escape it.
    qCDebug(lcCoach).noquote() << line + QString::fromUtf8(e.what());
}

}  // namespace

RecallPrompt RecallPrompt::fromJson(const Json& o) {
    // The values are matched to the fields by position. The first three are all texts, so swapping
    // two of them, or reordering the struct, would still compile and mix them up.
    return {coach_json::s(o, "prompt"), coach_json::s(o, "topic_name"), coach_json::s(o, "response"), coach_json::numIntOrNull(o, "self_rating"), coach_json::dateOrNull(o, "responded_at")};
}

// Only the literal true marks an item reviewed; a text "true" or the number 1 leaves it
// unreviewed.
PreSleepItem PreSleepItem::fromJson(const Json& o) { return {coach_json::s(o, "hint"), coach_json::s(o, "topic_name"), coach_json::flag(o, "reviewed")}; }

DailyTechniqueSession DailyTechniqueSession::fromJson(const Json& o) {
    DailyTechniqueSession out;
    out.mood = coach_json::s(o, "mood");
    out.pomodoroCompleted = coach_json::numInt(o, "pomodoro_completed");
    // An object with an empty or absent prompt counts as no recall at all, so activeRecall, when
    // set, has a text to show. A value that is neither an object nor null throws and fails the
    // whole session.
    if (const auto recall = coach_json::objectOrNull(o, "active_recall"); recall && !coach_json::s(*recall, "prompt").isEmpty())
        out.activeRecall = RecallPrompt::fromJson(*recall);
    coach_json::list(o, "pomodoro_blocks");  // must be a list when present; not kept
    for (const Json& item : coach_json::objectsOf(o, "pre_sleep_queue")) out.preSleepQueue.append(PreSleepItem::fromJson(item));
    out.reflection = coach_json::s(o, "reflection");
    // Kept as raw JSON, with nothing for an absent or null score; its keys are not examined here.
    out.dailyScore = coach_json::objectOrNull(o, "daily_score");
    return out;
}

LearningTechniquesService::LearningTechniquesService(PlatformHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

bool LearningTechniquesService::signedIn() const {
    try {
        // Presence alone is tested, not content.
        return http_.preferences().getString(QStringLiteral("token")).has_value();
    } catch (const std::exception&) {
        // The callers run this check before their try blocks, so an exception from the preferences
        // would escape the operation; it counts as signed out instead.
        return false;
    }
}

QCoro::Task<HttpReply> LearningTechniquesService::call(PlatformRequest request) const {
    auto task = http_.send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(task);
    // An empty result from send means the time limit passed. Raising it gives callers one failure
    // path, and the text ends up in their log line.
    if (!reply) throw std::runtime_error("timed out");
    co_return *reply;
}

std::optional<Json> LearningTechniquesService::successObject(const HttpReply& reply) {
    // The status is checked before parsing, so an error page that is not JSON gives a quiet
    // nothing rather than a parse failure in the log. A 200 reply without a true "success" is just
    // as quiet.
    if (reply.statusCode != 200) return std::nullopt;
    Json body = json_kit::parse(reply.body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    if (!coach_json::flag(body, "success")) return std::nullopt;
    return body;
}

// path and body are taken by value because the coroutine outlives the caller's expression: path is
// read again after the wait, for the log line. Signed out, it gives false with no request and no
// log.
QCoro::Task<bool> LearningTechniquesService::post(QString path, Json body) {
    if (!signedIn()) co_return false;
    try {
        auto task = call(PlatformRequest::post(path, PlatformHttp::encode(body), kCallMs));
        const HttpReply reply = co_await std::move(task);
        co_return successObject(reply).has_value();
    } catch (const std::exception& e) {
        // The path names the operation, as in "[Techniques] /brain/techniques/mood failed: timed
        // out".
        logTechniquesFailure(QStringLiteral("[Techniques] ") + path + QStringLiteral(" failed: "), e);
    }
    co_return false;
}

QCoro::Task<std::optional<DailyTechniqueSession>> LearningTechniquesService::today() {
    if (!signedIn()) co_return std::nullopt;
    try {
        auto task = call(PlatformRequest::get(QStringLiteral("/brain/techniques/today"), kCallMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> body = successObject(reply);
        if (!body) co_return std::nullopt;
        // An absent or null "session" is read as an empty object and gives a session of defaults
        // (no mood, 0 pomodoros, an empty queue), so nothing is left to mean that the call did not
        // succeed.
        co_return DailyTechniqueSession::fromJson(coach_json::object(*body, "session"));
    } catch (const std::exception& e) {
        logTechniquesFailure(QStringLiteral("[Techniques] today failed: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> LearningTechniquesService::setMood(QString mood) {
    auto task = post(QStringLiteral("/brain/techniques/mood"), Json{{"mood", mood.toStdString()}});
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<RecallPrompt>> LearningTechniquesService::recallPrompt() {
    if (!signedIn()) co_return std::nullopt;
    try {
        auto task = call(PlatformRequest::get(QStringLiteral("/brain/techniques/recall-prompt"), kCallMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> body = successObject(reply);
        if (!body) co_return std::nullopt;
        const std::optional<Json> prompt = coach_json::objectOrNull(*body, "prompt");
        // A successful reply with no prompt gives nothing without a log line; the caller gets the
        // same result as for a failure.
        if (!prompt) co_return std::nullopt;
        co_return RecallPrompt::fromJson(*prompt);
    } catch (const std::exception& e) {
        logTechniquesFailure(QStringLiteral("[Techniques] recallPrompt failed: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> LearningTechniquesService::respondRecall(QString response, qint64 selfRating) {
    // The rating goes out as a JSON number, the only kind RecallPrompt::fromJson accepts when
    // reading "self_rating".
    auto task = post(QStringLiteral("/brain/techniques/recall-respond"), Json{{"response", response.toStdString()}, {"self_rating", selfRating}});
    co_return co_await std::move(task);
}

QCoro::Task<bool> LearningTechniquesService::pomodoroStart() {
    // There is nothing to tell the server, but post encodes a JSON body every time, so an empty
    // object is passed.
    auto task = post(QStringLiteral("/brain/techniques/pomodoro/start"), Json::object());
    co_return co_await std::move(task);
}

QCoro::Task<bool> LearningTechniquesService::pomodoroComplete(bool wasInterrupted) {
    auto task = post(QStringLiteral("/brain/techniques/pomodoro/complete"), Json{{"was_interrupted", wasInterrupted}});
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QList<PreSleepItem>>> LearningTechniquesService::preSleepBuild() {
    if (!signedIn()) co_return std::nullopt;
    try {
        // Not sent through post, which would reduce the reply to a bool and lose the queue; it
        // also has a longer time limit, 15 s instead of 12.
        auto task = call(PlatformRequest::post(QStringLiteral("/brain/techniques/pre-sleep/build"), QByteArray(), kPreSleepMs));
        const HttpReply reply = co_await std::move(task);
        const std::optional<Json> body = successObject(reply);
        if (!body) co_return std::nullopt;
        QList<PreSleepItem> out;
        // An absent or null "queue" gives an empty list, which differs from the nothing of a
        // failed call. Elements that are not objects are skipped.
        for (const Json& item : coach_json::objectsOf(*body, "queue")) out.append(PreSleepItem::fromJson(item));
        co_return out;
    } catch (const std::exception& e) {
        logTechniquesFailure(QStringLiteral("[Techniques] preSleepBuild failed: "), e);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> LearningTechniquesService::markPreSleepReviewed(qint64 itemIndex) {
    auto task = post(QStringLiteral("/brain/techniques/pre-sleep/reviewed"), Json{{"item_index", itemIndex}});
    co_return co_await std::move(task);
}

QCoro::Task<bool> LearningTechniquesService::reflection(QString reflection) {
    auto task = post(QStringLiteral("/brain/techniques/reflection"), Json{{"reflection", reflection.toStdString()}});
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<Json>> LearningTechniquesService::computeScore() {
    if (!signedIn()) co_return std::nullopt;
    try {
        auto task = call(PlatformRequest::post(QStringLiteral("/brain/techniques/compute-score"), QByteArray(), kScoreMs));
        const HttpReply reply = co_await std::move(task);
        // successObject is bypassed on purpose: a 200 reply with "success" false still reaches the
        // caller whole. Another status gives nothing without a log line, and a body that is not an
        // object is logged as a failure.
        if (reply.statusCode != 200) co_return std::nullopt;
        Json body = json_kit::parse(reply.body);
        if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
        co_return body;
    } catch (const std::exception& e) {
        logTechniquesFailure(QStringLiteral("[Techniques] computeScore failed: "), e);
    }
    co_return std::nullopt;
}
