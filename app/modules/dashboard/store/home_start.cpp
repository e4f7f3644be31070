/*
 * Runs the home's loads side by side and reports when the last one has ended. storeSteps wraps
 * HomeStore calls as named steps, run starts one runStep coroutine for each, and settle counts the
 * endings until finished can be emitted. The store, the screen and the HomeStart itself are
 * watched through QPointer, since a step may outlast them.
 */
#include "app/modules/dashboard/store/home_start.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/storage/preferences.h"

HomeStart::HomeStart(QList<Step> steps, QObject* parent) : QObject(parent), steps_(std::move(steps)) {}

QList<HomeStart::Step> HomeStart::storeSteps(HomeStore& store, QObject* context) {
    QPointer<HomeStore> home(&store);
    QPointer<QObject> where(context);
    // Each step looks the store up again when it runs: the home may outlive a test's store.
    const auto step = [home](QString name, std::function<QCoro::Task<void>(HomeStore&)> call) {
        return Step{std::move(name), [home, call]() -> QCoro::Task<void> {
                        // With the store gone the step still returns a task, one that ends at
                        // once, so it settles as ok and finished can still be reached.
                        if (!home) return []() -> QCoro::Task<void> { co_return; }();
                        return call(*home);
                    }};
    };
    return {
        step(QStringLiteral("userDetails"), [where](HomeStore& s) { return userDetailsThenIdentity(s, where); }),
        step(QStringLiteral("featuredContent"), [where](HomeStore& s) { return s.onGetFeaturedListApiCall(where.data()); }),
        step(QStringLiteral("offerBanner"), [](HomeStore& s) { return s.onGetOffersCall(); }),
        step(QStringLiteral("mockTestData"), [](HomeStore& s) { return s.onGetMockTestDetailsCall(); }),
        step(QStringLiteral("continueWatching"), [](HomeStore& s) { return s.onGetHomePageListApiCall(); }),
    };
}

// The analytics identity follows the student's details, whether they loaded or not.
QCoro::Task<void> HomeStart::userDetailsThenIdentity(HomeStore& store, QPointer<QObject> context) {
    try {
        auto details = store.onGetUserDetailsCall(context.data());
        co_await std::move(details);
    } catch (...) {
        // The rethrow lets runStep count the step as failed once the identity is pinned.
        pinAnalyticsIdentity();
        throw;
    }
    // HomeStore::recordOwner runs inside the awaited load, so a "user_id" it writes is already
    // there to be read.
    pinAnalyticsIdentity();
}

void HomeStart::pinAnalyticsIdentity() {
    const Preferences& prefs = Preferences::instance();
    const QString userId = prefs.getString(QStringLiteral("user_id")).value_or(QString());
    if (userId.isEmpty()) return;
    startTask(QStringLiteral("analytics identity"),
              AnalyticsService::setUserProperties(prefs.getString(QStringLiteral("exam_target")), prefs.getString(QStringLiteral("user_group")),
                                                  prefs.getString(QStringLiteral("user_speciality")), userId));
}

void HomeStart::run() {
    if (started_) return;
    started_ = true;
    timer_.start();
    // Without steps settle would never run, so finished is emitted from here, before run returns.
    if (steps_.isEmpty()) {
        elapsedMs_ = 0;
        emit finished();
        return;
    }
    for (const Step& step : steps_) startTask(QStringLiteral("home start: ") + step.name, runStep(step));
}

// The step is taken by value so that its name and function stay valid across the wait, even when
// steps_ is gone.
QCoro::Task<void> HomeStart::runStep(Step step) {
    QPointer<HomeStart> self(this);
    bool ok = true;
    try {
        // Only an exception marks a step as failed. HomeStore catches its request errors itself,
        // so a load the server refused settles with ok true.
        auto task = step.start();
        co_await std::move(task);
    } catch (const std::exception& e) {
        ok = false;
        qCDebug(lcDashboard).noquote() << "home start step" << step.name << "failed:" << e.what();
    } catch (...) {
        ok = false;
        qCDebug(lcDashboard).noquote() << "home start step" << step.name << "failed";
    }
    if (self) self->settle(step.name, ok);
}

void HomeStart::settle(const QString& name, bool ok) {
    // Counted before the signal, so a listener of stepSettled already sees this step in
    // settledCount.
    ++settled_;
    if (!ok) failed_.append(name);
    emit stepSettled(name, ok);
    if (allSettled()) {
        elapsedMs_ = timer_.elapsed();
        emit finished();
    }
}
