#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/modules/dashboard/store/home_start.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/home_screen.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/core/network/network_service.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/floating_cover_check.h"
#include "tests/support/test_registry.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

// The tutor's Ask button over the home, where the app lays it (140 above the bottom, 16 from the
// right), at the window sizes a student uses: nothing of the page, a card's badge, a tile's
// label, a row's chevron or a card's button, lies under it wherever the page is scrolled.
class HomeAskButtonTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }

    void nothingOfTheHomeUnderIt_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1600 x 900") << QSize(1600, 900);
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("800 x 600") << QSize(800, 600);
    }
    void nothingOfTheHomeUnderIt() {
        QFETCH(QSize, size);
        const QString token = sandbox_->resetAndSignIn();
        QVERIFY(!token.isEmpty());
        DashboardViewsWorld world(token, false, size);
        DashboardViewsWorld::quietFirstRun();
        testing_support::awaitTask(NetworkService::instance().recheck());
        world.open(QStringLiteral("home"));
        auto* shell = findIn<DashboardScreen>(world.window());
        QVERIFY(shell);
        auto* home = qobject_cast<HomeScreen*>(shell->currentPage());
        QVERIFY(home);
        DashboardViewsWorld::waitFor([&] { return home->start() && home->start()->allSettled(); }, 8000);
        DuzeriAware* ask = DuzeriAware::attach(home, 140, 16);
        DashboardViewsWorld::settle(300);
        QVERIFY(home->rect().contains(ask->geometry()));
        int checked = 0;
        for (QScrollArea* area : home->findChildren<QScrollArea*>()) {
            QScrollBar* bar = area->verticalScrollBar();
            if (!area->isVisibleTo(home) || bar->maximum() == 0) continue;
            for (int stop = 0;; stop = std::min(bar->maximum(), stop + bar->pageStep() / 2)) {
                bar->setValue(stop);
                QTest::qWait(20);
                const QStringList hidden = testing_support::hiddenUnder(home, ask->geometry(), {ask});
                QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("scrolled to %1: %2").arg(stop).arg(hidden.join(QStringLiteral("; ")))));
                ++checked;
                if (stop == bar->maximum()) break;
            }
        }
        QVERIFY2(checked > 1, "the home's page scroll was not walked");
    }
};

REGISTER_TEST(HomeAskButtonTest);
#include "home_ask_button_test.moc"
