// Usage: bench_dashboard_home [rounds]
// The home route's start against the sandbox, signed in as the demo student: from the first
// painted frame of the home page to the moment the last of its start loads settled, beside the
// same network calls made one after another through a bare ApiService. The response cache is
// emptied before every run of either side, so both ask the sandbox. Prints the medians and their
// ratio; the goal is at most 1.3 (the loads run side by side, so the home should not take longer
// than the slowest of them plus the page's own drawing).
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/modules/dashboard/store/home_start.h"
#include "app/models/get_settings_data_model.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/home_screen.h"
#include "app/services/cache/cached_http.h"
#include "app/shell/navigator.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;

namespace {

QElapsedTimer gClock;

// Notes, for the home page being opened, when it was shown (its start begins there) and when it
// first painted.
class HomeFrameWatch : public QObject {
public:
    qint64 shownAt = -1;
    qint64 firstFrameAt = -1;
    QPointer<HomeScreen> page;

    void reset() {
        shownAt = firstFrameAt = -1;
        page = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* home = qobject_cast<HomeScreen*>(watched);
        if (!home) return false;
        if (event->type() == QEvent::Show && shownAt < 0) {
            shownAt = gClock.elapsed();
            page = home;
        } else if (event->type() == QEvent::Paint && home == page && firstFrameAt < 0) {
            firstFrameAt = gClock.elapsed();
        }
        return false;
    }
};

QCoro::Task<void> ignoreResult(QCoro::Task<QVariant> task) { co_await std::move(task); }

struct HomeRun {
    double fromFirstFrameMs = 0;  // first frame to the last load settled
    double fromOpenMs = 0;        // the route opened to the last load settled
    double buildMs = 0;           // the route opened to the home shown (the page built)
    double showToFrameMs = 0;     // the home shown to its first frame
    int steps = 0;
    QStringList failed;
};

// Opens "home" over the blank page below and waits for its start to settle.
bool openHome(DashboardViewsWorld& world, HomeFrameWatch& watch, HomeRun& run) {
    watch.reset();
    CachedHttp::clearAll();
    const qint64 openedAt = gClock.elapsed();
    startTask(QStringLiteral("bench open home"),
              ignoreResult(world.navigator()->pushNamedAndRemoveUntil(QStringLiteral("home"), Navigator::removeAll(), QVariant())));
    const bool settled = DashboardViewsWorld::waitFor(
        [&] { return watch.page && watch.page->start() && watch.page->start()->allSettled() && watch.firstFrameAt >= 0; }, 30000);
    if (!settled) return false;
    const HomeStart* start = watch.page->start();
    // The start's clock runs from its run(), which the page calls when it is shown.
    const qint64 lastSettledAt = watch.shownAt + start->elapsedMs();
    run.fromFirstFrameMs = double(std::max<qint64>(0, lastSettledAt - watch.firstFrameAt));
    run.fromOpenMs = double(lastSettledAt - openedAt);
    run.buildMs = double(watch.shownAt - openedAt);
    run.showToFrameMs = double(watch.firstFrameAt - watch.shownAt);
    run.steps = start->settledCount();
    run.failed = start->failedSteps();
    return true;
}

// The network calls of the home's start, one after another, through a bare ApiService.
double backToBack(ApiService& api) {
    CachedHttp::clearAll();
    QElapsedTimer timer;
    timer.start();
    testing_support::awaitTask(api.showUserDetails([] {}), 30000);
    testing_support::awaitTask(api.getFeaturedList(), 30000);
    testing_support::awaitTask(api.getAllOffer(), 30000);
    testing_support::awaitTask(api.getSettingsData(), 30000);
    testing_support::awaitTask(api.getMockTestDetails(), 30000);
    testing_support::awaitTask(api.getHomePageHistoryList(), 30000);
    return double(timer.elapsed());
}

// A crash in a CI run leaves its stack on stderr, the only trace such a run keeps.
void printStackAndDie(int signal) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGSEGV, printStackAndDie);
    std::signal(SIGABRT, printStackAndDie);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    gClock.start();

    SandboxRoot sandbox;
    if (!sandbox.started()) {
        std::fprintf(stderr, "sandbox did not start\n");
        return 1;
    }
    const QString token = sandbox.resetAndSignIn();
    if (token.isEmpty()) {
        std::fprintf(stderr, "demo sign-in failed\n");
        return 1;
    }
    DashboardViewsWorld world(token, false, QSize(1280, 720));
    DashboardViewsWorld::quietFirstRun();
    HomeFrameWatch watch;
    app.installEventFilter(&watch);
    // A blank page first, so that every round opens the home into a shown window.
    world.open(QStringLiteral("login"));
    ApiService api;

    // One warm-up of each side (connections, fonts, the page's first build), then alternate.
    HomeRun run;
    if (!openHome(world, watch, run)) {
        std::fprintf(stderr, "the home start did not settle\n");
        return 1;
    }
    backToBack(api);
    std::vector<double> home, homeFromOpen, inTurn, build, showToFrame;
    for (int round = 0; round < rounds; ++round) {
        world.open(QStringLiteral("login"));
        if (!openHome(world, watch, run)) {
            std::fprintf(stderr, "the home start did not settle\n");
            return 1;
        }
        if (!run.failed.isEmpty()) std::fprintf(stderr, "failed steps: %s\n", qPrintable(run.failed.join(QStringLiteral(", "))));
        home.push_back(run.fromFirstFrameMs);
        homeFromOpen.push_back(run.fromOpenMs);
        build.push_back(run.buildMs);
        showToFrame.push_back(run.showToFrameMs);
        inTurn.push_back(backToBack(api));
    }
    const double h = median(home), o = median(homeFromOpen), b = median(inTurn);
    std::printf("home route, first frame to the last of its %d start loads settled: %.1f ms (median of %d)\n", run.steps, h, rounds);
    std::printf("home route, opened to the last start load settled: %.1f ms (page built in %.1f ms, first frame %.1f ms after)\n", o,
                median(build), median(showToFrame));
    std::printf("the same 6 calls back to back through a bare ApiService: %.1f ms\n", b);
    std::printf("ratio: %.2fx (goal <= 1.3x); from the route's opening: %.2fx\n", h / std::max(1.0, b), o / std::max(1.0, b));
    std::fflush(stdout);
    // The home's later work (its prompts, the tour's question, loads its cards start when seen)
    // still runs on: leave the page and let it finish before the window and the sandbox go.
    world.open(QStringLiteral("login"));
    DashboardViewsWorld::settle(600);
    return run.failed.isEmpty() ? 0 : 1;
}
