/*
 * Keeps the saves that must run before the window closes and runs them together under one time
 * limit. runAll() starts a finishOne() task for each held save; they share a counter, and the one
 * that brings it to zero emits allFinished, which ends the wait.
 */
#include "app/modules/attempt_engine/store/close_saves.h"

#include <QLoggingCategory>
#include <memory>

#include "app/core/signal_wait.h"
#include "app/core/task_starter.h"

namespace {

Q_LOGGING_CATEGORY(lcCloseSaves, "app.attempt_engine.close")

// One save to its end, then one less to wait for.
QCoro::Task<void> finishOne(CloseSaves::Save save, QPointer<CloseSaves> saves, std::shared_ptr<int> left) {
    try {
        // The save is a by-value parameter, so the function and its captures live in this frame
        // while its task is suspended.
        auto run = save();
        co_await std::move(run);
    } catch (const std::exception& e) {
        qCWarning(lcCloseSaves).noquote() << "save before closing failed:" << e.what();
    }
    // A save may end after the limit, when the CloseSaves object could be gone: the counter is
    // shared and the pointer is checked.
    if (--*left == 0 && saves) emit saves->allFinished();
}

}  // namespace

void CloseSaves::hold(QObject* owner, Save save) {
    prune();
    held_.append({owner, std::move(save)});
}

bool CloseSaves::holding() const {
    for (const Held& h : held_)
        if (h.owner) return true;
    return false;
}

void CloseSaves::prune() {
    held_.removeIf([](const Held& h) { return !h.owner; });
}

QCoro::Task<void> CloseSaves::runAll(int limitMs) {
    prune();
    if (held_.isEmpty()) co_return;
    // Copied, so a save that calls hold() while it runs cannot disturb the loop below.
    const QList<Held> running = held_;
    auto left = std::make_shared<int>(int(running.size()));
    // Armed before the saves start: one that finishes at once counts.
    SignalWait finished(this, &CloseSaves::allFinished, std::chrono::milliseconds(limitMs));
    for (const Held& h : running) startTask(QStringLiteral("CloseSaves save"), finishOne(h.save, this, left));
    if (*left == 0) co_return;
    if (co_await finished == SignalWait::Outcome::timedOut)
        qCWarning(lcCloseSaves) << "closing without waiting longer for" << *left << "save(s)";
}
