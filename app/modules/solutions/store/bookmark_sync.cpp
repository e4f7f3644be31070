/*
 * Reconciles two values per question, the state on screen and the last one the server accepted,
 * through an entry whose flags say where its request stands. A toggle flips the screen state and
 * calls schedule, whose timer hands over to send; the answer then updates the entry and is
 * announced with changed. send reads the screen state only when it starts, so whatever happened
 * during the pause collapses into one value.
 */
#include "app/modules/solutions/store/bookmark_sync.h"

#include <QPointer>
#include <QTimer>

#include "app/core/task_starter.h"

BookmarkSync::BookmarkSync(Sender sender, QObject* parent) : QObject(parent), sender_(std::move(sender)) {}

void BookmarkSync::seed(const QString& questionId, bool bookmarked) {
    // An entry already here keeps its state, so seeding again can't wipe a toggle that is waiting
    // or in flight.
    if (entries_.contains(questionId)) return;
    Entry entry;
    entry.confirmed = entry.shown = bookmarked;
    entries_.insert(questionId, entry);
}

bool BookmarkSync::shown(const QString& questionId) const { return entries_.value(questionId).shown; }

bool BookmarkSync::pending(const QString& questionId) const {
    const Entry entry = entries_.value(questionId);
    return entry.offline && entry.shown != entry.confirmed;
}

bool BookmarkSync::toggle(const QString& questionId) {
    // An unseeded question gets a new entry with everything false, so its first toggle shows true.
    Entry& entry = entries_[questionId];
    entry.shown = !entry.shown;
    emit changed(questionId, entry.shown, pending(questionId));
    schedule(questionId);
    // Being online again is learnt from a toggle: the ones left offline go with it.
    flushOffline(questionId);
    return entry.shown;
}

void BookmarkSync::schedule(const QString& questionId) {
    Entry& entry = entries_[questionId];
    // Later toggles don't restart the timer: the 400 ms count from the first one. While a request
    // runs nothing is queued here; send schedules again itself if the accepted state differs from
    // the shown one.
    if (entry.waiting || entry.inFlight) return;
    entry.waiting = true;
    QPointer<BookmarkSync> self(this);
    QTimer::singleShot(kSettleMs, this, [self, questionId] {
        if (!self || !self->entries_[questionId].waiting) return;
        self->entries_[questionId].waiting = false;
        startTask(QStringLiteral("bookmark sync"), self->send(questionId));
    });
}

void BookmarkSync::retryPending() { flushOffline(QString()); }

void BookmarkSync::sendWaitingNow() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        Entry& entry = it.value();
        if (!entry.waiting || entry.inFlight) continue;
        entry.waiting = false;  // the pending pause finds nothing left to do
        if (entry.shown == entry.confirmed) continue;
        ++sent_;
        // The sender's own task, not `send`: nobody is left to hear its answer.
        startTask(QStringLiteral("bookmark sync on close"), [](QCoro::Task<Sent> sent) -> QCoro::Task<void> {
            // The task is a parameter and so lives in this coroutine's frame; a capture would die
            // with the temporary lambda.
            co_await std::move(sent);
        }(sender_(it.key(), entry.shown)));
    }
}

void BookmarkSync::flushOffline(const QString& except) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it.key() != except && it.value().offline && it.value().shown != it.value().confirmed) schedule(it.key());
}

QCoro::Task<void> BookmarkSync::send(QString questionId) {
    QPointer<BookmarkSync> self(this);
    Entry& start = entries_[questionId];
    if (start.inFlight) co_return;
    if (start.shown == start.confirmed) {
        // Toggled back before anything went out: nothing to tell the server.
        if (start.offline) {
            start.offline = false;
            emit changed(questionId, start.shown, false);
        }
        co_return;
    }
    // Kept apart from shown, which can flip during the request: true goes out, a toggle makes
    // shown false, the server takes true, and the difference schedules a second request.
    const bool state = start.shown;
    start.inFlight = true;
    ++sent_;
    Sent outcome = Sent::refused;
    try {
        auto request = sender_(questionId, state);
        outcome = co_await std::move(request);
    } catch (...) {
        outcome = Sent::refused;
    }
    // The object may be destroyed during the wait, so no member is touched before this check.
    if (!self) co_return;
    // Looked up afresh, since inserts during the wait can rehash the table and leave start
    // dangling.
    Entry& entry = entries_[questionId];
    entry.inFlight = false;
    switch (outcome) {
    case Sent::taken:
        entry.confirmed = state;
        entry.offline = false;
        emit changed(questionId, entry.shown, false);
        // Toggles made while this one ran.
        if (entry.shown != entry.confirmed) schedule(questionId);
        break;
    case Sent::offline:
        entry.offline = true;
        emit changed(questionId, entry.shown, pending(questionId));
        break;
    case Sent::refused:
        entry.shown = entry.confirmed;
        entry.offline = false;
        emit changed(questionId, entry.shown, false);
        emit refused(questionId);
        break;
    }
}
