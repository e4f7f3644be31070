#include <QTest>

#include "app/helpers/clock.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/shell/overlays.h"
#include "app/shell/maintenance_banner.h"
#include "app/shell/restart_hint_banner.h"
#include "app/shell/update_gate.h"
#include "tests/support/shell_kit_scope.h"
#include "tests/support/test_registry.h"

Q_DECLARE_METATYPE(OTAPatchStatus)

namespace {

QCoro::Task<void> noRestart(int* count) {
    ++*count;
    co_return;
}

}  // namespace

// Which restart strip shows, the restart sequence, the maintenance strip's 30-second re-read,
// and the gate's once-only checks.
class UpdateGateTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

private slots:
    void init() {
        Clock::setSource(&clock_);
        RemoteConfigService::instance().setValues({});
    }
    void cleanup() { Clock::setSource(nullptr); }

    void restartFormByStatus_data() {
        QTest::addColumn<OTAPatchStatus>("status");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("critical");
        QTest::addColumn<int>("form");
        using F = RestartHintBanner::Form;
        for (auto s : {OTAPatchStatus::idle, OTAPatchStatus::checking, OTAPatchStatus::downloading, OTAPatchStatus::dismissed}) {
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
        if (!visible) {
            manager.setStatus(OTAPatchStatus::readyToRestart);
            manager.dismiss();
        }
        manager.setStatus(status);
        QCOMPARE(int(banner.form()), form);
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
        RemoteConfigService::instance().setValues({{"ota_critical_patch", true}, {"ota_banner_body", "Fixes for the exam timer."}});
        UnifiedUpdateManager critical;
        RestartHintBanner strip(&critical);
        critical.setStatus(OTAPatchStatus::readyToRestart);
        QCOMPARE(strip.form(), RestartHintBanner::Form::critical);
        QCOMPARE(strip.bodyText(), QStringLiteral("Fixes for the exam timer."));  // no critical message: the body
    }

    void dismissalsAndNaturalPauses() {
        UnifiedUpdateManager manager;
        RestartHintBanner banner(&manager);
        manager.setStatus(OTAPatchStatus::readyToRestart);
        manager.dismiss();
        QCOMPARE(banner.form(), RestartHintBanner::Form::none);
        manager.onNaturalPause();
        QCOMPARE(banner.form(), RestartHintBanner::Form::normal);
        manager.dismiss();  // the second dismissal reaches the default limit of 2
        QCOMPARE(manager.status(), OTAPatchStatus::dismissed);
        manager.onNaturalPause();
        QCOMPARE(banner.form(), RestartHintBanner::Form::none);
    }

    void launchCheckFetchesNoPatch() {
        UnifiedUpdateManager manager;
        auto task = manager.checkOnLaunch();
        Q_UNUSED(task);
        QCOMPARE(manager.status(), OTAPatchStatus::idle);
    }

    void restartShowsTheDialogThenRestarts() {
        QWidget window;
        testing_support::ShellKitScope shell(&window);
        window.resize(800, 600);
        window.show();
        int restarts = 0;
        UnifiedUpdateManager manager;
        manager.setRestarter([&restarts] { return noRestart(&restarts); });
        auto task = RestartHintBanner::confirmAndRestart(&window, &manager);
        QCOMPARE(Overlays::openCount(&window), 1);
        QVERIFY(!Overlays::dismissTop(&window));  // a click outside or Escape does not close it
        clock_.advance(1499);
        QCOMPARE(Overlays::openCount(&window), 1);
        QCOMPARE(restarts, 0);
        clock_.advance(1);
        QCOMPARE(Overlays::openCount(&window), 0);
        QCOMPARE(restarts, 1);
    }

    void maintenanceFollowsRemoteEveryThirtySeconds() {
        RemoteConfigService::instance().setValues({{"maintenance_mode", true}, {"maintenance_message", "   "}});
        MaintenanceBanner banner;
        QVERIFY(banner.on());
        QCOMPARE(banner.shownText(), MaintenanceBanner::defaultMessage());
        const int rebuilds = banner.rebuilds();
        clock_.advance(30'000);  // nothing changed: no rebuild
        QCOMPARE(banner.rebuilds(), rebuilds);
        RemoteConfigService::instance().setValues({{"maintenance_mode", false}});
        clock_.advance(29'999);
        QVERIFY(banner.on());
        clock_.advance(1);
        QVERIFY(!banner.on());
        QCOMPARE(banner.height(), 0);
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
        QTRY_COMPARE(started, QStringList({"desktop", "force", "patch"}));
        gate.hide();
        gate.show();
        gate.scheduleChecks();
        QTest::qWait(10);
        QCOMPARE(started.size(), 3);
        QCOMPARE(child->height(), 600);  // the strips take no room while quiet
    }

    void gateGoneBeforeTheFrameStartsNothing() {
        int started = 0;
        UpdateGate::Checks checks;
        checks.desktopVersion = [&](QWidget*) { ++started; };
        checks.forceUpdate = [&](QWidget*) { ++started; };
        checks.patchLaunch = [&] { ++started; };
        {
            UpdateGate gate(new QWidget, nullptr, checks, new UnifiedUpdateManager);
            gate.show();
        }
        QTest::qWait(10);
        QCOMPARE(started, 0);
    }
};

REGISTER_TEST(UpdateGateTest);
#include "update_gate_test.moc"
