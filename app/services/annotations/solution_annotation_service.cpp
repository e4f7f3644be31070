/*
 * Keeps annotation bundles in a bounded cache, loads them on demand and saves edits in the
 * background. An edit changes the shared cached bundle, goes to the outbox on disk, waits in a
 * timer or behind a running load, and then passes through startSave() and runSaves() to
 * saveWithRetry(), which takes it off the disk once the server has it. Bundles are shared
 * pointers, so views, timers and saves see the same object. After each wait a QPointer tells
 * whether the service still exists before its members are touched.
 */
#include "app/services/annotations/solution_annotation_service.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/annotations/annotations_log.h"
#include "app/services/cache/account_tag.h"

namespace solution_annotation {

namespace {
// Indexed by attempt - 1, as the first try does not wait; kSaveAttempts can therefore be at most 4
// with these three entries.
constexpr qint64 kSaveWaitsMs[] = {1'000, 2'000, 4'000};
}  // namespace

AnnotationService::AnnotationService(PlatformHttp http, QString outboxPath, QObject* parent)
    : QObject(parent), api_(std::move(http)), outbox_(std::move(outboxPath)) {}

AnnotationService::~AnnotationService() = default;

// Worked out from the token at each call, so the answer changes as soon as another token is
// stored.
QString AnnotationService::account() const { return AccountTag::of(api_.token()); }

bool AnnotationService::isStale(const QString& key) const {
    auto it = cache_.constFind(key);
    // A fetchedAt of 0 marks an entry that holds a waiting edit but was never loaded, so it is
    // stale whatever the clock says.
    return it == cache_.constEnd() || it->fetchedAt <= 0 || Clock::nowMs() - it->fetchedAt > kFreshMs;
}

QCoro::Task<AnnotationService::BundlePtr> AnnotationService::fetch(QString collection, QString questionId, QString surface) {
    const QString key = bundleKey(collection, questionId, surface);
    // A part holding "|" has no key: the caller gets a fresh empty bundle that is neither cached
    // nor saved.
    if (key.isEmpty()) co_return std::make_shared<AnnotationBundle>();
    if (cache_.contains(key) && !isStale(key)) co_return cache_.value(key).bundle;
    QPointer<AnnotationService> self(this);
    if (inflight_.contains(key)) {
        // Every view asking meanwhile waits for that one load (a future each waiter watches on
        // its own, so one end wakes each of them exactly once).
        while (self && self->inflight_.contains(key) && self->loadPromises_.contains(key)) {
            QFuture<void> settled = self->loadPromises_.value(key)->future();
            co_await settled;
        }
        if (!self) co_return std::make_shared<AnnotationBundle>();
        if (cache_.contains(key)) co_return cache_.value(key).bundle;
        co_return loadResults_.value(key, std::make_shared<AnnotationBundle>());
    }
    auto load = doFetch(key);
    co_return co_await std::move(load);
}

QCoro::Task<AnnotationService::BundlePtr> AnnotationService::doFetch(QString key) {
    const auto address = BundleAddress::fromKey(key);
    // Both tables are filled before the first wait, so a fetch() arriving during the load finds it
    // and joins it.
    inflight_.insert(key);
    auto settled = std::make_shared<QPromise<void>>();
    settled->start();
    loadPromises_.insert(key, settled);
    QPointer<AnnotationService> self(this);
    auto call = api_.load(*address);
    const std::optional<AnnotationBundle> loaded = co_await std::move(call);
    if (!self) {
        // The promise is also held by this coroutine, so it can still be finished when the service
        // is gone.
        settled->finish();
        co_return std::make_shared<AnnotationBundle>(loaded.value_or(AnnotationBundle()));
    }
    // A failed load is cached too, as an empty bundle, but only a real reply confirms it.
    // saveWithRetry() reads the server again before it writes an unconfirmed bundle.
    mergeIntoCache(key, loaded.value_or(AnnotationBundle()));
    BundlePtr bundle = cache_.value(key).bundle;
    if (loaded) confirm(bundle);
    // An edit made while this load ran is saved now, over what the load brought.
    if (savesAfterLoad_.contains(key)) {
        BundlePtr edited = savesAfterLoad_.take(key);
        if (edited != bundle && loaded) mergeInto(*edited, *loaded), confirm(edited);
        scheduleSave(key, cache_.contains(key) ? bundle : edited);
    }
    // The key leaves both tables before finish(): a waiter woken by it tests them again and would
    // otherwise go round its loop once more.
    inflight_.remove(key);
    loadPromises_.remove(key);
    settled->finish();
    emit loadSettled(key);
    co_return bundle;
}

// Notes that the bundle has taken in the server's parts and may be written whole. The reference is
// weak, so the mark belongs to this object, not its key: another bundle made for the same key
// starts unconfirmed. Expired entries are swept here.
void AnnotationService::confirm(const BundlePtr& bundle) {
    for (auto it = confirmed_.begin(); it != confirmed_.end();) it = it->expired() ? confirmed_.erase(it) : std::next(it);
    confirmed_.insert(bundle);
}

// Fills only parts that are empty and not edited. The dirty test matters when the user removed the
// last highlight: the list is empty but dirty, so a load does not bring the highlights back.
void AnnotationService::mergeInto(AnnotationBundle& target, const AnnotationBundle& loaded) {
    if (!target.highlightsDirty && target.highlights.isEmpty() && !loaded.highlights.isEmpty()) target.highlights = loaded.highlights;
    if (!target.inksDirty && target.inks.isEmpty() && !loaded.inks.isEmpty()) target.inks = loaded.inks;
    if (!target.stickyNotesDirty && target.stickyNotes.isEmpty() && !loaded.stickyNotes.isEmpty()) target.stickyNotes = loaded.stickyNotes;
    if (!target.legacyDirty && !target.legacy && loaded.legacy) target.legacy = loaded.legacy;
}

void AnnotationService::mergeIntoCache(const QString& key, const AnnotationBundle& loaded) {
    BundlePtr bundle;
    if (cache_.contains(key)) {
        bundle = cache_.value(key).bundle;
        // Changed in place, so a view already holding the pointer sees the loaded parts.
        mergeInto(*bundle, loaded);
    } else {
        bundle = std::make_shared<AnnotationBundle>(loaded);
    }
    touch(key, bundle);
}

// Moves the key to the newest end and stamps it as fetched now; the oldest keys are dropped beyond
// kCapacity. A dropped bundle lives on while a timer or save still holds it.
void AnnotationService::touch(const QString& key, const BundlePtr& bundle) {
    order_.removeOne(key);
    order_.append(key);
    cache_.insert(key, Entry{bundle, Clock::nowMs()});
    while (cache_.size() > kCapacity && !order_.isEmpty()) cache_.remove(order_.takeFirst());
}

AnnotationService::BundlePtr AnnotationService::cachedFor(const QString& collection, const QString& questionId) const {
    return cached(collection, questionId, QStringLiteral("explanation"));
}

AnnotationService::BundlePtr AnnotationService::cached(const QString& collection, const QString& questionId, const QString& surface) const {
    // Null when the key is not cached. It starts no load and does not count as a use for the
    // eviction order.
    return cache_.value(bundleKey(collection, questionId, surface)).bundle;
}

void AnnotationService::prefetchIfAbsent(const QString& collection, const QString& questionId, const QString& surface) {
    const QString key = bundleKey(collection, questionId, surface);
    if (key.isEmpty() || cache_.contains(key) || inflight_.contains(key)) return;
    startTask(QStringLiteral("solution annotation prefetch"), [this, collection, questionId, surface]() -> QCoro::Task<void> {
        auto load = fetch(collection, questionId, surface);
        co_await std::move(load);
    });
}

void AnnotationService::mutateAndSave(const QString& collection, const Mutation& mutation, const QString& questionId,
                                      const QString& surface) {
    const QString key = bundleKey(collection, questionId, surface);
    if (key.isEmpty() || !mutation) return;
    BundlePtr bundle = cache_.contains(key) ? cache_.value(key).bundle : std::make_shared<AnnotationBundle>();
    // A full copy, because the mutation works on the shared object itself; comparing afterwards
    // shows which parts it changed.
    const AnnotationBundle before = *bundle;
    mutation(*bundle);
    // With |= a flag set by an earlier edit survives a mutation that leaves this part alone.
    bundle->highlightsDirty |= bundle->highlights != before.highlights;
    bundle->inksDirty |= bundle->inks != before.inks;
    bundle->stickyNotesDirty |= bundle->stickyNotes != before.stickyNotes;
    bundle->legacyDirty |= bundle->legacy != before.legacy;
    touch(key, bundle);
    // Lets a save already on its way notice that the bundle changed after it was sent.
    ++editGeneration_[key];
    // On disk before any request, so the edit outlives a failed save or a closed app.
    outbox_.put(account(), key, *bundle);
    if (!inflight_.contains(key)) {
        scheduleSave(key, bundle);
        return;
    }
    // A load is running: saving now could write the bundle without the server's parts. doFetch()
    // picks the edit up when the load ends.
    timers_.erase(key);
    savesAfterLoad_.insert(key, bundle);
}

// Each edit restarts the delay, but firstUnsavedAt_ keeps the time of the first, so steady editing
// cannot put the save off beyond kLongestDelayMs.
void AnnotationService::scheduleSave(const QString& key, const BundlePtr& bundle) {
    const qint64 now = Clock::nowMs();
    if (!firstUnsavedAt_.contains(key)) firstUnsavedAt_.insert(key, now);
    const qint64 elapsed = now - firstUnsavedAt_.value(key);
    timers_.erase(key);
    // Fixed at scheduling time, so the save stays tied to the account that made the edit even if
    // the token changes before it runs.
    const QString owner = account();
    if (elapsed >= kLongestDelayMs) {
        firstUnsavedAt_.remove(key);
        Clock::singleShot(0, this, [this, key, bundle, owner] { startSave(key, bundle, owner); });
        return;
    }
    PendingTimer timer{std::make_unique<QObject>(), bundle, owner};
    // Whichever is shorter: the usual pause or what is left of the longest delay, which is above
    // zero here because of the test above.
    Clock::singleShot(std::min(kDebounceMs, kLongestDelayMs - elapsed), timer.scope.get(), [this, key] {
        auto it = timers_.find(key);
        if (it == timers_.end()) return;
        const BundlePtr held = it->second.bundle;
        const QString heldAccount = it->second.account;
        firstUnsavedAt_.remove(key);
        // The timer's scope is the object running this call: delete it after the call returns.
        it->second.scope.release()->deleteLater();
        timers_.erase(it);
        startSave(key, held, heldAccount);
    });
    // emplace() does not replace an entry, so the erase further up is needed for the new timer to
    // be kept.
    timers_.emplace(key, std::move(timer));
}

void AnnotationService::startSave(const QString& key, const BundlePtr& bundle, const QString& account) {
    // A save already running for the key takes this bundle when it is done: one after another,
    // so the newest edit is the one the server keeps.
    queued_.insert(key, QueuedSave{bundle, account});
    if (running_.contains(key)) return;
    if (running_.isEmpty()) {
        // One promise covers a whole round of saves, from the first key that starts until no key
        // is running.
        idle_ = std::make_shared<QPromise<void>>();
        idle_->start();
    }
    running_.insert(key);
    startTask(QStringLiteral("solution annotation save"), runSaves(key));
}

QCoro::Task<void> AnnotationService::runSaves(QString key) {
    QPointer<AnnotationService> self(this);
    while (self && self->queued_.contains(key)) {
        const QueuedSave next = self->queued_.take(key);
        auto save = self->saveWithRetry(key, next.bundle, next.account);
        co_await std::move(save);
    }
    if (!self) co_return;
    // Nothing suspends between the loop's last test and this line, so a save queued on this thread
    // is either seen by the loop or starts a new run.
    running_.remove(key);
    if (running_.isEmpty()) {
        if (idle_) idle_->finish();
        emit savesSettled();
    }
}

QCoro::Task<bool> AnnotationService::saveWithRetry(QString key, BundlePtr bundle, QString owner) {
    QPointer<AnnotationService> self(this);
    const auto address = BundleAddress::fromKey(key);
    for (int attempt = 0; attempt < kSaveAttempts; ++attempt) {
        if (attempt > 0) {
            auto wait = Clock::sleep(kSaveWaitsMs[attempt - 1]);
            co_await std::move(wait);
            if (!self) co_return false;
        }
        // Another student signed in meanwhile: the edit waits on disk for its own account.
        if (owner.isEmpty() || account() != owner) co_return false;
        // The PUT replaces the whole bundle, so an unconfirmed one first takes in the server's
        // parts, or they would be erased. A failed read uses up one attempt.
        if (!isConfirmed(bundle)) {
            auto reload = api_.load(*address);
            const std::optional<AnnotationBundle> loaded = co_await std::move(reload);
            if (!self) co_return false;
            if (!loaded) continue;
            mergeInto(*bundle, *loaded);
            confirm(bundle);
        }
        // Taken right before the bundle is turned into JSON, so it stands for exactly the content
        // sent; the shared bundle may change during the PUT.
        const quint64 generation = editGeneration_.value(key);
        auto put = api_.save(*address, bundle->toJson());
        const bool saved = co_await std::move(put);
        if (!self) co_return saved;
        if (saved) {
            // Only the very edit the server took leaves the disk; a later one waits for its save.
            if (editGeneration_.value(key) == generation && !timers_.count(key) && !queued_.contains(key)) outbox_.remove(owner, key);
            co_return true;
        }
    }
    qCInfo(lcAnnotations) << "solution annotation save kept for a later try";
    co_return false;
}

QCoro::Task<void> AnnotationService::flushPending() {
    // The keys are copied first because the loop below erases from timers_.
    QStringList keys;
    for (const auto& [key, timer] : timers_) keys.append(key);
    for (const QString& key : keys) {
        auto it = timers_.find(key);
        const BundlePtr held = it->second.bundle;
        const QString owner = it->second.account;
        timers_.erase(it);
        firstUnsavedAt_.remove(key);
        startSave(key, cache_.contains(key) ? cache_.value(key).bundle : held, owner);
    }
    QPointer<AnnotationService> self(this);
    // Tested again after each wait, as a new round may have begun with a promise of its own.
    while (self && !self->running_.isEmpty() && self->idle_) {
        QFuture<void> idle = self->idle_->future();
        co_await idle;
    }
}

// Drops only the cached entries. Timers and queued saves hold their bundles themselves and carry
// on.
void AnnotationService::invalidateAll() {
    cache_.clear();
    order_.clear();
}

// Call it once the new token is stored, since resumePending() reads the account from it. The
// dropped timers lose no edit: mutateAndSave() already put each one on disk under its own account.
// Saves still queued for the former account stop at the owner check in saveWithRetry().
void AnnotationService::onAccountChanged() {
    invalidateAll();
    timers_.clear();
    firstUnsavedAt_.clear();
    savesAfterLoad_.clear();
    resumePending();
}

void AnnotationService::resumePending() {
    const QString owner = account();
    if (owner.isEmpty()) return;
    const QHash<QString, AnnotationBundle> waiting = outbox_.pending(owner);
    for (auto it = waiting.cbegin(); it != waiting.cend(); ++it) {
        // A cached, timed or running key already has a bundle in memory, which must not be
        // replaced by the copy from disk.
        if (cache_.contains(it.key()) || timers_.count(it.key()) || running_.contains(it.key())) continue;
        auto bundle = std::make_shared<AnnotationBundle>(it.value());
        // Kept stale: a view that fetches it loads the server's parts around the waiting edit.
        order_.append(it.key());
        cache_.insert(it.key(), Entry{bundle, 0});
        while (cache_.size() > kCapacity && !order_.isEmpty()) cache_.remove(order_.takeFirst());
        // Starts without the usual delay. The bundle is new and unconfirmed, so the server's parts
        // are read before it is written.
        startSave(it.key(), bundle, owner);
    }
}

bool AnnotationService::legacyMigrated(const QString& key) const { return outbox_.legacyMigrated(account(), key); }

void AnnotationService::markLegacyMigrated(const QString& key) { outbox_.markLegacyMigrated(account(), key); }

}  // namespace solution_annotation
