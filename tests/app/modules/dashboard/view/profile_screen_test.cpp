/*
 * Checks the profile page at two levels. Plain functions that turn numbers, names and target
 * fields into text are compared with literals, and the real page is opened in a window against a
 * running sandbox. The page tests share one sandbox but sign in afresh before each run, so the
 * token they hand to their window is a new one. Profile data arrives after the page opens, so
 * tests that read the loaded page first poll for the student's name, let the layout settle and
 * only then measure, press keys or take a picture.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>

#include "app/helpers/haptics.h"
#include <memory>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/store/sign_out_service.h"
#include "app/modules/dashboard/view/profile_content.h"
#include "app/modules/dashboard/view/profile_screen.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "tests/app/modules/dashboard/view/dashboard_views_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using dashboard_views_testing::DashboardViewsWorld;
using dashboard_views_testing::SandboxRoot;
using dashboard_views_testing::findIn;

// What the profile page makes of the profile and the numbers.
class ProfileContentTest : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of the switch to the short form. 9999 is still written in full,
    // while 10000 becomes "10.0k", so the single decimal stays even when it is zero; 15500 / 1000
    // gives "15.5k".
    void shortNumber_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("9999") << 9999 << "9999";
        QTest::newRow("10000") << 10000 << "10.0k";
        QTest::newRow("15500") << 15500 << "15.5k";
    }
    void shortNumber() {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(profile_content::shortNumber(n), text);
    }

    // A zero shows as a dash in every tile, never as "0".
    void statValues() {
        // Both lists are compared whole, so the number of tiles and their order count as well as
        // the texts. The attempted questions go through the short form here, 12500 becoming
        // "12.5k", while the other figures keep their plain digits and gain a percent sign or a
        // flame where the tile has one.
        QStringList zero, some;
        for (const auto& s : profile_content::stats(UserStats{})) zero << s.value;
        QCOMPARE(zero, QStringList(4, QStringLiteral("—")));
        for (const auto& s : profile_content::stats(UserStats{12500, 73, 6, 2})) some << s.value;
        QCOMPARE(some, (QStringList{"12.5k", "73%", "🔥 6", "2"}));
    }

    // A name of blanks alone has no letters to take and falls back to "?". The second name has a
    // leading blank and a double one between words, which must not count as empty words; its first
    // two words give "AM" and the third is left out.
    void initialsAndTarget() {
        QCOMPARE(profile_content::initials(QStringLiteral("   ")), QStringLiteral("?"));
        QCOMPARE(profile_content::initials(QStringLiteral(" asha  menon rao")), QStringLiteral("AM"));
        QVERIFY(profile_content::targetRows({}, {}, {}, {}).isEmpty());
        // Two of the four fields are filled and two rows come back, so an empty field makes no row
        // instead of a row with a blank value. The rows keep the order of the arguments, which is
        // why the state is found at index 1.
        const auto rows = profile_content::targetRows({}, QStringLiteral("MD"), {}, QStringLiteral("Kerala"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].label, QStringLiteral("Standard"));
        QCOMPARE(rows[1].value, QStringLiteral("Kerala"));
    }
};

// The page against the sandbox, and signing out from it.
class ProfileScreenTest : public QObject {
    Q_OBJECT

    static ProfileScreenV2* open(DashboardViewsWorld& world) {
        // Opens the page as the start of a test and hands back the widget found in the window.
        // Callers check the pointer before they use it, since the search may find nothing.
        world.open(QStringLiteral("profilev2"));
        return findIn<ProfileScreenV2>(world.window());
    }
    // Looks the label up at each call because the page draws itself again when the profile
    // arrives, and a label kept from before could be gone. A page without the label gives an empty
    // text, so the polling conditions simply try again.
    static QString nameShown(ProfileScreenV2* screen) {
        auto* name = screen->findChild<KitText*>(QStringLiteral("ProfileName"));
        return name ? name->text() : QString();
    }

    // Held by pointer so that the sandbox starts in initTestCase and stops in cleanupTestCase, not
    // with the construction and destruction of the test object.
    std::unique_ptr<SandboxRoot> sandbox_;
    // Renewed by init before each test and each data row. It is also the value the stored token is
    // compared with after a dismissed sign-out.
    QString token_;

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<SandboxRoot>();
        // A failed check in initTestCase makes Qt Test leave out the test functions, so none of
        // them runs against a sandbox that did not start.
        QVERIFY(sandbox_->started());
    }
    void cleanupTestCase() { sandbox_.reset(); }
    void init() {
        // Signing out in one test ends that session, so a token is never carried over to the next;
        // an empty one stops the test here, before a window is built.
        token_ = sandbox_->resetAndSignIn();
        QVERIFY(!token_.isEmpty());
    }

    // The student and the numbers from the sandbox, light and dark.
    void showsTheStudent_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void showsTheStudent() {
        QFETCH(bool, dark);
        DashboardViewsWorld world(token_, dark, QSize(1280, 900));
        ProfileScreenV2* screen = open(world);
        QVERIFY(screen);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return nameShown(screen) == QStringLiteral("Dr. Asha Menon"); }));
        // A student with no answers yet: every study number is zero, the streak too (once the
        // numbers have had the time to arrive).
        DashboardViewsWorld::settle(400);
        QCOMPARE(screen->stats().questionsAttempted, 0);
        QCOMPARE(screen->stats().currentStreakDays, 0);
        DashboardViewsWorld::settle(150);
        // The picture's name carries the theme, so that the two rows do not write under the same
        // name.
        QVERIFY(world.shot(dark ? QStringLiteral("profile_dark") : QStringLiteral("profile_light")));
    }

    // The page keys scroll the profile with the keys on the bar's settings button, on the page
    // itself or nowhere, not only from a control inside the scrolling column.
    void pageKeysScrollFromAnyFocus_data() {
        QTest::addColumn<QString>("focus");  // "Settings", "page" or "" for none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");  // page, -page, top or end
        // Key and modifiers travel through the data table as plain int and are cast back to their
        // Qt types where the key is pressed.
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // Three places for the focus times four keys give twelve rows. The empty name is replaced
        // by "no focus" in the row's title alone; the test still receives the empty string.
        for (const QString focus : {"Settings", "page", ""}) {
            const QString on = focus.isEmpty() ? QStringLiteral("no focus") : focus;
            QTest::addRow("Page Down, %s", qPrintable(on)) << focus << int(Qt::Key_PageDown) << none << "page";
            QTest::addRow("Page Up, %s", qPrintable(on)) << focus << int(Qt::Key_PageUp) << none << "-page";
            QTest::addRow("Ctrl+Home, %s", qPrintable(on)) << focus << int(Qt::Key_Home) << ctrl << "top";
            QTest::addRow("End, %s", qPrintable(on)) << focus << int(Qt::Key_End) << none << "end";
        }
    }
    void pageKeysScrollFromAnyFocus() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        // The low window leaves the profile taller than its view, so that there is something to
        // scroll; the wait on the bar's maximum further down confirms it.
        DashboardViewsWorld world(token_, false, QSize(800, 480));
        ProfileScreenV2* screen = open(world);
        QVERIFY(screen);
        // Qt reports a focus widget only for an active window. Without the activation the wait for
        // hasFocus below would run out.
        world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world.window()));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return nameShown(screen) == QStringLiteral("Dr. Asha Menon"); }));
        DashboardViewsWorld::settle(300);
        // The area wanted is the one whose content holds the student's name, so another scroll
        // area on the page is not measured by mistake.
        QScrollArea* area = nullptr;
        for (QScrollArea* a : screen->findChildren<QScrollArea*>())
            if (a->widget() && a->widget()->isAncestorOf(screen->findChild<KitText*>(QStringLiteral("ProfileName")))) area = a;
        QVERIFY(area);
        QScrollBar* bar = area->verticalScrollBar();
        // Half of a maximum of 4 is 2, so the starting point lies strictly between the two ends
        // and each of the keys has room to move the bar.
        QVERIFY(DashboardViewsWorld::waitFor([&] { return bar->maximum() >= 4; }));
        // Stays null for the rows without focus, and the steps below read null as "nobody has the
        // keys".
        QWidget* holder = nullptr;
        if (focus == QLatin1String("page")) holder = screen;
        // Visibility and tab focus are both asked for, because a label or a hidden widget could
        // carry the same accessible name without being able to take the keys.
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (!focus.isEmpty() && w->isVisible() && w->accessibleName() == focus && (w->focusPolicy() & Qt::TabFocus)) holder = w;
        if (holder) {
            holder->setFocus(Qt::TabFocusReason);
            QVERIFY(DashboardViewsWorld::waitFor([&] { return holder->hasFocus(); }));
        } else if (QWidget* focused = QApplication::focusWidget()) {
            // Reached when something has the focus although no holder was chosen. That is expected
            // for the rows without focus alone; a named control that was not found must fail here.
            QVERIFY(focus.isEmpty());
            focused->clearFocus();
        }
        QVERIFY(holder || !QApplication::focusWidget());
        // Starting halfway lets a move in either direction show. From the top, Page Up and
        // Ctrl+Home would leave the bar at 0 whether they worked or not.
        const int start = bar->maximum() / 2;
        bar->setValue(start);
        // With no focus widget the key goes to the window itself, which then has to pass it on to
        // the scrolling column.
        QTest::keyClick(holder ? holder : world.window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A page step is cut off at the ends of the bar. With a maximum of 300, a step of 400 and
        // a start of 150, Page Down ends at min(550, 300) = 300 and Page Up at max(-250, 0) = 0.
        const QMap<QString, int> want{{"page", std::min(start + bar->pageStep(), bar->maximum())},
                                      {"-page", std::max(start - bar->pageStep(), 0)},
                                      {"top", 0},
                                      {"end", bar->maximum()}};
        QCOMPARE(bar->value(), want.value(expected));
    }

    // The footer names the program's own version, the one the drawer shows, not a fixed label.
    void footerNamesTheProgramsVersion() {
        const QString before = QCoreApplication::applicationVersion();
        // The version belongs to the whole process. The guard puts it back even when a failed
        // check returns early, so later tests do not see "26.0.0".
        const auto restore = qScopeGuard([&] { QCoreApplication::setApplicationVersion(before); });
        // Set before the page exists, so a footer that reads the version while it is being built
        // already finds this one.
        QCoreApplication::setApplicationVersion(QStringLiteral("26.0.0"));
        DashboardViewsWorld world(token_, false, QSize(1280, 900));
        ProfileScreenV2* screen = open(world);
        QVERIFY(screen);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return nameShown(screen) == QStringLiteral("Dr. Asha Menon"); }));
        QStringList texts;
        for (auto* t : screen->findChildren<KitText*>()) texts << t->text();
        // On failure the message lists the texts that were found, which shows whether the footer
        // is absent or merely worded differently.
        QVERIFY2(texts.contains(QStringLiteral("Morventa ZQD · v26.0.0")), qPrintable(texts.join(QStringLiteral(" | "))));
    }

    // At 130 % text the identity pills hold their whole text ("Super Speciality", "NEET SS 2027")
    // in the font they draw it in: the page is built before it is placed in the window.
    void identityPillsHoldTheirTextAtALargerSize() {
        DashboardViewsWorld world(token_, false, QSize(1280, 900));
        // The scale goes on the window before the page is opened, so the pills get their first
        // size at 1.3 and are not resized from a smaller one.
        theme_context::setTextScale(world.window(), 1.3);
        ProfileScreenV2* screen = open(world);
        QVERIFY(screen);
        QVERIFY(DashboardViewsWorld::waitFor([&] { return nameShown(screen) == QStringLiteral("Dr. Asha Menon"); }));
        DashboardViewsWorld::settle(300);
        int pills = 0;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            const QString text = w->accessibleName();
            // The exam pill's text contains a session, so it is taken from the sandbox's helper;
            // the other one is fixed.
            if (!w->isVisible() || (text != QLatin1String("Super Speciality") && text != testing_support::SandboxProcess::examSession(QStringLiteral("NEET SS")))) continue;
            ++pills;
            // The font is built from the pill's own tokens at weight 600, because a lighter one
            // would measure narrower than the text drawn.
            const QFontMetricsF fm(sheet_parts::weighted(AppTokens::caption(w), 600).font);
            // The pill needs 34 px beyond its text: a text 100 px wide asks for at least 134. A
            // narrower pill would cut the text.
            QVERIFY2(w->width() >= 28 + 6 + fm.horizontalAdvance(text), qPrintable(QStringLiteral("%1: %2 px").arg(text).arg(w->width())));
            QVERIFY(w->height() >= fm.height());
        }
        // The loop checks only what it finds, so without this count a page lacking a pill would
        // pass.
        QCOMPARE(pills, 2);
        QVERIFY(world.shot(QStringLiteral("profile_text_130_light")));
    }

    // Each account link, the edit button and the bar's settings button open their page over the
    // profile, with a tick for the links; Back returns to the profile.
    void linksOpenTheirPages_data() {
        // Each name is the accessible name by which the control is found, and each route the page
        // expected on top. Editing the profile is the one row that asks for no tick.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("My Orders") << "My Orders" << "myOrders" << true;
        QTest::newRow("Logged-in devices") << "Logged-in devices" << "devicemanagement" << true;
        QTest::newRow("Notifications") << "Notifications" << "notificationpreferences" << true;
        QTest::newRow("Offline & Storage") << "Offline & Storage" << "offlinesettings" << true;
        QTest::newRow("Delete account") << "Delete account" << "deleteaccount" << true;
        QTest::newRow("Edit profile") << "Edit profile" << "editprofile" << false;
    }
    void linksOpenTheirPages() {
        QFETCH(QString, name);
        QFETCH(QString, route);
        QFETCH(bool, ticks);
        DashboardViewsWorld world(token_);
        QList<Haptics::Kind> ticked;
        Haptics::setPlayer([&ticked](Haptics::Kind k) { ticked << k; });
        // A page lies under the profile, so the stack holds two entries before the key press and
        // three once a link has opened its page.
        world.open(QStringLiteral("notificationscreen"));
        world.push(QStringLiteral("profilev2"));
        auto* screen = findIn<ProfileScreenV2>(world.window());
        QVERIFY(screen);
        // The page draws itself again once the profile is in: press a control of that page.
        QVERIFY(DashboardViewsWorld::waitFor([&] { return nameShown(screen) == QStringLiteral("Dr. Asha Menon"); }));
        DashboardViewsWorld::settle(300);
        QWidget* control = nullptr;
        // The name alone is not enough, since a text inside the control may carry it too; asking
        // for tab focus picks the part that takes the Return key.
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == name && (w->focusPolicy() & Qt::TabFocus)) control = w;
        QVERIFY2(control, qPrintable(name));
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Return);
        // A settings page of another feature goes over the profile under a nameless route.
        QVERIFY2(DashboardViewsWorld::waitFor([&] { return world.stack().size() == 3; }), qPrintable(world.stack().join(QLatin1Char(' '))));
        // An empty name on top means a nameless route. The stack's third entry has then already
        // shown that a page opened, and there is no route to compare.
        if (!world.top().isEmpty()) QCOMPARE(world.top(), route);
        // Asks only that a selection tick is among those played, so other kinds may come along
        // with it.
        if (ticks) QVERIFY(ticked.contains(Haptics::Kind::selection));
        QVERIFY(world.navigator()->pop());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.top() == QStringLiteral("profilev2"); }));
        Haptics::setPlayer({});
    }

    // Dismissing the sheet (Escape) or "Cancel" signs nobody out.
    void dismissingKeepsTheStudentIn() {
        DashboardViewsWorld world(token_);
        ProfileScreenV2* screen = open(world);
        QVERIFY(screen);
        // Started without waiting for its end: the task needs an answer from the sheet, and
        // awaiting it here would keep the test from ever giving one.
        startTask(QStringLiteral("test logout"), screen->confirmAndLogout());
        QVERIFY(DashboardViewsWorld::waitFor([&] { return findIn<QWidget>(world.window()) && world.window()->findChild<QWidget*>(QStringLiteral("LogoutSheet")); }));
        QVERIFY(world.shot(QStringLiteral("profile_logout_sheet_light")));
        QVERIFY(Overlays::dismissTop(world.window()));
        // Nothing signals that a sign-out did not happen, so the test gives a mistaken one time to
        // change the page or the token before it looks.
        DashboardViewsWorld::settle(200);
        QCOMPARE(world.top(), QStringLiteral("profilev2"));
        // A missing token becomes an empty text, which fails the comparison with the session's
        // token in the ordinary way.
        QCOMPARE(Preferences::instance().getString(QStringLiteral("token")).value_or(QString()), token_);
    }

    // At 175 % text the log-out choices grow to hold their title over their whole wrapped line
    // ("… Use if your account may be compromised."), not a fixed height that cuts it.
    void logoutChoicesHoldTheirTextAtALargerSize() {
        DashboardViewsWorld world(token_, false, QSize(1000, 720));
        theme_context::setTextScale(world.window(), 1.75);
        ProfileScreenV2* screen = open(world);
        QVERIFY(screen);
        startTask(QStringLiteral("test logout"), screen->confirmAndLogout());
        QWidget* sheet = nullptr;
        // The assignment inside the condition is intended: the poll ends when the search finds the
        // sheet, and the pointer is kept for the measuring below.
        QVERIFY(DashboardViewsWorld::waitFor([&] { return (sheet = world.window()->findChild<QWidget*>(QStringLiteral("LogoutSheet"))); }));
        DashboardViewsWorld::settle(400);
        QVERIFY(world.shot(QStringLiteral("profile_logout_sheet_175_light")));
        int choices = 0;
        for (QWidget* w : sheet->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->accessibleName().startsWith(QLatin1String("Log out from"))) continue;
            ++choices;
            const QFontMetrics title(sheet_parts::weighted(AppTokens::body(w), 700).font);
            const QFontMetrics line(AppTokens::caption(w).font);
            // The text gets the row's width less 66 px and another 12, so a row 378 px wide leaves
            // 300 px to wrap in.
            const int textW = w->width() - (14 + 40 + 12) - 12;
            // The rectangle is far taller than needed, so that the width alone decides where the
            // line wraps and the result is its full height.
            const int lineH = line.boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, w->accessibleDescription()).height();
            // A title 30 px high over a wrapped text of 50 px needs 12 + 30 + 50 + 12 = 104 px.
            QVERIFY2(w->height() >= 12 + title.height() + lineH + 12,
                     qPrintable(QStringLiteral("%1: %2 px for %3 + %4").arg(w->accessibleName()).arg(w->height()).arg(title.height()).arg(lineH)));
        }
        // Both choices must have been measured; a changed accessible name would otherwise leave
        // the loop with nothing to check.
        QCOMPARE(choices, 2);
        QVERIFY(Overlays::dismissTop(world.window()));
    }

    // Signing out of this device leaves the splash screen alone on the stack, no token behind,
    // and the light theme.
    void signOutOpensTheSplashAlone() {
        DashboardViewsWorld world(token_, true);
        world.open(QStringLiteral("notificationscreen"));
        // Two pages are on the stack before signing out, so finding the splash alone proves that
        // both were removed.
        world.push(QStringLiteral("profilev2"));
        auto* screen = findIn<ProfileScreenV2>(world.window());
        QVERIFY(screen);
        ThemeManager::toggleTheme();
        // Remembered because a light theme at the end says something about signing out only if the
        // theme was dark before.
        const bool wasDark = ThemeManager::currentTheme() == AppTheme::Dark;
        // Calls the sign-out itself, without the sheet, and waits for its end before looking at
        // the stack and the token.
        testing_support::awaitTask(screen->runLogout(false));
        QVERIFY(DashboardViewsWorld::waitFor([&] { return world.stack() == QStringList{QStringLiteral("mainsplash")}; }));
        // A token that was removed and one stored as an empty text both count as signed out.
        QVERIFY(Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).isEmpty());
        if (wasDark) QCOMPARE(ThemeManager::currentTheme(), AppTheme::Light);
    }
};

REGISTER_TEST(ProfileContentTest);
REGISTER_TEST(ProfileScreenTest);
#include "profile_screen_test.moc"
