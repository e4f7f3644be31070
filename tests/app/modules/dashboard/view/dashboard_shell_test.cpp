#include <QApplication>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/dashboard/view/app_drawer.h"
#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/drawer_entries.h"
#include "app/modules/settings/store/settings_labels.h"
#include "app/modules/dashboard/view/drawer_parts.h"
#include "app/modules/dashboard/view/drawer_sheets.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/engagement/app_text_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/settings/app_settings_cache.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/shell/shortcut_keys.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/page_keys_check.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "app/widgets/tappable.h"
#include "tests/support/test_registry.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

namespace {

QCoro::Task<void> ignore(QCoro::Task<QVariant> task) { co_await std::move(task); }

// A shell whose tab pages are plain labelled pages, counted as they are built.
struct ShellRig {
    DashboardViewsWorld& world;
    QList<int> built;
    DashboardScreen* shell = nullptr;

    explicit ShellRig(DashboardViewsWorld& w) : world(w) {
        auto* screen = new DashboardScreen(
            [this](int index, DashboardScreen*) -> QWidget* {
                built << index;
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("tab-page-%1").arg(index));
                return page;
            },
            [](DashboardScreen*) -> QWidget* { return new AppDrawer; });
        shell = screen;
        world.open(QStringLiteral("profilev2"));
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("dashboard"), {}}, [screen] { return screen; });
        startTask(QStringLiteral("test shell"), ignore(world.navigator()->push(route)));
        DashboardViewsWorld::settle();
    }
    AppDrawer* drawer() const { return qobject_cast<AppDrawer*>(shell->drawer()); }
    QAbstractButton* button(const QString& name) const {
        for (auto* b : shell->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == name) return b;
        return nullptr;
    }
};

}  // namespace

// The drawer's pure parts: the header's initials and exam chip, and the entries' table.
class DrawerContentTest : public QObject {
    Q_OBJECT
private slots:
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("empty") << "" << "👤";
        QTest::newRow("blank") << "   " << "👤";
        QTest::newRow("one word") << "asha" << "A";
        QTest::newRow("three words, loose spaces") << "  ravi   kumar  nair " << "RK";
        // A title before the name is not one of its words.
        QTest::newRow("title with a stop") << "Dr. Asha Menon" << "AM";
        QTest::newRow("title without a stop") << "prof Ravi Kumar" << "RK";
        QTest::newRow("a title alone is the name") << "Dr" << "D";
    }
    void initials() {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(drawer_entries::initials(name), initials);
        // Settings' avatar shows the first of the same initials: one letter, never a title's.
        if (!name.trimmed().isEmpty()) QCOMPARE(settings_labels::avatarLetter(name), initials.left(1));
    }

    void examChip_data() {
        QTest::addColumn<QString>("preparing");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("chip");
        QTest::newRow("neither") << "" << "" << "";
        QTest::newRow("only preparing") << "NEET SS" << "" << "NEET SS";
        QTest::newRow("only standard") << "" << "Medicine" << "Medicine";
        QTest::newRow("both") << "NEET SS" << "Medicine" << "NEET SS · Medicine";
    }
    void examChip() {
        QFETCH(QString, preparing);
        QFETCH(QString, standard);
        QFETCH(QString, chip);
        QCOMPARE(drawer_entries::examChip(preparing, standard), chip);
    }

    // The call tile keeps a tel: link made only of the number's digits.
    void telLink_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("link");
        QTest::newRow("spaced") << "+91 98765 00001" << "tel:+919876500001";
        QTest::newRow("injected") << "98765?body=x&00" << "tel:9876500";
        QTest::newRow("nothing") << " - " << "";
    }
    void telLink() {
        QFETCH(QString, phone);
        QFETCH(QString, link);
        QCOMPARE(drawer_sheets::telLink(phone), link);
    }

    void sectionsInOrder() {
        QStringList seen;
        for (const DrawerEntry& e : drawer_entries::all())
            if (!seen.contains(e.section)) seen << e.section;
        QCOMPARE(seen, drawer_entries::sections());
        QCOMPARE(drawer_entries::of(QStringLiteral("Legal")).size(), 3);
    }
};

// The shell in a window: tabs, the back guard, the drawer and what its entries do.
class DashboardShellTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxRoot> sandbox_;
    QString token_;
    QStringList haptics_;
    QList<QPair<QString, QVariantMap>> events_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
        Haptics::setEnabled(true);
        Haptics::setPlayer([this](Haptics::Kind kind) { haptics_ << (kind == Haptics::Kind::selection ? QStringLiteral("selection") : QStringLiteral("other")); });
        AnalyticsService::setEventSink([this](const QString& event, const AnalyticsService::Params& params) { events_ << qMakePair(event, AnalyticsService::asMap(params)); });
    }
    void cleanupTestCase() {
        Haptics::setPlayer({});
        AnalyticsService::setEventSink({});
        sandbox_.reset();
    }
    void init() {
        haptics_.clear();
        events_.clear();
        AppSettingsCache::instance().update(Json::object());
    }

    // Only the current page lives; showing a tab again builds it afresh. A tap on another tab
    // ticks, a tap on the current one rebuilds without a tick. Tab reaches the bar's items.
    void tabsRebuildTheirPages() {
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        QCOMPARE(rig.shell->currentTab(), 0);
        QCOMPARE(rig.built, (QList<int>{0}));
        QTest::mouseClick(rig.shell->bar()->item(2), Qt::LeftButton);
        QCOMPARE(rig.shell->currentTab(), 2);
        QCOMPARE(haptics_, QStringList{QStringLiteral("selection")});
        rig.shell->bar()->item(0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rig.shell->bar()->item(0), Qt::Key_Return);
        QCOMPARE(rig.built, (QList<int>{0, 2, 0}));
        QTest::mouseClick(rig.shell->bar()->item(0), Qt::LeftButton);
        QCOMPARE(rig.built, (QList<int>{0, 2, 0, 0}));
        QCOMPARE(haptics_.size(), 2);
        DashboardViewsWorld::settle();
        QCOMPARE(rig.shell->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^tab-page-"))).size(), 1);
        QStringList names;
        for (int i = 0; i < DashboardScreen::tabs().size(); ++i) names << rig.shell->bar()->item(i)->accessibleName();
        QCOMPARE(names, (QStringList{"Home", "Leaderboard", "Community", "Vidir Tutor"}));
    }

    // The global keys of the shortcuts help reach the shell through the app's shortcut bus:
    // Ctrl+1 … Ctrl+4 choose the tabs in key order (Ctrl+5 names a tab the shell lacks and
    // changes nothing), Ctrl+B opens and closes the drawer, which gives the focus back when it
    // closes; a page over the shell takes the keys from it.
    void globalKeysDriveTheShell() {
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        ShellRig rig(world);
        ShortcutKeys::attach(world.window(), [&rig] { return rig.shell; }, bus);
        QCOMPARE(bus->handlerCount(), 1);
        const auto press = [&](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), key, Qt::ControlModifier);
            DashboardViewsWorld::settle();
        };
        rig.shell->setFocus();
        for (const auto& [key, tab] : QList<QPair<Qt::Key, int>>{{Qt::Key_2, 1}, {Qt::Key_4, 3}, {Qt::Key_5, 3}, {Qt::Key_3, 2}, {Qt::Key_1, 0}}) {
            press(key);
            QCOMPARE(rig.shell->currentTab(), tab);
        }
        press(Qt::Key_B);
        QVERIFY(rig.shell->drawerOpen());
        press(Qt::Key_B);
        QTRY_VERIFY(!rig.shell->drawerOpen());
        // Closed with Escape, the drawer gives the focus back to the control that opened it
        // (the menu button, or here a tab of the bar).
        QWidget* opener = rig.shell->bar()->item(1);
        opener->setFocus(Qt::TabFocusReason);
        press(Qt::Key_B);
        QVERIFY(rig.shell->drawerOpen());
        QVERIFY(!opener->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!rig.shell->drawerOpen());
        QVERIFY(opener->hasFocus());
        // Reached by the keyboard, it shows its ring again: the student sees where the keys are.
        QVERIFY(Tappable::focusRingShown(opener));
        // Another page on top: the shell is hidden and takes no key.
        world.push(QStringLiteral("notificationscreen"));
        QCOMPARE(world.top(), QStringLiteral("notificationscreen"));
        QVERIFY(!rig.shell->isVisible());
        QVERIFY(!rig.shell->handleShortcut(ShortcutAction::goNotes));
        QCOMPARE(rig.shell->currentTab(), 0);
    }

    // While an exam runs the shell's global keys do nothing (a tab or the drawer leads to pages
    // that show answers); once it ends they act again.
    void globalKeysWaitWhileAnExamRuns() {
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        ShellRig rig(world);
        ShortcutKeys::attach(world.window(), [&rig] { return rig.shell; }, bus);
        rig.shell->setFocus();
        ExamModeService::instance().setExamMode(true);
        auto restore = qScopeGuard([] { ExamModeService::instance().setExamMode(false); });
        for (Qt::Key key : {Qt::Key_2, Qt::Key_3, Qt::Key_B}) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), key, Qt::ControlModifier);
            DashboardViewsWorld::settle();
            QCOMPARE(rig.shell->currentTab(), 0);
            QVERIFY(!rig.shell->drawerOpen());
        }
        ExamModeService::instance().setExamMode(false);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(rig.shell->currentTab(), 2);
    }

    // A page pushed over the shell has the keys from its push on: while it still slides in over
    // the shell (which shows under it until then), Ctrl+1 … Ctrl+5 and Ctrl+B leave the shell's
    // tab and drawer alone, and they act again once the page is gone.
    void aPageSlidingInTakesTheKeysFromTheShell() {
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        ShellRig rig(world);
        ShortcutKeys::attach(world.window(), [&world] { return world.navigator(); }, bus);
        rig.shell->setFocus();
        QTest::keyClick(rig.shell, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(rig.shell->currentTab(), 2);
        Navigator::setAnimationsEnabled(true);
        auto restore = qScopeGuard([] { Navigator::setAnimationsEnabled(false); });
        startTask(QStringLiteral("test push"), ignore(world.navigator()->pushNamed(QStringLiteral("notificationscreen"), QVariant(QVariantMap{}))));
        QVERIFY(world.navigator()->animating());
        QVERIFY(rig.shell->isVisible());  // still drawn under the page coming in
        for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_B}) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), key, Qt::ControlModifier);
            QCOMPARE(rig.shell->currentTab(), 2);
            QVERIFY(!rig.shell->drawerOpen());
        }
        QTRY_VERIFY(!world.navigator()->animating());
        QVERIFY(!rig.shell->handleShortcut(ShortcutAction::goHome));
        // So the help does not call these keys global: they are the home's.
        for (const DesktopShortcut& s : kDesktopShortcuts())
            if (s.keys == QLatin1String("Ctrl+B") || (s.keys.startsWith(QLatin1String("Ctrl+")) && s.keys.size() == 6 && s.keys.back().isDigit()))
                QVERIFY2(s.section != QLatin1String("Global"), qPrintable(s.keys + QStringLiteral(" is listed as global")));
        QVERIFY(world.navigator()->pop());
        QTRY_VERIFY(!world.navigator()->animating());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(rig.shell->currentTab(), 0);
    }

    // A tour's offer opens with the keys on "Yes", its ring showing: the pointer resting on
    // "Not now" (which lights it) does not make it the one Enter presses, and Enter says yes.
    void aTourOfferShowsWhichButtonEnterPresses() {
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        QApplication::setActiveWindow(world.window());
        rig.shell->setFocus();
        std::optional<TutorialPromptChoice> answer;
        startTask(QStringLiteral("offer"), [&]() -> QCoro::Task<void> {
            auto asked = promptForTutorial(rig.shell, QStringLiteral("Take a quick tour of Community?"), QStringLiteral("A few steps."));
            answer = co_await std::move(asked);
        }());
        TutorialPromptDialog* offer = nullptr;
        QTRY_VERIFY((offer = world.window()->findChild<TutorialPromptDialog*>()) && offer->isVisible());
        Tappable* yes = nullptr;
        Tappable* notNow = nullptr;
        for (Tappable* b : offer->findChildren<Tappable*>()) {
            if (b->accessibleName() == QLatin1String("Yes, walk me through it")) yes = b;
            if (b->accessibleName() == QLatin1String("Not now")) notNow = b;
        }
        QVERIFY(yes && notNow);
        QTest::mouseMove(notNow, notNow->rect().center());
        DashboardViewsWorld::settle();
        QTRY_VERIFY(yes->hasFocus());
        QVERIFY2(Tappable::focusRingShown(yes), "the button Enter presses shows no ring");
        QVERIFY(!Tappable::focusRingShown(notNow));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(answer.has_value());
        QCOMPARE(int(*answer), int(TutorialPromptChoice::yes));
    }

    // A tour's offer does not hold the window's keys: Ctrl+4 under it chooses the tab at once and
    // the offer goes; any other dialog still keeps the keys from changing the page under it.
    void aTourOfferLeavesTheKeysToTheWindow() {
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        ShellRig rig(world);
        ShortcutKeys::attach(world.window(), [&rig] { return rig.shell; }, bus);
        const auto press = [&](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world.window(), key, Qt::ControlModifier);
            DashboardViewsWorld::settle();
        };
        rig.shell->setFocus();
        press(Qt::Key_3);
        QCOMPARE(rig.shell->currentTab(), 2);
        bool answered = false;
        startTask(QStringLiteral("offer"), [&]() -> QCoro::Task<void> {
            auto asked = promptForTutorial(rig.shell, QStringLiteral("Take a quick tour of Community?"), QStringLiteral("A few steps."));
            co_await std::move(asked);
            answered = true;
        }());
        QTRY_VERIFY(rig.shell->window()->findChild<TutorialPromptDialog*>() &&
                    rig.shell->window()->findChild<TutorialPromptDialog*>()->isVisible());
        press(Qt::Key_4);
        QCOMPARE(rig.shell->currentTab(), 3);
        QTRY_VERIFY(answered);
        QTRY_COMPARE(Overlays::openCount(rig.shell), 0);
        press(Qt::Key_1);
        QCOMPARE(rig.shell->currentTab(), 0);
        // A dialog that asks something keeps the page under it.
        startTask(QStringLiteral("dialog"), ignore(Overlays::showDialog(rig.shell, new QWidget)));
        QTRY_COMPARE(Overlays::openCount(rig.shell), 1);
        press(Qt::Key_2);
        QCOMPARE(rig.shell->currentTab(), 0);
        QVERIFY(Overlays::dismissTop(rig.shell));
    }

    // The shortcuts help says what each Ctrl+digit does: every key that chooses a tab is listed
    // as "Go to" that tab's own name, and a key that changes nothing is not listed at all.
    void theHelpNamesTheTabEachKeyOpens() {
        DashboardViewsWorld world(token_);
        auto* bus = new ShortcutBus(world.scope());
        world.scope()->provideInstance<ShortcutBus>(QStringLiteral("ShortcutBus"), bus);
        ShellRig rig(world);
        ShortcutKeys::attach(world.window(), [&rig] { return rig.shell; }, bus);
        QMap<QString, QString> listed;
        for (const DesktopShortcut& s : kDesktopShortcuts()) listed.insert(s.keys, s.label);
        rig.shell->setFocus();
        for (int digit = 1; digit <= 9; ++digit) {
            const QString keys = QStringLiteral("Ctrl+%1").arg(digit);
            // Start from a tab the key would not choose, so a change shows.
            const int from = digit == 1 ? 1 : 0;
            rig.shell->selectTab(from);
            DashboardViewsWorld::settle();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : world.window();
            QTest::keyClick(target, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier);
            DashboardViewsWorld::settle();
            const int now = rig.shell->currentTab();
            if (now == from) {
                QVERIFY2(!listed.contains(keys), qPrintable(keys + QStringLiteral(" changes nothing but the help lists it as ") + listed.value(keys)));
                continue;
            }
            QCOMPARE(listed.value(keys), QStringLiteral("Go to ") + DashboardScreen::tabs().at(now).label);
        }
    }

    // Two back requests within two seconds close the window; three seconds apart they only
    // show the hint twice.
    void backTwiceToLeave_data() {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("closed");
        QTest::newRow("1 s apart") << 1000 << true;
        QTest::newRow("3 s apart") << 3000 << false;
    }
    void backTwiceToLeave() {
        QFETCH(int, gapMs);
        QFETCH(bool, closed);
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            DashboardViewsWorld world(token_);
            ShellRig rig(world);
            rig.shell->setFocus();
            QTest::keyClick(rig.shell, Qt::Key_Left, Qt::AltModifier);
            QCOMPARE(rig.shell->backPresses(), 1);
            QVERIFY(DashboardViewsWorld::waitFor([&] { return !BottomToast::visibleToasts(world.window()).isEmpty(); }));
            QCOMPARE(BottomToast::visibleToasts(world.window()).first()->message(), QStringLiteral("Press back again to exit"));
            clock.advance(gapMs);
            QCOMPARE(rig.shell->handleBackRequest(), closed);
            QCOMPARE(world.window()->isVisible(), !closed);
        }
        Clock::setSource(nullptr);
    }

    // The drawer opens from the shell, every section collapsed each time, and Escape closes it.
    // Light and dark screenshots of the shell and of the open drawer.
    void drawerOpensCollapsed_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void drawerOpensCollapsed() {
        QFETCH(bool, dark);
        DashboardViewsWorld world(token_, dark);
        ShellRig rig(world);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(world.shot(QStringLiteral("shell_bar_") + theme));
        rig.shell->openEndDrawer();
        world.settle();
        QVERIFY(rig.drawer());
        QList<drawer_parts::DrawerSection*> sections = rig.drawer()->findChildren<drawer_parts::DrawerSection*>();
        QCOMPARE(sections.size(), 4);
        for (auto* s : sections) QVERIFY(!s->expanded());
        QTest::mouseClick(sections.first()->header(), Qt::LeftButton);
        QVERIFY(sections.first()->expanded());
        QVERIFY(rig.button(QStringLiteral("MCQ Bank")));
        QCOMPARE(rig.drawer()->headerName().isEmpty(), false);
        QVERIFY(world.shot(QStringLiteral("drawer_") + theme));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : rig.drawer(), Qt::Key_Escape);
        world.settle();
        QVERIFY(!rig.shell->drawerOpen());
        rig.shell->openEndDrawer();
        world.settle();
        for (auto* s : rig.drawer()->findChildren<drawer_parts::DrawerSection*>()) QVERIFY(!s->expanded());
    }

    // With every section open the drawer runs past the window: the page keys scroll it from a
    // section's header and from its close button.
    void pageKeysScrollTheDrawer_data() {
        testing_support::addPageKeyRows({QStringLiteral("section header"), QStringLiteral("first button")});
    }
    void pageKeysScrollTheDrawer() {
        QFETCH(QString, place);
        const bool onHeader = place == QLatin1String("section header");
        QFETCH(int, key);
        QFETCH(bool, down);
        DashboardViewsWorld world(token_);
        world.window()->resize(1280, 600);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        QVERIFY(rig.drawer());
        world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world.window()));
        const QList<drawer_parts::DrawerSection*> sections = rig.drawer()->findChildren<drawer_parts::DrawerSection*>();
        for (auto* s : sections) QTest::mouseClick(s->header(), Qt::LeftButton);
        world.settle();
        QScrollArea* area = nullptr;
        for (QScrollArea* a : rig.drawer()->findChildren<QScrollArea*>())
            if (a->isAncestorOf(sections.first())) area = a;
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        QVERIFY(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 2000));
        QWidget* target = onHeader ? sections.first()->header() : nullptr;
        if (!onHeader)
            for (QAbstractButton* b : rig.drawer()->findChildren<QAbstractButton*>())
                if (!target && b->isVisible() && (b->focusPolicy() & Qt::TabFocus)) target = b;
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const QString fault = testing_support::pageKeyFault(target, bar, key, down);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(rig.shell->drawerOpen());
    }

    // A section opened with Enter has its rows right after its header in Tab order, and
    // Shift+Tab from its first row goes back to the header.
    void sectionRowsFollowTheirHeader_data() {
        QTest::addColumn<int>("section");
        QTest::newRow("first section") << 0;
        QTest::newRow("second section") << 1;
    }
    void sectionRowsFollowTheirHeader() {
        QFETCH(int, section);
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        QVERIFY(rig.drawer());
        auto* opened = rig.drawer()->findChildren<drawer_parts::DrawerSection*>().value(section);
        QVERIFY(opened);
        opened->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opened->header(), Qt::Key_Return);
        world.settle();
        QVERIFY(opened->expanded());
        int rows = 0;
        for (auto* row : opened->findChildren<QWidget*>())
            if (row != opened->header() && row->isVisible() && (row->focusPolicy() & Qt::TabFocus)) ++rows;
        QVERIFY(rows > 0);
        QList<QWidget*> reached;
        for (int i = 0; i < rows; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(f && opened->isAncestorOf(f) && f != opened->header(), qPrintable(QStringLiteral("Tab %1 left the section").arg(i + 1)));
            reached << f;
        }
        for (int i = 0; i < rows - 1; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), reached.first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), opened->header());
    }

    // The drawer's text size row says the size in force: the one chosen before the drawer was
    // first opened (the drawer is built before it is placed in the window) and each one chosen
    // while it is open.
    void drawerSaysTheChosenTextSize() {
        DashboardViewsWorld world(token_);
        auto* pref = new AppTextScalePref(&Preferences::instance(), world.scope());
        world.scope()->provideInstance<AppTextScalePref>(QStringLiteral("AppTextScalePref"), pref);
        pref->set(1.3);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        const auto row = [&]() -> QAbstractButton* {
            for (auto* b : rig.drawer()->findChildren<QAbstractButton*>())
                if (b->accessibleName().startsWith(QLatin1String("Text size, "))) return b;
            return nullptr;
        };
        QVERIFY(row());
        QCOMPARE(row()->accessibleName(), QStringLiteral("Text size, Currently 130%"));
        pref->set(1.15);
        QCOMPARE(row()->accessibleName(), QStringLiteral("Text size, Currently 115%"));
        pref->set(1.0);
        QCOMPARE(row()->accessibleName(), QStringLiteral("Text size, Currently 100%"));
    }

    // The version card shows its whole version line at every text size: the pill moves under
    // the texts where both do not fit side by side, and the card grows with its lines.
    void drawerVersionCardHoldsLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("175 %") << 1.75;
        QTest::newRow("200 %") << 2.0;
    }
    void drawerVersionCardHoldsLargeText() {
        QFETCH(double, scale);
        const QString before = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("26.1.0"));
        const auto restore = qScopeGuard([before] { QCoreApplication::setApplicationVersion(before); });
        DashboardViewsWorld world(token_);
        theme_context::setTextScale(world.window(), scale);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle(300);
        AppDrawer* drawer = rig.drawer();
        QCOMPARE(drawer->versionLine(), QStringLiteral("Version 26.1.0"));
        QVERIFY2(drawer->versionShownWhole(), qPrintable(QStringLiteral("at %1 px").arg(drawer->width())));
        QCOMPARE(testing_support::cutTexts(drawer), QStringList());
    }

    // A route entry closes the drawer, logs the feature first, and opens its page 80 ms later.
    void routeEntryClosesThenOpens() {
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        auto* section = rig.drawer()->findChildren<drawer_parts::DrawerSection*>().first();
        section->header()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(section->header(), Qt::Key_Space);
        QAbstractButton* mcq = rig.button(QStringLiteral("MCQ Bank"));
        QVERIFY(mcq);
        QTest::mouseClick(mcq, Qt::LeftButton);
        QVERIFY(!rig.shell->drawerOpen());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QLatin1String("testcategory"); }));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !events_.isEmpty(); }));
        QCOMPARE(events_.first().first, QStringLiteral("feature_used"));
        QCOMPARE(events_.first().second.value(QStringLiteral("feature")).toString(), QStringLiteral("mcq_bank"));
    }

    // Links from the server settings open only with the allowed schemes; the drawer stays open.
    void legalLinksOpenOnlySafeSchemes_data() {
        QTest::addColumn<QString>("privacy");
        QTest::addColumn<QStringList>("launched");
        QTest::newRow("https") << "https://morventa.app/privacy" << QStringList{"https://morventa.app/privacy"};
        QTest::newRow("script") << "javascript:alert(1)" << QStringList{};
        QTest::newRow("file") << "file:///etc/passwd" << QStringList{};
    }
    void legalLinksOpenOnlySafeSchemes() {
        QFETCH(QString, privacy);
        QFETCH(QStringList, launched);
        AppSettingsCache::instance().update(Json{{"legal_urls", Json{{"privacy", privacy.toStdString()}}}});
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        for (const DrawerEntry& e : drawer_entries::of(QStringLiteral("Legal")))
            if (e.label == QLatin1String("Privacy Policy")) rig.drawer()->run(e);
        world.settle(200);
        QCOMPARE(world.launched, launched);
        QVERIFY(rig.shell->drawerOpen());
    }

    // "Help & Support" opens its sheet over the drawer; "Call" closes it and dials the number.
    void helpSheetCalls() {
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        for (const DrawerEntry& e : drawer_entries::of(QStringLiteral("More")))
            if (e.label == QLatin1String("Help & Support")) rig.drawer()->run(e);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.window()) == 1; }));
        QVERIFY(world.shot(QStringLiteral("drawer_help_light")));
        QAbstractButton* call = nullptr;
        for (auto* b : world.window()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->accessibleName() == QLatin1String("Call")) call = b;
        QVERIFY(call);
        QTest::mouseClick(call, Qt::LeftButton);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return Overlays::openCount(world.window()) == 0; }));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !world.launched.isEmpty(); }));
        QCOMPARE(world.launched, QStringList{drawer_sheets::telLink(AppSettingsCache::instance().supportPhone())});
        QVERIFY(rig.shell->drawerOpen());
    }

    // "Replay tutorials" closes the drawer, forgets the tours and says so.
    void replayToursResets() {
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        for (const DrawerEntry& e : drawer_entries::of(QStringLiteral("More")))
            if (e.label == QLatin1String("Replay tutorials")) rig.drawer()->run(e);
        QVERIFY(!rig.shell->drawerOpen());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return !BottomToast::visibleToasts(world.window()).isEmpty(); }));
        QVERIFY(BottomToast::visibleToasts(world.window()).first()->message().startsWith(QStringLiteral("All tutorials reset")));
    }

    // The selected theme segment does nothing; another one ticks and changes the mode.
    void themeSegments() {
        DashboardViewsWorld world(token_);
        ShellRig rig(world);
        rig.shell->openEndDrawer();
        world.settle();
        auto* segments = rig.drawer()->findChild<drawer_parts::ThemeSegments*>();
        QVERIFY(segments);
        const ThemeMode before = ThemeManager::preferredMode();
        QTest::mouseClick(segments->segment(before), Qt::LeftButton);
        QVERIFY(haptics_.isEmpty());
        const ThemeMode other = before == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
        QTest::mouseClick(segments->segment(other), Qt::LeftButton);
        QCOMPARE(haptics_, QStringList{QStringLiteral("selection")});
        QVERIFY(DashboardViewsWorld::waitFor([&] { return ThemeManager::preferredMode() == other; }));
    }

    // A click on a segment shows at once: the segment is raised before the mode changes, so the
    // window's fade to the new theme starts from a picture that already shows the choice.
    void aThemeSegmentFollowsTheClickAtOnce() {
        ThemeMode picked = ThemeMode::system;
        bool raisedWhenPicked = false;
        drawer_parts::ThemeSegments* segments = nullptr;
        segments = new drawer_parts::ThemeSegments([&](ThemeMode mode) {
            picked = mode;
            raisedWhenPicked = segments->segment(mode)->isChecked();
        });
        std::unique_ptr<QWidget> owner(segments);
        segments->resize(300, 50);
        segments->show();
        const ThemeMode other = ThemeManager::preferredMode() == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
        QTest::mouseClick(segments->segment(other), Qt::LeftButton);
        QCOMPARE(picked, other);
        QVERIFY(raisedWhenPicked);
        for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
            QCOMPARE(segments->segment(mode)->isChecked(), mode == other);
    }
};

REGISTER_TEST(DrawerContentTest);
REGISTER_TEST(DashboardShellTest);
#include "dashboard_shell_test.moc"
