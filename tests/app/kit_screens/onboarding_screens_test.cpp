#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>

#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/onboarding/store/kept_choices.h"
#include "app/modules/onboarding/view/theme_component.h"
#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/modules/whats_new/view/whats_new_intro_screen.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/services/storage/account_data_registry.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tappable.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/app/support/kit_button_cuts.h"
#include "tests/support/await_task.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/tab_walk.h"
#include "tests/support/test_registry.h"

using namespace kit_screens_testing;
using testing_support::awaitTask;

namespace {

Preferences& prefs() { return Preferences::instance(); }

// The open theme sheet in the host's window.
ThemePickerSheetState* openSheet(ScreenHost& host) {
    ThemePickerSheet::show(host.navigator());
    settle(50);
    return host.findChild<ThemePickerSheetState*>();
}

// A restart: the not-remembered choice is undone before the theme loads.
void restart() {
    ThemeManager::resetForTests();
    awaitTask(ThemePickerSheet::restoreEphemeralIfNeeded());
    awaitTask(ThemeManager::loadTheme());
}

}  // namespace

// The first-launch theme question and the what's-new intro.
class OnboardingScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { loadFonts(); }

    void sheetOpensOnPreferredMode() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        ThemePickerSheetState* fresh = openSheet(host);
        QVERIFY(fresh);
        QCOMPARE(fresh->selectedMode(), ThemeMode::system);
        QVERIFY(fresh->option(ThemeMode::system)->selected());
        QCOMPARE(fresh->applyLabel(), QStringLiteral("Use Auto"));
        // A tap only changes the selection; the theme waits for "Use …".
        QTest::mouseClick(fresh->option(ThemeMode::dark), Qt::LeftButton);
        QCOMPARE(fresh->applyLabel(), QStringLiteral("Use Dark"));
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::system);
        // Escape, from the option that has the keys, closes the sheet with the theme left as it
        // was; the question counts as answered, so the home does not ask it again.
        fresh->option(ThemeMode::dark)->setFocus();
        QTest::keyClick(fresh->option(ThemeMode::dark), Qt::Key_Escape);
        settle(50);
        QCOMPARE(Overlays::openCount(&host), 0);
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::system);
        QCOMPARE(prefs().getBool(QString::fromLatin1(ThemePickerSheet::kShownKey)), std::optional<bool>(true));
    }

    // The sheet answers the keys from the moment it opens: Down and Up choose the option below or
    // above the one with the keys (stopping at either end) and Enter answers with it.
    void chosenByKeys_data() {
        QTest::addColumn<QString>("arrows");  // d: Down, u: Up
        QTest::addColumn<int>("mode");
        QTest::newRow("Enter at once") << "" << int(ThemeMode::system);
        QTest::newRow("Down") << "d" << int(ThemeMode::light);
        QTest::newRow("Down twice") << "dd" << int(ThemeMode::dark);
        QTest::newRow("past the last") << "ddd" << int(ThemeMode::dark);
        QTest::newRow("down and back up") << "ddu" << int(ThemeMode::light);
        QTest::newRow("above the first") << "u" << int(ThemeMode::system);
    }
    void chosenByKeys() {
        QFETCH(QString, arrows);
        QFETCH(int, mode);
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        host.activateWindow();
        ThemePickerSheetState* sheet = openSheet(host);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        for (const QChar c : arrows) QTest::keyClick(QApplication::focusWidget(), c == QLatin1Char('d') ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(int(sheet->selectedMode()), mode);
        QCOMPARE(QApplication::focusWidget(), sheet->option(ThemeMode(mode)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(Overlays::openCount(&host), 0);
        QCOMPARE(int(ThemeManager::preferredMode()), mode);
        QCOMPARE(prefs().getBool(QString::fromLatin1(ThemePickerSheet::kShownKey)), std::optional<bool>(true));
    }

    // In any sheet, Down and Up that the control with the keys leaves alone step through the
    // sheet's own controls like Tab and Backtab, and never out of it.
    void sheetStepsByArrows() {
        ScreensWorld world;
        ScreenHost host;
        auto* page = new QWidget;
        auto* under = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Under"), {}, [] {}, 48, page);
        host.showPage(page);
        host.activateWindow();
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        QList<sheet_parts::CtaButton*> rows;
        for (const char* label : {"First", "Second", "Third"}) {
            rows << new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QString::fromLatin1(label), {}, [] {}, 48, content);
            col->addWidget(rows.last());
        }
        Overlays::showSheet(host.navigator(), content, true);
        settle(50);
        rows[0]->setFocus(Qt::TabFocusReason);
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rows[1]);
        press(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rows[2]);
        press(Qt::Key_Down);
        QVERIFY(QApplication::focusWidget() != under);
        // Past the last control the keys stay with the sheet, never on the page under it.
        bool inSheet = false;
        for (QWidget* up = QApplication::focusWidget(); up; up = up->parentWidget()) inSheet = inSheet || qobject_cast<OverlayLayer*>(up);
        QVERIFY(inSheet);
        rows[2]->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), rows[1]);
        kit_host::close(content);
        settle(50);
    }

    // Not remembered: light now, dark again after a restart, and the ephemeral key is gone.
    void notRememberedChoiceLastsOneRun() {
        ScreensWorld world;
        prefs().setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
        awaitTask(ThemeManager::loadTheme());
        ScreenHost host;
        host.showPage(new QWidget);
        ThemePickerSheetState* sheet = openSheet(host);
        QCOMPARE(sheet->selectedMode(), ThemeMode::dark);
        sheet->select(ThemeMode::light);
        sheet->toggleRemember();
        QCOMPARE(sheet->noteText(), QStringLiteral("Theme will reset to your previous choice next time you open the app"));
        awaitTask(sheet->apply());
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::light);
        QCOMPARE(prefs().getBool(QString::fromLatin1(ThemePickerSheet::kShownKey)), std::optional<bool>(true));
        QCOMPARE(prefs().getString(QString::fromLatin1(ThemePickerSheet::kEphemeralKey)), std::optional<QString>(QStringLiteral("dark")));
        settle(50);
        QCOMPARE(Overlays::openCount(&host), 0);

        restart();
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::dark);
        QVERIFY(!prefs().contains(QString::fromLatin1(ThemePickerSheet::kEphemeralKey)));
    }

    // On a fresh install nothing was stored before, so the one-run choice stays after a restart.
    void freshInstallKeepsChoice() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        ThemePickerSheetState* sheet = openSheet(host);
        sheet->select(ThemeMode::dark);
        sheet->toggleRemember();
        awaitTask(sheet->apply());
        QVERIFY(!prefs().contains(QString::fromLatin1(ThemePickerSheet::kEphemeralKey)));
        restart();
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::dark);
    }

    // What a student answered once stays with that student: a sign-out (which clears every
    // preference) and that student's next sign-in bring back the remembered theme, the answered
    // theme question, the tours declined for good or for now and the intro already seen, so none
    // of them is asked again; another student signing in on this computer is asked afresh.
    void answersStayWithTheStudent_data() {
        QTest::addColumn<QString>("nextStudent");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same student again") << QStringLiteral("u-asha") << true;
        QTest::newRow("another student") << QStringLiteral("u-other") << false;
    }
    void answersStayWithTheStudent() {
        QFETCH(QString, nextStudent);
        QFETCH(bool, kept);
        ScreensWorld world;
        AccountDataRegistry::resetForTesting();
        KeptChoices::declare();
        ScreenHost host;
        host.showPage(new QWidget);
        ThemePickerSheetState* sheet = openSheet(host);
        sheet->select(ThemeMode::dark);
        awaitTask(sheet->apply());
        auto offer = maybePromptForTutorial(host.navigator(), QStringLiteral("home_dashboard"), QStringLiteral("Take a quick tour of Home?"),
                                            QStringLiteral("A minute."));
        QTRY_VERIFY(host.findChild<TutorialPromptDialog*>());
        host.findChild<TutorialPromptDialog*>()->choose(TutorialPromptChoice::dontShowAgain);
        QVERIFY(!awaitTask(std::move(offer)));
        WalkthroughService::instance().clearOne(QStringLiteral("mcq_bank_home"));
        auto resting = maybePromptForTutorial(host.navigator(), QStringLiteral("mcq_bank_home"), QStringLiteral("Take a tour of MCQ Bank?"),
                                              QStringLiteral("A minute."));
        QTRY_VERIFY(host.findChild<TutorialPromptDialog*>() && host.findChild<TutorialPromptDialog*>()->isVisible());
        host.findChild<TutorialPromptDialog*>()->choose(TutorialPromptChoice::no);
        QVERIFY(!awaitTask(std::move(resting)));
        awaitTask(WalkthroughService::instance().markSeen(QStringLiteral("whats_new_intro_v2"), 1));

        // The sign-out's order: the student's own values move aside, then every preference goes.
        AccountHold::leave(QStringLiteral("u-asha"));
        prefs().clear();
        AccountHold::release(nextStudent);

        QCOMPARE(prefs().getBool(QString::fromLatin1(ThemePickerSheet::kShownKey)).value_or(false), kept);
        QCOMPARE(prefs().getString(QString::fromLatin1(ThemePickerSheet::kThemeModeKey)).value_or(QString()),
                 kept ? QStringLiteral("dark") : QString());
        QCOMPARE(awaitTask(WalkthroughService::instance().shouldOfferTutorial(QStringLiteral("home_dashboard"))), !kept);
        QCOMPARE(awaitTask(WalkthroughService::instance().shouldShow(QStringLiteral("whats_new_intro_v2"))), !kept);
        QCOMPARE(WalkthroughService::instance().declinedForNow(QStringLiteral("mcq_bank_home")), kept);
        WalkthroughService::instance().clearAll();
        AccountDataRegistry::resetForTesting();
    }

    // Turning "remember" back on before applying removes an ephemeral key left from before.
    void rememberClearsOldEphemeral() {
        ScreensWorld world;
        prefs().setString(QString::fromLatin1(ThemePickerSheet::kEphemeralKey), QStringLiteral("light"));
        ScreenHost host;
        host.showPage(new QWidget);
        ThemePickerSheetState* sheet = openSheet(host);
        sheet->toggleRemember();
        sheet->toggleRemember();
        QVERIFY(sheet->remember());
        awaitTask(sheet->apply());
        QVERIFY(!prefs().contains(QString::fromLatin1(ThemePickerSheet::kEphemeralKey)));
    }

    void offeredOnlyOnce() {
        ScreensWorld world;
        prefs().setBool(QString::fromLatin1(ThemePickerSheet::kShownKey), true);
        ScreenHost host;
        host.showPage(new QWidget);
        awaitTask(ThemePickerSheet::showIfFirstLaunch(host.navigator()));
        QCOMPARE(Overlays::openCount(&host), 0);
        // A context that is gone shows nothing and writes nothing.
        prefs().remove(QString::fromLatin1(ThemePickerSheet::kShownKey));
        awaitTask(ThemePickerSheet::showIfFirstLaunch(nullptr));
        QCOMPARE(Overlays::openCount(&host), 0);
        QVERIFY(!prefs().contains(QString::fromLatin1(ThemePickerSheet::kShownKey)));
    }

    // The older panel: each button sets the mode it names; only "Dark Theme" records
    // "first_Time" = false.
    void legacyPanelSetsWhatItSays() {
        ScreensWorld world;
        ThemeComponent panel;
        awaitTask(panel.choose(ThemeMode::dark));
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::dark);
        QCOMPARE(prefs().getBool(QStringLiteral("first_Time")), std::optional<bool>(false));
        prefs().remove(QStringLiteral("first_Time"));
        awaitTask(panel.choose(ThemeMode::light));
        QCOMPARE(ThemeManager::preferredMode(), ThemeMode::light);
        QVERIFY(!prefs().contains(QStringLiteral("first_Time")));
        ThemeManager::resetForTests();
    }

    void introFooterByPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("routeButton");
        QTest::addColumn<QString>("routeLabel");
        QTest::addColumn<QString>("primary");
        QTest::newRow("1 Vozaza") << 0 << true << "Open Vozaza" << "Next";
        QTest::newRow("2 error book") << 1 << false << "Open Error Book" << "Next";
        QTest::newRow("3 coach") << 2 << true << "Open Corvane" << "Next";
        QTest::newRow("4 band") << 3 << false << "Open" << "Next";
        QTest::newRow("5 offline") << 4 << true << "Open Offline Settings" << "Next";
        QTest::newRow("6 last") << 5 << false << "Start exploring" << "Start exploring";
    }
    void introFooterByPage() {
        QFETCH(int, page);
        QFETCH(bool, routeButton);
        QFETCH(QString, routeLabel);
        QFETCH(QString, primary);
        WhatsNewIntroScreen intro;
        intro.pager()->jumpTo(page);
        QCOMPARE(intro.currentPage(), page);
        QCOMPARE(intro.routeButtonShown(), routeButton);
        QCOMPARE(intro.routeButtonLabel(), routeLabel);
        QCOMPARE(intro.primaryLabel(), primary);
    }

    // On a desktop-wide window the intro's buttons stand under its column, centred, not from
    // one edge of the window to the other.
    void introButtonsKeepTheColumn() {
        WhatsNewIntroScreen intro;
        intro.resize(3840, 1000);
        intro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&intro));
        QApplication::processEvents();
        auto* next = intro.findChild<QWidget*>(QStringLiteral("primary"));
        QVERIFY(next);
        const QRect box(next->mapTo(&intro, QPoint()), next->size());
        QCOMPARE(box.width(), 1100);
        QVERIFY2(std::abs(box.left() - (3840 - box.right() - 1)) <= 1, qPrintable(QStringLiteral("%1 .. %2").arg(box.left()).arg(box.right())));
    }

    // The theme sheet at a large text size in a window lower than the sheet: the options keep
    // every line of their descriptions, and the sheet scrolls inside its card instead; at the
    // normal size the sheet fits with nothing to scroll.
    void sheetHoldsLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("100 %") << 1.0 << false;
        QTest::newRow("175 %") << 1.75 << true;
        QTest::newRow("200 %") << 2.0 << true;
    }
    void sheetHoldsLargeText() {
        QFETCH(double, scale);
        QFETCH(bool, scrolls);
        ScreensWorld world;
        prefs().remove(QString::fromLatin1(ThemePickerSheet::kShownKey));
        ScreenHost host;
        theme_context::setTextScale(&host, scale);
        host.resize(1280, 720);
        host.showPage(new QWidget);
        ThemePickerSheetState* sheet = openSheet(host);
        QVERIFY(sheet);
        settle();
        QCOMPARE(testing_support::cutTexts(sheet), QStringList());
        auto* column = host.findChild<FitScrollColumn*>(QStringLiteral("overlayScroll"));
        QVERIFY(column && column->isAncestorOf(sheet));
        QCOMPARE(column->scrolls(), scrolls);
        kit_host::close(sheet);
        settle(50);
    }

    // At a large text size the intro's buttons show their whole labels ("Skip", not "S…") and
    // no text of its first and last page is cut.
    void introHoldsLargeText_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("page");
        QTest::newRow("175 %, first page") << 1.75 << 0;
        QTest::newRow("175 %, last page") << 1.75 << 5;
        QTest::newRow("200 %, first page") << 2.0 << 0;
    }
    void introHoldsLargeText() {
        QFETCH(double, scale);
        QFETCH(int, page);
        ScreensWorld world;
        ScreenHost host;
        theme_context::setTextScale(&host, scale);
        host.resize(1280, 720);
        auto* intro = new WhatsNewIntroScreen;
        host.showPage(intro);
        intro->pager()->jumpTo(page);
        settle();
        QCOMPARE(testing_support::cutButtonLabels(intro), QStringList());
        QCOMPARE(testing_support::cutTexts(intro), QStringList());
    }

    // The arrow keys and Page Up / Page Down turn the pages with the focus where it lands (on
    // "Next"), not only on the pager; they stop at the first and the last page.
    void introPagesWithTheKeyboard() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        auto open = WhatsNewIntroScreen::push(host.navigator());
        settle(50);
        auto* intro = host.findChild<WhatsNewIntroScreen*>();
        QVERIFY(intro);
        intro->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() && intro->isAncestorOf(QApplication::focusWidget()));
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Right);
        QTRY_COMPARE(intro->currentPage(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QTRY_COMPARE(intro->currentPage(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTRY_COMPARE(intro->currentPage(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTRY_COMPARE(intro->currentPage(), 0);
        intro->close();
        awaitTask(std::move(open));
    }

    // The intro opened by a key (Enter on the sign-in's last step, or on the theme sheet) puts
    // the keys on its "Next" with the ring, so the student sees where the next Enter goes; opened
    // by a click, "Next" has the keys as well, plain.
    void introOpensWithTheKeysOnNext_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("opened by a key") << true;
        QTest::newRow("opened by a click") << false;
    }
    void introOpensWithTheKeysOnNext() {
        QFETCH(bool, byKey);
        ScreensWorld world;
        ScreenHost host;
        auto* start = new QWidget;
        auto* opener = new QPushButton(QStringLiteral("Open"), start);
        host.showPage(start);
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        if (byKey) {
            opener->setFocus(Qt::TabFocusReason);
            QTest::keyClick(opener, Qt::Key_Space);
        } else {
            QTest::mouseClick(opener, Qt::LeftButton);
        }
        auto open = WhatsNewIntroScreen::push(host.navigator());
        auto* intro = host.findChild<WhatsNewIntroScreen*>();
        QVERIFY(intro);
        QWidget* next = intro->findChild<QWidget*>(QStringLiteral("primary"));
        QTRY_COMPARE(QApplication::focusWidget(), next);
        settle(100);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(Tappable::focusRingShown(next), byKey);
        intro->close();
        awaitTask(std::move(open));
    }

    // Tab reads the intro's controls only: from "Skip" straight to the page's button and on to
    // "Next", each a button that shows its ring; the pager and the page's text take no stop of
    // their own, and Shift+Tab goes back the same way.
    void introTabStopsAreItsButtons() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        auto open = WhatsNewIntroScreen::push(host.navigator());
        settle(50);
        auto* intro = host.findChild<WhatsNewIntroScreen*>();
        QVERIFY(intro);
        QWidget* skip = intro->findChild<QWidget*>(QStringLiteral("skip"));
        QVERIFY(skip);
        skip->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> stops = testing_support::tabWalk(2);
        QCOMPARE(stops.size(), 2);
        for (QWidget* stop : stops)
            QVERIFY2(testing_support::isControl(stop) && intro->isAncestorOf(stop), qPrintable(testing_support::describe(stop)));
        QCOMPARE(stops[0]->objectName(), QStringLiteral("routeButton"));
        QCOMPARE(stops[0]->accessibleName(), QStringLiteral("Open Vozaza"));
        QCOMPARE(stops[1]->objectName(), QStringLiteral("primary"));
        const QString fault = testing_support::tabRetraceFault(skip, 2);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Enter on the first stop after "Skip" acts: it opens the page's route.
        QWidget* route = intro->findChild<QWidget*>(QStringLiteral("routeButton"));
        route->setFocus(Qt::TabFocusReason);
        QTest::keyClick(route, Qt::Key_Return);
        settle(50);
        QCOMPARE(Routes::currentRoute(), QStringLiteral("vozazasession"));
        awaitTask(std::move(open));
    }

    // "Next" walks the pages; the last page's button closes the intro, which then counts as seen.
    void introPagesThroughAndIsRecorded() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(QString::fromLatin1(WhatsNewIntroScreen::kTourId))));
        bool done = false;
        auto run = [](QWidget* ctx, bool& flag) -> QCoro::Task<void> {
            auto show = WhatsNewIntroScreen::showIfFirstLaunch(ctx);
            co_await std::move(show);
            flag = true;
        };
        auto task = run(host.navigator(), done);
        settle(50);
        auto* intro = host.findChild<WhatsNewIntroScreen*>();
        QVERIFY(intro);
        for (int i = 1; i < 6; ++i) {
            intro->next();
            QCOMPARE(intro->currentPage(), i);
        }
        // Not recorded while open: an app that ends now offers it again.
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(QString::fromLatin1(WhatsNewIntroScreen::kTourId))));
        intro->next();
        QTRY_VERIFY(done);
        QCOMPARE(host.navigator()->depth(), 1);
        QVERIFY(!awaitTask(WalkthroughService::instance().shouldShow(QString::fromLatin1(WhatsNewIntroScreen::kTourId))));
        QCOMPARE(prefs().getString(WalkthroughService::seenKey(QString::fromLatin1(WhatsNewIntroScreen::kTourId))),
                 std::optional<QString>(QStringLiteral("1")));
    }

    // The route button closes the intro first and then opens the page's route by name.
    void routeButtonOpensScreen() {
        ScreensWorld world;
        ScreenHost host;
        host.showPage(new QWidget);
        WhatsNewIntroScreen::push(host.navigator());
        settle(50);
        auto* intro = host.findChild<WhatsNewIntroScreen*>();
        QVERIFY(intro);
        intro->openPageRoute();
        settle(50);
        QCOMPARE(host.navigator()->depth(), 2);
        QCOMPARE(Routes::currentRoute(), QStringLiteral("vozazasession"));
        // The drawer's entry records nothing.
        QVERIFY(awaitTask(WalkthroughService::instance().shouldShow(QString::fromLatin1(WhatsNewIntroScreen::kTourId))));
    }
};

REGISTER_TEST(OnboardingScreensTest);
#include "onboarding_screens_test.moc"
