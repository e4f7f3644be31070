/*
 * Loads the coach home's sections side by side and holds what the screen shows: section data, plan
 * settings, task ticks, answers and the coach mode. Each refresh gets a number and starts one
 * loader per section; it finishes once every loader has answered, failed or timed out. The numbers
 * stop an older refresh from overwriting a newer one. Changes are announced through changed(), and
 * failed saves through failed(). Coroutines that use the store after a wait hold a QPointer to it
 * and stop if it has been destroyed.
 */
#include "app/modules/coach/store/brain_home_store.h"

#include <QCoreApplication>
#include <coroutine>
#include <utility>
#include <QLoggingCategory>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/coach/store/brain_home_format.h"
#include "app/services/storage/preferences.h"

Q_LOGGING_CATEGORY(lcBrainHome, "pelskora.coach.home")

struct BrainHomeStore::Run {
    // The refresh's place in the sequence, compared in accept() to tell older answers from newer
    // ones.
    int number = 0;
    // Counts down once per section, so refresh() must start a loader for each one. A section
    // without a loader would leave the refresh suspended for good.
    int pending = sectionCount;
    std::coroutine_handle<> waiter;  // the refresh waiting for its last section
};

namespace {

// Suspends a refresh until every section of its run has settled.
struct RunSettled {
    // Shared with the loaders and their timers, so the counter lives as long as any of them may
    // still settle it.
    std::shared_ptr<BrainHomeStore::Run> run;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> handle) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace

BrainHomeStore::BrainHomeStore(BrainService* service, Preferences* preferences, QObject* parent)
    : QObject(parent), service_(service), preferences_(preferences) {
    // Starts as loading, so that before the first refresh the screen can show a waiting state and
    // not an empty one.
    loading_.fill(true);
}

// A section counts as loading only while it has nothing to show. During a reload the old value
// stays visible, although the flag is set again.
bool BrainHomeStore::sectionLoading(Section s) const {
    if (!loading_[s]) return false;
    switch (s) {
        case readinessSection: return !readiness_;
        case briefingSection: return !briefing_;
        case nudgesSection: return nudges_.isEmpty();
        case decisionsSection: return decisions_.isEmpty();
        case dailyPlanSection: return !dailyPlan_;
        case weeklyPlanSection: return !weeklyPlan_;
        case examPlanSection: return !examPlan_;
        default: return false;
    }
}

bool BrainHomeStore::hasAnyData() const {
    return readiness_ || briefing_ || !nudges_.isEmpty() || !decisions_.isEmpty() || dailyPlan_ || weeklyPlan_ || examPlan_;
}

// True only until the first section settles. A section that settles with nothing ends this state
// too, so one failure is enough to leave it.
bool BrainHomeStore::stillLoadingAll() const {
    for (bool l : loading_)
        if (!l) return false;
    return !hasAnyData();
}

// Suppose runs 2 and 3 overlap. If 3 answers first, shownFrom_ becomes 3 and the answer of 2 is
// refused. If 2 answers first it is shown, but the section stays marked as loading because 3 is
// still the latest run.
bool BrainHomeStore::accept(Section section, int number) {
    if (number < shownFrom_[section]) return false;  // a newer refresh already answered
    shownFrom_[section] = number;
    if (number == refreshes_) loading_[section] = false;
    return true;
}

// If every section settled before the refresh got as far as waiting, it continues without
// suspending; nobody would be left to resume it.
bool RunSettled::await_ready() const noexcept { return run->pending <= 0; }
void RunSettled::await_suspend(std::coroutine_handle<> handle) noexcept { run->waiter = handle; }

void BrainHomeStore::settle(const std::shared_ptr<Run>& run) {
    // No waiter is stored while refresh() is still starting its loaders, and then there is nothing
    // to resume.
    if (--run->pending > 0 || !run->waiter) return;
    // Resumed from the event loop, not from inside the loader that settled last.
    const std::coroutine_handle<> waiter = std::exchange(run->waiter, {});
    // The call is posted to the application object and not to the store, so a queued resume is not
    // lost if the store is destroyed in between.
    QMetaObject::invokeMethod(qApp, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

// Runs one section as a race between its loader and a timer. Both share `done`, and whichever
// comes first sets it and settles the section, so the run is counted down once per section.
// `apply` receives an empty optional on a time-out or an exception.
template <typename T, typename Apply>
void BrainHomeStore::startLoader(std::shared_ptr<Run> run, Section section, const char* name, qint64 timeoutMs,
                                 QCoro::Task<std::optional<T>> (BrainService::*loader)(), Apply apply) {
    auto done = std::make_shared<bool>(false);
    const QString tag = QStringLiteral("[brainHome.") + QLatin1String(name) + QStringLiteral("] ");
    // The time-out settles the section with nothing; the late answer is then dropped.
    Clock::singleShot(timeoutMs, this, [this, run, section, done, tag, apply] {
        if (*done) return;
        *done = true;
        qCWarning(lcBrainHome).noquote() << tag + QStringLiteral("timed out");
        if (accept(section, run->number)) apply(std::optional<T>());
        // Settles even when accept() refused the result, because the older refresh still waits for
        // its own count to reach zero.
        settle(run);
        emit changed();
    });
    QPointer<BrainHomeStore> self(this);
    QPointer<BrainService> service = service_;
    startTask(tag.trimmed(), [self, service, run, section, done, tag, apply, loader]() -> QCoro::Task<void> {
        std::optional<T> result;
        try {
            // Without a service the result stays empty and the section settles without waiting for
            // the timer.
            if (service) {
                auto call = (service.data()->*loader)();
                result = co_await std::move(call);
            }
        } catch (const std::exception& e) {
            // The exception ends here as an empty result, so one failing section does not stop the
            // others.
            qCWarning(lcBrainHome).noquote() << tag + QString::fromUtf8(e.what());
            result.reset();
        }
        // `apply` holds a plain pointer to the store, so this check has to come before it is
        // called.
        if (!self || *done) co_return;
        *done = true;
        if (self->accept(section, run->number)) apply(std::move(result));
        self->settle(run);
        emit self->changed();
    });
}

QCoro::Task<void> BrainHomeStore::refresh() {
    auto run = std::make_shared<Run>();
    run->number = ++refreshes_;
    loading_.fill(true);
    emit changed();
    // Readiness, the briefing and the plans keep their previous value when a load brings nothing.
    startLoader<ReadinessSnapshot>(run, readinessSection, "readiness", kShortTimeoutMs, &BrainService::readiness,
                                   [this](std::optional<ReadinessSnapshot> r) { if (r) readiness_ = std::move(r); });
    startLoader<DailyBriefing>(run, briefingSection, "briefing", kShortTimeoutMs, &BrainService::dailyBriefing,
                               [this](std::optional<DailyBriefing> r) { if (r) briefing_ = std::move(r); });
    // Nudges and decisions, unlike the other sections, are emptied when a load fails, so outdated
    // advice does not stay on screen.
    startLoader<QList<SmartNudge>>(run, nudgesSection, "nudges", kShortTimeoutMs, &BrainService::nudges,
                                   [this](std::optional<QList<SmartNudge>> r) { nudges_ = r.value_or(QList<SmartNudge>()); });
    startLoader<QList<BrainDecision>>(run, decisionsSection, "decisions", kShortTimeoutMs, &BrainService::decideNow,
                                      [this](std::optional<QList<BrainDecision>> r) { decisions_ = r.value_or(QList<BrainDecision>()); });
    startLoader<DailyPlan>(run, dailyPlanSection, "dailyPlan", kPlanTimeoutMs, &BrainService::dailyPlan, [this](std::optional<DailyPlan> r) {
        if (!r) return;
        // The server's statuses decide the ticks again; ticks that were only local are dropped.
        completed_.clear();
        // Ticks are keyed by the task's order. The loop has to read the tasks before the plan is
        // moved into dailyPlan_.
        for (const DailyTask& t : r->tasks)
            if (t.isCompleted()) completed_.insert(t.order);
        dailyPlan_ = std::move(r);
    });
    startLoader<WeeklyPlanRaw>(run, weeklyPlanSection, "weeklyPlan", kPlanTimeoutMs, &BrainService::weeklyPlan,
                               [this](std::optional<WeeklyPlanRaw> r) { if (r) weeklyPlan_ = std::move(r); });
    startLoader<ExamPlanRaw>(run, examPlanSection, "examPlan", kShortTimeoutMs, &BrainService::examPlan,
                             [this](std::optional<ExamPlanRaw> r) { if (r) examPlan_ = std::move(r); });
    loadPlanSettings();
    RunSettled settled{run};
    co_await settled;
}

void BrainHomeStore::startRefresh() { startTask(QStringLiteral("coach home refresh"), refresh()); }

void BrainHomeStore::loadPlanSettings() {
    try {
        // The shared instance is used when no preferences were passed to the constructor.
        Preferences& prefs = preferences_ ? *preferences_ : Preferences::instance();
        // A key that is not stored leaves the field as it was. If a read throws, the values read
        // before it are kept.
        if (auto v = prefs.getInt(QStringLiteral("brain_planner.hours_per_day"))) hours_ = *v;
        if (auto v = prefs.getInt(QStringLiteral("brain_planner.mcqs_per_day"))) mcqs_ = *v;
        if (auto v = prefs.getInt(QStringLiteral("brain_planner.total_mocks"))) mocks_ = *v;
        if (auto v = prefs.getInt(QStringLiteral("brain_planner.exam_date"))) examDate_ = QDateTime::fromMSecsSinceEpoch(*v).toLocalTime();
    } catch (const std::exception& e) {
        qCWarning(lcBrainHome).noquote() << QStringLiteral("[brainHome] plan settings: ") + QString::fromUtf8(e.what());
    }
    emit changed();
}

void BrainHomeStore::toggleExpanded(qint64 order) {
    // remove() reports whether the entry was there, so this one call both tests and collapses an
    // open row.
    if (!expanded_.remove(order)) expanded_.insert(order);
    emit changed();
}

void BrainHomeStore::scheduleUnflash(qint64 order) {
    QPointer<BrainHomeStore> self(this);
    Clock::singleShot(kFlashMs, this, [self, order] {
        if (!self) return;
        // If the row was unticked in the meantime, there is nothing left to remove and the call
        // has no effect.
        self->flashing_.remove(order);
        emit self->changed();
    });
}

// Shows the tick first and asks the server afterwards. The task is taken by value because the
// coroutine goes on after the caller has returned.
QCoro::Task<void> BrainHomeStore::toggleTaskCompletion(DailyTask task) {
    const qint64 n = task.order;
    // A tap always answers at once, also while an earlier tick waits for the server: the row
    // unticks (locally, as every untick) and the late answer takes a tick away only when it is
    // a refusal.
    const bool wasDone = completed_.contains(n);
    if (wasDone) {
        completed_.remove(n);
        flashing_.remove(n);
    } else {
        completed_.insert(n);
        flashing_.insert(n);
    }
    emit changed();
    scheduleUnflash(n);
    if (wasDone) co_return;  // unticking is local only
    // Such a tick lasts only until the next daily plan arrives, which rebuilds the set from the
    // server's statuses.
    if (task.taskId.isEmpty()) {
        qCInfo(lcBrainHome).noquote() << QStringLiteral("[brainHome] _toggleTaskCompletion \u2014 task.order=%1 has no server task_id; local-only completion.").arg(n);
        co_return;
    }
    QPointer<BrainHomeStore> self(this);
    // A count and not a flag, because ticking, unticking and ticking again can leave two requests
    // open for one row. The entry goes away when the last of them returns.
    ++saving_[n];
    bool ok = false;
    if (service_) {
        auto call = service_->completeDailyTask(task.taskId);
        ok = co_await std::move(call);
    }
    if (!self) co_return;
    if (--saving_[n] <= 0) saving_.remove(n);
    // A missing service ends here as well, since `ok` is then still false.
    if (!ok) {
        completed_.remove(n);
        flashing_.remove(n);
        emit failed(QStringLiteral("Could not save. Try again."));
    }
    emit changed();
}

// Shows a task as done without sending anything. Empty ids are turned away first, as they would
// match the first task that has no server id.
void BrainHomeStore::flashTaskByServerId(const QString& taskId) {
    if (!dailyPlan_ || taskId.isEmpty()) return;
    for (const DailyTask& t : dailyPlan_->tasks)
        if (t.taskId == taskId) {
            completed_.insert(t.order);
            flashing_.insert(t.order);
            emit changed();
            scheduleUnflash(t.order);
            return;
        }
}

QCoro::Task<bool> BrainHomeStore::setTaskStatus(DailyTask task, QString status) {
    std::optional<QDateTime> deferTo;
    // Deferring means 24 hours from now, 86,400,000 ms, and not the start of the next day. Other
    // statuses send no date.
    if (status == QLatin1String("deferred")) deferTo = Clock::now().addMSecs(24LL * 3600 * 1000);
    QPointer<BrainHomeStore> self(this);
    bool ok = false;
    if (service_) {
        auto call = service_->setTaskStatus(task.taskId, status, deferTo);
        ok = co_await std::move(call);
    }
    if (!self) co_return false;
    if (!ok) {
        emit failed(QStringLiteral("Could not save. Try again."));
        co_return false;
    }
    // The new status is not written locally; the reload brings it. True is therefore returned only
    // after every section has settled, by time-out if need be.
    auto reload = refresh();
    co_await std::move(reload);
    co_return true;
}

// True means the question was accepted, not that an answer came: after a failure lastAnswer_ is
// empty. A blank question, or one asked while another is running, returns false without any
// signal.
QCoro::Task<bool> BrainHomeStore::ask(QString question) {
    const QString q = question.trimmed();
    if (q.isEmpty() || asking_) co_return false;
    asking_ = true;
    emit changed();
    QPointer<BrainHomeStore> self(this);
    std::optional<AskBrainResult> result;
    if (service_) {
        auto call = service_->ask(q);
        result = co_await std::move(call);
    }
    if (!self) co_return false;
    asking_ = false;
    lastAnswer_ = result;
    if (result) {
        // Newest first, with the oldest dropped beyond kHistoryMax. Questions without an answer
        // are not recorded.
        history_.prepend({q, *result});
        while (history_.size() > kHistoryMax) history_.removeLast();
    }
    emit changed();
    co_return true;
}

void BrainHomeStore::clearHistory() {
    history_.clear();
    lastAnswer_.reset();
    emit changed();
}

QStringList BrainHomeStore::suggestions() const {
    QStringList types;
    for (const BrainDecision& d : decisions_) types << d.type;
    // Until an exam plan has loaded there is no day count, and the question that depends on it is
    // left out.
    return brain_home_format::askSuggestions(examPlan_ ? examPlan_->daysToExam() : std::nullopt, types);
}

QCoro::Task<void> BrainHomeStore::refreshMode() {
    if (!service_) co_return;
    QPointer<BrainHomeStore> self(this);
    try {
        auto call = service_->getMode();
        BrainMode m = co_await std::move(call);
        if (!self) co_return;
        mode_ = m;
        emit changed();
        // Sent after every successful load in this mode, not only when the mode changes, so
        // listeners must cope with repeats. mode_ is already set by then.
        if (mode_.isStandalone()) emit standaloneMode();
    } catch (const std::exception&) {
        // The service falls back to the full coach itself; the stored mode stays.
    }
}
