#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/prompt_room.h"
#include "app/widgets/tappable.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tour_host.h"
#include "tests/app/platform_services/platform_dialogs.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

using namespace platform_testing;

namespace {

// A screen with three controls a tour can point at (the third hidden).
struct TourScreen {
    DialogStage stage;
    QPushButton* search;
    QPushButton* drawer;
    QPushButton* hidden;

    explicit TourScreen(bool dark = false) : stage(dark) {
        auto* col = new QVBoxLayout(&stage);
        col->setContentsMargins(40, 40, 40, 40);
        search = new QPushButton(QStringLiteral("Search"), &stage);
        drawer = new QPushButton(QStringLiteral("Menu"), &stage);
        hidden = new QPushButton(QStringLiteral("Later"), &stage);
        col->addWidget(search);
        col->addStretch();
        col->addWidget(drawer);
        col->addWidget(hidden);
        hidden->hide();
        stage.show();
        TourHost* host = TourHost::of(&stage);
        host->registerTarget("search", search, "Search everything", "MCQs, notes, videos and mocks in one place.");
        host->registerTarget("drawer", drawer, "Your sections", "Open the drawer for every part of the app.");
        host->registerTarget("hidden", hidden, "Hidden", "Not on screen.");
    }
    TourHost* host() { return TourHost::of(&stage); }
    QString title() { return host()->findChild<KitText*>(QStringLiteral("TourTitle"))->text(); }
    // The step counter over the title ("STEP 1 OF 3").
    QString counter() {
        for (KitText* t : host()->findChildren<KitText*>())
            if (t->text().startsWith(QLatin1String("STEP "))) return t->text();
        return QString();
    }
    QString nextLabel() { return host()->findChild<sheet_parts::CtaButton*>(QStringLiteral("TourNextButton"))->label(); }
};

}  // namespace

// The tour overlay: started through the walkthrough service over the controls on screen,
// stepped with keys and buttons, and reported as ended either way.
class TourHostTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    QList<bool> ends_;

private slots:
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        ends_.clear();
        TourHost::setEndHandler([this](bool finished) {
            ends_.append(finished);
            WalkthroughService::instance().markTourInactive();
        });
    }
    void cleanup() {
        TourHost::setEndHandler({});
        WalkthroughService::instance().markTourInactive();
        world_.reset();
    }

    // Only the controls on screen are visited; Enter and "Done" finish the tour.
    void stepsThroughMountedControls() {
        TourScreen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
        WalkthroughService::TourStart start = TourHost::tourStart(&screen.stage, {"search", "hidden", "drawer"});
        start.skipOnDesktop = false;
        start.desktopCandidates.clear();
        QVERIFY(WalkthroughService::instance().safeStart(start));
        QVERIFY(WalkthroughService::instance().tourActive());
        QTRY_VERIFY(screen.host()->running());
        QCOMPARE(screen.host()->currentKey(), QStringLiteral("search"));
        QCOMPARE(screen.title(), QStringLiteral("Search everything"));
        QTest::keyClick(screen.host(), Qt::Key_Return);
        QCOMPARE(screen.host()->currentKey(), QStringLiteral("drawer"));
        auto* next = screen.host()->findChild<sheet_parts::CtaButton*>(QStringLiteral("TourNextButton"));
        QCOMPARE(next->label(), QStringLiteral("Done"));
        next->click();
        QVERIFY(!screen.host()->running());
        QCOMPARE(ends_, QList<bool>{true});
        QVERIFY(!WalkthroughService::instance().tourActive());
    }

    // The counter and "Next" / "Done" count the steps the student is shown: a step whose
    // control is not on screen is passed over, and counted neither ahead nor at the end. Each
    // row: the tour's keys ("hidden" is off screen) and each step's counter and button.
    void countsTheStepsShown_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("every control on screen") << QStringList{"search", "drawer"} << QStringList{"STEP 1 OF 2 Next", "STEP 2 OF 2 Done"};
        QTest::newRow("the last off screen") << QStringList{"search", "drawer", "hidden"}
                                             << QStringList{"STEP 1 OF 2 Next", "STEP 2 OF 2 Done"};
        QTest::newRow("a middle one off screen") << QStringList{"search", "hidden", "drawer"}
                                                 << QStringList{"STEP 1 OF 2 Next", "STEP 2 OF 2 Done"};
        QTest::newRow("only the first on screen") << QStringList{"search", "hidden"} << QStringList{"STEP 1 OF 1 Done"};
    }
    void countsTheStepsShown() {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, shown);
        TourScreen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
        screen.host()->start(keys);
        QStringList seen;
        for (int guard = 0; screen.host()->running() && guard < 5; ++guard) {
            seen << screen.counter() + QLatin1Char(' ') + screen.nextLabel();
            QTest::keyClick(screen.host(), Qt::Key_Return);
        }
        QVERIFY(!screen.host()->running());
        QCOMPARE(seen, shown);
    }

    void escapeSkipsTheRest() {
        TourScreen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
        screen.host()->start({"search", "drawer"});
        QTest::keyClick(screen.host(), Qt::Key_Escape);
        QVERIFY(!screen.host()->running());
        QCOMPARE(ends_, QList<bool>{false});
    }

    // The desktop candidates replace the screen's own list; an unregistered key is refused.
    void desktopCandidatesAndUnknownKeys() {
        TourScreen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
        QVERIFY(WalkthroughService::instance().safeStart(TourHost::tourStart(&screen.stage, {"search", "drawer"}, {"drawer"})));
        QTRY_VERIFY(screen.host()->running());
        QCOMPARE(screen.host()->currentKey(), QStringLiteral("drawer"));
        screen.host()->skip();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, screen.host()->start({"nowhere"}));
        QVERIFY(!screen.host()->running());
    }

    // Whatever the program opens by itself waits for its turn: while a tour step stands or a
    // dialog is open the room is taken, and the wait for it ends only once both have gone, in
    // whichever order they go.
    void aPromptWaitsForTheTourAndTheDialog_data() {
        QTest::addColumn<bool>("tourEndsFirst");
        QTest::newRow("the tour ends first") << true;
        QTest::newRow("the dialog closes first") << false;
    }
    void aPromptWaitsForTheTourAndTheDialog() {
        QFETCH(bool, tourEndsFirst);
        TourScreen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
        QVERIFY(!PromptRoom::taken(&screen.stage));
        screen.host()->start({"search", "drawer"});
        QVERIFY(PromptRoom::taken(screen.search));
        auto* dialog = new QLabel(QStringLiteral("Session in progress"));
        kit_host::openDialog(&screen.stage, dialog, false);
        QTRY_VERIFY(dialog->isVisible());
        bool free = false;
        Flows flows;
        flows.start([](QWidget* context, bool* out) -> QCoro::Task<void> {
            auto room = PromptRoom::waitForRoom(context);
            *out = co_await std::move(room);
        }(&screen.stage, &free));
        QTest::qWait(50);
        QVERIFY(!flows.allDone());
        if (tourEndsFirst) screen.host()->skip();
        else kit_host::close(dialog);
        QTest::qWait(50);
        QVERIFY2(!flows.allDone(), "the wait ended with one of the two still standing");
        QVERIFY(PromptRoom::taken(&screen.stage));
        if (tourEndsFirst) kit_host::close(dialog);
        else screen.host()->skip();
        QTRY_VERIFY(flows.allDone());
        QVERIFY(free);
        QVERIFY(!PromptRoom::taken(&screen.stage));
    }

    // Each step puts the keys on "Next" with its ring, also after a click on it (which gives
    // the focus without one), so that Enter walks the tour; the control the step points at
    // never holds them.
    void eachStepHoldsTheKeysOnNext() {
        TourScreen screen;
        QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
        screen.search->setFocus(Qt::TabFocusReason);
        screen.host()->start({"search", "drawer"});
        auto* next = screen.host()->findChild<sheet_parts::CtaButton*>(QStringLiteral("TourNextButton"));
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY(Tappable::focusRingShown(next));
        // Tab to "Skip", then a click on "Next": the click leaves the keys there without a ring.
        QTest::keyClick(next, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TourSkipButton"));
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(screen.host()->currentKey(), QStringLiteral("drawer"));
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY2(Tappable::focusRingShown(next), "the second step shows no ring on Next");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!screen.host()->running());
        QCOMPARE(QApplication::focusWidget(), screen.search);
    }

    // A step whose control lies below the fold of its scrolling page scrolls it on screen
    // before pointing at it, and the callout stands beside it rather than at the window's edge;
    // a step with no title shows no title line.
    void aStepBelowTheFoldScrollsItIntoView() {
        DialogStage stage;
        stage.resize(480, 360);
        auto* col = new QVBoxLayout(&stage);
        col->setContentsMargins(0, 0, 0, 0);
        auto* area = new QScrollArea(&stage);
        area->setWidgetResizable(true);
        col->addWidget(area);
        auto* page = new QWidget;
        auto* pageCol = new QVBoxLayout(page);
        auto* top = new QPushButton(QStringLiteral("Top"), page);
        auto* grid = new QPushButton(QStringLiteral("Essentials"), page);
        pageCol->addWidget(top);
        pageCol->addSpacing(1400);
        pageCol->addWidget(grid);
        pageCol->addSpacing(600);
        area->setWidget(page);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        TourHost* host = TourHost::of(&stage);
        host->registerTarget("top", top, "Top", "At the top.");
        host->registerTarget("grid", grid, QString(), "The four pillars.");
        host->start({"top", "grid"});
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QTest::keyClick(host, Qt::Key_Return);
        QCOMPARE(host->currentKey(), QStringLiteral("grid"));
        const QRect shown(grid->mapTo(area->viewport(), QPoint(0, 0)), grid->size());
        QVERIFY2(area->viewport()->rect().contains(shown), "the step's control is still off screen");
        auto* callout = host->findChild<QWidget*>(QStringLiteral("TourCallout"));
        const QRect onWindow(grid->mapTo(&stage, QPoint(0, 0)), grid->size());
        const int gap = std::min(std::abs(callout->geometry().top() - onWindow.bottom()), std::abs(onWindow.top() - callout->geometry().bottom()));
        QVERIFY2(gap < 40, "the callout does not stand beside the control it points at");
        QVERIFY2(!host->findChild<KitText*>(QStringLiteral("TourTitle"))->isVisible(), "a step without a title shows an empty title line");
        host->skip();
        host->start({"top"});
        QVERIFY(host->findChild<KitText*>(QStringLiteral("TourTitle"))->isVisible());
        host->skip();
    }

    void screenshots() {
        for (bool dark : {false, true}) {
            TourScreen screen(dark);
            QVERIFY(QTest::qWaitForWindowExposed(&screen.stage));
            screen.host()->start({"drawer", "search"});
            QTest::qWait(100);
            QVERIFY(testing_support::saveShot(screen.stage.grab(), screenshotDir() + QStringLiteral("/tour_%1.png").arg(dark ? "dark" : "light")));
            screen.host()->skip();
        }
    }
};

REGISTER_TEST(TourHostTest);

#include "tour_host_test.moc"
