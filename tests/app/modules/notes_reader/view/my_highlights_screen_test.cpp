/*
 * Drives the My Highlights screen in a sandbox window, through the routes its module registers,
 * and compares what it shows with the sandbox's three tagged highlights. Each test copies the
 * token into the token store, opens the highlights route, waits for the first load to end, and
 * then acts on the screen with tags, keys and clicks. Loads finish on the event loop, so a step
 * that starts one is followed by a wait on the state it should lead to. The tests cover filtering,
 * export and opening a row, the settling of typed searches, and recovery from a failed list.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStackedLayout>
#include <QTest>

#include "app/core/module_registry.h"
#include "app/helpers/clock.h"
#include "app/modules/notes_reader/notes_reader.h"
#include "app/modules/notes_reader/view/my_highlights_screen.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/sheet_tile.h"
#include "app/widgets/tappable.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace notes_reader_module {
// Declared here so that the tests can fill a registry with the module's own routes instead of
// building route rows by hand.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

// My Highlights against the sandbox's tagged highlights of the demo student: chips with counts,
// a tag filter, a search over every tag, the study sheet, and a row opening the reader.
class MyHighlightsScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot of the same name without the suffix once for each row, so the whole
    // walk is done in both themes.
    void listsFiltersAndOpens_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void listsFiltersAndOpens() {
        QFETCH(bool, dark);
        SandboxScreenWorld world(QStringLiteral("notes_reader"), dark, {900, 700});
        // A sandbox that did not start marks the test as skipped, not failed, since nothing about
        // the screen has been tried yet.
        if (!world.ready()) QSKIP("the sandbox did not start");
        // The annotation client reads the token from the token store's memory copy (the test
        // window has no credential store).
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        notes_reader_module::registerModule(registry);
        QList<RouteRow> rows;
        // Only the highlights route is handed to the world. The reader's route is left out, and
        // the request for it is read from world.opened at the end.
        for (const RouteRow& row : registry.routes())
            if (row.name == notes_reader::highlightsRoute()) rows << row;
        world.useRoutes(rows);
        world.open(notes_reader::highlightsRoute());
        auto* screen = world.window()->findChild<MyHighlightsScreen*>();
        QVERIFY(screen);
        // The count is waited for together with the loading flag, because a lowered flag alone
        // does not tell which list is in place.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && screen->items().size() == 3; }));
        // The first chip counts every tagged highlight, here 3: two high-yield and the one
        // "revise" item the filter below finds. The NEET-PG chip is expected without a number.
        QCOMPARE(screen->chipTexts().first(), QString("✨  All  3"));
        QCOMPARE(screen->chipTexts().at(1), QString("⭐  High-yield  2"));
        QCOMPARE(screen->chipTexts().at(2), QString("📘  NEET-PG"));
        QCOMPARE(screen->footerText(), QString("Showing 3 of 3"));
        QVERIFY(world.shot(dark ? "highlights_dark" : "highlights_light"));

        screen->selectTag("revise");
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && screen->items().size() == 1; }));
        QCOMPARE(screen->items().first().tag, QString("revise"));
        // No highlight in the sandbox has this tag, so the load succeeds with nothing in it. That
        // leads to the empty state, which is a different block from the failed one tested further
        // down.
        screen->selectTag("mnemonic");
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && screen->items().isEmpty(); }));
        auto* empty = world.window()->findChild<EmptyState*>("highlightsEmpty");
        QVERIFY(empty);
        if (!dark) QVERIFY(world.shot("highlights_empty_light"));
        // The way out of the empty state spans the block's column, not its label's width.
        QWidget* action = empty->action();
        // The room the column gives its children: the parent's width less the left and right
        // margins of its layout. It is worked out anew at each call, so the wait below sees the
        // layout as it settles.
        const auto columnWidth = [action] {
            const QMargins m = action->parentWidget()->layout()->contentsMargins();
            return action->parentWidget()->width() - m.left() - m.right();
        };
        // Before the first layout pass the widths mean nothing, and comparing them then could fail
        // or pass by chance.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return SandboxScreenWorld::laidOut(action) && columnWidth() > 0; }));
        QCOMPARE(action->width(), columnWidth());

        // A search over "All" looks through every tag.
        screen->selectTag(QString());
        // The tag change is not waited for by itself. The condition below covers both steps: the
        // query must have been applied after its delay, the load must be over, and one of the
        // three highlights must be left.
        QTest::keyClicks(screen->searchField()->lineEdit(), "troponin");
        QVERIFY(SandboxScreenWorld::waitFor([&] { return screen->appliedQuery() == "troponin" && !screen->loading() && screen->items().size() == 1; }));
        // The search field carries its magnifier.
        QVERIFY(screen->searchField()->leadingIcon());
        QVERIFY(screen->searchField()->leadingIcon()->isVisibleTo(screen));
        // The confirmation stays up four seconds, a second past the app's usual snack bar.
        VirtualClock clock(QDateTime::currentMSecsSinceEpoch());
        // The virtual clock takes over before the bar is shown, so the bar's whole time is counted
        // on it and the test need not sleep for four seconds.
        Clock::setSource(&clock);
        awaitTask(screen->copyExport());
        QWidget* bar = AppFeedback::currentBar(screen);
        QVERIFY(bar);
        // With a usual time of 3000 ms, this step reaches 3500 ms, where an ordinary bar would be
        // gone and this one must still be up. The next 500 ms reach 4000 ms, where it must have
        // closed.
        clock.advance(AppFeedback::kDurationMs + 500);
        QCOMPARE(AppFeedback::currentBar(screen), bar);
        clock.advance(500);
        QVERIFY(!AppFeedback::currentBar(screen));
        Clock::setSource(nullptr);
        const QString sheet = QGuiApplication::clipboard()->text();
        // The sheet's heading names the filter and the search in force, so the export follows what
        // the screen shows. A failure prints the whole sheet.
        QVERIFY2(sheet.startsWith("# My Highlights · All tagged highlights\nSearch: _\"troponin\"_\n"), qPrintable(sheet));
        QVERIFY(sheet.contains("⭐ High-yield — \"Troponin rises"));

        // The Export menu: each entry a title with its subtitle on a line of its own under it.
        auto* exportAction = world.window()->findChild<Tappable*>("highlightsExport");
        QVERIFY(exportAction);
        QTest::mouseClick(exportAction, Qt::LeftButton);
        SheetTile* share = nullptr;
        // The condition also sets share, looking it up afresh on each try until the entry exists
        // and has its place in the menu.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (share = world.window()->findChild<SheetTile*>("highlightsExport_share")) && SandboxScreenWorld::laidOut(share); }));
        QCOMPARE(share->title(), QString("Share as Markdown"));
        QCOMPARE(share->line(), QString("Send to Notion, Mail, Notes…"));
        auto* copy = world.window()->findChild<SheetTile*>("highlightsExport_copy");
        QVERIFY(copy);
        QCOMPARE(copy->title(), QString("Copy to clipboard"));
        QCOMPARE(copy->line(), QString("Paste anywhere"));
        QVERIFY(world.shot(dark ? "highlights_export_dark" : "highlights_export_light"));
        // The menu must be gone before the row is clicked, so the wait looks for the entry's
        // disappearance and not just for the key to be sent.
        QTest::keyClick(share, Qt::Key_Escape);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.window()->findChild<SheetTile*>("highlightsExport_share"); }));

        // A row opens the reader at the highlight's page, with the note's PDF.
        QCOMPARE(screen->rows().size(), 1);
        // The search for "troponin" is still in force, which is why there is exactly one row to
        // click.
        QTest::mouseClick(screen->rows().first(), Qt::LeftButton);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !world.opened.isEmpty(); }));
        QCOMPARE(world.opened.last().first, notes_reader::readerRoute());
        const QVariantMap args = world.opened.last().second;
        QCOMPARE(args.value("titleId").toString(), QString("lnote-card-acs-core"));
        QVERIFY(args.value("contentUrl").toString().endsWith("/cardiology-notes.pdf"));
        // The box travels as four numbers, so that the reader can find the highlight on its page
        // as well as the page itself.
        QCOMPARE(args.value("jumpToAnnotationBbox").toList().size(), 4);
        // Change records count pages from 1: the first highlight is on page 1.
        QCOMPARE(args.value("pageNo").toInt(), 1);
    }

    // Quick typing settles into one refresh, with the field's text stripped of its blanks.
    void searchSettlesTrimmed() {
        SandboxScreenWorld world(QStringLiteral("notes_reader"), false, {900, 700});
        if (!world.ready()) QSKIP("the sandbox did not start");
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        notes_reader_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == notes_reader::highlightsRoute()) rows << row;
        world.useRoutes(rows);
        world.open(notes_reader::highlightsRoute());
        auto* screen = world.window()->findChild<MyHighlightsScreen*>();
        QVERIFY(screen);
        // The first load must be over before refreshes are counted below, or its own skeleton
        // could be taken for one caused by typing.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && screen->items().size() == 3; }));
        // Each refresh puts the skeleton list up while it runs.
        auto* body = screen->findChild<QStackedLayout*>();
        QVERIFY(body);
        const QWidget* skeleton = body->widget(0);
        QVERIFY(skeleton && skeleton->inherits("SkeletonList"));
        int refreshes = 0;
        // The signal comes at each change of page in the stack, and the comparison adds 1 when the
        // skeleton comes up and 0 when another page replaces it. One refresh therefore counts
        // once, not twice.
        connect(body, &QStackedLayout::currentChanged, this, [&](int index) { refreshes += body->widget(index) == skeleton; });
        // Five keys are sent, blanks included. A refresh for each key would bring the skeleton up
        // more than once.
        QTest::keyClicks(screen->searchField()->lineEdit(), " gfr ");
        QVERIFY(SandboxScreenWorld::waitFor([&] { return refreshes > 0 && !screen->loading(); }));
        // Waiting twice the search delay gives a late second refresh time to start, so that the
        // count of 1 is a real result and not one read too early.
        QTest::qWait(2 * MyHighlightsScreen::kSearchDelayMs);
        QCOMPARE(screen->appliedQuery(), QString("gfr"));
        QCOMPARE(refreshes, 1);
    }

    // A list that could not be read says so and offers Retry: never the empty tag's invitation,
    // nor the rows of the tag shown before it.
    void failedListOffersRetry() {
        SandboxScreenWorld world(QStringLiteral("notes_reader"), false, {900, 700});
        if (!world.ready()) QSKIP("the sandbox did not start");
        SecureTokenStore::instance().setSecretPreference("token", Preferences::instance().getString("token").value_or(QString()));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        notes_reader_module::registerModule(registry);
        QList<RouteRow> rows;
        for (const RouteRow& row : registry.routes())
            if (row.name == notes_reader::highlightsRoute()) rows << row;
        world.useRoutes(rows);
        world.open(notes_reader::highlightsRoute());
        auto* screen = world.window()->findChild<MyHighlightsScreen*>();
        QVERIFY(screen);
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && screen->items().size() == 3; }));
        // The fault is set after a good first load, so there are three old rows that the failed
        // load must not leave on show.
        world.fault(QStringLiteral("/notes-annotations-v2/by-tag"), "502");
        screen->selectTag("revise");
        // Tells whether a widget can be seen, not merely whether it exists: one that sits on a
        // hidden page of the window is found by name but counts as not shown.
        const auto shown = [&](const char* name) {
            QWidget* w = world.window()->findChild<QWidget*>(QString::fromLatin1(name));
            return w && w->isVisibleTo(world.window());
        };
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && shown("loadFailedState"); }));
        QVERIFY(!shown("highlightsEmpty"));
        // The old rows may still exist as widgets, as long as they are hidden.
        QVERIFY(screen->rows().isEmpty() || !screen->rows().first()->isVisibleTo(world.window()));
        // The fault is lifted before Retry is clicked, so the new request can succeed.
        world.clearFaults();
        QWidget* retry = nullptr;
        QVERIFY(SandboxScreenWorld::waitFor([&] { return (retry = world.window()->findChild<QWidget*>("loadFailedRetry")) && SandboxScreenWorld::laidOut(retry); }));
        QTest::mouseClick(retry, Qt::LeftButton);
        // One item, not three: Retry loads the tag that failed, "revise", and does not fall back
        // to the full list.
        QVERIFY(SandboxScreenWorld::waitFor([&] { return !screen->loading() && screen->items().size() == 1 && !shown("loadFailedState"); }));
    }
};

// The test class is declared in this .cpp, so the moc output included below supplies the
// meta-object through which Qt Test finds the slots.
REGISTER_TEST(MyHighlightsScreenTest);
#include "my_highlights_screen_test.moc"
