/*
 * Keeps mock hand-ins in a stored box until the server takes them, and sends them one at a time.
 * `enqueue` writes a row and starts `flush`, which runs `flushOnce` over the box, lets `submit`
 * sort each answer into one of four results, and then sets a timer for the next due row. A resumed
 * sign-in, a change of network, a change in the offline answer queue and an explicit retry start
 * the same `flush`. Its `flushing_` and `rerun_` flags keep these triggers from sending side by
 * side. The coroutines can outlive the queue, so they check a `QPointer` after an await before
 * touching members again.
 */
#include "app/modules/attempt_engine/store/pending_submission_queue.h"

#include <algorithm>
#include <QPointer>

#include "app/services/progress/student_activity.h"
#include "app/core/network/connectivity_monitor.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"

namespace {
namespace pending_queue_detail {

// Statuses that say "try again later" although they are 4xx.
bool isTransient4xx(int status) { return status == 408 || status == 425 || status == 429; }

// A hand-in freezes the attempt: an answer to it the device still holds would be refused once
// the server has the hand-in, and the result judged without it. So those go first.
bool answersStillQueued(const QString& attemptId) {
    // The colons on both sides make the whole id match: looking for ":12:" does not find an entry
    // with ":112:" or ":123:". An empty id would search for "::", so it is answered before the
    // lookup.
    return !attemptId.isEmpty() && OfflineQueue::instance().pendingCountMatching(QLatin1Char(':') + attemptId + QLatin1Char(':')) > 0;
}

}  // namespace pending_queue_detail
}  // namespace


PendingSubmissionQueue::PendingSubmissionQueue(BoxStore& boxes, Preferences& preferences, ConnectivityMonitor* connectivity,
                                               QObject* parent)
    : QObject(parent), boxes_(boxes), preferences_(preferences), connectivity_(connectivity) {
    connect(&SignInSession::instance(), &SignInSession::resumed, this,
            [this] { startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush())); });
    // A hand-in that waited for its attempt's answers goes as soon as the last of them has gone.
    connect(&OfflineQueue::instance(), &OfflineQueue::pendingCountChanged, this, [this] {
        // The count can change before the box is open or while no hand-in waits; the checks keep
        // such changes from starting a flush.
        if (bootstrapped_ && box() && box()->size() > 0) startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush()));
    });
}

PendingSubmissionQueue::~PendingSubmissionQueue() = default;

// Looked up on each call instead of being cached; the result is null while the box is not open, so
// callers test it first.
Box* PendingSubmissionQueue::box() const { return boxes_.box(QString::fromLatin1(kBoxName)); }

// Without a stored user id the owner is the empty string, and a row queued then matches only while
// there is still no id.
QString PendingSubmissionQueue::currentOwner() const {
    return preferences_.getString(QStringLiteral("user_id")).value_or(QString());
}

QString PendingSubmissionQueue::currentToken() const { return attempt_http::token(preferences_); }

// May be called repeatedly: once it has succeeded it returns at once. When opening the box throws,
// `bootstrapped_` stays false and the next `enqueue` or `flush` tries again.
QCoro::Task<void> PendingSubmissionQueue::bootstrap() {
    if (bootstrapped_) co_return;
    try {
        if (!box()) boxes_.openBox(QString::fromLatin1(kBoxName));
        if (connectivity_) connect(connectivity_, &ConnectivityMonitor::changed, this, &PendingSubmissionQueue::handleConnectivity);
        // Must be set before the flush below starts, because `flush` awaits `bootstrap` itself and
        // would otherwise run the set-up again.
        bootstrapped_ = true;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[PendingSubmissionQueue] bootstrap failed: " + QString::fromUtf8(e.what());
        co_return;
    }
    startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush()));
}

void PendingSubmissionQueue::handleConnectivity(const QStringList& kinds) {
    // A repeated report of the same kinds is ignored. A switch between two online kinds does
    // flush, not only the return from offline.
    if (lastKinds_ == kinds) return;
    lastKinds_ = kinds;
    if (!ConnectivityMonitor::isOffline(kinds)) startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush()));
}

void PendingSubmissionQueue::retryHandInOf(const QString& mockExamId) {
    if (!holdsHandInOf(mockExamId)) return;
    // Lets `flushOnce` skip the back-off for this exam's row once. It lifts no hold: a rejected
    // row stays unsent.
    askedNow_.insert(mockExamId);
    startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush()));
}

QCoro::Task<void> PendingSubmissionQueue::enqueue(QString mockExamId, Json payload, QString sessionId) {
    QPointer<PendingSubmissionQueue> self(this);
    // Emitted before the first await and before the row is stored, so listeners hear of the
    // hand-in ahead of any send.
    emit handingIn(sessionId);
    auto ready = bootstrap();
    co_await std::move(ready);
    if (!self) co_return;
    PendingMockSubmission row;
    row.sessionId = sessionId;
    row.mockExamId = mockExamId;
    row.payload = payload.is_object() ? payload : Json::object();
    row.queuedAtMs = Clock::nowMs();
    row.ownerId = currentOwner();
    try {
        if (!box()) throw std::runtime_error("the box is not open");
        // The session id is the key, so queueing the same session again replaces its row, and
        // attempts and hold start afresh.
        box()->put(sessionId, row.toMap());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[PendingSubmissionQueue] enqueue failed: " + QString::fromUtf8(e.what());
    }
    startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush()));
}

QCoro::Task<void> PendingSubmissionQueue::enqueueTimeUp(QString mockExamId, QString userExamId) {
    // `userExamId` serves as payload field and as row key. It is copied rather than moved, because
    // the order in which the arguments are evaluated is not fixed and a move could empty it before
    // the payload reads it.
    auto queued = enqueue(std::move(mockExamId),
                          Json{{"userExam_id", userExamId.toStdString()}, {"auto_submitted", true}, {"auto_submit_reason", "timer_expired"}},
                          userExamId);
    co_await std::move(queued);
}

// Rows of any owner and with any hold count here, rejected ones included.
bool PendingSubmissionQueue::holdsHandInOf(const QString& mockExamId) const {
    if (mockExamId.isEmpty()) return false;
    const QList<PendingMockSubmission> kept = rows();
    return std::any_of(kept.begin(), kept.end(), [&](const PendingMockSubmission& row) { return row.mockExamId == mockExamId; });
}

QList<PendingMockSubmission> PendingSubmissionQueue::rows() const {
    QList<PendingMockSubmission> out;
    if (!box()) return out;
    for (const auto& [key, value] : box()->entries()) {
        if (!value.is_object()) continue;
        try {
            out.append(PendingMockSubmission::fromMap(value));
        } catch (const std::exception&) {
        }
    }
    return out;
}

// Returns how many rows were accepted. A call that finds a flush running returns 0 and leaves its
// work to that one, so a row queued during a send is still picked up by the extra round.
QCoro::Task<int> PendingSubmissionQueue::flush() {
    QPointer<PendingSubmissionQueue> self(this);
    auto ready = bootstrap();
    co_await std::move(ready);
    if (!self) co_return 0;
    if (flushing_) {
        rerun_ = true;  // the running flush goes round once more
        co_return 0;
    }
    flushing_ = true;
    int accepted = 0;
    do {
        rerun_ = false;
        auto once = flushOnce();
        accepted += co_await std::move(once);
        if (!self) co_return accepted;
    } while (rerun_);
    flushing_ = false;
    // Comes after the last round, when the rows carry their new attempt times, so that the timer
    // is set from current values.
    scheduleWake();
    emit flushed(accepted);
    co_return accepted;
}

QCoro::Task<int> PendingSubmissionQueue::flushOnce() {
    QPointer<PendingSubmissionQueue> self(this);
    if (!box() || box()->size() == 0) co_return 0;
    // Time and owner are read once per pass, whereas the token is checked again for each row,
    // since a send may have had it refused.
    const qint64 now = Clock::nowMs();
    const QString owner = currentOwner();
    int accepted = 0;
    for (const QString& key : box()->keys()) {
        // The server refused the token (now or on the way): every row waits for the next sign-in.
        if (SignInSession::instance().holdsWrites() || currentToken().isEmpty()) break;
        const std::optional<Json> stored = box()->get(key);
        if (!stored || !stored->is_object()) continue;
        PendingMockSubmission row;
        try {
            row = PendingMockSubmission::fromMap(*stored);
        } catch (const std::exception&) {
            // An object that cannot be read is dropped here, while `rows` merely skips it.
            box()->remove(key);
            continue;
        }
        // Another user's rows stay in the box untouched until that user is signed in again.
        if (row.ownerId != owner || row.hold == PendingMockSubmission::Hold::rejected) continue;
        const bool asked = row.hold == PendingMockSubmission::Hold::none && askedNow_.contains(row.mockExamId);
        // The back-off binds only rows with no hold. A row held for `auth` passes straight on,
        // because reaching this point means that there is a token and writes are not held.
        if (row.hold == PendingMockSubmission::Hold::none && !asked && !row.isDue(now)) continue;
        if (pending_queue_detail::answersStillQueued(row.sessionId)) continue;
        // Cleared only now that the send is certain, so a request that had to wait for queued
        // answers is not lost.
        askedNow_.remove(row.mockExamId);
        int status = 0;
        auto send = submit(row, &status);
        const SendResult result = co_await std::move(send);
        if (!self || !box()) co_return accepted;
        switch (result) {
        case SendResult::accepted:
            box()->remove(key);
            ++accepted;
            // The server has taken the mock: the replies stored before it are out of date.
            StudentActivity::instance().recordAttemptSubmitted();
            break;
        case SendResult::authRefused:
            // The sign-in is not accepted: the row waits for the next one instead of failing
            // against it again and again.
            row.hold = PendingMockSubmission::Hold::auth;
            // `attempts` and `lastAttemptMs` stay as they were, so a refused sign-in does not
            // lengthen the back-off.
            row.lastStatus = status;
            box()->put(key, row.toMap());
            break;
        case SendResult::rejected:
            row.hold = PendingMockSubmission::Hold::rejected;
            row.lastStatus = status;
            row.lastAttemptMs = Clock::nowMs();
            box()->put(key, row.toMap());
            qCWarning(lcAttempt).noquote()
                << QStringLiteral("[PendingSubmissionQueue] submission %1 refused with %2; kept, not resent").arg(key).arg(status);
            break;
        case SendResult::retry:
            // Also frees a row that was held for `auth`, which from here on follows the back-off:
            // a first failure makes `attempts` 1 and the wait 15 s.
            row.hold = PendingMockSubmission::Hold::none;
            row.attempts += 1;
            row.lastAttemptMs = Clock::nowMs();
            row.lastStatus = status;
            box()->put(key, row.toMap());
            break;
        }
    }
    co_return accepted;
}

// `status` points into the awaiting `flushOnce` and stays 0 when no reply comes. After the await
// no member is used, so no `QPointer` check is needed here.
QCoro::Task<PendingSubmissionQueue::SendResult> PendingSubmissionQueue::submit(PendingMockSubmission row, int* status) {
    HttpHeaders headers = attempt_http::jsonHeaders(preferences_);
    headers.set(QByteArray("X-Idempotency-Key"), row.sessionId.toUtf8());
    try {
        auto request = attempt_http::post(attempt_http::apiUrl("/mock/" + attempt_http::segment(row.mockExamId) + "/submit"),
                                          headers, attempt_http::body(row.payload), kSendLimitMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        if (!reply) throw std::runtime_error("no reply within 20 s");
        *status = reply->statusCode;
        // A 409 counts as accepted, so the row leaves the queue.
        if (reply->isSuccess() || reply->statusCode == 409) co_return SendResult::accepted;
        if (reply->statusCode == 401) {
            // Reports the header this request was sent with, as the stored token may have changed
            // during the await.
            SignInSession::instance().noteRefused(headers.value("Authorization"));
            co_return SendResult::authRefused;
        }
        // The 401 is handled above, so it never lands here. For example 422 is rejected, while 429
        // and 503 fall through to a retry.
        if (reply->statusCode >= 400 && reply->statusCode < 500 && !pending_queue_detail::isTransient4xx(reply->statusCode))
            co_return SendResult::rejected;
        co_return SendResult::retry;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[PendingSubmissionQueue] _submit failed: " + QString::fromUtf8(e.what());
        co_return SendResult::retry;
    }
}

void PendingSubmissionQueue::scheduleWake() {
    wake_.reset();
    std::optional<qint64> next;
    const QString owner = currentOwner();
    for (const PendingMockSubmission& row : rows()) {
        // Held rows set no timer: rejected ones are not sent again, and `auth` ones go with a
        // flush that something else starts, such as `resumed`.
        if (row.ownerId != owner || row.hold != PendingMockSubmission::Hold::none) continue;
        const qint64 due = row.dueAtMs();
        if (!next || due < *next) next = due;
    }
    if (!next) return;
    wake_ = std::make_unique<QObject>();
    // With the earliest row due at 1,030,000 ms and the clock at 1,010,000 ms the delay is 20,000
    // ms; `qMax` keeps it from going negative.
    Clock::singleShot(qMax<qint64>(0, *next - Clock::nowMs()), wake_.get(),
                      [this] { startTask(QStringLiteral("PendingSubmissionQueue.flush"), ignoreResult(flush())); });
}
