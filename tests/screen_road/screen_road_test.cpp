#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
const QString kDemoPhone = QStringLiteral("9876500001");
constexpr int kStepMs = 15000;

// The window's visible widgets of a class (by name: the test sees the app only through Qt).
QList<QWidget*> visibleOfClass(const QWidget* root, const char* className) {
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0) out << w;
    return out;
}

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

}  // namespace

// The first hour's screens in the real program: signing in with the keyboard alone, the first
// run's questions one after another, the home at three window widths, search, the pages of
// screens not built yet, the leaderboard's values, and the smallest window.
class ScreenRoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    bool waitFor(const char* what, const std::function<bool()>& reached, int ms = kStepMs) {
        if (QTest::qWaitFor(reached, ms)) return true;
        qWarning().noquote() << "stuck waiting for" << what << "on" << world_->routes().join(QLatin1String(" > ")) << "|"
                             << world_->visibleNames().join(QLatin1String(" | "));
        return false;
    }
    void resizeTo(QSize size) {
        world_->window()->resize(size);
        world_->settle(700);
    }
    // The first-run questions and messages over the window now, by kind.
    QStringList promptsShown() const {
        QStringList shown;
        if (world_->named(QStringLiteral("Use Auto"))) shown << QStringLiteral("theme");
        if (world_->named(QStringLiteral("Skip"))) shown << QStringLiteral("intro");
        if (world_->named(QStringLiteral("Don't show again"))) shown << QStringLiteral("tour");
        if (!visibleOfClass(world_->window(), "BottomToastOverlayContainer").isEmpty()) shown << QStringLiteral("toast");
        return shown;
    }

private slots:
    void initTestCase() {
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
    }
    void cleanupTestCase() { world_.reset(); }

    // The number and the code go in with the keyboard alone: Enter in the last code box sends
    // the code, as the button beside it would.
    void signsInWithTheKeyboard() {
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kStepMs);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Mobile number")), kStepMs);
        world_->settle(600);
        QWidget* field = world_->named(QStringLiteral("Mobile number"));
        auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, kDemoPhone);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(world_->named(QStringLiteral("Code digit 1")), kStepMs);
        world_->named(QStringLiteral("Code digit 1"))->setFocus();
        for (const QChar digit : QStringLiteral("1234")) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        QWidget* last = world_->named(QStringLiteral("Code digit 4"));
        QVERIFY(last);
        world_->settle(600);  // the page's slide in
        qInfo() << "focus on" << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QStringLiteral("none"));
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(world_->routes(), QStringList{QStringLiteral("home")}, kStepMs);
    }

    // A first sign-in asks three things and says one: the sign-in's toast, the theme, what is
    // new, the tour of the home. Each comes after the one before has gone, never two at once.
    void firstRunAsksOneThingAtATime() {
        QStringList order;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 40000) {
            const QStringList shown = promptsShown();
            QVERIFY2(shown.size() <= 1, qPrintable(shown.join(QLatin1String(" + "))));
            if (!shown.isEmpty() && (order.isEmpty() || order.last() != shown.first())) {
                order << shown.first();
                world_->settle(500);
                world_->shot(QStringLiteral("screens_first_run_%1_%2").arg(order.size()).arg(shown.first()));
            }
            if (shown.value(0) == QLatin1String("theme")) {
                MainRoadWorld::click(world_->named(QStringLiteral("Use Auto")));
            } else if (shown.value(0) == QLatin1String("intro")) {
                MainRoadWorld::click(world_->named(QStringLiteral("Skip")));
            } else if (shown.value(0) == QLatin1String("tour")) {
                MainRoadWorld::click(world_->named(QStringLiteral("Not now")));
                break;
            }
            QTest::qWait(40);
        }
        QCOMPARE(order, (QStringList{QStringLiteral("toast"), QStringLiteral("theme"), QStringLiteral("intro"), QStringLiteral("tour")}));
        world_->setFollowsSystemTheme(true);
        QTRY_VERIFY_WITH_TIMEOUT(promptsShown().isEmpty(), kStepMs);
    }

    // A tour declined with "Not now" is not offered again on the next visit of the page.
    void aDeclinedTourIsNotOfferedAgain() {
        MainRoadWorld::click(world_->named(QStringLiteral("Leaderboard")));
        world_->settle(800);
        MainRoadWorld::click(world_->named(QStringLiteral("Home")));
        QVERIFY(!QTest::qWaitFor([this] { return world_->named(QStringLiteral("Don't show again")) != nullptr; }, 4000));
    }

    // The home at the desktop's usual sizes: its content in one centred column, the top cards
    // included, and the floating bar never over a tile when the page is scrolled to its end.
    void homeAtDesktopSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x720") << QSize(1280, 720);
        QTest::newRow("1600x900") << QSize(1600, 900);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void homeAtDesktopSizes() {
        QFETCH(QSize, size);
        resizeTo(size);
        QWidget* home = world_->named(QStringLiteral("Home"));
        QVERIFY(home);
        QWidget* page = nullptr;
        for (QWidget* w : world_->window()->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName() == QLatin1String("HomeScreen")) page = w;
        QVERIFY(page);
        // Every card row of the page shares one centre line, and the server's cards start where
        // the search bar under them does.
        const int centre = inWindow(page).center().x();
        QStringList offCentre;
        for (const char* name : {"ActionShelf", "SearchEntry", "ServerCardsRail"})
            for (QWidget* w : page->findChildren<QWidget*>(QString::fromLatin1(name)))
                if (w->isVisible() && std::abs(inWindow(w).center().x() - centre) > 24) offCentre << QString::fromLatin1(name);
        QWidget* rail = page->findChild<QWidget*>(QStringLiteral("ServerCardsRail"));
        QWidget* search = page->findChild<QWidget*>(QStringLiteral("SearchEntry"));
        QVERIFY(rail && search);
        if (rail->isVisible() && std::abs(inWindow(rail).left() - inWindow(search).left()) > 32)
            offCentre << QStringLiteral("the server's cards start at %1, the search at %2").arg(inWindow(rail).left()).arg(inWindow(search).left());
        world_->shot(QStringLiteral("screens_home_%1x%2_top").arg(size.width()).arg(size.height()));
        QVERIFY2(offCentre.isEmpty(), qPrintable(offCentre.join(QLatin1String(", "))));
        // The floating bar covers no control of the page, at rest or scrolled to its end.
        auto* area = page->findChild<QScrollArea*>();
        QVERIFY(area);
        QList<QWidget*> bars = visibleOfClass(world_->window(), "LiquidGlassBar");
        QVERIFY(!bars.isEmpty());
        const QRect bar = inWindow(bars.first());
        const QRect barBox = bar.adjusted(12, 12, -12, -12);  // the capsule inside its shadow room
        for (const bool end : {false, true}) {
            area->verticalScrollBar()->setValue(end ? area->verticalScrollBar()->maximum() : 0);
            world_->settle(300);
            if (end) world_->shot(QStringLiteral("screens_home_%1x%2_end").arg(size.width()).arg(size.height()));
            const QRect shownPart = inWindow(area->viewport());
            QStringList covered;
            for (auto* t : page->findChildren<QWidget*>())
                if (t->isVisible() && (t->focusPolicy() & Qt::TabFocus) && !t->accessibleName().isEmpty() &&
                    inWindow(t).intersected(shownPart).intersects(barBox))
                    covered << t->accessibleName();
            QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1String(", "))));
        }
        area->verticalScrollBar()->setValue(0);
    }

    // Ctrl+K opens the search page with the field ready for typing; Escape goes back.
    void ctrlKOpensSearch() {
        resizeTo(QSize(1280, 720));
        world_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : world_->window(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(waitFor("the search page", [this] { return world_->top() == QLatin1String("globalSearch"); }));
        world_->settle(600);
        QVERIFY(world_->named(QStringLiteral("Back")));
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(edit && edit->accessibleName() == QLatin1String("Search"), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->accessibleName()) : "none");
        QTest::keyClicks(edit, QStringLiteral("Cardiology"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(waitFor("results", [this] { return world_->namedStarting(QStringLiteral("Cardiology notes")) != nullptr; }));
        world_->shot(QStringLiteral("screens_search"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(waitFor("home again", [this] { return world_->top() == QLatin1String("home"); }));
    }

    // The leaderboard: a mock series, then a mock, whose rank list opens; its Back returns to
    // the series.
    void leaderboardToAMock() {
        MainRoadWorld::click(world_->named(QStringLiteral("Leaderboard")));
        QVERIFY(waitFor("a series", [this] { return world_->namedStarting(QStringLiteral("Grand mocks")) != nullptr; }));
        world_->settle(800);
        world_->shot(QStringLiteral("screens_leaderboard"));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Grand mocks")));
        QVERIFY(waitFor("the series' mocks", [this] { return world_->top() == QLatin1String("allLeaderBoardSelectTestList"); }));
        world_->settle(1200);
        world_->shot(QStringLiteral("screens_leaderboard_series"));
        QWidget* mock = nullptr;
        QVERIFY(waitFor("a mock", [&] { return (mock = world_->namedStarting(QStringLiteral("Grand Mock 1"))) != nullptr; }));
        MainRoadWorld::click(mock);
        QVERIFY(waitFor("the rank list", [this] { return world_->top() == QLatin1String("rankListScreen"); }));
        world_->settle(1200);
        world_->shot(QStringLiteral("screens_rank_list"));
        MainRoadWorld::click(world_->named(QStringLiteral("Back")));
        QVERIFY(waitFor("the series again", [this] { return world_->top() == QLatin1String("allLeaderBoardSelectTestList"); }));
        QVERIFY(world_->backTo(QStringLiteral("home")));
    }

    // The window cannot be made smaller than its screens are laid out for.
    // At that size the home and the leaderboard still lay out: the series cards go two to a
    // row (never three), so that their names are not broken inside words, and stay inside the
    // window.
    void theWindowKeepsItsMinimum() {
        world_->window()->resize(150, 120);
        world_->settle(600);
        QVERIFY(world_->window()->width() >= 800 && world_->window()->height() >= 600);
        MainRoadWorld::click(world_->named(QStringLiteral("Leaderboard")));
        QVERIFY(waitFor("the series", [this] { return world_->namedStarting(QStringLiteral("Grand mocks")) != nullptr; }));
        world_->settle(800);
        world_->shot(QStringLiteral("screens_minimum_leaderboard"));
        QList<int> lefts;
        for (QWidget* w : world_->window()->findChildren<QWidget*>(QStringLiteral("categoryTile"))) {
            if (!w->isVisible()) continue;
            QVERIFY(inWindow(w).right() < world_->window()->width());
            // A lone series takes the first of the two columns, half the row.
            QVERIFY2(inWindow(w).width() < world_->window()->width() / 2 + 1, qPrintable(QString::number(inWindow(w).width())));
            if (!lefts.contains(inWindow(w).left())) lefts << inWindow(w).left();
        }
        QCOMPARE(lefts.size(), 1);
        MainRoadWorld::click(world_->named(QStringLiteral("Home")));
        world_->settle(800);
        world_->shot(QStringLiteral("screens_minimum_home"));
        resizeTo(QSize(1280, 720));
    }
};

REGISTER_TEST(ScreenRoadTest);

#include "screen_road_test.moc"
