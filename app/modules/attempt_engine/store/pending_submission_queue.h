#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QSet>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/modules/attempt_engine/store/pending_mock_submission.h"

class Box;
class BoxStore;
class ConnectivityMonitor;
class Preferences;

// Keeps mock submissions that must reach the server (a mock whose time ran out) in the box
// "pending_mock_submissions" and sends each until the server has it, with the session id as the
// idempotency key. A 2xx or 409 ends a row; a failure waits 15, 30, 60, 300 s and then 900 s per
// further try. A timer wakes the queue when the next row is due, a connection coming back and
// every enqueue start a flush, and only one flush runs at a time. A row waits while the offline
// queue still holds writes of its attempt (its answers), and goes once the last of them has gone.
//
// Nothing is sent while the sign-in session holds the writes: a 401 (the server refused the
// token, which ends the session) keeps the row for the next sign-in confirmed as its student's,
// and the queue goes round again then. Another permanent 4xx keeps the row (never resent) with
// its status. Rows queued by another account are left alone.
class APP_EXPORT PendingSubmissionQueue : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kBoxName = "pending_mock_submissions";
    static constexpr qint64 kSendLimitMs = 20'000;

    // `connectivity` (may be null) reports connections; tests call handleConnectivity instead.
    PendingSubmissionQueue(BoxStore& boxes, Preferences& preferences, ConnectivityMonitor* connectivity,
                           QObject* parent = nullptr);
    ~PendingSubmissionQueue() override;

    // Opens the box and listens for connections, once; then starts a flush. A failure is logged
    // and the next call tries again.
    QCoro::Task<void> bootstrap();
    // Stores the row (replacing one with the same session id) and starts a flush.
    QCoro::Task<void> enqueue(QString mockExamId, Json payload, QString sessionId);
    // The automatic submission of an attempt whose time ran out (its session id is the attempt's).
    QCoro::Task<void> enqueueTimeUp(QString mockExamId, QString userExamId);
    // Sends every row that is due; the number the server accepted. A flush asked for while one
    // runs makes the running one go round once more and answers 0.
    QCoro::Task<int> flush();
    // A connectivity report (connection kinds); an identical repeat is ignored.
    void handleConnectivity(const QStringList& kinds);
    // The student is waiting on this mock's hand-in (its page opened or refreshed, the
    // connection back while it shows): the hand-in is sent now, past its back-off, which only
    // spaces the tries nobody asked for. Nothing happens when none waits.
    void retryHandInOf(const QString& mockExamId);

    // The rows as stored (for the queue inspector and tests); unreadable rows are left out.
    QList<PendingMockSubmission> rows() const;
    // A hand-in of the mock `mockExamId` is kept here until the server has it.
    bool holdsHandInOf(const QString& mockExamId) const;
    bool isFlushing() const { return flushing_; }

signals:
    void flushed(int accepted);
    // An attempt is being handed in (its row is about to be stored).
    void handingIn(const QString& sessionId);

private:
    enum class SendResult { accepted, retry, authRefused, rejected };

    Box* box() const;
    QCoro::Task<SendResult> submit(PendingMockSubmission row, int* status);
    QCoro::Task<int> flushOnce();
    void scheduleWake();
    QString currentOwner() const;
    QString currentToken() const;

    BoxStore& boxes_;
    Preferences& preferences_;
    ConnectivityMonitor* connectivity_;
    bool bootstrapped_ = false;
    bool flushing_ = false;
    bool rerun_ = false;
    std::optional<QStringList> lastKinds_;
    // Mocks whose hand-in the student asked for now: the next run sends it whatever its back-off.
    QSet<QString> askedNow_;
    std::unique_ptr<QObject> wake_;
};
