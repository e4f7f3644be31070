#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>

#include "app/services/annotations/annotation_outbox.h"
#include "app/services/annotations/solution_annotation_api.h"

namespace solution_annotation {

// The one way annotation views read and write bundles. Recently used bundles stay in memory
// (60, fresh for 300 s) and every view of a key shares one object and one load; an edit applies
// to the cached bundle at once and is written back 800 ms after the editing pauses (at most 5 s
// after its first change), with 4 attempts 1, 2 and 4 s apart.
//
// Beyond that simple rule, nothing the student drew or marked is lost or overwritten:
// - every edit is kept on disk per account until the server took it, and what waits is sent at
//   that account's next start or sign-in (also when all 4 attempts failed);
// - the saves of one key run one after another, each sending the bundle as it is then, so an
//   older bundle never lands after a newer one;
// - a bundle whose load failed (or that was never loaded) is loaded again before it is saved,
//   so a save never replaces the server's other parts with empty ones; when that load fails too
//   the edit stays waiting on disk.
class APP_EXPORT AnnotationService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFreshMs = 300'000;
    static constexpr int kCapacity = 60;
    static constexpr qint64 kDebounceMs = 800;
    static constexpr qint64 kLongestDelayMs = 5'000;
    static constexpr int kSaveAttempts = 4;

    using BundlePtr = std::shared_ptr<AnnotationBundle>;
    using Mutation = std::function<void(AnnotationBundle&)>;

    // `outboxPath` empty: the outbox file in the app-support folder.
    explicit AnnotationService(PlatformHttp http = PlatformHttp(), QString outboxPath = {}, QObject* parent = nullptr);
    ~AnnotationService() override;

    // The bundle of the key; never fails (a failed load gives the cached, possibly empty one).
    QCoro::Task<BundlePtr> fetch(QString collection, QString questionId, QString surface);
    // The cached "explanation" bundle of the question, fresh or stale; never loads.
    BundlePtr cachedFor(const QString& collection, const QString& questionId) const;
    // The cached bundle of any key, or null.
    BundlePtr cached(const QString& collection, const QString& questionId, const QString& surface) const;
    // Starts a load of the key when nothing is cached for it.
    void prefetchIfAbsent(const QString& collection, const QString& questionId, const QString& surface);
    // Applies the edit to the cached bundle now and arranges its save.
    void mutateAndSave(const QString& collection, const Mutation& mutation, const QString& questionId, const QString& surface);
    // Starts every pending save now; completes when all running saves finished.
    QCoro::Task<void> flushPending();
    // Forgets every cached bundle (pending saves still write theirs).
    void invalidateAll();

    // The signed-in account changed: forget the old account's bundles and send what the new one
    // has waiting.
    void onAccountChanged();
    // Sends the bundles the current account has waiting on disk (start-up, sign-in).
    void resumePending();

    // Whether the question data's legacy highlights were migrated for this account and key.
    bool legacyMigrated(const QString& key) const;
    void markLegacyMigrated(const QString& key);

    // Saves waiting for their timer, and saves running now (tests, hosts).
    int pendingSaveCount() const { return int(timers_.size()); }
    int runningSaveCount() const { return int(running_.size()); }
    QString account() const;

signals:
    // The last running save finished.
    void savesSettled();
    // A load of a key finished (waiters of a shared load wake on it).
    void loadSettled(const QString& key);

private:
    struct Entry {
        BundlePtr bundle;
        qint64 fetchedAt = 0;
    };
    struct PendingTimer {
        std::unique_ptr<QObject> scope;
        BundlePtr bundle;
        QString account;
    };
    struct QueuedSave {
        BundlePtr bundle;
        QString account;
    };

    bool isStale(const QString& key) const;
    QCoro::Task<BundlePtr> doFetch(QString key);
    void mergeIntoCache(const QString& key, const AnnotationBundle& loaded);
    static void mergeInto(AnnotationBundle& target, const AnnotationBundle& loaded);
    void touch(const QString& key, const BundlePtr& bundle);
    void scheduleSave(const QString& key, const BundlePtr& bundle);
    void startSave(const QString& key, const BundlePtr& bundle, const QString& account);
    QCoro::Task<void> runSaves(QString key);
    QCoro::Task<bool> saveWithRetry(QString key, BundlePtr bundle, QString account);

    SolutionAnnotationApi api_;
    AnnotationOutbox outbox_;
    QHash<QString, Entry> cache_;
    QStringList order_;  // oldest first
    QSet<QString> inflight_;
    QHash<QString, BundlePtr> loadResults_;
    QHash<QString, std::shared_ptr<QPromise<void>>> loadPromises_;
    std::shared_ptr<QPromise<void>> idle_;  // finished when the last running save ends
    QHash<QString, BundlePtr> savesAfterLoad_;
    std::unordered_map<QString, PendingTimer> timers_;
    QHash<QString, qint64> firstUnsavedAt_;
    QSet<QString> running_;
    QHash<QString, QueuedSave> queued_;
    QHash<QString, quint64> editGeneration_;
    // Bundles whose key was loaded successfully: only they may be written back whole.
    bool isConfirmed(const BundlePtr& bundle) const { return confirmed_.count(bundle) > 0; }
    void confirm(const BundlePtr& bundle);
    std::set<std::weak_ptr<AnnotationBundle>, std::owner_less<>> confirmed_;
};

}  // namespace solution_annotation
