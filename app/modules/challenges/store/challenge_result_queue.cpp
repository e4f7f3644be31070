/*
 * Keeps challenge results that could not be sent as JSON texts in one string list of the
 * preferences, and sends them again later. That list is the only copy: keep(), pending() and
 * flush() read it afresh, and store() writes it back whole and then announces its length. A flush
 * starts when the sign-in session resumes, on an online report once listenForConnection() has run,
 * or on a direct call. These routes meet in flush(), where one flag lets a single pass run at a
 * time.
 */
#include "app/modules/challenges/store/challenge_result_queue.h"

#include <QPointer>

#include "app/core/network/connectivity_monitor.h"
#include "app/core/task_starter.h"
#include "app/modules/challenges/store/challenge_log.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/preferences.h"

ChallengeResultQueue::ChallengeResultQueue(Preferences* preferences, Sender send, QObject* parent)
    : QObject(parent), preferences_(preferences ? preferences : &Preferences::instance()), send_(std::move(send)) {
    if (!send_)
        send_ = &challengeSubmitNow;
    // The unsent results are the student's work: a sign-out holds them under their owner.
    AccountData data;
    data.store = QStringLiteral("challenge results");
    // entries() and store() use this same key, so the hold covers the whole queue.
    data.heldPreferences = {QString::fromLatin1(kKey)};
    AccountDataRegistry::declare(data);
    connect(&SignInSession::instance(), &SignInSession::resumed, this, [this] {
        if (pending() > 0) flushSoon();
    });
}

QStringList ChallengeResultQueue::entries() const { return preferences_->getStringList(QString::fromLatin1(kKey)).value_or(QStringList{}); }

void ChallengeResultQueue::store(const QStringList& entries) {
    preferences_->setStringList(QString::fromLatin1(kKey), entries);
    emit pendingChanged(int(entries.size()));
}

int ChallengeResultQueue::pending() const { return int(entries().size()); }

void ChallengeResultQueue::keep(const QString& sessionId, const QList<ChallengeAnswer>& answers, qint64 bestStreak, const QString& endReason) {
    QStringList list = entries();
    for (const QString& e : list)
        if (json_kit::textForm(json_kit::valueAt(json_kit::parse(e.toUtf8()), "session_id")) == sessionId) return;
    // flush() reads "answers", "best_streak" and "end_reason" back out of this body, so the names
    // written here and read there must stay the same.
    Json entry{{"session_id", json_kit::toStd(sessionId)}, {"body", challengeSubmitBody(answers, bestStreak, endReason)}};
    list.append(QString::fromStdString(entry.dump()));
    qCInfo(lcChallenge).noquote() << "ChallengeResultQueue kept session=" + sessionId;
    store(list);
}

QCoro::Task<int> ChallengeResultQueue::flush() {
    // A second pass during the first would send the same results twice, so it gives up with 0.
    if (flushing_ || SignInSession::instance().holdsWrites()) co_return 0;
    flushing_ = true;
    QPointer<ChallengeResultQueue> self(this);
    int answered = 0;
    const QStringList snapshot = entries();
    QStringList done;
    for (const QString& text : snapshot) {
        if (SignInSession::instance().holdsWrites()) break;  // refused on the way: the rest waits too
        const Json entry = json_kit::parse(text.toUtf8());
        const Json& body = json_kit::valueAt(entry, "body");
        QList<ChallengeAnswer> answers;
        for (const Json& a : json_kit::asArray(json_kit::valueAt(body, "answers")))
            if (a.is_object()) answers.append(ChallengeAnswer::fromJson(a));
        // An entry that does not parse or has no body object can never be sent; it leaves the list
        // without a call.
        bool drop = entry.is_discarded() || !body.is_object();
        if (!drop) {
            try {
                auto call = send_(answers, json_kit::lenientInt(json_kit::valueAt(body, "best_streak")),
                                  json_kit::textForm(json_kit::valueAt(body, "end_reason")), json_kit::textForm(json_kit::valueAt(entry, "session_id")));
                co_await std::move(call);
                drop = true;
            } catch (const ChallengeException& e) {
                // A 400 or 422 drops the entry. A 401, a 503 or the status 0 of a failed
                // connection keeps it for a later pass.
                drop = e.statusCode() >= 400 && e.statusCode() <= 499 && e.statusCode() != 401;
            } catch (const std::exception&) {
            }
            // The queue can be destroyed while the send is suspended; from then on no member may
            // be touched, flushing_ included.
            if (!self) co_return answered;
        }
        if (drop) {
            done.append(text);
            ++answered;
        }
    }
    // Cleared before store(), whose signal may lead a listener to start another flush.
    flushing_ = false;
    if (!done.isEmpty()) {
        // The list is read again because keep() may have added to it during the sends. With A and
        // B in the snapshot, A answered and C added meanwhile, [A, B, C] is stored as [B, C];
        // writing from the snapshot would lose C.
        QStringList left = entries();
        for (const QString& d : done) left.removeAll(d);
        store(left);
    }
    co_return answered;
}

namespace {

// The guarded pointer is copied into the coroutine, so a queue destroyed before the body runs ends
// it quietly.
QCoro::Task<void> flushQuietly(QPointer<ChallengeResultQueue> queue) {
    if (!queue) co_return;
    auto call = queue->flush();
    co_await std::move(call);
}

}  // namespace

void ChallengeResultQueue::flushSoon() { startTask(QStringLiteral("challenge unsent results"), flushQuietly(QPointer<ChallengeResultQueue>(this))); }

void ChallengeResultQueue::listenForConnection() {
    ConnectivityMonitor::instance().startListening();
    connect(&ConnectivityMonitor::instance(), &ConnectivityMonitor::changed, this, [this](const QStringList& kinds) {
        if (ConnectivityMonitor::isOffline(kinds) || pending() == 0) return;
        startTask(QStringLiteral("challenge unsent results"), flushQuietly(QPointer<ChallengeResultQueue>(this)));
    });
}
