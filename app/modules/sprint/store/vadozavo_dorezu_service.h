#pragma once
#include <QCoroTask>
#include <QHash>
#include <optional>

#include "app/modules/sprint/store/sprint_models.h"
#include "app/services/platform/platform_http.h"

class HttpTransport;
class Preferences;

// The client of the public daily quiz under "/api/public/daily-quiz" on the public root (the API
// root less its "/api"): no sign-in token, no retries, a time-out per call. A player is known by
// a random device identity kept in the preference "sq_did"; the marks and the time are the
// server's. Query values and path segments are percent-encoded. A call goes on, on its own copy,
// when the service it was started on is destroyed meanwhile (the screens hold it as a member).
class VadozavoDorezuService {
public:
    // `transport` and `preferences` are not owned; null means the app's.
    explicit VadozavoDorezuService(HttpTransport* transport = nullptr, Preferences* preferences = nullptr);

    // The public root: the API root without its trailing "/api" (whole when it has none). The
    // family's paths and the quiz's relative image paths hang below it.
    static QString root();

    // The device identity: a random version-4 UUID, made and kept on first need.
    QString deviceId() const;
    QString nickname() const;
    void setNickname(const QString& nickname) const;
    // The verified student ("sq_student_json"), or none when absent, empty or not a JSON object.
    std::optional<Json> student() const;

    // Today's five questions; a time-out or a failed connection reaches the caller.
    QCoro::Task<SprintTodayResult> todaysQuiz() const;
    // The plays today and over all days; zeros on any failure.
    QCoro::Task<SprintStats> stats() const;
    // The day's board; empty on any failure.
    QCoro::Task<QList<SprintLeaderboardRow>> leaderboard() const;
    // One run, graded by the server; none on any failure. `answers`: question id → option value
    // ("" unanswered), in play order.
    QCoro::Task<std::optional<SprintSubmitResult>> submit(QList<QPair<QString, QString>> answers, QString nickname, qint64 timeTaken) const;
    // The solutions of `ids` of the day `date`, by question id; empty with no ids (no request).
    QCoro::Task<QHash<QString, SprintSolution>> solutions(QString date, QStringList ids) const;

    // A code to the ten-digit phone; false on any failure or an error reply.
    QCoro::Task<bool> sendOtp(QString phone) const;
    // True when a quiz token came back: it is kept in the credential store under "sq_token"
    // (never in the preferences file), the student under "sq_student_json".
    QCoro::Task<bool> verifyOtp(QString code, QString phone) const;
    // Whether a quiz token is kept.
    QCoro::Task<bool> isLoggedIn() const;
    // The verified player's past days and one day's revision, sent with "x-quiz-token"; none on
    // any failure. The date is percent-encoded as a path segment.
    QCoro::Task<std::optional<SprintHistoryPayload>> history(int page) const;
    QCoro::Task<std::optional<SprintRevisionPayload>> revision(QString date) const;
    // The credential entry of the quiz token.
    static constexpr const char* kTokenKey = "sq_token";

private:
    QCoro::Task<PlatformRequest> withToken(PlatformRequest request) const;
    QCoro::Task<std::optional<Json>> call(PlatformRequest request) const;
    PlatformHttp http_;
    Preferences* preferences_;
};
