#pragma once
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>

#include "app/modules/challenges/store/challenge_models.h"

class Preferences;

// The results whose submit failed, kept on the device (one per session, under the preference
// "challenge_unsent_results") and sent again when the connection returns, as the failure dialog
// promises. A result leaves the queue once the server answered it with 2xx or 4xx (the server
// takes a session once, so a 4xx means it will never be taken); a 5xx, no reply or a 401 (the
// server refused the sign-in, not the result) keeps it, and nothing is sent while the sign-in
// session holds the writes: the results go once the student has signed in again.
class ChallengeResultQueue : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<QCoro::Task<ChallengeResultSummary>(QList<ChallengeAnswer>, qint64, QString, QString)>;
    static constexpr const char* kKey = "challenge_unsent_results";

    // `preferences` not owned (null: the app's); `send` null: ChallengeService's submit.
    explicit ChallengeResultQueue(Preferences* preferences = nullptr, Sender send = {}, QObject* parent = nullptr);

    // Keeps one unsent result; a second one for the same session is not added.
    void keep(const QString& sessionId, const QList<ChallengeAnswer>& answers, qint64 bestStreak, const QString& endReason);
    int pending() const;
    // Sends every kept result once; returns how many the server answered.
    QCoro::Task<int> flush();
    // Starts a flush without waiting for it.
    void flushSoon();
    // Flushes whenever the connectivity report says the machine is back online.
    void listenForConnection();

signals:
    void pendingChanged(int pending);

private:
    QStringList entries() const;
    void store(const QStringList& entries);

    Preferences* preferences_;
    Sender send_;
    bool flushing_ = false;
};
