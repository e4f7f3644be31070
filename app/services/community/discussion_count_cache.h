#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <optional>

class HttpTransport;

// How many posts each question's discussion has, for the discuss buttons: answered from memory
// while a count is at most five minutes old, all missing counts of a call fetched in one request,
// kept across restarts in the preference "discussion_count_cache_v1" (written 2 s after the last
// change of a burst), and dropped by the screens that change a discussion.
class APP_EXPORT DiscussionCountCache : public QObject {
    Q_OBJECT
public:
    // One per app scope (the shell's platform services make it).
    explicit DiscussionCountCache(QObject* parent = nullptr);

    static constexpr qint64 kFreshSec = 300;
    static constexpr qint64 kStaleAfterSec = 30;
    static constexpr int kPersistDelayMs = 2000;

    // The fresh count in memory, or nothing (the stored counts are not read here).
    std::optional<int> peek(const QString& questionId) const;
    // The count of every id that is fresh or was fetched now; an id whose fetch failed is absent.
    QCoro::Task<QHash<QString, int>> fetchMany(QStringList questionIds, std::optional<QString> authToken = std::nullopt);
    // The same with the signed-in student's token from the credential store (the Discuss pill).
    QCoro::Task<QHash<QString, int>> fetchManySignedIn(QStringList questionIds);
    void invalidate(const QString& questionId);
    // Drops the count only when it is older than 30 s.
    void invalidateIfStale(const QString& questionId);

    // Tests: another transport, and a clean slate.
    void setClientForTests(HttpTransport* client) { client_ = client; }
    void resetForTests();

private:
    struct Entry {
        int count = 0;
        QDateTime fetchedAt;
    };
    bool fresh(const Entry& e, const QDateTime& now) const;
    void hydrateOnce();
    void persistLater();
    void persist();

    QHash<QString, Entry> entries_;
    bool loaded_ = false;
    int persistGeneration_ = 0;  // the pending write; a newer change outdates it
    HttpTransport* client_ = nullptr;
};
