#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/modules/attempt_engine/store/practice_session.h"

class Box;
class Preferences;

// The client of the server's practice sessions. It keeps a copy of every session it sees under
// the preference "practice_session_v1:<id>", records every chosen option as a LocalAnswer in the
// box "user_progress", and hands each chosen option and each pause to the sync engine's replay
// queue, which sends it at once when online and later otherwise: each reaches the server once.
class APP_EXPORT PracticeSessionService : public QObject {
    Q_OBJECT
public:
    // Stores a POST of `payload` to `path` in the replay queue under `idempotencyKey`.
    using Enqueue = std::function<QCoro::Task<QString>(QString path, QString idempotencyKey, Json payload)>;

    static constexpr const char* kCachePrefix = "practice_session_v1:";

    PracticeSessionService(Preferences& preferences, std::function<Box*()> userProgressBox, Enqueue enqueue,
                           QObject* parent = nullptr);

    // POST /practice-session/start; the new session, or none.
    QCoro::Task<std::optional<PracticeSession>> startSession(QString contentId, QString contentName, Json questions);
    // GET /practice-session/module/<content id>; none on another status or without "data"; on
    // an error the newest cached session of that paper.
    QCoro::Task<std::optional<PracticeSession>> getModuleSession(QString contentId);
    // Records one answer locally, then sends it (queued when an option was chosen, directly when
    // not). Completes when the local writes are done.
    QCoro::Task<void> saveAnswer(QString sessionId, int questionIndex, std::optional<QString> selectedOption, bool isCorrect,
                                 int currentQuestionIndex);
    // Marks the cached session paused and queues the pause for the server.
    QCoro::Task<void> pauseSession(QString sessionId);

    std::optional<PracticeSession> readLocal(const QString& sessionId) const;
    // The cached session of that paper with the latest activity.
    std::optional<PracticeSession> findLocalForContent(const QString& contentId) const;
    static QString savePath(const QString& sessionId);

private:
    void saveLocal(const PracticeSession& session);
    std::optional<PracticeSession> readReply(const HttpReply& reply);
    void writeLocalAnswer(const PracticeAnswer* row, const QString& sessionId, int questionIndex, const QString& option,
                          bool isCorrect);
    QCoro::Task<void> sendDirect(QString sessionId, Json body);

    Preferences& preferences_;
    std::function<Box*()> userProgressBox_;
    Enqueue enqueue_;
};
