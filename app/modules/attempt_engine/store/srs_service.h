#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <optional>

#include "app/modules/attempt_engine/store/srs_models.h"

class Preferences;

// The client of the notes spaced-review API. Every reading answers with a usable value instead
// of failing. A rating that cannot be sent waits in the preference "srs_rate_queue_v1" and is
// replayed before the next reading of due counts or cards. Replays run one at a time (a second
// caller waits for the running one, then replays what is left), and a replay removes only the
// entries it sent, so a rating queued meanwhile is neither lost nor sent twice.
class APP_EXPORT SrsService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int changes READ changes NOTIFY changesChanged)
public:
    static constexpr const char* kQueueKey = "srs_rate_queue_v1";

    explicit SrsService(Preferences& preferences, QObject* parent = nullptr);
    ~SrsService() override;

    // Raised by one after each accepted rating, card start or stack clear.
    int changes() const { return changes_; }
    // Created cards that the server's due count may not show yet.
    qint64 pendingCreated() const { return pendingCreated_; }

    QCoro::Task<SrsDueCount> dueCount();
    QCoro::Task<QList<SrsCard>> due(int limit);
    // False when refused (empty id, rating outside 1…4) or not accepted now (then queued).
    QCoro::Task<bool> rate(QString cardId, int rating);
    QCoro::Task<SrsSettings> getSettings();
    // `saved` tells a stored change from a failed one (whose settings are the defaults).
    QCoro::Task<SrsSettingsSave> updateSettings(qint64 dailyTarget, bool reminderEnabled, QString reminderTime);
    QCoro::Task<qint64> clearStack(std::optional<int> olderThanDays = std::nullopt);
    QCoro::Task<SrsStartResult> startCards(std::optional<QString> contentId, std::optional<QString> contentUrl, int pageIndex);
    // Sends the queued ratings oldest first; the number sent.
    QCoro::Task<int> flushRateQueue();

    // The queued entries as stored.
    QList<Json> queuedRatings() const;

signals:
    void changesChanged(int changes);
    void replayFinished();

private:
    void raiseChanges();
    void enqueueRate(const QString& cardId, int rating);
    void writeQueue(const QList<Json>& entries);
    QCoro::Task<int> replay();

    Preferences& preferences_;
    int changes_ = 0;
    qint64 pendingCreated_ = 0;
    bool replaying_ = false;
};
