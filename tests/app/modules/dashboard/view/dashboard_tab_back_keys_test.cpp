#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/services/engagement/desktop_shortcuts.h"
#include "app/modules/dashboard/view/home_screen.h"
#include "app/shell/shortcut_keys.h"
#include "tests/app/modules/dashboard/view/dashboard_tabs_rig.h"
#include "tests/support/test_registry.h"

using namespace dashboard_views_testing;

// Every tab of the signed-in shell answers the desktop's back keys (Alt+Left, the Back key, the
// mouse's back button) as the home does, wherever the keys are on its page: the first asks for a
// second ("Press back again to exit") and leaves the tab as it is, the second within two seconds
// closes the window. Escape only puts away what is open: with nothing open it does nothing, and
// never closes the window. The shell's own keys (the tabs and the drawer) work from every tab.
class DashboardTabBackKeysTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    QString token_;

    enum Back { altLeft, backKey, mouseButton };

    static void pressBack(int back, QWidget* window) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        if (back == mouseButton) QTest::mouseClick(target, Qt::BackButton);
        else if (back == backKey) QTest::keyClick(target, Qt::Key_Back);
        else QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier);
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
    }
    void cleanupTestCase() { sandbox_.reset(); }

    void everyTabAsksBeforeTheWindowCloses_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("focus");
        const QList<std::pair<const char*, int>> places{{"on the shell", onShell}, {"first Tab", firstTab}, {"a control inside", inner}};
        const QList<std::pair<const char*, int>> backs{{"Alt+Left", altLeft}, {"Back key", backKey}, {"mouse back button", mouseButton}};
        for (int tab = 0; tab < DashboardScreen::tabs().size(); ++tab)
            for (const auto& [backName, back] : backs)
                for (const auto& [where, focus] : places)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(DashboardScreen::tabs()[tab].label, QLatin1String(backName), QLatin1String(where))))
                        << tab << back << focus;
    }
    void everyTabAsksBeforeTheWindowCloses() {
        QFETCH(int, tab);
        QFETCH(int, back);
        QFETCH(int, focus);
        DashboardViewsWorld world(token_);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.shell->selectTab(tab);
        rig.quiet();
        QWidget* page = rig.shell->currentPage();
        QWidget* at = rig.place(focus);
        QVERIFY2(at, "no control to hold the keys");
        const QString on = QString::fromLatin1(at->metaObject()->className());
        pressBack(back, world.window());
        QVERIFY2(DashboardViewsWorld::waitFor([&] { return rig.hinted(); }, 2000), qPrintable(QStringLiteral("no hint, the keys on ") + on));
        QCOMPARE(rig.shell->backPresses(), 1);
        QCOMPARE(rig.shell->currentTab(), tab);
        QCOMPARE(rig.shell->currentPage(), page);
        QCOMPARE(world.stack(), QStringList{QStringLiteral("home")});
        QVERIFY(world.window()->isVisible());
        pressBack(back, world.window());
        QVERIFY2(!world.window()->isVisible(), qPrintable(QStringLiteral("the second press left the window up, the keys on ") + on));
    }

    // Escape on a tab with nothing open, twice within two seconds, leaves the window, the tab and
    // its page as they were, and asks nothing: the student meant to put something away.
    void escapeWithNothingOpenDoesNothing_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("focus");
        const QList<std::pair<const char*, int>> places{{"on the shell", onShell}, {"first Tab", firstTab}, {"a control inside", inner}};
        for (int tab = 0; tab < DashboardScreen::tabs().size(); ++tab)
            for (const auto& [where, focus] : places)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(DashboardScreen::tabs()[tab].label, QLatin1String(where)))) << tab << focus;
    }
    void escapeWithNothingOpenDoesNothing() {
        QFETCH(int, tab);
        QFETCH(int, focus);
        DashboardViewsWorld world(token_);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.shell->selectTab(tab);
        rig.quiet();
        QWidget* page = rig.shell->currentPage();
        QVERIFY2(rig.place(focus), "no control to hold the keys");
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), Qt::Key_Escape);
            DashboardViewsWorld::settle(100);
        }
        QVERIFY(world.window()->isVisible());
        QVERIFY(!rig.hinted());
        QCOMPARE(rig.shell->backPresses(), 0);
        QCOMPARE(rig.shell->currentTab(), tab);
        QCOMPARE(rig.shell->currentPage(), page);
        QCOMPARE(world.stack(), QStringList{QStringLiteral("home")});
    }

    // A page opened over the home and left by any back (Escape, Alt+Left, the Back key, the mouse's back
    // button) shows the home again where the student had scrolled it, not at its top.
    void theHomeComesBackWhereItWasScrolled_data() {
        QTest::addColumn<int>("back");
        QTest::newRow("Escape") << -1;
        QTest::newRow("Alt+Left") << int(altLeft);
        QTest::newRow("Back key") << int(backKey);
        QTest::newRow("mouse back button") << int(mouseButton);
    }
    void theHomeComesBackWhereItWasScrolled() {
        QFETCH(int, back);
        DashboardViewsWorld world(token_);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.quiet();
        QScrollArea* column = nullptr;
        for (QScrollArea* area : rig.shell->currentPage()->findChildren<QScrollArea*>())
            if (area->isVisible() && (!column || area->verticalScrollBar()->maximum() > column->verticalScrollBar()->maximum())) column = area;
        QVERIFY2(column && column->verticalScrollBar()->maximum() > 300, "the home does not scroll");
        const int place = column->verticalScrollBar()->maximum() * 2 / 3;
        column->verticalScrollBar()->setValue(place);
        DashboardViewsWorld::settle();
        world.push(QStringLiteral("notificationscreen"));
        QTRY_COMPARE(world.top(), QStringLiteral("notificationscreen"));
        DashboardViewsWorld::settle(300);
        if (back < 0) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), Qt::Key_Escape);
        else pressBack(back, world.window());
        QTRY_COMPARE(world.top(), QStringLiteral("home"));
        DashboardViewsWorld::settle(600);
        QVERIFY(column->isVisible());
        QCOMPARE(column->verticalScrollBar()->value(), place);
        QVERIFY(!rig.hinted());
    }

    // F5 and Ctrl+R on the home, wherever the keys are inside it, load the page again: a fresh
    // home replaces it and starts its loads.
    void theHomeReloadsOnRefreshKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier);
    }
    void theHomeReloadsOnRefreshKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        DashboardViewsWorld world(token_);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        rig.quiet();
        QPointer<QWidget> before = rig.shell->currentPage();
        QVERIFY(qobject_cast<HomeScreen*>(before));
        QWidget* at = rig.place(firstTab);
        QVERIFY(at && before->isAncestorOf(at));
        QTest::keyClick(at, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(before.isNull());
        auto* fresh = qobject_cast<HomeScreen*>(rig.shell->currentPage());
        QVERIFY(fresh);
        QCOMPARE(rig.shell->currentTab(), 0);
        QTRY_VERIFY(fresh->start() != nullptr);
    }

    // A shell opened over another page leaves by Escape from every tab, as any page does, back
    // to the page under it, without asking.
    void escapeLeavesAShellOverAnotherPage_data() {
        QTest::addColumn<int>("tab");
        for (int tab = 0; tab < DashboardScreen::tabs().size(); ++tab) QTest::newRow(qPrintable(DashboardScreen::tabs()[tab].label)) << tab;
    }
    void escapeLeavesAShellOverAnotherPage() {
        QFETCH(int, tab);
        DashboardViewsWorld world(token_);
        TabsRig rig(world, true);
        QVERIFY(rig.shell);
        QCOMPARE(world.stack(), (QStringList{QStringLiteral("profilev2"), QStringLiteral("dashboard")}));
        rig.shell->selectTab(tab);
        rig.quiet();
        rig.place(inner);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), Qt::Key_Escape);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QLatin1String("profilev2"); }, 2000));
        QVERIFY(!rig.hinted());
        QVERIFY(world.window()->isVisible());
    }

    // Ctrl+1 … Ctrl+4 choose the tabs and Ctrl+B opens and closes the drawer from every tab.
    void shellKeysWorkFromEveryTab_data() {
        QTest::addColumn<int>("tab");
        for (int tab = 0; tab < DashboardScreen::tabs().size(); ++tab) QTest::newRow(qPrintable(DashboardScreen::tabs()[tab].label)) << tab;
    }
    void shellKeysWorkFromEveryTab() {
        QFETCH(int, tab);
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        TabsRig rig(world);
        QVERIFY(rig.shell);
        ShortcutKeys::attach(world.window(), [&rig] { return rig.shell; }, bus);
        const auto press = [&](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), key, Qt::ControlModifier);
            DashboardViewsWorld::settle();
        };
        const QList<Qt::Key> digits{Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
        for (int to = 0; to < DashboardScreen::tabs().size(); ++to) {
            rig.shell->selectTab(tab);
            rig.quiet();
            rig.place(inner);
            press(digits[to]);
            QCOMPARE(rig.shell->currentTab(), to);
            // The keys left with the page they were on; the shell holds them, so the back keys
            // still reach it.
            QWidget* keys = QApplication::focusWidget();
            QVERIFY2(keys && (keys == rig.shell || rig.shell->isAncestorOf(keys)), "the keys went nowhere with the tab's old page");
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return rig.hinted(); }, 2000));
        rig.shell->selectTab(tab);
        rig.quiet();
        rig.place(inner);
        press(Qt::Key_B);
        QVERIFY(rig.shell->drawerOpen());
        press(Qt::Key_B);
        QTRY_VERIFY(!rig.shell->drawerOpen());
        QCOMPARE(rig.shell->currentTab(), tab);
    }
};

REGISTER_TEST(DashboardTabBackKeysTest);
#include "dashboard_tab_back_keys_test.moc"
