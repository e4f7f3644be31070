/*
 * Tests the patch update flow and the strips that announce a restart, maintenance or a lost
 * connection. Remote config values and a patch updater feed UnifiedUpdateManager, whose status
 * RestartHintBanner turns into a form and its texts; UpdateGate hosts strips with a page and
 * starts the launch checks. A fake updater answers in place of a real one, and a virtual clock
 * lets waits of 1.5 or 30 seconds pass at once through advance(). The clock source and the remote
 * values are process-wide, so they are set afresh before each test. The connection strip's layout
 * is tested in a shown window with real waits, because its size settles over time.
 */
#include <QTest>
#include <QPushButton>
#include <QVBoxLayout>
#include <QCoroTask>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/overlays.h"
#include "app/shell/maintenance_banner.h"
#include "app/shell/restart_hint_banner.h"
#include "app/shell/update_gate.h"
#include "app/shell/strip_place.h"
#include "app/widgets/connectivity_banner.h"
#include "tests/support/await_task.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

// Makes the enum usable in QTest columns and QFETCH, which carry values in QVariant. The macro has
// to stand at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(OTAPatchStatus)
Q_DECLARE_METATYPE(PatchUpdater::CheckAnswer)

namespace {

// Stands in for the real restart: it counts the call and finishes, so the test process keeps
// running. The counter is passed by pointer and has to outlive the task.
QCoro::Task<void> noRestart(int* count) {
    ++*count;
    co_return;
}

// A patch updater that answers as told and counts its downloads.
struct FakePatchUpdater final : PatchUpdater {
    // Three states: true, false, and empty for an updater that cannot tell. The tests expect the
    // empty state to be treated like false.
    std::optional<bool> available = true;
    CheckAnswer answer = CheckAnswer::upToDate;
    bool downloadFails = false;
    // Makes both the patch number and the check throw a std::runtime_error, as opposed to the
    // UpdateFailure that downloadFails raises. The manager is expected to report the two kinds
    // differently.
    bool otherFailure = false;
    std::optional<int> running;
    // Points to a counter owned by the test, because the fake itself is moved into the manager and
    // is out of the test's reach afterwards. Null means the downloads are not counted.
    int* downloads = nullptr;

    std::optional<bool> isAvailable() const override { return available; }
    QCoro::Task<std::optional<int>> currentPatchNumber() override {
        // The co_return below makes this a coroutine, so the exception is kept in the task and
        // surfaces where the task is awaited, not at the call.
        if (otherFailure) throw std::runtime_error("patch number unreadable");
        co_return running;
    }
    QCoro::Task<CheckAnswer> checkForUpdate() override {
        if (otherFailure) throw std::runtime_error("updater crashed");
        co_return answer;
    }
    QCoro::Task<void> update() override {
        // Counted before the failure is thrown, so an attempt that fails counts as well.
        if (downloads) ++*downloads;
        if (downloadFails) throw UpdateFailure("no network");
        co_return;
    }
};

// Lets a plain test slot wait for a coroutine and use its result as an ordinary value.
template <typename T>
T finish(QCoro::Task<T> task) {
    return testing_support::awaitTask(std::move(task));
}
// For a Task<void> both overloads fit, and the compiler prefers this one because it is not a
// template.
void finish(QCoro::Task<void> task) { testing_support::awaitTask(std::move(task)); }

// The strings are taken by value so that the coroutine's frame holds its own copies; references to
// the caller's temporaries could dangle once the coroutine is suspended.
QCoro::Task<unified_update_manager::PackageInfo> package(QString version, QString build) {
    co_return unified_update_manager::PackageInfo{version, build};
}

QCoro::Task<unified_update_manager::PackageInfo> unreadablePackage() {
    // The co_return after this line is never reached, but it has to stay: it makes the function a
    // coroutine. Without it the exception would leave the call itself instead of arriving through
    // the returned task.
    throw std::runtime_error("no package facts");
    co_return unified_update_manager::PackageInfo{};
}

}  // namespace

// Which restart strip shows, the restart sequence, the maintenance strip's 30-second re-read,
// and the gate's once-only checks.
class UpdateGateTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

private slots:
    // Runs before every test and every data row. The remote values outlive a single test, so a
    // leftover "ota_critical_patch" would otherwise turn a normal strip into a critical one in the
    // next.
    void init() {
        Clock::setSource(&clock_);
        RemoteConfigService::instance().setValues({});
    }
    // Takes clock_ out of use again, so that code running after this test object is gone does not
    // go on asking it for the time.
    void cleanup() { Clock::setSource(nullptr); }

    void restartFormByStatus_data() {
        QTest::addColumn<OTAPatchStatus>("status");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<int>("form");
        using F = RestartHintBanner::Form;
        // Outside readyToRestart no strip shows, whether or not the patch is critical. With
        // readyToRestart a dismissal hides the normal strip, but the critical form overrides the
        // dismissal.
        for (auto s : {OTAPatchStatus::idle, OTAPatchStatus::checking, OTAPatchStatus::downloading, OTAPatchStatus::dismissed}) {
            // addRow() formats the name, which gives each status in the loop a row name of its
            // own.
            QTest::addRow("status %d, critical", int(s)) << s << true << true << int(F::none);
            QTest::addRow("status %d, normal", int(s)) << s << true << false << int(F::none);
        }
        QTest::newRow("ready") << OTAPatchStatus::readyToRestart << true << false << int(F::normal);
        QTest::newRow("ready, dismissed") << OTAPatchStatus::readyToRestart << false << false << int(F::none);
        QTest::newRow("ready, critical after dismissal") << OTAPatchStatus::readyToRestart << false << true << int(F::critical);
    }
    void restartFormByStatus() {
        QFETCH(OTAPatchStatus, status);
        QFETCH(bool, visible);
        QFETCH(bool, critical);
        QFETCH(int, form);
        RemoteConfigService::instance().setValues({{"ota_critical_patch", critical}});
        UnifiedUpdateManager manager;
        RestartHintBanner banner(&manager);
        // A dismissal is staged by making the manager ready and dismissing once. One dismissal is
        // below the default limit of 2, so it hides the strip without moving the status to
        // dismissed; the row's own status is then set on top.
        if (!visible) {
            manager.setStatus(OTAPatchStatus::readyToRestart);
            manager.dismiss();
        }
        manager.setStatus(status);
        QCOMPARE(int(banner.form()), form);
        // A critical strip must not offer a way to put it off, so its button may not exist at all;
        // the normal strip must have one. The lookup is by object name, so renaming the button
        // breaks the second check and makes the first pass for nothing.
        if (banner.form() == RestartHintBanner::Form::critical)
            QVERIFY(!banner.strip()->findChild<QWidget*>(QStringLiteral("DismissButton")));
        if (banner.form() == RestartHintBanner::Form::normal)
            QVERIFY(banner.strip()->findChild<QWidget*>(QStringLiteral("DismissButton")));
    }

    void textsFallBack() {
        UnifiedUpdateManager manager;
        RestartHintBanner banner(&manager);
        manager.setStatus(OTAPatchStatus::readyToRestart);
        QCOMPARE(banner.titleText(), QStringLiteral("Improvement ready"));
        QCOMPARE(banner.bodyText(), QStringLiteral("Restart to apply the latest fixes."));
        // The critical half uses a second manager and banner, built after the remote values
        // change, so nothing from the first pair can affect it.
        RemoteConfigService::instance().setValues({{"ota_critical_patch", true}, {"ota_banner_body", "Fixes for the exam timer."}});
        UnifiedUpdateManager critical;
        RestartHintBanner strip(&critical);
        critical.setStatus(OTAPatchStatus::readyToRestart);
        QCOMPARE(strip.form(), RestartHintBanner::Form::critical);
        QCOMPARE(strip.bodyText(), QStringLiteral("Fixes for the exam timer."));  // no critical message: the body
    }

    // Which remote text each form shows, and the built-in fallbacks.
    void textsByForm_data() {
        QTest::addColumn<QVariantMap>("remote");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        using F = RestartHintBanner::Form;
        const QString builtInTitle = QStringLiteral("Improvement ready"), builtInBody = QStringLiteral("Restart to apply the latest fixes.");
        const QVariantMap texts{{"ota_banner_title", "Exam timer fix"}, {"ota_banner_body", "Fixes for the exam timer."},
                                {"ota_critical_message", "Restart now: answers may not save."}};
        // The maps build on each other: the normal texts, then the same with the critical flag,
        // then the same with the message overwritten. A critical strip looks for its message
        // first, then the body, then the built-in text; a normal strip starts at the body, even
        // when a critical message is present.
        QVariantMap critical = texts;
        critical.insert("ota_critical_patch", true);
        QVariantMap criticalNoMessage = critical;
        criticalNoMessage.insert("ota_critical_message", "");
        QTest::newRow("normal, built in") << QVariantMap() << int(F::normal) << builtInTitle << builtInBody;
        QTest::newRow("normal, remote texts; the critical message is not its own")
            << texts << int(F::normal) << "Exam timer fix" << "Fixes for the exam timer.";
        QTest::newRow("critical, its own message") << critical << int(F::critical) << "Exam timer fix" << "Restart now: answers may not save.";
        QTest::newRow("critical, no message: the body") << criticalNoMessage << int(F::critical) << "Exam timer fix" << "Fixes for the exam timer.";
        QTest::newRow("critical, built in") << QVariantMap{{"ota_critical_patch", true}} << int(F::critical) << builtInTitle << builtInBody;
    }
    void textsByForm() {
        QFETCH(QVariantMap, remote);
        QFETCH(int, form);
        QFETCH(QString, title);
        QFETCH(QString, body);
        RemoteConfigService::instance().setValues(remote);
        UnifiedUpdateManager manager;
        RestartHintBanner banner(&manager);
        manager.setStatus(OTAPatchStatus::readyToRestart);
        QCOMPARE(int(banner.form()), form);
        QCOMPARE(banner.titleText(), title);
        QCOMPARE(banner.bodyText(), body);
    }

    void dismissalsAndNaturalPauses() {
        UnifiedUpdateManager manager;
        RestartHintBanner banner(&manager);
        manager.setStatus(OTAPatchStatus::readyToRestart);
        manager.dismiss();
        QCOMPARE(banner.form(), RestartHintBanner::Form::none);
        // After one dismissal out of two a natural pause, meaning a call to onNaturalPause(),
        // brings the strip back. The same call at the end of the test has no effect, because the
        // limit has been reached.
        manager.onNaturalPause();
        QCOMPARE(banner.form(), RestartHintBanner::Form::normal);
        manager.dismiss();  // the second dismissal reaches the default limit of 2
        QCOMPARE(manager.status(), OTAPatchStatus::dismissed);
        manager.onNaturalPause();
        QCOMPARE(banner.form(), RestartHintBanner::Form::none);
    }

    void launchCheckFetchesNoPatch() {
        UnifiedUpdateManager manager;
        QList<OTAPatchStatus> seen;
        // Connected before the check starts, so the first change is recorded too. The recorded
        // list shows what the final status cannot: the check passes through checking and never
        // enters downloading.
        connect(&manager, &UnifiedUpdateManager::statusChanged, this, [&seen](OTAPatchStatus s) { seen << s; });
        finish(manager.checkOnLaunch());
        QCOMPARE(manager.status(), OTAPatchStatus::idle);
        QCOMPARE(seen, (QList<OTAPatchStatus>{OTAPatchStatus::checking, OTAPatchStatus::idle}));
        QCOMPARE(finish(manager.manualCheck()).message, QStringLiteral("App is up to date."));
    }

    // Every answer of the updater, in the launch check and in the about screen's check: the
    // message, whether restarting acts on it, and the status it leaves.
    void patchCheck_data() {
        QTest::addColumn<std::optional<bool>>("available");
        QTest::addColumn<PatchUpdater::CheckAnswer>("answer");
        QTest::addColumn<bool>("downloadFails");
        QTest::addColumn<bool>("otherFailure");
        // "before" is the status the manager holds when the check starts. The two "after" columns
        // are separate because the manual check and the launch check can leave different statuses
        // for the same answer.
        QTest::addColumn<OTAPatchStatus>("before");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("actionable");
        QTest::addColumn<OTAPatchStatus>("afterManual");
        QTest::addColumn<OTAPatchStatus>("afterLaunch");
        QTest::addColumn<bool>("pending");
        using A = PatchUpdater::CheckAnswer;
        using S = OTAPatchStatus;
        const QString upToDate = QStringLiteral("App is up to date.");
        const QString downloaded = QStringLiteral("A patch has been downloaded. Restart the app to apply.");
        // The answer is outdated on purpose: if the manager asked an unavailable updater anyway,
        // it would download and end in readyToRestart. The text also differs from "You're on the
        // latest patch.", which requires an updater that really answered.
        QTest::newRow("not available") << std::optional<bool>(false) << A::outdated << false << false << S::idle << false << upToDate
                                       << false << S::idle << S::idle << false;
        QTest::newRow("availability unknown") << std::optional<bool>() << A::outdated << false << false << S::idle << false << upToDate
                                              << false << S::idle << S::idle << false;
        QTest::newRow("unavailable answer") << std::optional<bool>(true) << A::unavailable << false << false << S::idle << false << upToDate
                                            << false << S::idle << S::idle << false;
        QTest::newRow("up to date") << std::optional<bool>(true) << A::upToDate << false << false << S::idle << false
                                    << QStringLiteral("You're on the latest patch.") << false << S::idle << S::idle << false;
        // The patch is already on the device, so the message says it is ready instead of
        // downloaded, and the result is actionable at once.
        QTest::newRow("waiting at launch") << std::optional<bool>(true) << A::restartRequired << false << false << S::idle << false
                                           << QStringLiteral("A patch is ready. Restart the app to apply.") << true << S::readyToRestart
                                           << S::readyToRestart << true;
        QTest::newRow("outdated, downloaded") << std::optional<bool>(true) << A::outdated << false << false << S::idle << false << downloaded
                                              << true << S::readyToRestart << S::readyToRestart << true;
        // The one row where the two checks end differently: after the failed download the manual
        // check leaves downloading, while the launch check is back at idle. In both cases no
        // restart is pending.
        QTest::newRow("outdated, download fails") << std::optional<bool>(true) << A::outdated << true << false << S::idle << false
                                                  << QStringLiteral("Couldn't download the patch. Please try again on Wi-Fi.") << false
                                                  << S::downloading << S::idle << false;
        // An unexpected exception from the updater does not reach the caller: the result reads as
        // up to date and the status stays idle.
        QTest::newRow("other failure") << std::optional<bool>(true) << A::outdated << false << true << S::idle << false << upToDate << false
                                       << S::idle << S::idle << false;
        // A new download does not undo the user's dismissal, yet the restart is still pending and
        // the message still says so. In the next two rows the critical flag lifts the status from
        // dismissed to readyToRestart.
        QTest::newRow("dismissed stays dismissed") << std::optional<bool>(true) << A::outdated << false << false << S::dismissed << false
                                                   << downloaded << true << S::dismissed << S::dismissed << true;
        QTest::newRow("dismissed, critical patch") << std::optional<bool>(true) << A::outdated << false << false << S::dismissed << true
                                                   << downloaded << true << S::readyToRestart << S::readyToRestart << true;
        QTest::newRow("dismissed, waiting, critical") << std::optional<bool>(true) << A::restartRequired << false << false << S::dismissed
                                                      << true << QStringLiteral("A patch is ready. Restart the app to apply.") << true
                                                      << S::readyToRestart << S::readyToRestart << true;
    }
    void patchCheck() {
        QFETCH(std::optional<bool>, available);
        QFETCH(PatchUpdater::CheckAnswer, answer);
        QFETCH(bool, downloadFails);
        QFETCH(bool, otherFailure);
        QFETCH(OTAPatchStatus, before);
        QFETCH(bool, critical);
        QFETCH(QString, message);
        QFETCH(bool, actionable);
        QFETCH(OTAPatchStatus, afterManual);
        QFETCH(OTAPatchStatus, afterLaunch);
        QFETCH(bool, pending);
        RemoteConfigService::instance().setValues({{"ota_critical_patch", critical}});
        // Builds a fresh manager for each of the two checks, because the first one changes the
        // status and may download, which would colour the second. The fake is set up before the
        // move, since ownership passes to the manager there.
        auto make = [&] {
            auto fake = std::make_unique<FakePatchUpdater>();
            fake->available = available;
            fake->answer = answer;
            fake->downloadFails = downloadFails;
            fake->otherFailure = otherFailure;
            auto manager = std::make_unique<UnifiedUpdateManager>(nullptr, std::move(fake));
            manager->setStatus(before);
            return manager;
        };
        auto manual = make();
        const UpdateCheckResult result = finish(manual->manualCheck());
        QCOMPARE(result.message, message);
        QCOMPARE(result.actionable, actionable);
        QCOMPARE(manual->status(), afterManual);
        QCOMPARE(manual->restartPending(), pending);
        auto launch = make();
        finish(launch->checkOnLaunch());
        QCOMPARE(launch->status(), afterLaunch);
        QCOMPARE(launch->restartPending(), pending);
    }

    // A patch already waiting at launch shows the normal strip at once.
    void waitingPatchShowsTheHintAtLaunch() {
        auto fake = std::make_unique<FakePatchUpdater>();
        fake->answer = PatchUpdater::CheckAnswer::restartRequired;
        int downloads = 0;
        // Zero downloads at the end show that a patch waiting for a restart is not fetched a
        // second time.
        fake->downloads = &downloads;
        UnifiedUpdateManager manager(nullptr, std::move(fake));
        RestartHintBanner banner(&manager);
        finish(manager.checkOnLaunch());
        QCOMPARE(banner.form(), RestartHintBanner::Form::normal);
        QCOMPARE(downloads, 0);
    }

    // The dismissal limit comes from "ota_max_dismissals" (2 when unset): one below it the hint
    // comes back at a natural pause; at it the status is `dismissed`.
    void dismissalLimit_data() {
        QTest::addColumn<QVariantMap>("remote");
        QTest::addColumn<int>("limit");
        QTest::newRow("default 2") << QVariantMap() << 2;
        QTest::newRow("remote 3") << QVariantMap{{"ota_max_dismissals", 3}} << 3;
        QTest::newRow("remote 1") << QVariantMap{{"ota_max_dismissals", 1}} << 1;
    }
    void dismissalLimit() {
        QFETCH(QVariantMap, remote);
        QFETCH(int, limit);
        RemoteConfigService::instance().setValues(remote);
        UnifiedUpdateManager manager;
        manager.setStatus(OTAPatchStatus::readyToRestart);
        // Runs limit - 1 times, and the dismissal after the loop is the one that reaches the
        // limit. With 3 the loop dismisses twice and the third is final; with 1 the loop is
        // skipped and the first dismissal is final already.
        for (int i = 1; i < limit; ++i) {
            manager.dismiss();
            QVERIFY(!manager.bannerVisible());
            // Below the limit a dismissal only hides the strip: the status stays readyToRestart,
            // which is what allows the pause to show it again.
            QCOMPARE(manager.status(), OTAPatchStatus::readyToRestart);
            manager.onNaturalPause();
            QVERIFY(manager.bannerVisible());
        }
        manager.dismiss();
        QCOMPARE(manager.status(), OTAPatchStatus::dismissed);
        manager.onNaturalPause();
        QVERIFY(!manager.bannerVisible());
    }

    // The installed build for the about screen: the package facts (read once), the fixed
    // platform and channel, and the running patch only when the updater is available.
    void info_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<std::optional<bool>>("available");
        QTest::addColumn<bool>("failure");
        QTest::addColumn<std::optional<int>>("running");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("build");
        QTest::addColumn<std::optional<int>>("patch");
        QTest::newRow("patch 4 running") << true << std::optional<bool>(true) << false << std::optional<int>(4) << "26.0.0" << "72"
                                         << std::optional<int>(4);
        QTest::newRow("no patch running") << true << std::optional<bool>(true) << false << std::optional<int>() << "26.0.0" << "72"
                                          << std::optional<int>();
        // The fake would report patch 4, but the number may not be asked for or shown when the
        // updater is unavailable; the same holds for the unknown availability below.
        QTest::newRow("updater not available") << true << std::optional<bool>(false) << false << std::optional<int>(4) << "26.0.0" << "72"
                                               << std::optional<int>();
        QTest::newRow("availability unknown") << true << std::optional<bool>() << false << std::optional<int>(4) << "26.0.0" << "72"
                                              << std::optional<int>();
        // The failure makes currentPatchNumber() throw. Only the patch is lost: the version and
        // build, which come from the package, are still expected.
        QTest::newRow("patch number unreadable") << true << std::optional<bool>(true) << true << std::optional<int>(4) << "26.0.0" << "72"
                                                 << std::optional<int>();
        QTest::newRow("package unreadable") << false << std::optional<bool>(false) << false << std::optional<int>() << "" << ""
                                            << std::optional<int>();
    }
    void info() {
        QFETCH(bool, readable);
        QFETCH(std::optional<bool>, available);
        QFETCH(bool, failure);
        QFETCH(std::optional<int>, running);
        QFETCH(QString, version);
        QFETCH(QString, build);
        QFETCH(std::optional<int>, patch);
        auto fake = std::make_unique<FakePatchUpdater>();
        fake->available = available;
        fake->otherFailure = failure;
        fake->running = running;
        UnifiedUpdateManager manager(nullptr, std::move(fake));
        int reads = 0;
        // Replaces the package facts and counts how often they are read. The counter is captured
        // by reference so that the total can be checked after both rounds.
        manager.setPackageReader([readable, &reads] {
            ++reads;
            return readable ? package(QStringLiteral("26.0.0"), QStringLiteral("72")) : unreadablePackage();
        });
        // The second round has to give the same facts without reading again. This includes the
        // unreadable package: a failed read is remembered as well and not retried, so the count is
        // 1 in every row.
        for (int i = 0; i < 2; ++i) {
            const unified_update_manager::UpdateInfo info = finish(manager.getInfo());
            QCOMPARE(info.version, version);
            QCOMPARE(info.buildNumber, build);
            QCOMPARE(info.platform, QStringLiteral("windows"));
            QCOMPARE(info.channel, QStringLiteral("MSIX AppInstaller"));
            QCOMPARE(info.patchNumber, patch);
        }
        QCOMPARE(reads, 1);
    }

    void restartShowsTheDialogThenRestarts() {
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(800, 600);
        window.show();
        int restarts = 0;
        UnifiedUpdateManager manager;
        manager.setRestarter([&restarts] { return noRestart(&restarts); });
        // The task is started but not waited for. Its delay runs on the virtual clock, which moves
        // only when advance() is called below, so waiting here would never end.
        auto task = RestartHintBanner::confirmAndRestart(&window, &manager);
        QCOMPARE(Overlays::openCount(&window), 1);
        QVERIFY(!Overlays::dismissTop(&window));  // a click outside or Escape does not close it
        // The dialog stays for 1500 ms: at 1499 it is still open and nothing has restarted, and
        // one more millisecond closes it and calls the restarter.
        clock_.advance(1499);
        QCOMPARE(Overlays::openCount(&window), 1);
        QCOMPARE(restarts, 0);
        clock_.advance(1);
        QCOMPARE(Overlays::openCount(&window), 0);
        QCOMPARE(restarts, 1);
    }

    void maintenanceFollowsRemoteEveryThirtySeconds() {
        // A message of spaces alone counts as none, so the default message is shown.
        RemoteConfigService::instance().setValues({{"maintenance_mode", true}, {"maintenance_message", "   "}});
        MaintenanceBanner banner;
        QVERIFY(banner.on());
        QCOMPARE(banner.shownText(), MaintenanceBanner::defaultMessage());
        const int rebuilds = banner.rebuilds();
        clock_.advance(30'000);  // nothing changed: no rebuild
        QCOMPARE(banner.rebuilds(), rebuilds);
        RemoteConfigService::instance().setValues({{"maintenance_mode", false}});
        // The re-read above happened at 30,000 ms, so the next falls due 30,000 ms later. At
        // 29,999 the banner still shows the old state, although the remote value has changed
        // already; the last millisecond switches it off.
        clock_.advance(29'999);
        QVERIFY(banner.on());
        clock_.advance(1);
        QVERIFY(!banner.on());
        QCOMPARE(banner.height(), 0);
        // The flag is accepted as the text "true" as well as a bool, and the message is shown
        // without its outer spaces.
        RemoteConfigService::instance().setValues({{"maintenance_mode", "true"}, {"maintenance_message", " Back at 6 pm "}});
        clock_.advance(30'000);
        QCOMPARE(banner.shownText(), QStringLiteral("Back at 6 pm"));
    }

    void gateStartsItsChecksOnceAfterTheFirstFrame() {
        QStringList started;
        UpdateGate::Checks checks;
        checks.desktopVersion = [&](QWidget*) { started << QStringLiteral("desktop"); };
        checks.forceUpdate = [&](QWidget*) { started << QStringLiteral("force"); };
        checks.patchLaunch = [&] { started << QStringLiteral("patch"); };
        auto* child = new QWidget;
        UpdateGate gate(child, nullptr, checks, new UnifiedUpdateManager);
        gate.resize(800, 600);
        gate.show();
        QVERIFY(started.isEmpty());  // not before the frame ends
        // Spins the event loop until the checks have run. The list also fixes their order:
        // desktop, force, patch.
        QTRY_COMPARE(started, QStringList({"desktop", "force", "patch"}));
        // Showing the gate again and asking directly for the checks must both be ignored. The
        // short wait gives a wrongly scheduled second run time to appear before the count is
        // compared.
        gate.hide();
        gate.show();
        gate.scheduleChecks();
        QTest::qWait(10);
        QCOMPARE(started.size(), 3);
        QCOMPARE(child->height(), 600);  // the strips take no room while quiet
    }

    // The connection strip takes its own room: the page slides down under it, so a control at
    // the page's top (its Back arrow) is still the page's and still takes a click, with the gate
    // around a page as with the gate that is the slot's column of strips alone.
    void connectionStripNeverMovesNorHidesThePage_data() {
        // The gate is used in two ways: with the page inside it, or without a page, as an item
        // standing above the page in the same column. The strip has to behave alike in both.
        QTest::addColumn<bool>("aroundAPage");
        QTest::newRow("around a page") << true;
        QTest::newRow("the slot's strips") << false;
    }
    // The strip stands over the page's top edge: the page never moves as it comes and goes, and
    // the corners, where a page keeps its Back arrow and its actions, stay the page's own.
    void connectionStripNeverMovesNorHidesThePage() {
        QFETCH(bool, aroundAPage);
        QWidget window;
        window.resize(800, 600);
        auto* column = new QVBoxLayout(&window);
        // Without margins or spacing the page belongs at y = 0 in both arrangements, so any other
        // value measured later is a shift caused by the gate or the strip.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* page = new QWidget;
        auto* back = new QPushButton(QStringLiteral("Back"), page);
        back->setGeometry(QRect(QPoint(8, 8), back->sizeHint()));
        auto* action = new QPushButton(QStringLiteral("Share"), page);
        int clicks = 0;
        connect(back, &QPushButton::clicked, page, [&clicks] { ++clicks; });
        connect(action, &QPushButton::clicked, page, [&clicks] { ++clicks; });
        UpdateGate* gate = nullptr;
        if (aroundAPage) {
            gate = new UpdateGate(page, &window, UpdateGate::Checks{}, new UnifiedUpdateManager);
            column->addWidget(gate);
        } else {
            gate = new UpdateGate(nullptr, &window, UpdateGate::Checks{}, new UnifiedUpdateManager);
            column->addWidget(gate);
            column->addWidget(page, 1);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Placed only once the window is exposed, because the page has its final width from the
        // layout by then. The button ends 8 pixels from the right edge, mirroring the Back button
        // on the left.
        action->setGeometry(QRect(QPoint(page->width() - action->sizeHint().width() - 8, 8), action->sizeHint()));
        // The platform reports the link lost: the strip says so, growing to its text.
        ConnectivityBanner* strip = gate->connectivity();
        // Calls the slot by name with the argument it would get for a lost link, so the test needs
        // no real change in the network.
        QVERIFY(QMetaObject::invokeMethod(strip, "onLinksChanged", Q_ARG(QStringList, QStringList{QStringLiteral("none")})));
        QTRY_VERIFY(strip->showing() && strip->height() > 0);
        // The strip grows over kSizeMs, and its height is above zero long before it is final. The
        // extra 100 ms leave room for a late last step.
        QTest::qWait(ConnectivityBanner::kSizeMs + 100);
        QVERIFY(strip->height() >= 28);
        // A lambda and not a stored rectangle, because the strip's place is measured again after
        // the window is resized.
        const auto over = [&] { return QRect(strip->mapTo(&window, QPoint()), strip->size()); };
        QCOMPARE(over().top(), 0);
        QCOMPARE(page->mapTo(&window, QPoint()).y(), 0);
        QVERIFY(over().width() < 800);
        // A strip centred in 800 pixels has its centre at 399, not 400: QRect::right() is left +
        // width - 1, so the centre is 799 / 2 rounded down.
        QCOMPARE(over().center().x(), 399);
        for (QPushButton* b : {back, action}) {
            QVERIFY2(!over().intersects(QRect(b->mapTo(&window, QPoint()), b->size())), qPrintable(b->text()));
            // childAt() returns the topmost widget at the button's centre, so it reveals a strip
            // lying over it. The click alone would not, because QTest::mouseClick sends the event
            // straight to the widget it is given.
            QWidget* shown = window.childAt(b->mapTo(&window, QPoint(b->width() / 2, b->height() / 2)));
            QCOMPARE(shown, b);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(clicks, 2);
        // Above every page's content: the strip is the one shown in the middle of the top edge.
        QCOMPARE(window.childAt(QPoint(400, 2)), static_cast<QWidget*>(strip));
        // A narrower window: the strip keeps within it, its text wrapping onto a taller strip
        // that holds it whole (under the buttons, where the row between them would cut it), and
        // the page still does not move.
        window.resize(420, 600);
        QTest::qWait(ConnectivityBanner::kSizeMs + 100);
        // Retried instead of checked once, since the strip may still be settling into the new
        // width after the wait.
        QTRY_VERIFY(over().left() >= 0 && over().right() < 420);
        QTRY_VERIFY2(!strip->textCut(), qPrintable(QStringLiteral("cut at %1 wide").arg(over().width())));
        for (QPushButton* b : {back, action}) QVERIFY(!over().intersects(QRect(b->mapTo(&window, QPoint()), b->size())));
        QCOMPARE(page->mapTo(&window, QPoint()).y(), 0);
    }

    // How wide the strip stands: its text's own width, within the middle the corners leave,
    // never narrower than a short text needs.
    void connectionStripWidth_data() {
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("width");
        // The text's own width is used while it fits between the corners. Longer texts are capped,
        // to 1280 - 512 = 768 and 800 - 320 = 480. The cap does not go below 220, as the window of
        // 420 shows, unless the window itself is narrower: at 200 the strip takes the full 200.
        QTest::newRow("a short text on a wide window") << 1280 << 300 << 300;
        QTest::newRow("a long text on a wide window") << 1280 << 1100 << 1280 - 2 * 256;
        QTest::newRow("a long text at 800") << 800 << 700 << 800 - 2 * 160;
        QTest::newRow("a narrow window keeps its narrowest") << 420 << 600 << 220;
        QTest::newRow("narrower than the narrowest") << 200 << 600 << 200;
    }
    void connectionStripWidth() {
        QFETCH(int, host);
        QFETCH(int, wanted);
        QFETCH(int, width);
        QCOMPARE(UpdateGate::connectivityWidth(host, wanted), width);
    }

    // Where the strip stands over a page's top rows: in the widest stretch the page leaves free,
    // kept to the middle when that stretch reaches it, else the first clear row below; a stretch
    // too narrow for the whole text counts as taken while a row further down holds it, and only
    // with none does the strip stand at its narrowest, its text cut; the top edge's middle only
    // when no row within reach is clear.
    void connectionStripFindsAClearRow_data() {
        QTest::addColumn<QList<QRect>>("taken");
        QTest::addColumn<int>("whole");  // the narrowest the strip shows its whole text at
        QTest::addColumn<QRect>("place");
        const QRect back(8, 8, 40, 40), title(56, 12, 200, 32), actions(1000, 8, 272, 40);
        // A bar whose title and clock leave a stretch 212 wide in its middle.
        const QList<QRect> narrowBar{QRect(0, 0, 530, 50), QRect(758, 0, 522, 50)};
        // The middle is (1280 - 300) / 2 = 490. The same place is expected in the next row, where
        // the free stretch from 264 to 992 contains it.
        QTest::newRow("an empty page: the top edge's middle") << QList<QRect>{} << 0 << QRect(490, 0, 300, 30);
        QTest::newRow("a bar with its title and actions: between them, in the middle")
            << QList<QRect>{back, title, actions} << 0 << QRect(490, 0, 300, 30);
        // An exam's clock stands left of the middle: the strip goes to the wider stretch right of it.
        QTest::newRow("a clock near the middle: the wider stretch beside it")
            << QList<QRect>{back, title, QRect(520, 8, 120, 40), actions} << 0 << QRect(648 + (344 - 300) / 2, 0, 300, 30);
        QTest::newRow("a bar full of controls: the first clear row under it")
            << QList<QRect>{QRect(0, 0, 1280, 56)} << 0 << QRect(490, 56, 300, 30);
        QTest::newRow("a bar and a progress line: under both")
            << QList<QRect>{QRect(0, 0, 1280, 56), QRect(0, 56, 1280, 4)} << 0 << QRect(490, 60, 300, 30);
        QTest::newRow("a narrow stretch takes the strip at its narrowest") << narrowBar << 0 << QRect(538, 0, 212, 30);
        QTest::newRow("a narrow stretch that holds the whole text: the strip stays in the bar")
            << narrowBar << 210 << QRect(538, 0, 212, 30);
        // The text needs 260 and the bar offers 212, so the strip moves down to y = 50, where the
        // row is free, and gets its wanted 300 in the middle. With 210 in the row before, it could
        // stay in the bar.
        QTest::newRow("a stretch that would cut the text: the first clear row under the bar")
            << narrowBar << 260 << QRect(490, 50, 300, 30);
        QTest::newRow("the whole text wants more than its one line: the strip widens to it")
            << QList<QRect>{} << 360 << QRect(460, 0, 360, 30);
        QTest::newRow("a wide stretch beside the clock holds the whole text: there, not under the bar")
            << QList<QRect>{back, title, QRect(520, 8, 120, 40), actions} << 330 << QRect(648 + (344 - 330) / 2, 0, 330, 30);
        // The second pair of blocks continues the same gap down to 200, past the depth of 140 that
        // is searched. No row offers 260, so the first row whose gap has at least the narrowest
        // 200 is used.
        QTest::newRow("no row in reach holds the whole text: the first with room at the narrowest, cut")
            << (narrowBar + QList<QRect>{QRect(0, 50, 530, 150), QRect(758, 50, 522, 150)}) << 260 << QRect(538, 0, 212, 30);
        // The gap from 457 to 815 leaves 342 after the clear space. That is more than the wanted
        // 300 but less than the 400 the text needs, so the strip takes all of it.
        QTest::newRow("no row in reach holds the whole text: as much of it as the stretch takes")
            << QList<QRect>{QRect(0, 0, 457, 200), QRect(815, 0, 465, 200)} << 400 << QRect(465, 0, 342, 30);
        // No row could hold 1400 in a page of 1280, so the free row under the bar is no better
        // than the gap in it, and the strip stays at the top.
        QTest::newRow("a whole text wider than the page: the strip at its narrowest where it fits")
            << narrowBar << 1400 << QRect(538, 0, 212, 30);
        QTest::newRow("nothing clear within reach: the top edge's middle")
            << QList<QRect>{QRect(0, 0, 1280, 100), QRect(0, 100, 1280, 100)} << 260 << QRect(490, 0, 300, 30);
    }
    void connectionStripFindsAClearRow() {
        QFETCH(QList<QRect>, taken);
        QFETCH(int, whole);
        QFETCH(QRect, place);
        StripPlace::Ask ask;
        // These values are the same for all rows: a page 1280 wide, searched to a depth of 140,
        // for a strip 30 high that wants 300 and accepts no less than 200.
        ask.areaWidth = 1280;
        ask.depth = 140;
        ask.wanted = 300;
        ask.whole = whole;
        ask.narrowest = 200;
        ask.height = 30;
        ask.taken = taken;
        const QRect found = StripPlace::find(ask);
        QCOMPARE(found, place);
        // In the rows whose name starts with "nothing clear" the strip has to lie over the page,
        // so the overlap check is skipped for them. Renaming those rows would switch the check
        // back on and make them fail.
        const bool clearRowInReach = !QTest::currentDataTag() || !QByteArray(QTest::currentDataTag()).startsWith("nothing clear");
        for (const QRect& r : taken)
            if (clearRowInReach) QVERIFY2(!found.intersects(r), "the strip covers what the page shows");
    }

    void gateGoneBeforeTheFrameStartsNothing() {
        int started = 0;
        UpdateGate::Checks checks;
        checks.desktopVersion = [&](QWidget*) { ++started; };
        checks.forceUpdate = [&](QWidget*) { ++started; };
        checks.patchLaunch = [&] { ++started; };
        {
            // The gate lives only inside this block, and the event loop does not run before it is
            // destroyed, so the checks it scheduled are still waiting at that point. The wait
            // afterwards would let them run if they had outlived the gate.
            UpdateGate gate(new QWidget, nullptr, checks, new UnifiedUpdateManager);
            gate.show();
        }
        QTest::qWait(10);
        QCOMPARE(started, 0);
    }
};

REGISTER_TEST(UpdateGateTest);
#include "update_gate_test.moc"
