/*
 * Runs the dashboard's loads in numbered rounds and turns their outcomes into the state a view
 * reads. load() raises round_, starts the details and the nine sections together and waits for the
 * details alone. Every load shares a `settled` flag with its own timer: whichever sets it first
 * decides the outcome and the other does nothing. Outcomes then compare their round with round_
 * before they touch a member and emit `changed`. The weekly summary's regeneration runs beside the
 * rounds.
 */
#include "app/modules/progress/store/progress_store.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QPointer>
#include <algorithm>
#include <memory>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/progress/progress_log.h"

namespace {
namespace progress_store_detail {

// One section's answer: stored by `apply` unless the time-out came first. A failure is logged,
// leaves the section's figures as they were and is handed to `failed`.
template <typename R>
QCoro::Task<void> runSection(QPointer<ProgressStore> self, QString key, QCoro::Task<R> pending, std::shared_ptr<bool> settled,
                             std::function<void(const R&)> apply, std::function<void()> failed) {
    // The arguments are held by value, since this coroutine can still be waiting long after
    // startSection has returned.
    try {
        R value = co_await std::move(pending);
        // Both checks must come after the wait and before `apply`, which holds a plain pointer to
        // the store.
        if (!self || *settled) co_return;
        *settled = true;
        apply(value);
    } catch (const std::exception& e) {
        if (*settled) co_return;
        *settled = true;
        qCWarning(lcProgress).noquote() << QStringLiteral("[Progress] ") + key + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
        if (self) failed();
    }
}

// Stands in for an absent details load.
QCoro::Task<void> nothing() { co_return; }

}  // namespace progress_store_detail
}  // namespace

// Nothing loads until load() is called; loading_ starts out true, so body() gives the skeleton
// until then.
ProgressStore::ProgressStore(ProgressSources sources, QObject* parent) : QObject(parent), sources_(std::move(sources)) {}

ProgressStore::Body ProgressStore::body() const {
    // Tested before the error, so an error raised by the sections stays behind the skeleton while
    // the details are pending. A plain load after a successful one keeps detailsLoaded_, and the
    // sections stay on screen.
    if (loading_ && !detailsLoaded_) return Body::skeleton;
    if (error_) return Body::error;
    return Body::sections;
}

ProgressStore::Health ProgressStore::health(const QString& key) const {
    // A new load leaves failedRound_ alone, so a section keeps its stale or failed mark until its
    // next answer lands. A key that has not been loaded yet counts as fresh.
    if (!failedRound_.contains(key)) return Health::fresh;
    return everLoaded_.contains(key) ? Health::stale : Health::failed;
}

template <typename R>
void ProgressStore::startSection(const QString& key, const ProgressSources::Load<R>& call, R ProgressStore::*field,
                                 bool ProgressStore::*loaded) {
    // The round is copied now, because round_ may have moved on by the time the answer comes.
    const int round = round_;
    auto settled = std::make_shared<bool>(false);
    // Only an answer of the newest round lands.
    const std::function<void(const R&)> apply = [this, round, key, field, loaded](const R& value) {
        if (round != round_) return;
        this->*field = value;
        this->*loaded = true;
        failedRound_.remove(key);
        everLoaded_.insert(key);
        emit changed();
    };
    const std::function<void()> failed = [this, round, key] { sectionFailed(round, key); };
    // A time-out is a failure to send: the section keeps what it had (at first its empty record).
    Clock::singleShot(kTimeoutMs, this, [key, settled, failed] {
        if (*settled) return;
        *settled = true;
        qCWarning(lcProgress).noquote() << QStringLiteral("[Progress] ") + key + QStringLiteral(" timed out after 15s");
        failed();
    });
    // Without a source the timer above still runs, so the section counts as failed after the 15 s.
    if (!call) return;
    startTask(QStringLiteral("progress section ") + key,
              progress_store_detail::runSection<R>(QPointer<ProgressStore>(this), key, call(), settled, apply, failed));
}

void ProgressStore::sectionFailed(int round, const QString& key) {
    if (round != round_) return;
    failedRound_.insert(key, round);
    // None of the student's own figures came this round, and none ever did: nothing to show.
    const QStringList own{QStringLiteral("user-stats"), QStringLiteral("activity"), QStringLiteral("weekly-summary")};
    // Rounds start at 1 and value() gives 0 for a missing key, so a section that has not failed
    // cannot match. In round 3, a failure left over from round 2 does not count either.
    const bool ownAllFailed = std::all_of(own.begin(), own.end(), [&](const QString& k) { return failedRound_.value(k) == round; });
    const bool ownEverLoaded = std::any_of(own.begin(), own.end(), [&](const QString& k) { return everLoaded_.contains(k); });
    if (ownAllFailed && !ownEverLoaded) {
        error_ = true;
        errorMessage_ = kErrorMessage;
    }
    emit changed();
}

QCoro::Task<void> ProgressStore::load(bool isRetry) {
    const int round = ++round_;
    loading_ = true;
    error_ = false;
    errorMessage_.clear();
    // The figures and everLoaded_ survive a retry, so a section that fails again can still show
    // its last good ones.
    if (isRetry) detailsLoaded_ = statsLoaded_ = weeklyLoaded_ = activityLoaded_ = false;
    emit changed();

    // The details first, then the nine sections in their fixed order; only the details are awaited.
    auto settled = std::make_shared<bool>(false);
    QPointer<ProgressStore> self(this);
    Clock::singleShot(kTimeoutMs, this, [this, round, settled] {
        if (*settled) return;
        *settled = true;
        qCWarning(lcProgress).noquote() << QStringLiteral("[Progress] progress-details timed out after 15s");
        // A time-out ends the details as loaded, not as failed, so the sections show instead of
        // the error view.
        detailsEnded(round);
        emit detailsSettled();
    });
    startTask(QStringLiteral("progress details"),
              runDetails(self, round, sources_.details ? sources_.details() : progress_store_detail::nothing(), settled));

    using namespace progress_records;
    startSection<UserStats>(QStringLiteral("user-stats"), sources_.stats, &ProgressStore::stats_, &ProgressStore::statsLoaded_);
    startSection<ActivitySummary>(QStringLiteral("activity"), sources_.activity, &ProgressStore::activity_,
                                  &ProgressStore::activityLoaded_);
    startSection<WeeklySummary>(QStringLiteral("weekly-summary"), sources_.weeklySummary, &ProgressStore::weekly_, &ProgressStore::weeklyLoaded_);
    startSection<MockTrajectory>(QStringLiteral("mock-trajectory"), sources_.mockTrajectory, &ProgressStore::trajectory_, &ProgressStore::noFlag_);
    startSection<TopicMasterySummary>(QStringLiteral("topic-mastery"), sources_.topicMastery, &ProgressStore::mastery_, &ProgressStore::noFlag_);
    startSection<PeerSnapshot>(QStringLiteral("peers"), sources_.peers, &ProgressStore::peers_, &ProgressStore::noFlag_);
    startSection<NotesCorrelation>(QStringLiteral("correlation"), sources_.correlation, &ProgressStore::correlation_, &ProgressStore::noFlag_);
    startSection<ActionPlan>(QStringLiteral("action-plan"), sources_.actionPlan, &ProgressStore::plan_, &ProgressStore::noFlag_);
    startSection<WhatHelpsResult>(QStringLiteral("what-helps"), sources_.whatHelps, &ProgressStore::whatHelps_,
                                  &ProgressStore::noFlag_);
    // A reply that comes after the time-out still lands in the home store; the screen follows it.
    while (!*settled) {
        // The signal does not say which round it belongs to, so an earlier load may wake this one;
        // the loop goes back to waiting until its own flag is set. If the details have already
        // ended, the loop is skipped, as their signal would not come again.
        SignalWait ended(this, &ProgressStore::detailsSettled);
        co_await ended;
        if (!self) co_return;
    }
}

QCoro::Task<void> ProgressStore::runDetails(QPointer<ProgressStore> self, int round, QCoro::Task<void> pending,
                                            std::shared_ptr<bool> settled) {
    try {
        co_await std::move(pending);
        if (!self || *settled) co_return;
        *settled = true;
        self->detailsEnded(round);
        emit self->detailsSettled();
    } catch (const std::exception& e) {
        qCWarning(lcProgress).noquote() << QStringLiteral("[Progress] progress-details failed: ") + QString::fromUtf8(e.what());
        // The failure is logged even when it comes after the time-out, but it no longer changes
        // the state.
        if (!self || *settled) co_return;
        *settled = true;
        self->detailsFailed(round, QString::fromUtf8(e.what()));
        emit self->detailsSettled();
    }
}

void ProgressStore::detailsEnded(int round) {
    if (round != round_) return;
    detailsLoaded_ = true;
    loading_ = false;
    emit changed();
}

void ProgressStore::detailsFailed(int round, const QString&) {
    if (round != round_) return;
    loading_ = false;
    // The error view only while nothing of the student's own figures has arrived.
    if (!statsLoaded_ && !weeklyLoaded_ && !activityLoaded_) {
        error_ = true;
        errorMessage_ = kErrorMessage;
    }
    emit changed();
}

QCoro::Task<void> ProgressStore::regenerateWeeklySummary() {
    if (regenerating_ || !sources_.refreshWeeklySummary) co_return;
    regenerating_ = true;
    emit changed();
    QPointer<ProgressStore> self(this);
    try {
        auto refresh = sources_.refreshWeeklySummary();
        const progress_records::WeeklySummary summary = co_await std::move(refresh);
        if (!self) co_return;
        // The new text is announced while regenerating_ is still true, and the flag's fall is a
        // second change.
        weekly_ = summary;
        emit changed();
        regenerating_ = false;
        emit changed();
    } catch (...) {
        if (self) {
            regenerating_ = false;
            emit changed();
        }
        // Passed on to the caller once the flag is down; otherwise the next call would return at
        // the first check.
        throw;
    }
}
