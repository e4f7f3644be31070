/*
 * Puts each screen into a ScreenHost, waits until its content is there, lets it settle and saves a
 * picture; the other tests check behaviour through the widgets' accessors. A picture only has to
 * be saved for its step to pass, as nothing here compares it with an earlier one. Preferences, the
 * offline queue and the demo service are shared instances, so a scene fills them before it builds
 * the screen that reads them. The grid and feedback tests need no host and work on bare widgets.
 */
#include <algorithm>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "app/core/network/network_service.h"
#include "app/widgets/animated_circular_chart.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/debug/view/offline_queue_debug_screen.h"
#include "app/modules/debug/view/screen_catalog_screen.h"
#include "app/modules/demo/view/demo_landing_screen.h"
#include "app/modules/onboarding/view/theme_picker_sheet.h"
#include "app/modules/whats_new/view/whats_new_intro_screen.h"
#include "app/widgets/kit_text.h"
#include "app/services/engagement/demo_mode_service.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/custom_dynamic_height_grid_view.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "tests/app/kit_screens/kit_screens_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

using namespace kit_screens_testing;

namespace {

// Ends the picture names, so the two runs of shots() write separate files such as
// theme_picker_light and theme_picker_dark.
QString shade(bool dark) { return dark ? QStringLiteral("dark") : QStringLiteral("light"); }

// A page on the page-background colour, as the app's screens are.
class ScaffoldPage : public QWidget {
protected:
    // The colour is looked up at every paint rather than stored, so the page follows whatever
    // theme applies to it at that moment.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::scaffold(this));
    }
};

}  // namespace

// The shell's small screens in light and dark (saved under build/screenshots/), with the demo
// landing's reveal and connectivity, and the shared views' behaviour.
class ScreensLookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        loadFonts();
        // Set once for the whole class, before any DemoLandingScreen exists; the demo tests below
        // wait for cards that come from this sample.
        DemoModeService::instance().setSamplePath(build_paths::source(QStringLiteral("app/assets")) + QStringLiteral("/demo/sample_set.json"));
    }

    void shots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void shots() {
        QFETCH(bool, dark);
        // Declared ahead of the hosts so that it outlives them all. Each block below destroys its
        // host before the next scene starts.
        ScreensWorld world;
        // The same id is put in the admin list further down, which is what lets the catalogue
        // screen open for this user.
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        {
            ScreenHost host(dark);
            host.showPage(new QWidget);
            ThemePickerSheet::show(host.navigator());
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("theme_picker_") + shade(dark)));
        }
        {
            ScreenHost host(dark);
            auto* intro = new WhatsNewIntroScreen;
            host.showPage(intro);
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("whats_new_") + shade(dark)));
        }
        {
            ScreenHost host(dark);
            auto* demo = new DemoLandingScreen;
            host.showPage(demo);
            // The cards may arrive after the page is shown, and first() needs a list that is not
            // empty.
            QTRY_VERIFY(!demo->cards().isEmpty());
            demo->cards().first()->toggleReveal();
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("demo_landing_") + shade(dark)));
        }
        {
            // Queued before the screen is built, so that it has an item to show and its content
            // state can reach "list".
            OfflineQueue::instance().enqueue(QStringLiteral("k1"), QueuedMethod::post, QStringLiteral("mcq_answer_submit"),
                                             QUrl(QStringLiteral("http://api.test/api/UserAnswer/v2/createV2")), Json{{"a", 1}});
            ScreenHost host(dark);
            auto* queue = new OfflineQueueDebugScreen;
            host.showPage(queue);
            QTRY_COMPARE(queue->contentState(), QStringLiteral("list"));
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("offline_queue_") + shade(dark)));
        }
        {
            // The variable has to be set before the screen is built and must name the stored
            // user_id, "u1", for the view to become allowed. It is removed after the shot so that
            // later tests do not inherit it.
            qputenv("PELSKORA_ADMIN_USER_IDS", "u1");
            ScreenHost host(dark);
            auto* catalog = new ScreenCatalogScreen;
            host.showPage(catalog);
            QTRY_COMPARE(catalog->view(), ScreenCatalogScreen::View::allowed);
            settle();
            QVERIFY(saveShot(&host, QStringLiteral("screen_catalog_") + shade(dark)));
            qunsetenv("PELSKORA_ADMIN_USER_IDS");
        }
        {
            ScreenHost host(dark);
            auto* page = new ScaffoldPage;
            auto* col = new QVBoxLayout(page);
            auto* row = new QHBoxLayout;
            // One ring with three segments in the proportion 6:3:1. Both charts below get the same
            // data, so the picture shows the radial and pie forms side by side.
            const QList<CircularStackEntry> data{{{{6, QColor(0xFF2E7D32u), QStringLiteral("correct")},
                                                   {3, QColor(0xFFC62828u), QStringLiteral("wrong")},
                                                   {1, QColor(0xFF9E9E9Eu), QStringLiteral("skipped")}}, std::nullopt}};
            row->addWidget(new AnimatedCircularChart(QSizeF(300, 240), data, CircularChartType::Radial, 40.0, page));
            row->addWidget(new AnimatedCircularChart(QSizeF(180, 180), data, CircularChartType::Pie, std::nullopt, page));
            col->addLayout(row);
            col->addWidget(new SkeletonList(2, 80, QMargins(0, 0, 0, 0), page));
            // Stretch 1 gives the spare height to the empty state, while the chart row and the
            // skeleton have no stretch of their own.
            col->addWidget(new EmptyState(QStringLiteral("inbox"), QStringLiteral("Nothing here yet"),
                                          QStringLiteral("Saved items show up in this list."), nullptr, page), 1);
            host.showPage(page);
            AppFeedback::success(page, QStringLiteral("Copied to clipboard"));
            // Long enough for the message bar to appear, but the shot must be taken before the bar
            // closes itself, which feedbackReplaces() expects within four seconds.
            settle(500);
            QVERIFY(saveShot(&host, QStringLiteral("shared_views_") + shade(dark)));
        }
    }

    void demoRevealAndConnectivity() {
        ScreensWorld world;
        ScreenHost host;
        auto* demo = new DemoLandingScreen;
        host.showPage(demo);
        QTRY_COMPARE(demo->cards().size(), 5);
        // Going offline is set directly on the page, while coming back goes through the network
        // service's signal, so both ways in are covered.
        demo->setOnline(false);
        QVERIFY(!demo->signInEnabled());
        QCOMPARE(demo->signInLabel(), QStringLiteral("Sign up when you have internet"));
        // Looks through the texts at any depth and counts only visible ones, so a hidden offline
        // text does not match. Comparing the start alone leaves the rest of the sentence free to
        // change.
        const auto introShown = [demo](const QString& start) {
            const QList<KitText*> texts = demo->findChildren<KitText*>();
            return std::any_of(texts.begin(), texts.end(), [&](KitText* t) { return t->isVisible() && t->text().startsWith(start); });
        };
        QVERIFY(introShown(QStringLiteral("You're offline right now.")));
        // The checks follow without a wait, so the page has to update itself while the signal is
        // being delivered.
        emit NetworkService::instance().connectionStatusChanged(ConnectionStatus::online);
        QVERIFY(demo->signInEnabled());
        QCOMPARE(demo->signInLabel(), QStringLiteral("Sign up / Log in"));
        // Back online, the page no longer says it is offline.
        QVERIFY(!introShown(QStringLiteral("You're offline")));
        QVERIFY(introShown(QStringLiteral("You're back online")));

        // A whole number held as a double is accepted as an index: 2.0 marks option 2, counted
        // from zero, which is "c". The card is never shown on screen, so its accessors must not
        // depend on visibility.
        DemoMcqCard floatIndex(QVariantMap{{QStringLiteral("options"), QVariantList{QVariantMap{{"text", "a"}}, QVariantMap{{"text", "b"}}, QVariantMap{{"text", "c"}}}},
                                           {QStringLiteral("correct_option_index"), 2.0},
                                           {QStringLiteral("explanation"), QStringLiteral("why")}});
        floatIndex.toggleReveal();
        QVERIFY(floatIndex.optionHighlighted(2));
        QCOMPARE(floatIndex.revealLabel(), QStringLiteral("Hide answer"));
        // The bare 7 is not an option map and is dropped, leaving one option. Index 9 then points
        // past the end: nothing is marked, but the explanation still appears.
        DemoMcqCard outOfRange(QVariantMap{{QStringLiteral("options"), QVariantList{QVariantMap{{"text", "a"}}, 7}},
                                           {QStringLiteral("correct_option_index"), 9},
                                           {QStringLiteral("explanation"), QStringLiteral("still shown")}});
        QCOMPARE(outOfRange.optionCount(), 1);
        outOfRange.toggleReveal();
        QVERIFY(!outOfRange.optionHighlighted(0));
        QVERIFY(outOfRange.explanationShown());
        // A number written as text is not a number: no option is marked.
        DemoMcqCard textIndex(QVariantMap{{QStringLiteral("options"), QVariantList{QVariantMap{{"text", "a"}}, QVariantMap{{"text", "b"}}}},
                                          {QStringLiteral("correct_option_index"), QStringLiteral("1")}});
        // Both options are checked because a loose conversion would turn the text "1" into index
        // 1, and a failed one would commonly give 0.
        textIndex.toggleReveal();
        QVERIFY(!textIndex.optionHighlighted(0));
        QVERIFY(!textIndex.optionHighlighted(1));

        // Sign-in stamps the demo as done and leaves nothing below the sign-in page.
        awaitTaskVoid(demo);
        QVERIFY(Preferences::instance().contains(QStringLiteral("demo.completed_at")));
        // The stamp above is checked without retrying, so it must be written by the time the
        // sign-in task ends; the navigation may finish later. The demo page is then off the stack,
        // and its pointer is not used again.
        QTRY_COMPARE(host.navigator()->depth(), 1);
        QCOMPARE(Routes::currentRoute(), QStringLiteral("login"));
    }

    void gridRows_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("rows");
        // Rows are rounded up: 7 items by 3 need 3 rows with the last holding one, and 6 by 3 fill
        // exactly 2. A per-row count of 0 is treated as 1, so 2 items give 2 rows.
        QTest::newRow("7 by 3") << 7 << 3 << 3;
        QTest::newRow("6 by 3") << 6 << 3 << 2;
        QTest::newRow("none") << 0 << 3 << 0;
        QTest::newRow("per row 0 counts as 1") << 2 << 0 << 2;
    }
    void gridRows() {
        QFETCH(int, items);
        QFETCH(int, perRow);
        QFETCH(int, rows);
        QCOMPARE(CustomDynamicHeightGridView::rowCount(items, perRow), rows);
        int built = 0;
        // The builder runs inside the constructor, as the count is read straight afterwards. It is
        // called once per item and not for the gaps in the last row: 7 by 3 builds 7 cells, not 9.
        CustomDynamicHeightGridView grid([&built](QWidget* ctx, int) { ++built; return new QWidget(ctx); }, items, perRow, 8, 8, true);
        QCOMPARE(grid.builtRows(), rows);
        QCOMPARE(built, items);
    }

    // A second message replaces the first at once; each closes by itself after three seconds.
    void feedbackReplaces() {
        QWidget window;
        window.resize(400, 300);
        window.show();
        AppFeedback::info(&window, QStringLiteral("first"));
        AppFeedback::error(&window, QStringLiteral("second"));
        // The cast needs a bar to be present, which the error() call just above provides. Reading
        // "second" at once shows that the messages do not queue.
        QCOMPARE(static_cast<FeedbackBar*>(AppFeedback::currentBar(&window))->message(), QStringLiteral("second"));
        // currentBar() gives null once the bar has closed; 4000 ms leaves a second of slack over
        // the three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!AppFeedback::currentBar(&window), 4000);
        AppFeedback::error(nullptr, QStringLiteral("no host"));  // nothing to show, nothing fails
    }

private:
    // Runs the sign-in task to its end, so the caller can check its effects right away.
    static void awaitTaskVoid(DemoLandingScreen* demo) { testing_support::awaitTask(demo->signInPressed()); }
};

REGISTER_TEST(ScreensLookTest);
#include "screens_look_test.moc"
