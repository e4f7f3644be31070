/*
 * Builds the requests of the challenge endpoints and turns their replies into models or plain JSON
 * objects. The calls go through send(), which makes a missing reply an exception, and the bodies
 * are then opened by unwrap() or unwrapOrThrow(). Most reads take the short way through
 * getObject(), while starting and submitting report a refused status as a ChallengeException.
 * Submitting alone has a retry loop of its own here. The member coroutines use the service's HTTP
 * client after they suspend, so the service must outlive the tasks it hands out.
 */
#include "app/modules/challenges/store/challenge_service.h"

#include <stdexcept>
#include <typeinfo>

#include "app/helpers/clock.h"
#include "app/modules/challenges/store/challenge_log.h"
#include "app/services/progress/student_activity.h"

namespace {

// Gives nothing for an absent key as well as for a value of another type, so a numeric "message"
// falls back to the caller's default text.
std::optional<QString> challengeTextMember(const Json& body, const char* key) {
    const Json& v = json_kit::valueAt(body, key);
    if (!v.is_string()) return std::nullopt;
    return json_kit::toQString(v.get<std::string>());
}

// Drops elements that are not objects, so callers can read fields without checking: [{"a":1}, 3,
// null] gives one element.
QList<Json> challengeObjects(const Json& list) {
    QList<Json> out;
    for (const Json& e : json_kit::asArray(list))
        if (e.is_object()) out.append(e);
    return out;
}

}  // namespace

ChallengeService::ChallengeService(HttpTransport* transport, Preferences* preferences) : http_(transport, preferences) {}

// Accepts both reply shapes: {"data":{"a":1}} gives {"a":1}, while {"a":1} comes back whole. A
// "data" that is a list also gives the whole body, and getLeaderboard() and getHistory() rely on
// this to find their list under "data" afterwards.
std::optional<Json> ChallengeService::unwrap(const HttpReply& reply) {
    if (!reply.isSuccess()) return std::nullopt;
    const Json body = json_kit::parse(reply.body);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    const Json& data = json_kit::valueAt(body, "data");
    return data.is_object() ? data : body;
}

// An empty result here means a 2xx without a usable object, never a refusal. A 404 whose body has
// no text "message" throws with "Request failed (404)"; "reason" stays empty when the server gave
// none.
std::optional<Json> ChallengeService::unwrapOrThrow(const HttpReply& reply) {
    if (reply.isSuccess()) return unwrap(reply);
    const Json body = json_kit::parse(reply.body);
    const QString message = challengeTextMember(body, "message").value_or(QStringLiteral("Request failed (%1)").arg(reply.statusCode));
    throw ChallengeException(reply.statusCode, message, challengeTextMember(body, "reason"));
}

QCoro::Task<HttpReply> ChallengeService::send(PlatformRequest request) const {
    auto call = http_.send(std::move(request));
    std::optional<HttpReply> reply = co_await std::move(call);
    // An empty reply becomes an exception, so callers always hold a real status. submitChallenge()
    // catches it and tries again; the other calls let it through.
    if (!reply) throw std::runtime_error("timed out");
    co_return std::move(*reply);
}

QCoro::Task<std::optional<Json>> ChallengeService::getObject(QString path, qint64 timeoutMs) const {
    auto call = send(PlatformRequest::get(std::move(path), timeoutMs));
    const HttpReply reply = co_await std::move(call);
    co_return unwrap(reply);
}

QCoro::Task<std::optional<ChallengeSessionStart>> ChallengeService::startChallenge(ChallengeType type, std::optional<QString> ghostType,
                                                                                   std::optional<QString> sourceId, QString sourceType,
                                                                                   std::optional<QString> topicId) const {
    Json body{{"challenge_type", json_kit::toStd(challenge_type::wireName(type))}, {"source_type", json_kit::toStd(sourceType)}};
    // Absent options are left out of the body instead of being sent as null.
    if (sourceId) body["source_id"] = json_kit::toStd(*sourceId);
    if (topicId) body["topic_id"] = json_kit::toStd(*topicId);
    if (ghostType) body["ghost_type"] = json_kit::toStd(*ghostType);
    PlatformRequest request = PlatformRequest::post(QStringLiteral("/challenge/start"), PlatformHttp::encode(body), 20'000);
    request.retrying = false;  // a start creates a session: never sent twice by the helpers
    auto call = send(std::move(request));
    const HttpReply reply = co_await std::move(call);
    const std::optional<Json> object = unwrapOrThrow(reply);
    if (!object) co_return std::nullopt;
    co_return ChallengeSessionStart::fromJson(*object);
}

// Only a 5xx or other unexpected status, or an exception from the call, leads to another try.
// Replies of 500, 500 and 200 mean a pause of 400 ms, one of 1200 ms, then the summary. A success
// or a 4xx ends the loop at once.
QCoro::Task<ChallengeResultSummary> ChallengeService::submitChallenge(QList<ChallengeAnswer> answers, qint64 bestStreak, QString endReason,
                                                                      QString sessionId) const {
    // Encoded once, so each try sends the same bytes.
    const QByteArray payload = PlatformHttp::encode(challengeSubmitBody(answers, bestStreak, endReason));
    qCInfo(lcChallenge).noquote() << "submitChallenge session=" + sessionId + " payload=" + QString::fromUtf8(payload);
    const QString path = QStringLiteral("/challenge/") + PlatformHttp::seg(sessionId) + QStringLiteral("/submit");
    std::optional<ChallengeException> recorded;
    // Indexed by attempt - 1; the leading 0 only keeps the places aligned, as the first try does
    // not pause.
    static constexpr qint64 kPauseMs[] = {0, 400, 1200};
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The wait stands at the head of the loop because C++ does not allow co_await inside a
        // catch block.
        if (attempt > 1) {
            auto pause = Clock::sleep(kPauseMs[attempt - 1]);
            co_await pause;
        }
        try {
            // Each try goes through the API calls' retry rule, so a gateway reply (502, 503, 504)
            // arrives here as an error after its own tries and counts as a network failure.
            auto call = send(PlatformRequest::post(path, payload, 15'000));
            const HttpReply reply = co_await std::move(call);
            qCInfo(lcChallenge).noquote() << QStringLiteral("submitChallenge attempt=%1 status=%2 body_len=%3")
                                                  .arg(attempt)
                                                  .arg(reply.statusCode)
                                                  .arg(reply.bodyText().size());
            if (reply.isSuccess()) {
                // The server took the run, however it ended (a round quit part-way included): its
                // picks are the day's answers now, so every figure of the day is read again.
                StudentActivity::instance().recordActivity();
                // The activity is recorded before the body is opened, so a run the server took
                // counts even when its summary cannot be read.
                const std::optional<Json> object = unwrap(reply);
                if (object) co_return ChallengeResultSummary::fromJson(*object);
                // Leaves the loop without another try: the server has already accepted the
                // session, and only the summary is lacking. The error is thrown below with the 2xx
                // status.
                recorded = ChallengeException(reply.statusCode, QStringLiteral("Empty response payload"));
                break;
            }
            if (reply.statusCode >= 400 && reply.statusCode <= 499) {
                const Json body = json_kit::parse(reply.body);
                // Passes through the rethrowing handler below and so ends the call: the server has
                // judged this result, and sending it again would not change the answer.
                throw ChallengeException(reply.statusCode,
                                         challengeTextMember(body, "message").value_or(QStringLiteral("Submit failed (%1)").arg(reply.statusCode)),
                                         challengeTextMember(body, "reason"));
            }
            // Remembered, not thrown, so the next try can still succeed.
            recorded = ChallengeException(reply.statusCode, QStringLiteral("Server error (%1)").arg(reply.statusCode));
        } catch (const ChallengeException&) {
            // Must come before the general handler, which would otherwise record a refusal as a
            // network error and retry it.
            throw;
        } catch (const std::exception& e) {
            qCInfo(lcChallenge).noquote() << QStringLiteral("submitChallenge attempt=%1 caught=%2 %3").arg(attempt).arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what()));
            // Status 0 marks a failure without a server reply; ChallengeResultQueue::flush() sees
            // it as outside 400 to 499 and keeps the result.
            recorded = ChallengeException(0, QStringLiteral("Network error: ") + QString::fromUtf8(e.what()));
        }
    }
    // Holds the error of the last try only: 500, 500 and then a time-out reach the caller as
    // status 0.
    if (recorded) throw *recorded;
    throw ChallengeException(0, QStringLiteral("Submit failed"));
}

QCoro::Task<QList<Json>> ChallengeService::getLeaderboard(ChallengeType type, std::optional<QString> period) const {
    QString path = QStringLiteral("/challenge/leaderboard/") + challenge_type::wireName(type);
    if (period) path += QStringLiteral("?period=") + PlatformHttp::q(*period);
    auto call = send(PlatformRequest::get(path, 10'000));
    const HttpReply reply = co_await std::move(call);
    if (const std::optional<Json> object = unwrap(reply)) {
        // The list may sit directly under "data" or one level deeper, as in
        // {"data":{"data":[...]}}; unwrap() has already removed the outer level in the second
        // case.
        const Json& data = json_kit::valueAt(*object, "data");
        if (data.is_array() && !data.empty()) co_return challengeObjects(data);
    }
    const Json body = json_kit::parse(reply.body);
    if (body.is_object() && json_kit::valueAt(body, "data").is_array()) co_return challengeObjects(json_kit::valueAt(body, "data"));
    co_return QList<Json>{};
}

QCoro::Task<QList<Json>> ChallengeService::getHistory() const {
    auto call = send(PlatformRequest::get(QStringLiteral("/challenge/history?limit=20"), 10'000));
    const HttpReply reply = co_await std::move(call);
    const std::optional<Json> object = unwrap(reply);
    if (!object) co_return QList<Json>{};
    co_return challengeObjects(json_kit::valueAt(*object, "data"));
}

QCoro::Task<std::optional<ChallengeRecommendation>> ChallengeService::getRecommendation() const {
    auto call = getObject(QStringLiteral("/challenge/recommended"), 10'000);
    const std::optional<Json> object = co_await std::move(call);
    if (!object) co_return std::nullopt;
    co_return ChallengeRecommendation::fromJson(*object);
}

// Not a coroutine itself: it hands on the task of getObject(), which still uses this service while
// it runs.
QCoro::Task<std::optional<Json>> ChallengeService::getDailyChallenge() const { return getObject(QStringLiteral("/challenge/daily"), 10'000); }

QCoro::Task<std::optional<Json>> ChallengeService::getAnalysis(QString resultId) const {
    // Allows 30 seconds, the longest limit among the reads here.
    return getObject(QStringLiteral("/challenge/analysis/") + PlatformHttp::seg(resultId), 30'000);
}

QCoro::Task<std::optional<Json>> ChallengeService::getPressureGap() const { return getObject(QStringLiteral("/challenge/pressure-gap"), 10'000); }

QCoro::Task<std::optional<GhostOpponentData>> ChallengeService::getGhostData() const {
    auto call = getObject(QStringLiteral("/challenge/ghost/personal_best"), 10'000);
    const std::optional<Json> object = co_await std::move(call);
    if (!object) co_return std::nullopt;
    co_return GhostOpponentData::fromJson(*object);
}

QCoro::Task<std::optional<ChallengeSessionStart>> ChallengeService::getResumable() const {
    auto call = getObject(QStringLiteral("/challenge/resumable"), 8'000);
    const std::optional<Json> object = co_await std::move(call);
    // An empty object means there is no run to resume; without this check a session would be built
    // from no fields.
    if (!object || object->empty()) co_return std::nullopt;
    co_return ChallengeSessionStart::fromJson(*object);
}

QCoro::Task<ChallengeResultSummary> challengeSubmitNow(QList<ChallengeAnswer> answers, qint64 bestStreak, QString endReason, QString sessionId) {
    // The service lives in this coroutine's frame until the awaited submit is done. Returning the
    // task of submitChallenge() directly would destroy the service while that task still needs its
    // HTTP client.
    const ChallengeService service;
    auto call = service.submitChallenge(std::move(answers), bestStreak, std::move(endReason), std::move(sessionId));
    co_return co_await std::move(call);
}
