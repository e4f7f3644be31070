#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/modules/dashboard/store/home_start.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/home_screen.h"
#include "app/modules/tutor/view/duzeri_floating_button.h"
#include "app/core/network/network_service.h"
#include "app/core/app_scope.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/reading_order_tab.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/floating_cover_check.h"
#include "tests/support/test_registry.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

namespace {

// The home of `world` opened in its shell, once everything it starts has settled; null when the
// shell shows no home.
HomeScreen* openSettledHome(DashboardViewsWorld& world) {
    world.open(QStringLiteral("home"));
    auto* shell = findIn<DashboardScreen>(world.window());
    auto* home = shell ? qobject_cast<HomeScreen*>(shell->currentPage()) : nullptr;
    if (home) DashboardViewsWorld::waitFor([&] { return home->start() && home->start()->allSettled(); }, 8000);
    return home;
}

}  // namespace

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
        HomeScreen* home = openSettledHome(world);
        QVERIFY(home);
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

    // A sheet, the tour question and a tour's spotlight each dim the whole window, the Ask
    // button too: what the student meets at the button's centre is the overlay, never the
    // button, also once the window is resized under it (the button places itself again then)
    // and once its screen gains a child (a card arriving: the button raises itself again). On
    // the home in the app's window, and on a screen shown as its own window, whose overlays
    // stand beside the button among the screen's children.
    void underEveryDim_data() {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("the home in the app's window") << false;
        QTest::newRow("a screen as its own window") << true;
    }
    void underEveryDim() {
        QFETCH(bool, ownWindow);
        const QString token = sandbox_->resetAndSignIn();
        QVERIFY(!token.isEmpty());
        DashboardViewsWorld world(token, false, QSize(1280, 720));
        DashboardViewsWorld::quietFirstRun();
        Routes::addRows({RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs&) -> QWidget* { return new DuzeriAware(140, 16); }, {}}});
        std::unique_ptr<QWidget> alone;
        QWidget* screen = nullptr;
        if (ownWindow) {
            alone = std::make_unique<QWidget>();
            alone->resize(900, 600);
            AppScope::attach(alone.get(), world.scope());
            alone->show();
            screen = alone.get();
        } else {
            screen = openSettledHome(world);
            QVERIFY(screen);
        }
        duzeri_ask_button::attach(screen, 140, 16);
        QWidget* ask = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (ask = screen->findChild<DuzeriAware*>()) != nullptr; }));
        DashboardViewsWorld::settle(200);
        QWidget* window = screen->window();
        const QSize size = window->size();
        const auto atButton = [&] { return window->childAt(ask->mapTo(window, ask->rect().center())); };
        const auto isButton = [&](QWidget* w) { return w && (w == ask || ask->isAncestorOf(w)); };
        QVERIFY2(isButton(atButton()), "the button is not reachable on the bare screen");
        const auto coveredBy = [&](const char* what, auto isOverlay) -> bool {
            for (int round = 0; round < 3; ++round) {
                if (round == 1) window->resize(size + QSize(40, 30));
                if (round == 2) (new QWidget(screen))->show();
                DashboardViewsWorld::settle(80);
                QWidget* top = atButton();
                bool overlay = false;
                for (QWidget* w = top; w && !overlay; w = w->parentWidget()) overlay = isOverlay(w);
                if (isButton(top) || !overlay) {
                    qWarning("%s, round %d: %s at the button's centre", what, round,
                             top ? top->metaObject()->className() : "nothing");
                    return false;
                }
            }
            window->resize(size);
            DashboardViewsWorld::settle(80);
            return true;
        };
        const auto isLayer = [](QWidget* w) { return qobject_cast<OverlayLayer*>(w) != nullptr; };

        auto* content = new QWidget;
        content->setFixedHeight(160);
        auto sheet = kit_host::showSheet(screen, content);
        QVERIFY(coveredBy("a sheet", isLayer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return sheet.isReady(); }));
        DashboardViewsWorld::settle(80);
        QVERIFY2(isButton(atButton()), "the button stays covered after the sheet closed");

        auto prompt = promptForTutorial(screen, QStringLiteral("Take a quick tour of Home?"), QStringLiteral("About 45 seconds."));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return window->findChild<TutorialPromptDialog*>() != nullptr; }));
        QVERIFY(coveredBy("the tour question", isLayer));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return prompt.isReady(); }));

        // The spotlight's hole is on the top of the page, away from the button.
        auto* target = new QWidget(screen);
        target->setGeometry(20, 20, 80, 40);
        target->show();
        TourHost* tour = TourHost::of(screen);
        tour->registerTarget(QStringLiteral("test.corner"), target, QStringLiteral("Corner"), QStringLiteral("A corner of the page."));
        tour->start({QStringLiteral("test.corner")});
        QVERIFY(coveredBy("a tour", [](QWidget* w) { return qobject_cast<TourHost*>(w) != nullptr; }));
        tour->skip();
        QVERIFY(!tour->running());
        DashboardViewsWorld::settle(80);
        QVERIFY2(isButton(atButton()), "the button stays covered after the tour");
    }

    // The keys alone walk the whole home as it first comes up, its rows below the fold not yet
    // built, every row of it as the sandbox sends them ("Watch & follow" and the scheduled
    // classes too), the Ask button over it as in the app: Tab from the top to the Ask button, and
    // Shift+Tab from the page's start by way of the Ask button back to the top, each reach every
    // card of every row that runs sideways, and each card that holds the keys is shown whole:
    // inside its row's view and the page's, clear of the bottom bar and the Ask button.
    void keysReachEveryCardOfTheSidewaysRows_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("forward");
        for (const QSize size : {QSize(1280, 720), QSize(1000, 720), QSize(820, 720)})
            for (const bool forward : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1 x %2, %3").arg(size.width()).arg(size.height()).arg(forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"))))
                    << size << forward;
    }
    void keysReachEveryCardOfTheSidewaysRows() {
        QFETCH(QSize, size);
        QFETCH(bool, forward);
        const QString token = sandbox_->resetAndSignIn();
        QVERIFY(!token.isEmpty());
        DashboardViewsWorld world(token, false, size);
        world.useEveryHomeRow();
        DashboardViewsWorld::quietFirstRun();
        testing_support::awaitTask(NetworkService::instance().recheck());
        HomeScreen* home = openSettledHome(world);
        QVERIFY(home);
        Routes::addRows({RouteRow{QStringLiteral("duzeriAskButton"), ArgumentShape::any, RouteTransition::slide, false,
                                  [](const RouteArgs&) -> QWidget* { return new DuzeriAware(140, 16); }, {}}});
        duzeri_ask_button::attach(home, 140, 16);
        QWidget* ask = nullptr;
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (ask = home->findChild<DuzeriAware*>()) != nullptr; }));
        DashboardViewsWorld::settle(300);
        QApplication::setActiveWindow(world.window());
        QVERIFY2(!rowShown(home, "SocialMediaHomeRail"), "the rows below the fold came before the keys moved");
        // The keys start on the page itself, as it holds them when shown, and go at a brisk
        // student's pace.
        home->setFocus(Qt::OtherFocusReason);
        QWidget* window = world.window();
        auto* shell = findIn<DashboardScreen>(window);
        QVERIFY(shell);
        const QRect bar(shell->bar()->mapTo(window, QPoint()), shell->bar()->size());
        QList<QPointer<QWidget>> met;
        QStringList hidden;
        const Qt::Key key = forward ? Qt::Key_Tab : Qt::Key_Backtab;
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QTest::qWait(40);
            QWidget* f = QApplication::focusWidget();
            if (!f || !home->isAncestorOf(f)) break;
            if (f == ask || ask->isAncestorOf(f)) {
                if (forward) break;
                continue;
            }
            met << f;
            if (!railOf(f)) continue;
            // The row and the page glide to a card that takes the keys: on a busy machine that
            // may take longer than the key's pace, so the card has a moment to come whole.
            const auto clear = [&] {
                const QRect box(f->mapTo(window, QPoint()), f->size());
                const QRect askBox(ask->mapTo(window, QPoint()), ask->size());
                return shownIn(home, f) && !box.intersects(bar) && !box.intersects(askBox);
            };
            if (!DashboardViewsWorld::waitFor(clear, 3000)) {
                const QPoint at = f->mapTo(window, QPoint());
                hidden << f->accessibleName() + QStringLiteral(" at ") + QString::number(at.x()) + QLatin1Char(',') + QString::number(at.y());
            }
        }
        // Every row the sandbox sends is on the page by now.
        for (const char* row : {"SocialMediaHomeRail", "ScheduledClassesRow"})
            QVERIFY2(DashboardViewsWorld::waitFor([&] { return rowShown(home, row); }, 8000), row);
        // The cards of the rows that run sideways: the Tab stops inside each rail.
        QStringList missed;
        int cards = 0;
        for (QScrollArea* rail : home->findChildren<QScrollArea*>())
            if (isRail(rail) && rail->horizontalScrollBar()->maximum() > 0)
                for (QWidget* stop : ReadingOrderTab::stops(rail->widget())) {
                    ++cards;
                    if (!met.contains(stop)) missed << stop->accessibleName() + QLatin1Char('/') + stop->metaObject()->className();
                }
        QVERIFY2(cards > 8, qPrintable(QString::number(cards)));
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("missed: ") + missed.join(QStringLiteral("; "))));
        QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("left out of view: ") + hidden.join(QStringLiteral("; "))));
    }

private:
    // A row that runs sideways: a scroll area shown that never scrolls up and down.
    static bool isRail(const QScrollArea* area) { return area->isVisible() && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff; }
    static QScrollArea* railOf(QWidget* control) {
        for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up); area && isRail(area)) return area;
        return nullptr;
    }
    // The home shows the row of that name with something in it to reach.
    static bool rowShown(QWidget* home, const char* name) {
        for (QWidget* row : home->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (row->isVisible() && !ReadingOrderTab::stops(row).isEmpty()) return true;
        return false;
    }
    // `control` lies whole inside the view of every scroll area holding it and inside `root`.
    static bool shownIn(QWidget* root, QWidget* control) {
        const QRect box(control->mapTo(root, QPoint()), control->size());
        if (!root->rect().contains(box)) return false;
        for (QWidget* up = control->parentWidget(); up && up != root; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up); area && area->widget() && area->widget()->isAncestorOf(control))
                if (!QRect(area->viewport()->mapTo(root, QPoint()), area->viewport()->size()).contains(box)) return false;
        return true;
    }
};

REGISTER_TEST(HomeAskButtonTest);
#include "home_ask_button_test.moc"
