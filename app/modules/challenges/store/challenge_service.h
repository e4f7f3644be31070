#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "app/modules/challenges/store/challenge_models.h"
#include "app/services/platform/platform_http.h"

class HttpTransport;
class Preferences;

// The client of the server's challenge endpoints. Holds no state and no cache: every call is one
// request (a submit up to three). Reads turn an error status or an unreadable body into an empty
// result; a time-out or a failed connection reaches the caller as an error.
class ChallengeService {
public:
    // `transport` and `preferences` are not owned; null means the app's.
    explicit ChallengeService(HttpTransport* transport = nullptr, Preferences* preferences = nullptr);

    // Throws ChallengeException on a non-2xx status; nothing when a 2xx reply holds no object.
    QCoro::Task<std::optional<ChallengeSessionStart>> startChallenge(ChallengeType type, std::optional<QString> ghostType,
                                                                     std::optional<QString> sourceId, QString sourceType,
                                                                     std::optional<QString> topicId) const;
    // Up to three tries (pauses of 400 and 1200 ms); throws only ChallengeException.
    QCoro::Task<ChallengeResultSummary> submitChallenge(QList<ChallengeAnswer> answers, qint64 bestStreak, QString endReason,
                                                        QString sessionId) const;
    // period: "daily", "weekly", or none for all time.
    QCoro::Task<QList<Json>> getLeaderboard(ChallengeType type, std::optional<QString> period = std::nullopt) const;
    QCoro::Task<QList<Json>> getHistory() const;
    QCoro::Task<std::optional<ChallengeRecommendation>> getRecommendation() const;
    QCoro::Task<std::optional<Json>> getDailyChallenge() const;
    QCoro::Task<std::optional<Json>> getAnalysis(QString resultId) const;
    QCoro::Task<std::optional<Json>> getPressureGap() const;
    QCoro::Task<std::optional<GhostOpponentData>> getGhostData() const;
    QCoro::Task<std::optional<ChallengeSessionStart>> getResumable() const;

    // The reply's "data" object, else the body object; nothing for a non-2xx status or a body
    // that is not an object.
    static std::optional<Json> unwrap(const HttpReply& reply);
    // As unwrap for 2xx; throws ChallengeException for any other status.
    static std::optional<Json> unwrapOrThrow(const HttpReply& reply);

private:
    QCoro::Task<HttpReply> send(PlatformRequest request) const;
    QCoro::Task<std::optional<Json>> getObject(QString path, qint64 timeoutMs) const;

    PlatformHttp http_;
};

// The submit of a service of the app's own transport, kept alive for the whole call.
QCoro::Task<ChallengeResultSummary> challengeSubmitNow(QList<ChallengeAnswer> answers, qint64 bestStreak, QString endReason, QString sessionId);
