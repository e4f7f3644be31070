#pragma once
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>

#include "app/modules/progress/store/progress_sources.h"

// The state of one open progress dashboard: the nine insight sections, the loading and error
// flags, and the weekly summary's regeneration. A load starts the ten loads at once, each
// bounded by its own 15 s; a section that times out takes its empty record, one that fails keeps
// what it had. Only the progress details decide when the loading view gives way. Every change
// is one `changed` signal, so a view never sees half a section.
//
// A section the server failed to send (a failure or a time-out) is never drawn as zero or as "no
// data": it keeps its last good figures, marked stale, or is marked failed when it never had any;
// when none of the student's own figures (stats, activity, weekly summary) came in a round and
// none ever did, the screen shows its error view.
//
// A refresh starts a new round: an answer of an earlier round that ends later neither replaces
// a section nor sets a loaded flag, so an older reply never overwrites a newer one.
class ProgressStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimeoutMs = 15'000;
    static inline const QString kErrorMessage = QStringLiteral("Couldn't load your progress. Tap Retry.");

    explicit ProgressStore(ProgressSources sources, QObject* parent = nullptr);

    // Which body the screen shows.
    enum class Body { skeleton, error, sections };
    Body body() const;

    // How a section's figures stand: as sent, the last good ones after a failed load, or none.
    enum class Health { fresh, stale, failed };
    // The section of that key (the keys of the load log lines: "user-stats", "activity", …).
    Health health(const QString& key) const;

    bool loading() const { return loading_; }
    bool detailsLoaded() const { return detailsLoaded_; }
    bool statsLoaded() const { return statsLoaded_; }
    bool weeklyLoaded() const { return weeklyLoaded_; }
    bool activityLoaded() const { return activityLoaded_; }
    bool error() const { return error_; }
    QString errorMessage() const { return errorMessage_; }
    // True while a weekly-summary regeneration runs.
    bool regenerating() const { return regenerating_; }

    const progress_records::UserStats& stats() const { return stats_; }
    const progress_records::ActivitySummary& activity() const { return activity_; }
    const progress_records::WeeklySummary& weeklySummary() const { return weekly_; }
    const progress_records::MockTrajectory& mockTrajectory() const { return trajectory_; }
    const progress_records::TopicMasterySummary& topicMastery() const { return mastery_; }
    const progress_records::PeerSnapshot& peers() const { return peers_; }
    const progress_records::NotesCorrelation& correlation() const { return correlation_; }
    const progress_records::ActionPlan& actionPlan() const { return plan_; }
    const progress_records::WhatHelpsResult& whatHelps() const { return whatHelps_; }

    // Starts the ten loads; completes when the progress details have ended (in time, timed out
    // or failed), not when the sections have. A retry also clears the four loaded flags.
    QCoro::Task<void> load(bool isRetry = false);
    // Pull-to-refresh and the error view's retry.
    QCoro::Task<void> refresh() { return load(true); }
    // Writes the weekly summary again; a second call while one runs does nothing.
    QCoro::Task<void> regenerateWeeklySummary();

signals:
    void changed();
    // The progress details of a load ended (in time, timed out or failed).
    void detailsSettled();

private:
    template <typename R>
    void startSection(const QString& key, const ProgressSources::Load<R>& call, R ProgressStore::*field,
                      bool ProgressStore::*loaded);
    void sectionFailed(int round, const QString& key);
    void detailsEnded(int round);
    void detailsFailed(int round, const QString& error);
    static QCoro::Task<void> runDetails(QPointer<ProgressStore> self, int round, QCoro::Task<void> pending,
                                        std::shared_ptr<bool> settled);

    ProgressSources sources_;
    int round_ = 0;
    bool loading_ = true;
    bool detailsLoaded_ = false, statsLoaded_ = false, weeklyLoaded_ = false, activityLoaded_ = false;
    bool error_ = false;
    QString errorMessage_;
    bool regenerating_ = false;
    bool noFlag_ = false;  // the sections without a loaded flag point here
    QHash<QString, int> failedRound_;  // section key → the round whose load of it failed last
    QSet<QString> everLoaded_;         // sections that have had figures from the server

    progress_records::UserStats stats_;
    progress_records::ActivitySummary activity_;
    progress_records::WeeklySummary weekly_;
    progress_records::MockTrajectory trajectory_;
    progress_records::TopicMasterySummary mastery_;
    progress_records::PeerSnapshot peers_;
    progress_records::NotesCorrelation correlation_;
    progress_records::ActionPlan plan_;
    progress_records::WhatHelpsResult whatHelps_;
};
