/*
 * Runs the categories page in a real window against the mock world and checks the tabs, tiles,
 * empty state, offline view and back behaviour. Each test builds its own world, opens the page by
 * route, finds it in the window, and then polls with waitFor, because loads and navigation finish
 * on later turns of the event loop. Where a test checks a press, it reads the route and arguments
 * the world recorded in its opened list. Conditions such as a fault or lost connection are set
 * before the page opens, so its first load already meets them.
 */
#include <QTest>
#include "app/helpers/app_tokens.h"
#include "app/widgets/category_tile_icon.h"

#include "app/modules/mock_catalogue/mock_catalogue.h"
#include "app/modules/mock_catalogue/view/all_test_category_screen.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "tests/app/modules/mock_catalogue/view/mock_catalogue_world.h"
#include "tests/support/test_registry.h"

using mock_catalogue_testing::MockCatalogueWorld;

namespace {
// A tile's accessible name is a list joined by ", " and its first part is the category: "Grand
// mocks, 3 Exams" gives "Grand mocks". Hidden tiles are skipped, and the order found is kept,
// which the exact list comparison in tracksInTabs relies on.
QStringList tileNames(QWidget* root) {
    QStringList out;
    for (auto* t : root->findChildren<Tappable*>(QStringLiteral("categoryTile")))
        if (t->isVisible()) out << t->accessibleName().section(QStringLiteral(", "), 0, 0);
    return out;
}
// Matches the whole accessible name, so it suits tabs and buttons, while tiles, whose names carry
// more than the title, are looked up by prefix. Null when nothing visible matches, which press()
// reports as a failure.
Tappable* categoryControl(QWidget* root, const QString& name) {
    for (auto* t : root->findChildren<Tappable*>())
        if (t->accessibleName() == name && t->isVisible()) return t;
    return nullptr;
}
// Null also when the page exists but is hidden, as when another page covers it.
AllTestCategoryScreen* categoryScreenOf(MockCatalogueWorld& world) {
    auto* page = world.window()->findChild<AllTestCategoryScreen*>();
    return page && page->isVisible() ? page : nullptr;
}
// Both halves are needed: a failed request also ends with isLoading() false, but with an empty
// list. This therefore suits successful loads only; the failure and offline tests wait for other
// signs.
bool loaded(MockCatalogueWorld& world) {
    return MockCatalogueWorld::waitFor([&] { return !world.categories().isLoading() && !world.categories().alltestcategory().isEmpty(); });
}
QString topRouteName(MockCatalogueWorld& world) { return world.navigator().topRoute()->name(); }
}  // namespace

// The categories page against the sandbox: one track per tab, tiles to the series list, and a
// back that never stacks a second dashboard.
class AllTestCategoryScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Opens on NEET SS whatever the caller passes; the other tab reloads the one list, with
    // placeholders meanwhile; a tile opens its series with the category's series flag.
    void tracksInTabs_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tracksInTabs() {
        QFETCH(bool, dark);
        MockCatalogueWorld world(dark);
        QVERIFY(world.ready());
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        world.open(mock_catalogue::kCategoriesRoute, QVariantMap{{QStringLiteral("fromhome"), true}});
        AllTestCategoryScreen* screen = categoryScreenOf(world);
        QVERIFY(screen);
        // Read before the load is awaited, so this is the tab the page starts on.
        QCOMPARE(screen->tab(), 0);
        QVERIFY(loaded(world));
        // The store having its data does not mean the tiles are on show yet, and tileNames()
        // counts visible ones only; this gives the event loop time to draw them.
        QTest::qWait(50);
        QCOMPARE(tileNames(screen), (QStringList{QStringLiteral("Cardiology"), QStringLiteral("Nephrology"), QStringLiteral("Neurology"),
                                                 QStringLiteral("Gastroenterology"), QStringLiteral("Grand mocks"),
                                                 QStringLiteral("Live mock series")}));
        // The theme is part of the picture's name, so the two data rows write separate shots.
        QVERIFY(world.shot(QStringLiteral("categories_neet_") + theme));

        Tappable* ini = categoryControl(screen, QStringLiteral("INISS-ET"));
        QVERIFY(ini);
        // Done by hand instead of through press(), whose 30 ms wait could let the reload finish
        // before the loading state below is seen.
        ini->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ini, Qt::Key_Space);
        QCOMPARE(screen->tab(), 1);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return world.categories().isLoading(); }, 2000));
        // The placeholders have to be looked up while the request is still running.
        QVERIFY(screen->findChild<SkeletonList*>(QStringLiteral("categorySkeleton")));
        // The first tab had six tiles and this one has four, so the count cannot be met by the old
        // list.
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            return !world.categories().isLoading() && tileNames(screen).size() == 4;
        }));
        QVERIFY(!tileNames(screen).contains(QStringLiteral("Grand mocks")));
        QVERIFY(world.shot(QStringLiteral("categories_ini_") + theme));

        QTest::keyClick(ini, Qt::Key_Backtab);
        press(categoryControl(screen, QStringLiteral("NEET SS")));
        // The four-tile list was just shown to lack "Grand mocks", so its return proves that the
        // first track was loaded again.
        QVERIFY(MockCatalogueWorld::waitFor([&] { return tileNames(screen).contains(QStringLiteral("Grand mocks")); }));
        // Looked up afresh after the reload. The prefix checks the exam count too, and with no
        // match the pointer stays null and press() fails the test.
        Tappable* grand = nullptr;
        for (auto* t : screen->findChildren<Tappable*>(QStringLiteral("categoryTile")))
            if (t->accessibleName().startsWith(QStringLiteral("Grand mocks, 3 Exams"))) grand = t;
        // The list already holds the opening of the categories page; uncleared, the wait below
        // would end at once and last() could be that older entry.
        world.opened.clear();
        press(grand);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kSeriesListRoute);
        const QVariantMap args = world.opened.last().second;
        QCOMPARE(args.value("id").toString(), QStringLiteral("cat-mocks"));
        QCOMPARE(args.value("type").toString(), QStringLiteral("topic"));
        QCOMPARE(args.value("showPredictive").toBool(), true);
        QCOMPARE(args.value("isTrend").toBool(), true);
    }

    // A failed request empties the list: the empty state's button opens the MCQ bank.
    void failedLoadShowsTheEmptyState() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        QVERIFY(world.fault(QStringLiteral("/api/v3/getAllTestCategoryByType"), QStringLiteral("html")));
        world.open(mock_catalogue::kCategoriesRoute);
        AllTestCategoryScreen* screen = categoryScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return screen->findChild<QWidget*>(QStringLiteral("emptyTests")) != nullptr; }));
        QTest::qWait(50);
        QVERIFY(world.shot(QStringLiteral("categories_empty_light")));
        world.opened.clear();
        press(categoryControl(screen, QStringLiteral("Practice MCQs")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("testcategory"));
    }

    // A tile: the track's category icon, the name, the count and the description; a category
    // that is not a series opens its list with "isTrend" false. The header's bookmark button
    // opens the bookmarks.
    void tileLinesAndBookmarks() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.open(mock_catalogue::kCategoriesRoute);
        AllTestCategoryScreen* screen = categoryScreenOf(world);
        // The && keeps loaded() from waiting when the page was not found.
        QVERIFY(screen && loaded(world));
        QTest::qWait(50);
        Tappable* cardiology = nullptr;
        // The comma in the prefix ends the name, so a longer category name beginning with the same
        // word does not match.
        for (auto* t : screen->findChildren<Tappable*>(QStringLiteral("categoryTile")))
            if (t->accessibleName().startsWith(QStringLiteral("Cardiology, "))) cardiology = t;
        QVERIFY(cardiology);
        // The category glyph in the accent colour on a soft accent square: the picture's own
        // light square is gone (its corner is clear), its white lines stay open.
        auto* icon = cardiology->findChild<CategoryTileIcon*>(QStringLiteral("tileIcon"));
        QVERIFY(icon);
        QCOMPARE(icon->size(), QSize(CategoryTileIcon::kSide, CategoryTileIcon::kSide));
        // The expected colour is asked for with the icon itself, not written out as a fixed value.
        QCOMPARE(icon->fillColour(), AppTokens::accentSoft(icon));
        const QImage glyph = icon->glyph();
        QVERIFY(!glyph.isNull());
        const qreal r = glyph.devicePixelRatio();
        // pixelColor() counts device pixels, so the logical position is scaled first: at a ratio
        // of 2, (24, 16) reads pixel (48, 32).
        const auto at = [&](int x, int y) { return glyph.pixelColor(QPoint(qRound(x * r), qRound(y * r))); };
        QCOMPARE(at(2, 2).alpha(), 0);    // where the picture's own square was
        QCOMPARE(at(24, 16).alpha(), 0);  // a white line of the page
        // Opacity needs its own check, since QColor::rgb() in the next comparison reports full
        // alpha whatever the colour's real alpha is.
        QCOMPARE(at(14, 30).alpha(), 255);
        QCOMPARE(at(14, 30).rgb(), AppTokens::accent(icon).rgb());
        QCOMPARE(cardiology->findChild<KitText*>(QStringLiteral("tileTitle"))->text(), QStringLiteral("Cardiology"));
        QCOMPARE(cardiology->findChild<KitText*>(QStringLiteral("tileDescription"))->text(),
                 QStringLiteral("Super-speciality cardiology: high-yield concepts, guidelines and image-based MCQs."));
        world.opened.clear();
        press(cardiology);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, mock_catalogue::kSeriesListRoute);
        QCOMPARE(world.opened.last().second.value("isTrend").toBool(), false);
        // Takes the series list off again: categoryControl() finds visible controls only, so the
        // categories page must be back on top before its bookmark button is pressed.
        world.navigator().maybePop();
        QTest::qWait(50);
        world.opened.clear();
        press(categoryControl(screen, QStringLiteral("Bookmarks")));
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, QStringLiteral("bookMarkScreen1"));
    }

    // Offline the load goes to the downloads instead and the page says there is no connection.
    void offlineShowsNoConnection() {
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        world.setOnline(false);
        world.open(mock_catalogue::kCategoriesRoute);
        AllTestCategoryScreen* screen = categoryScreenOf(world);
        QVERIFY(screen);
        QVERIFY(MockCatalogueWorld::waitFor([&] { return !world.categories().isConnected() && !world.categories().isLoading(); }));
        QVERIFY(MockCatalogueWorld::waitFor([&] {
            // Looked up on each poll, because the view may not exist yet when the store has
            // already settled.
            auto* view = screen->findChild<NoInternetWidget*>();
            return view && view->isVisible();
        }));
        QVERIFY(tileNames(screen).isEmpty());
        bool downloads = false;
        // The record also holds the categories page itself, so every entry is searched instead of
        // relying on a position.
        for (const auto& [route, args] : world.opened) downloads = downloads || route == QStringLiteral("downloadednotescategory");
        QVERIFY(downloads);
    }

    // Back, by button or Escape, returns to the dashboard below, or puts the dashboard in this
    // page's place: the stack never grows.
    void backNeverGrowsTheStack_data() {
        QTest::addColumn<bool>("dashboardBelow");
        QTest::addColumn<bool>("escape");
        QTest::newRow("dashboard below, button") << true << false;
        QTest::newRow("dashboard below, Escape") << true << true;
        QTest::newRow("nothing below, button") << false << false;
        QTest::newRow("nothing below, Escape") << false << true;
    }
    void backNeverGrowsTheStack() {
        QFETCH(bool, dashboardBelow);
        QFETCH(bool, escape);
        MockCatalogueWorld world;
        QVERIFY(world.ready());
        if (dashboardBelow) world.open(QStringLiteral("dashboard"));
        // Taken after the optional dashboard and before the categories page, so it counts
        // everything below that page.
        const int before = world.navigator().depth();
        world.open(mock_catalogue::kCategoriesRoute);
        AllTestCategoryScreen* screen = categoryScreenOf(world);
        QVERIFY(screen);
        QVERIFY(loaded(world));
        if (escape) {
            screen->setFocus();
            QTest::keyClick(screen, Qt::Key_Escape);
        } else {
            press(categoryControl(screen, QStringLiteral("Back")));
        }
        QVERIFY(MockCatalogueWorld::waitFor([&] { return topRouteName(world) == QStringLiteral("dashboard"); }));
        // Opening the page makes the depth before + 1. With a dashboard below, back pops to
        // before; with none, the dashboard replaces the page and the depth stays. From a before of
        // 2, that is 2 or 3.
        QCOMPARE(world.navigator().depth(), dashboardBelow ? before : before + 1);
    }

private:
    // Activates a control from the keyboard, then lets events run briefly. A null control marks
    // the test failed but returns from this helper only, so the caller still goes on to its next
    // line.
    static void press(Tappable* t) {
        QVERIFY(t);
        t->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t, Qt::Key_Space);
        QTest::qWait(30);
    }
};

REGISTER_TEST(AllTestCategoryScreenTest);
#include "all_test_category_screen_test.moc"
