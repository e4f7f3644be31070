/*
 * Exercises the bookmarks hub's widgets, their text helpers and whole screens with Qt Test. Many
 * slots come in pairs: the one ending in `_data` fills a table, and its partner runs once per row,
 * fetching the columns by name. Small widgets are built directly with callbacks that count or
 * record what they report, while whole screens run over a fake transport whose answers are
 * scripted per path and taken in turn. Screen tests wait on the store's loading flag together with
 * the widget they expect, because a redraw replaces widgets. Lookups therefore first deliver
 * pending deferred deletions and fetch their pointers afresh.
 */
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <QScrollArea>
#include <QTimer>
#include <memory>

#include "app/helpers/service_roots.h"
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/modules/unified_bookmarks/store/bookmark_share_summary.h"
#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"
#include "app/modules/unified_bookmarks/store/tree_leaf_lines.h"
#include "app/modules/unified_bookmarks/view/bookmark_card.h"
#include "app/modules/unified_bookmarks/view/bookmark_tree_renderer.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/unified_bookmarks/view/bookmarks_skeleton.h"
#include <QVariantAnimation>
#include "app/modules/unified_bookmarks/view/bulk_tag_sheet.h"
#include "app/modules/unified_bookmarks/view/share_export_sheet.h"
#include "app/widgets/status_strip.h"
#include "app/modules/unified_bookmarks/view/group_by_sheet.h"
#include "app/modules/unified_bookmarks/view/revision_sheet_viewer.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include <QLineEdit>
#include "app/modules/unified_bookmarks/view/hub_quick_actions.h"
#include "app/modules/unified_bookmarks/view/hub_state_views.h"
#include "app/modules/unified_bookmarks/view/suggestions_card.h"
#include "app/modules/unified_bookmarks/view/bookmark_card.h"
#include "app/modules/unified_bookmarks/view/filter_controls.h"
#include "app/modules/unified_bookmarks/view/hub_tag_bar.h"
#include <QScrollBar>
#include <QVBoxLayout>
#include "app/widgets/report_cards/choice_chip.h"
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include "app/modules/unified_bookmarks/view/bookmark_progress_dashboard.h"
#include <QDateTime>
#include "app/modules/unified_bookmarks/view/cleanup_views.h"
#include "app/modules/unified_bookmarks/view/bookmark_cleanup_screen.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/unified_bookmarks/view/unified_bookmarks_screen.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_registry.h"

using Answer = testing_support::FakeTransport::Answer;

namespace {
// Builds the success envelope the hub's list request expects, as a single page with nothing
// further to fetch. The ids {"a", "b"} give a total of 2 and bookmarks titled "T a" and "T b"
// under one shared topic. No ids give a total of 0 with an empty list, which is how the empty
// cards are reached.
QByteArray statesTestPage(const QStringList& ids) {
    // Starting from an explicit array keeps the no-ids case an empty list in the reply.
    Json list = Json::array();
    for (const QString& id : ids) list.push_back({{"id", id.toStdString()}, {"title", ("T " + id).toStdString()}, {"topic_name", "Cardiology"}});
    return QByteArray::fromStdString(
        Json{{"success", true}, {"data", {{"stats", {{"total", ids.size()}}}, {"bookmarks", list}, {"has_more", false}}}}.dump());
}
// Takes just the path of the API root, because the fake server's answers are registered by method
// and path, without scheme or host.
QString statesTestPath() { return QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/bookmarks/unified"); }

QString statesTestText(QWidget* root, const QString& name) {
    // A widget given up with deleteLater stays a child of its parent until its deferred delete is
    // delivered, so findChild could still return the old one after a redraw. Waiting on an event
    // loop is not enough to rely on here, so the deletions are forced out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* t = root->findChild<KitText*>(name);
    return t ? t->text() : QStringLiteral("<none>");
}
// Same flush as the text lookup, but for a widget of any kind. It returns null when nothing
// matches, which lets tests use it both to wait for a widget to appear and to check that one is
// gone.
QWidget* statesTestChild(QWidget* root, const QString& name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return root->findChild<QWidget*>(name);
}
}  // namespace

// The states of the hub's list area (failure card, the empty card of each tab) and the grouping
// sheet its tree header opens.
class UnifiedBookmarksHubStatesTest : public QObject {
    Q_OBJECT
private slots:
    // An MCQ card's outcome line is drawn in the danger colour for a wrong answer only: "Correct",
    // or a guess or a slow answer alone, reads in the muted colour.
    void outcomeLineColour_data() {
        // Column names and types have to agree with the QFETCH lines of the partner slot, since Qt
        // Test looks them up by name at run time. The label given to newRow is what a failure
        // prints.
        QTest::addColumn<QByteArray>("bookmark");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("danger");
        // The QByteArray is spelled out because Qt Test stores a bare string literal as a QString,
        // which would not match this column's type.
        QTest::newRow("wrong") << QByteArray(R"({"type": "mcq", "is_correct": false})") << QStringLiteral("Wrong") << true;
        QTest::newRow("wrong and guessed") << QByteArray(R"({"type": "mcq", "is_correct": false, "was_guessed": true})") << QStringLiteral("Wrong · Guessed") << true;
        QTest::newRow("correct") << QByteArray(R"({"type": "mcq", "is_correct": true})") << QStringLiteral("Correct") << false;
        QTest::newRow("correct and slow") << QByteArray(R"({"type": "mcq", "is_correct": true, "is_slow": true})") << QStringLiteral("Correct · Slow") << false;
        // With no is_correct in the bookmark there is no verdict: the line has neither "Correct"
        // nor "Wrong", and the guess alone must not turn it red.
        QTest::newRow("unjudged guess") << QByteArray(R"({"type": "mcq", "was_guessed": true})") << QStringLiteral("Guessed") << false;
    }
    void outcomeLineColour() {
        QFETCH(QByteArray, bookmark);
        QFETCH(QString, line);
        QFETCH(bool, danger);
        const UnifiedBookmark b = UnifiedBookmark::fromJson(Json::parse(bookmark.toStdString()));
        BookmarkCard::ViewState open;
        open.expanded = true;  // the outcome line is one of the open card's lines
        BookmarkCard card(b, BookmarkCard::Inputs{}, BookmarkCard::Actions{}, open);
        card.resize(360, card.sizeHint().height());
        card.show();
        auto* outcome = card.findChild<KitText*>(QStringLiteral("outcomeLine"));
        QVERIFY(outcome);
        QCOMPARE(outcome->text(), line);
        // The glyphs' strongest ink: its distance from the danger colour tells which colour drew it.
        const QImage image = outcome->grab().toImage();
        // The danger colour is asked for the very widget that was grabbed, so the reference and
        // the pixels come from the same look.
        const QColor red = AppTokens::danger(outcome);
        bool redInk = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor px = image.pixelColor(x, y);
                // The three channel differences are added up and a pixel within 40 counts as
                // danger ink: differences of 10, 12 and 15 make 37 and match, 20, 15 and 10 make
                // 45 and do not. Antialiased glyph edges are mixed with the background and fall
                // outside, so one solid pixel inside a stroke is enough.
                if (qAbs(px.red() - red.red()) + qAbs(px.green() - red.green()) + qAbs(px.blue() - red.blue()) < 40) redInk = true;
            }
        // Compared both ways: a wrong answer needs at least one red pixel, and the other rows must
        // have none at all.
        QCOMPARE(redInk, danger);
    }

    void groupBySheetOptions_data() {
        QTest::addColumn<bool>("hideMock");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("values");
        const QStringList all{"hierarchy", "topic", "subtopic", "type", "mock", "source"};
        QTest::newRow("all six, type marked") << false << "type" << all;
        QTest::newRow("without mock") << true << "hierarchy" << QStringList{"hierarchy", "topic", "subtopic", "type", "source"};
        // A grouping can stay in force although its tile is hidden. The sheet then marks no tile
        // rather than moving the mark to another one.
        QTest::newRow("mock hidden while in force: none marked") << true << "mock" << QStringList{"hierarchy", "topic", "subtopic", "type", "source"};
    }
    void groupBySheetOptions() {
        QFETCH(bool, hideMock);
        QFETCH(QString, current);
        QFETCH(QStringList, values);
        QString picked;
        int picks = 0;
        // The callback records both the value and the number of calls, so a tap reported twice
        // would show as well as a tap reporting the wrong value.
        GroupBySheet sheet(current, [&](const QString& v) { picked = v; ++picks; }, hideMock);
        QCOMPARE(sheet.findChild<KitText*>(QStringLiteral("groupBySheetTitle"))->text(), QStringLiteral("Group bookmarks by"));
        QStringList shown;
        QStringList marked;
        // findChildren walks the object tree in child order, so the list collected here also
        // checks the order in which the tiles were added to the sheet.
        for (QAbstractButton* tile : sheet.findChildren<QAbstractButton*>()) {
            if (!tile->objectName().startsWith(QLatin1String("groupBy_"))) continue;
            // Drops the eight characters of "groupBy_", so "groupBy_topic" becomes "topic".
            const QString value = tile->objectName().mid(8);
            shown << value;
            const bool checked = tile->findChild<KitIconView*>(QStringLiteral("optionCheck")) != nullptr;
            // The tick is a child that exists on a marked tile alone, and the "selected" property
            // has to agree with it, so what is drawn and what the widget states cannot drift
            // apart.
            QCOMPARE(tile->property("selected").toBool(), checked);
            if (checked) marked << value;
        }
        QCOMPARE(shown, values);
        // A current value that is not among the tiles shown leads to an empty list here. With
        // "mock" in force and hidden, values lacks "mock" and nothing may be marked.
        QCOMPARE(marked, values.contains(current) ? QStringList{current} : QStringList{});
        // The grouping in force is reported all the same when tapped.
        auto* tile = sheet.findChild<QAbstractButton*>(QStringLiteral("groupBy_") + values.first());
        // The tile tapped is the first one, "hierarchy". In the "without mock" row that is also
        // the grouping in force, so this row covers a tap on the marked tile; in the others the
        // tap picks a different one.
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(picks, 1);
        QCOMPARE(picked, values.first());
    }

    void groupByOptionTexts_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("icon");
        QTest::newRow("hierarchy") << "hierarchy" << "Hierarchy" << "Category → Subcategory → Topic" << "Same structure as MCQ Bank navigation" << "account_tree";
        QTest::newRow("topic") << "topic" << "Topic" << "All content types under each topic" << "See everything about Shock in one place" << "topic";
        QTest::newRow("subtopic") << "subtopic" << "Subtopic" << "Topic → Subtopic for deeper drill" << "Drill into subtopics inside a topic"
                                  << "subdirectory_arrow_right";
        QTest::newRow("type") << "type" << "Content Type" << "MCQs · Notes · Videos · Textbooks" << "Each content type grouped by topic within"
                              << "category";
        QTest::newRow("mock") << "mock" << "Mock Exam" << "Mock Category → Exam → Topic" << "See what you bookmarked from each mock" << "emoji_events";
        // The example is left blank in this row because the partner slot does not compare it for
        // "source"; it checks the example's shape instead.
        QTest::newRow("source") << "source" << "Source" << "By test module or file name" << "" << "source";
    }
    void groupByOptionTexts() {
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(QString, subtitle);
        QFETCH(QString, example);
        QFETCH(QString, icon);
        const QList<GroupBySheet::Grouping>& options = GroupBySheet::options();
        const QStringList order{"hierarchy", "topic", "subtopic", "type", "mock", "source"};
        // The option is fetched by its position in the expected order and its value compared
        // afterwards, so the order of options() is checked too: "mock" is at index 4, and
        // options.at(4) has to be the mock grouping. A row whose value is missing from the order
        // list would give index -1, which at() does not accept.
        const GroupBySheet::Grouping& o = options.at(order.indexOf(value));
        QCOMPARE(o.value, value);
        QCOMPARE(o.label, label);
        // The store's label and the sheet's label come through different calls. The tree header is
        // given the store's one, so they have to agree for the header to name the tile that was
        // picked.
        QCOMPARE(UnifiedBookmarksHubStore::groupingLabel(value), label);
        QCOMPARE(o.subtitle, subtitle);
        QCOMPARE(o.icon, icon);
        if (value == QLatin1String("source")) {
            // Two group names, then an ellipsis (that they are groups the list draws is checked
            // against the sandbox in the hub's tree test).
            const QStringList parts = o.example.split(QStringLiteral(" · "));
            // An example of the form "A · B · …" splits at the separators into exactly three
            // parts, the last being the ellipsis on its own.
            QCOMPARE(parts.size(), 3);
            QVERIFY(!parts[0].isEmpty() && !parts[1].isEmpty());
            QCOMPARE(parts[2], QStringLiteral("…"));
        } else {
            QCOMPARE(o.example, example);
        }
    }

    void emptyStates_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << "all" << "bookmark_border" << "No bookmarks yet"
                             << "Bookmark MCQs, Mock questions, notes pages, video moments, or textbook chapters — they all flow into this screen.";
        QTest::newRow("mcq") << "mcq" << "checklist" << "No MCQ Bank bookmarks"
                             << "Tap the bookmark icon on any MCQ explanation to save it. Bookmarked MCQs feed Practice + Smart Revision.";
        QTest::newRow("mock") << "mock" << "timer" << "No Mock Exam bookmarks"
                              << "After your next mock, bookmark confusing questions from the review screen for targeted revision.";
        QTest::newRow("notes") << "notes" << "menu_book" << "No Notes bookmarks"
                               << "Open any Notes chapter and tap the bookmark icon in the top bar for the whole document, or the page bookmark for a specific page.";
        QTest::newRow("video") << "video" << "play_circle" << "No Video bookmarks"
                               << "In the player, tap the bookmark FAB to save a moment at the current timestamp, or the AppBar bookmark for the whole lecture.";
        QTest::newRow("textbook") << "textbook" << "auto_stories" << "No textbook bookmarks"
                                  << "Open a chapter and use the two icons in the AppBar — a page-level bookmark for a specific page or a whole-chapter bookmark.";
    }
    // Each tab's empty card on the hub, over a server that has no bookmarks of that type.
    void emptyStates() {
        QFETCH(QString, tab);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The icon is compared through the helper that supplies the texts, while the title and the
        // text are read off the card the screen really draws further down.
        QCOMPARE(hub_state_views::emptyTextsFor(tab).icon, icon);
        // Locals are destroyed in reverse order, and the order here depends on that: the screen
        // goes first, then the service whose pointer it was given, then the fake transport, and
        // the temporary directories last. Keep this order when adding a test that needs a screen.
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // One answer without a list serves repeated requests to the path, so both the first load
        // and the load started by changing the tab get the same empty page.
        net.on("GET", statesTestPath(), Answer::json(200, statesTestPage({})));
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(800, 600);
        screen.show();
        UnifiedBookmarksHubStore* store = screen.store();
        // The hub starts on "all", so that row needs no change of tab; the wait below still checks
        // that the store is on it.
        if (tab != QLatin1String("all")) store->setTab(tab);
        // All three conditions are needed. Right after setTab the card of the former tab may still
        // be on screen, and the store may have changed its tab while its page is still on the way.
        // qWaitFor runs the event loop and returns as soon as the condition holds; 5000 ms is the
        // most it waits.
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && store->tab() == tab && statesTestChild(&screen, "emptyState"); }, 5000));
        QCOMPARE(statesTestText(&screen, "emptyTitle"), title);
        QCOMPARE(statesTestText(&screen, "emptyText"), text);
    }

    // The failure card's texts, and its Retry starts the hub's load.
    void loadFailureBanner() {
        int retries = 0;
        QWidget host;
        // The banner is a child of the host on the stack, so it is destroyed with it and needs no
        // deletion of its own.
        QWidget* banner = hub_state_views::loadFailureBanner([&] { ++retries; }, &host);
        QCOMPARE(banner->objectName(), QStringLiteral("loadFailureBanner"));
        QCOMPARE(statesTestText(banner, "failureTitle"), QStringLiteral("Could not load bookmarks"));
        QCOMPARE(statesTestText(banner, "failureText"),
                 QStringLiteral("Network hiccup or temporary backend issue. Pull down to refresh, or tap retry."));
        host.show();
        // The cast gives null both when there is no such child and when the child is not a button,
        // so the check that follows covers the two cases before the click uses the pointer.
        auto* retry = qobject_cast<QAbstractButton*>(statesTestChild(banner, "retryButton"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QCOMPARE(retries, 1);
    }

    // A failed reload replaces the list on screen by the failure card; its Retry brings the list
    // back. A pull (F5) on the card holds its indicator until that load is done.
    void failedReloadAndRetry() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The three answers are used up in order by the first load, the reload that fails and the
        // pull. The 200 ms delay on the last one keeps that load under way long enough for the
        // pull's indicator to be seen.
        net.on("GET", statesTestPath(),
               {Answer::json(200, statesTestPage({"a", "b"})), Answer::json(500, "{}"), Answer::json(200, statesTestPage({"a"})).after(200)});
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(800, 600);
        screen.show();
        UnifiedBookmarksHubStore* store = screen.store();
        // Waiting for two bookmarks proves that the first answer has been shown, so the next load
        // is sure to receive the failing one.
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && store->page().bookmarks.size() == 2; }, 5000));
        store->load();
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && statesTestChild(&screen, "loadFailureBanner"); }, 5000));
        // The topic headers of the former list have to be gone, so the card stands in place of the
        // list and not above it.
        QVERIFY(!statesTestChild(&screen, "topicHeader"));
        auto* pull = screen.findChild<AppRefresh*>(QStringLiteral("hubPull"));
        QVERIFY(pull);
        pull->refresh();
        // Checked without running the event loop in between: the indicator has to be on as soon as
        // refresh() returns.
        QVERIFY(pull->refreshing());
        QVERIFY(QTest::qWaitFor([&] { return !pull->refreshing(); }, 5000));
        // Once the indicator has gone off the store must no longer be loading. An indicator that
        // ended as soon as the request was sent would fail here, because the answer takes 200 ms.
        QVERIFY(!store->loading());
        QVERIFY(!statesTestChild(&screen, "loadFailureBanner"));
        // One bookmark instead of two shows that the list comes from the third answer and is not
        // the page held from before the failure.
        QCOMPARE(store->page().bookmarks.size(), 1);
    }

    // The tree header names the grouping in force and reports a tap anywhere on it.
    void treeViewHeader() {
        // Counts the reports, so a tap that reached the callback twice would be noticed.
        int taps = 0;
        QWidget host;
        QWidget* header = hub_state_views::treeViewHeader(UnifiedBookmarksHubStore::groupingLabel(QStringLiteral("type")), [&] { ++taps; }, &host);
        QCOMPARE(statesTestText(header, "groupingLabel"), QStringLiteral("Content Type"));
        QStringList texts;
        for (KitText* t : header->findChildren<KitText*>()) texts << t->text();
        // Comparing the whole list also rules out any further text in the header and fixes the
        // order from left to right.
        QCOMPARE(texts, (QStringList{"Grouped by", "Content Type", "Change"}));
        host.show();
        // The point (4, 4) lies in the header's corner and not at its "Change" text, so the whole
        // header has to react.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(header), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(taps, 1);
    }

    void revisionSheetBanner_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("line");
        // The count stays the real one, 250, while the suffix tells that the sheet covers the
        // first 200.
        QTest::newRow("truncated") << R"({"markdown":"\n# A\n\n- one\n","bookmark_count":250,"topic_count":12,"truncated":true})"
                                   << "250 bookmarks · 12 topics · truncated to first 200";
        QTest::newRow("no topic count") << R"({"markdown":"# A","bookmark_count":3})" << "3 bookmarks · 0 topics";
        // Fractions are cut, not rounded: 7.9 gives 7 and 2.5 gives 2. The string "true" is not
        // the boolean true, so the line has no truncation suffix.
        QTest::newRow("real counts cut, truncated not true") << R"({"markdown":"# A","bookmark_count":7.9,"topic_count":2.5,"truncated":"true"})"
                                                             << "7 bookmarks · 2 topics";
    }
    void revisionSheetBanner() {
        QFETCH(QString, reply);
        QFETCH(QString, line);
        const auto content = RevisionSheetContent::fromReply(json_kit::parse(reply.toUtf8()));
        // The result may hold nothing, so this check has to come before the content is
        // dereferenced for the viewer.
        QVERIFY(content);
        RevisionSheetViewer viewer(*content);
        QCOMPARE(viewer.countsLine(), line);
        auto* copy = viewer.findChild<QAbstractButton*>(QStringLiteral("copySheet"));
        QVERIFY(copy);
        QCOMPARE(copy->toolTip(), QStringLiteral("Copy markdown"));
        viewer.show();
        QCOMPARE(statesTestText(&viewer, "sheetCounts"), line);
        // The copy puts the sheet's markdown on the clipboard as it came.
        QTest::mouseClick(copy, Qt::LeftButton);
        // The clipboard is compared with the parsed content and not with the reply, so this checks
        // the copy step by itself. The first row's markdown begins and ends with a line break,
        // which a trimming copy would lose.
        QCOMPARE(QGuiApplication::clipboard()->text(), content->markdown);
    }

    // The sheet starts with the selection's own tags ticked; Apply names the number of selected
    // bookmarks and is off while no tag is ticked; Apply hands the tags over in the order they
    // were ticked, the starting ones first.
    void bulkTagSheet_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("initial");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("apply");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("two tagged") << 2 << QStringList{"nephro", "must-revise"} << "Tag 2 bookmarks" << "Apply 2" << true;
        // The single bookmark is named in the singular, and with no tag ticked at the start Apply
        // is off.
        QTest::newRow("one untagged") << 1 << QStringList{} << "Tag 1 bookmark" << "Apply 1" << false;
        QTest::newRow("three, one tag") << 3 << QStringList{"cardio"} << "Tag 3 bookmarks" << "Apply 3" << true;
    }
    void bulkTagSheet() {
        QFETCH(int, count);
        QFETCH(QStringList, initial);
        QFETCH(QString, title);
        QFETCH(QString, apply);
        QFETCH(bool, enabled);
        QStringList applied;
        // The second argument is the list of tags on offer and the third the ones ticked at the
        // start; "nephro" and "must-revise" in the first row are thus known tags already ticked,
        // in an order that differs from the offered one.
        BulkTagSheet sheet(count, {"cardio", "must-revise", "nephro"}, initial, [&](const QStringList& t) { applied = t; });
        QCOMPARE(statesTestText(&sheet, "bulkTagTitle"), title);
        auto* button = sheet.findChild<sheet_parts::CtaButton*>(QStringLiteral("applyTags"));
        QCOMPARE(button->label(), apply);
        QCOMPARE(button->active(), enabled);
        // The blanks at both ends have to be trimmed off while the one between the words stays, so
        // the tag becomes "exam week".
        sheet.findChild<KitTextField*>(QStringLiteral("tagField"))->lineEdit()->setText(QStringLiteral(" exam week "));
        sheet.addTypedTag();
        QVERIFY(sheet.checked().contains(QStringLiteral("exam week")));
        // This has opposite effects by row: in "three, one tag" cardio was ticked at the start and
        // is now taken out, in the other two rows it is added at the end.
        sheet.toggle(QStringLiteral("cardio"));
        QVERIFY(statesTestChild(&sheet, "tag_exam week"));
        // Fetched again because the sheet has changed since the first lookup; the child lookup on
        // the line before has already delivered pending deletions, so this finds the button now in
        // use.
        button = sheet.findChild<sheet_parts::CtaButton*>(QStringLiteral("applyTags"));
        QCOMPARE(button->label(), apply);  // the bookmarks' count, whatever is ticked
        // On in each row by now, since "exam week" is ticked everywhere. In "one untagged" this is
        // the change from off to on.
        QVERIFY(button->active());
        button->click();
        // Rebuilds the expected order from the steps above. Starting with {nephro, must-revise},
        // the typed tag and then cardio are appended, giving {nephro, must-revise, exam week,
        // cardio}.
        QStringList expected = initial;
        expected << QStringLiteral("exam week");
        // removeOne returns true when it found the tag. Starting with {cardio}, the list is
        // {cardio, exam week} and the removal leaves {exam week}; otherwise cardio was ticked last
        // and goes to the end.
        if (!expected.removeOne(QStringLiteral("cardio"))) expected << QStringLiteral("cardio");
        QCOMPARE(applied, expected);
    }

    // What a typed tag becomes: trimmed, in small letters, cut to 32 characters; a tag already
    // offered is ticked, not offered twice. Known tags are compared as they stand.
    void bulkTagSheetTypedTag_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("offered");
        // Eight characters above the limit, so the cut is sure to happen.
        const QString long40 = QStringLiteral("a").repeated(40);
        QTest::newRow("capitals and blanks") << "  Must-Revise  " << "must-revise" << QStringList{"Nephro", "cardio", "must-revise"};
        // The typed text is put in small letters before it is compared, so "nephro" does not match
        // the known "Nephro" and is offered beside it as a tag of its own.
        QTest::newRow("known in capitals") << "Nephro" << "nephro" << QStringList{"Nephro", "cardio", "must-revise", "nephro"};
        QTest::newRow("cut to 32") << long40 << QStringLiteral("a").repeated(32)
                                   << QStringList{"Nephro", QStringLiteral("a").repeated(32), "cardio", "must-revise"};
        // Trimming leaves nothing, so no chip is added and nothing gets ticked. The null tag in
        // this row tells the partner slot to take its early branch.
        QTest::newRow("blanks only") << "   " << QString() << QStringList{"Nephro", "cardio", "must-revise"};
    }
    void bulkTagSheetTypedTag() {
        QFETCH(QString, typed);
        QFETCH(QString, tag);
        QFETCH(QStringList, offered);
        // No callback is passed because Apply is never pressed in this test.
        BulkTagSheet sheet(2, {"cardio", "Nephro", "must-revise"}, {}, {});
        // The same field pointer is used before and after adding a tag, so the sheet must redraw
        // its chips without replacing the input field; otherwise the pointer would be left
        // dangling.
        QLineEdit* field = sheet.findChild<KitTextField*>(QStringLiteral("tagField"))->lineEdit();
        QCOMPARE(field->maxLength(), 32);
        field->setText(typed);  // a longer text is cut to the field's limit
        // Read back after setText, because the field may have shortened the text; the branch for
        // blanks compares with what the field really held.
        const QString typedBack = field->text();
        sheet.addTypedTag();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the chips drawn before it
        QStringList chips;
        for (auto* chip : sheet.findChildren<ChoiceChip*>())
            if (chip->objectName().startsWith(QStringLiteral("tag_"))) chips << chip->objectName().mid(4);
        QCOMPARE(chips, offered);  // sorted by character codes: capitals first
        // Text that yields no tag must leave things as they were: nothing ticked, the field not
        // emptied, and Apply still off.
        if (tag.isEmpty()) {
            QVERIFY(sheet.checked().isEmpty());
            QCOMPARE(field->text(), typedBack);
            QVERIFY(!sheet.findChild<sheet_parts::CtaButton*>(QStringLiteral("applyTags"))->active());
            return;
        }
        QCOMPARE(sheet.checked(), QStringList{tag});
        // A tag that was taken over empties the field, ready for the next one.
        QVERIFY(field->text().isEmpty());
        field->setText(tag);  // typed again while ticked: it stays ticked, once
        sheet.addTypedTag();
        // Adding a tag ticks it but never toggles it, so a second entry neither unticks it nor
        // lists it twice.
        QCOMPARE(sheet.checked(), QStringList{tag});
    }

    // The share sheet's three entries, in order: each a button over its tinted icon, bold title
    // and muted subtitle; a press anywhere on it runs its action.
    void shareExportSheet_data() {
        // The index is the position of the entry's action in the list handed to the sheet; the
        // partner slot compares it with the number that action records.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("share") << 0 << "shareList" << "share" << "Share bookmark list" << "Copy a text summary you can paste anywhere";
        QTest::newRow("revision sheet") << 1 << "revisionSheet" << "auto_awesome" << "Generate AI revision sheet"
                                        << "AI summary grouped by topic · may take ~30s";
        QTest::newRow("clean-up") << 2 << "cleanupTile" << "cleaning_services" << "Clean up bookmarks"
                                  << "Find graduated, duplicate, and stale ones to remove";
    }
    void shareExportSheet() {
        QFETCH(int, index);
        QFETCH(QString, name);
        // A list rather than a counter, so it shows which of the three actions ran as well as how
        // often.
        QList<int> ran;
        // The actions are given by position: share, revision sheet, clean-up. Swapping two of them
        // in the sheet would make a row record another row's number.
        ShareExportSheet sheet({[&] { ran << 0; }, [&] { ran << 1; }, [&] { ran << 2; }});
        sheet.resize(420, 320);
        sheet.show();
        QVERIFY(sheet.findChild<sheet_parts::GrabHandle*>());
        QStringList order;
        // Buttons without an accessible name are left out, so the order check looks at the entries
        // alone.
        for (auto* tile : sheet.findChildren<QAbstractButton*>())
            if (!tile->accessibleName().isEmpty()) order << tile->objectName();
        QCOMPARE(order, (QStringList{"shareList", "revisionSheet", "cleanupTile"}));
        auto* tile = sheet.findChild<QAbstractButton*>(name);
        QVERIFY(tile);
        // QTEST compares with the current row's column of that name, which is why title, icon and
        // subtitle are not fetched above. The title is checked twice, once as the accessible name
        // and once as the text drawn.
        QTEST(tile->accessibleName(), "title");
        QTEST(tile->findChild<QWidget*>(QStringLiteral("shareTileIcon"))->property("icon").toString(), "icon");
        QTEST(tile->findChild<KitText*>(QStringLiteral("shareTileTitle"))->text(), "title");
        QTEST(tile->findChild<KitText*>(QStringLiteral("shareTileSubtitle"))->text(), "subtitle");
        // Eight pixels from the right edge, at half height, tests the part of the entry that lies
        // beside its texts.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() - 8, tile->height() / 2));  // beside its texts
        QCOMPARE(ran, QList<int>{index});
        auto* title = tile->findChild<KitText*>(QStringLiteral("shareTileTitle"));
        // A press aimed at the title label has to end up at the tile around it. The list then
        // holds the same index twice, one for each click.
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, title->height() / 2));  // on its title
        QCOMPARE(ran, (QList<int>{index, index}));
    }

    void bulkTagSheetWithoutTags() {
        // Neither known nor starting tags: the sheet shows its hint instead of an empty area of
        // chips.
        BulkTagSheet sheet(3, {}, {}, {});
        QCOMPARE(statesTestText(&sheet, "noTags"), QStringLiteral("No tags yet. Type one above and tap Add."));
    }

    // The MCQ cards only on the tabs that hold MCQs, off without an MCQ; the revision card
    // always, worded for the tab.
    void quickActions_data() {
        QTest::addColumn<QString>("tab");
        // The casts to qint64 in the rows are needed, because Qt Test checks a value against its
        // column's type at run time and a plain int would not match.
        QTest::addColumn<qint64>("mcq");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("subtitle");
        const QString mixed = QStringLiteral("AI-sequenced: Notes → Video → MCQ → Quiz on your weakest topic");
        const QStringList three{"quickPractice", "quickModule", "quickRevise"};
        QTest::newRow("all, 12 MCQs") << "all" << qint64(12) << three << mixed;
        QTest::newRow("mcq, one MCQ") << "mcq" << qint64(1) << three << mixed;
        // Without an MCQ the two MCQ cards are still listed on a tab that can hold MCQs; they are
        // switched off, not left out.
        QTest::newRow("mock, no MCQ") << "mock" << qint64(0) << three << mixed;
        QTest::newRow("notes") << "notes" << qint64(5) << QStringList{"quickRevise"} << "AI sequences your highlights into a focused review";
        QTest::newRow("video") << "video" << qint64(5) << QStringList{"quickRevise"} << "AI builds a watchlist from your timestamped moments";
        QTest::newRow("textbook") << "textbook" << qint64(5) << QStringList{"quickRevise"}
                                  << "AI weaves chapter bookmarks into a spaced-repetition plan";
    }
    void quickActions() {
        QFETCH(QString, tab);
        QFETCH(qint64, mcq);
        QFETCH(QStringList, cards);
        QFETCH(QString, subtitle);
        int practices = 0;
        int creations = 0;
        int revisions = 0;
        QWidget host;
        // The three callbacks count separately, so a card wired to the wrong action would raise
        // the wrong counter.
        QWidget* box = hub_quick_actions::quickActions(mcq, tab, [&] { ++practices; }, [&] { ++creations; }, [&] { ++revisions; }, &host);
        host.show();
        QStringList shown;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QLatin1String("quick"))) shown << b->objectName();
        QCOMPARE(shown, cards);
        auto* revise = box->findChild<QAbstractButton*>(QStringLiteral("quickRevise"));
        // The cards use the same names for their inner texts, so the lookup starts at the card
        // itself; starting at the box would find the first card's title.
        QCOMPARE(statesTestText(revise, "cardTitle"), QStringLiteral("Smart Revision Session"));
        QCOMPARE(statesTestText(revise, "cardSubtitle"), subtitle);
        QCOMPARE(statesTestText(revise, "cardCta"), QStringLiteral("Start revision →"));
        // The revision card is pressed in each row, and it has to work with 0 MCQs too.
        QTest::mouseClick(revise, Qt::LeftButton);
        QCOMPARE(revisions, 1);
        // On the tabs for notes, video and textbook the revision card is the single one, so the
        // rest, which looks up the other two cards, would work on null pointers.
        if (cards.size() == 1) return;
        auto* practice = box->findChild<QAbstractButton*>(QStringLiteral("quickPractice"));
        auto* module = box->findChild<QAbstractButton*>(QStringLiteral("quickModule"));
        // The subtitle checked next uses the count for both figures: .arg replaces both %1 marks,
        // so 12 reads "12 questions · ~12 min" and 1 reads "1 questions · ~1 min".
        QCOMPARE(statesTestText(practice, "cardTitle"), QStringLiteral("Practice all bookmarked MCQs"));
        // The count reads "questions" whatever it is, one included.
        QCOMPARE(statesTestText(practice, "cardSubtitle"), QStringLiteral("%1 questions · ~%1 min").arg(mcq));
        QCOMPARE(statesTestText(practice, "cardCta"), QStringLiteral("Start practice →"));
        QCOMPARE(statesTestText(module, "cardTitle"), QStringLiteral("Create custom module"));
        QCOMPARE(statesTestText(module, "cardSubtitle"), QStringLiteral("Reusable test from filtered bookmarks"));
        QCOMPARE(statesTestText(module, "cardCta"), QStringLiteral("Create →"));
        // The clicks are sent in the row with 0 MCQs as well. A disabled button has to swallow
        // them, so both counters stay at 0 there and reach 1 in the other rows.
        QTest::mouseClick(practice, Qt::LeftButton);
        QTest::mouseClick(module, Qt::LeftButton);
        QCOMPARE(practices, mcq >= 1 ? 1 : 0);
        QCOMPARE(creations, mcq >= 1 ? 1 : 0);
        QCOMPARE(practice->isEnabled(), mcq >= 1);
        QCOMPARE(module->isEnabled(), mcq >= 1);
    }

    void quickActionCardsShowTheRingToTheKeys_data() {
        QTest::addColumn<QString>("card");
        QTest::newRow("practice all") << "quickPractice";
        QTest::newRow("create module") << "quickModule";
        QTest::newRow("smart revision") << "quickRevise";
    }
    // Reached by Tab, a quick action card shows the focus ring over its own box: its look
    // changes all round its edge.
    void quickActionCardsShowTheRingToTheKeys() {
        // The card's object name; each row grabs the same card twice, once without and once with
        // the focus, and counts the pixels that differ.
        QFETCH(QString, card);
        QWidget host;
        host.resize(620, 420);
        auto* box = hub_quick_actions::quickActions(4, QStringLiteral("all"), [] {}, [] {}, [] {}, &host);
        box->setGeometry(10, 10, 600, 400);
        // A second widget that can take the focus, so the first picture is sure to show the card
        // without it.
        auto* other = new QLineEdit(&host);
        other->setGeometry(0, 0, 10, 10);
        host.show();
        host.activateWindow();
        // A widget gets the focus for real only in the active window; without this wait both
        // pictures could show the card unfocused.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        auto* target = box->findChild<QAbstractButton*>(card);
        QVERIFY(target);
        other->setFocus(Qt::OtherFocusReason);
        const QImage plain = target->grab().toImage();
        // The reason matters: TabFocusReason tells the card that the keyboard brought the focus,
        // which is the case in which the ring is due.
        target->setFocus(Qt::TabFocusReason);
        const QImage focused = target->grab().toImage();
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QColor a = plain.pixelColor(x, y), b = focused.pixelColor(x, y);
                // A pixel counts when its channel differences add up to more than 150, so slight
                // shading changes are ignored and a clear change of colour is not.
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 150) ++changed;
            }
        // The number of changed pixels must be large enough for a line round the box; a small mark
        // in one place would stay below it. The message prints the number reached, which helps
        // when the look of the ring changes.
        QVERIFY2(changed > 300, qPrintable(QStringLiteral("%1 pixels show the ring").arg(changed)));
    }

    // The bulk bar's controls with their tooltips; Practice without an MCQ in the selection says so.
    void bulkBar() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The only bookmark is of type notes, so whatever is selected here holds no MCQ and
        // Practice has nothing to start with.
        Json list = Json::array({Json{{"id", "n1"}, {"type", "notes"}, {"title", "Notes page"}, {"topic_name", "Cardiology"}}});
        net.on("GET", statesTestPath(),
               Answer::json(200, QByteArray::fromStdString(Json{{"success", true},
                                                                {"data", {{"stats", {{"total", 1}}}, {"bookmarks", list}, {"has_more", false}}}}
                                                               .dump())));
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(800, 600);
        screen.show();
        UnifiedBookmarksHubStore* store = screen.store();
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && store->page().bookmarks.size() == 1; }, 5000));
        // Both bars exist from the start and are looked up once. Selecting shows and hides them
        // without rebuilding them, so the pointers stay good to the end of the test.
        auto* bulk = screen.findChild<QWidget*>(QStringLiteral("hubBottomBar"));
        auto* bar = screen.findChild<QWidget*>(QStringLiteral("quickActionsBar"));
        // The two bars take turns: without a selection the quick actions show and the bulk bar is
        // hidden, with one it is the other way round.
        QVERIFY(!bulk->isVisible() && bar->isVisible());
        // No wait follows, so the store's change has to reach both bars within this call.
        store->toggleSelect(QStringLiteral("n1"));
        QVERIFY(bulk->isVisible() && !bar->isVisible());
        QCOMPARE(statesTestText(bulk, "selectedCount"), QStringLiteral("1 selected"));
        QCOMPARE(bulk->findChild<QAbstractButton*>(QStringLiteral("bulkClear"))->toolTip(), QStringLiteral("Clear selection"));
        QCOMPARE(bulk->findChild<QAbstractButton*>(QStringLiteral("bulkTag"))->toolTip(), QStringLiteral("Tag selection"));
        // The button is on although the selection has no MCQ: the press answers with a message and
        // does not fail in silence.
        bulk->findChild<QAbstractButton*>(QStringLiteral("bulkPractice"))->click();
        QCOMPARE(statesTestText(&screen, "hubMessage"), QStringLiteral("Selection has no MCQs to practice."));
        bulk->findChild<QAbstractButton*>(QStringLiteral("bulkClear"))->click();
        // Clearing empties the store's selection, and the bars swap back at once.
        QVERIFY(store->selected().isEmpty());
        QVERIFY(!bulk->isVisible() && bar->isVisible());
    }

    void stalenessChip_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        // The count decides between "bookmark" and "bookmarks", and the flag decides what the tap
        // is said to do next: show the stale ones, or all again.
        QTest::newRow("one, all shown") << 1 << false << "1 bookmark getting stale" << "Not reviewed in 14+ days · tap to show only stale";
        QTest::newRow("two, only stale shown") << 2 << true << "2 bookmarks getting stale" << "Not reviewed in 14+ days · tap to show all";
    }
    void stalenessChip() {
        QFETCH(int, count);
        QFETCH(bool, active);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        int taps = 0;
        QWidget host;
        QWidget* chip = hub_state_views::stalenessChip(count, active, [&] { ++taps; }, &host);
        QCOMPARE(statesTestText(chip, "staleTitle"), title);
        QCOMPARE(statesTestText(chip, "staleHint"), hint);
        host.show();
        // The corner of the chip is pressed, away from the title and the hint, so the chip as a
        // whole has to react.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(chip), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(taps, 1);
    }

    void treePreviewLine_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("line");
        // A fractional time is cut to whole seconds: 75.9 reads 75s, not 76s.
        QTest::newRow("video timestamp cut") << R"({"type":"video","timestamp":75.9,"title":"STEMI"})" << "🎥" << "⏱ 75s · STEMI";
        QTest::newRow("notes page") << R"({"type":"notes","page_number":12,"title":"Shock"})" << "📝" << "p.12 · Shock";
        // The line is built from up to three parts joined by " · ": the display id, the verdict
        // marks and the title. The marks for wrong and guessed share one part and are separated by
        // a blank.
        QTest::newRow("mcq wrong by a guess") << R"({"type":"mcq","mcq_display_id":"CARD-7","is_correct":false,"was_guessed":true,"title":"Q"})"
                                              << "📋" << "CARD-7 · ✗ 🎲 · Q";
        QTest::newRow("mcq right") << R"({"type":"mcq","mcq_display_id":"C1","is_correct":true,"title":"Q"})" << "📋" << "C1 · ✅ · Q";
        // Parts that are missing leave no separator behind, so the title stands alone.
        QTest::newRow("mcq without id or verdict") << R"({"type":"mcq","title":"Only title"})" << "📋" << "Only title";
        // The source decides here, not the type: this is an "mcq" by type, but coming from
        // mock_exam it gets the mock glyph.
        QTest::newRow("mock exam question") << R"({"type":"mcq","source":"mock_exam","mcq_display_id":"M2","title":"Q"})" << "🏆" << "M2 · Q";
        QTest::newRow("textbook") << R"({"type":"textbook","title":"Ch 3"})" << "📚" << "Ch 3";
        // An unknown type falls back to a neutral dot and still shows its title.
        QTest::newRow("other type") << R"({"type":"discussion","title":"T"})" << "•" << "T";
    }
    void treePreviewLine() {
        QFETCH(QString, item);
        const Json j = json_kit::parse(item.toUtf8());
        // The glyph and the line come from two calls on the same item, so they are compared
        // separately.
        QTEST(tree_leaf_lines::previewGlyph(j), "glyph");
        QTEST(tree_leaf_lines::previewLine(j), "line");
    }

    void treeLeafStats_data() {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("more");
        // MCQs and mock questions share one figure, 2 + 3 = 5. The caption is the count less the
        // previews shown: 5 - 3 leaves "2 more…".
        QTest::newRow("mcq and mock add up, 2 more")
            << R"({"count":5,"mcq_count":2,"mock_count":3,"preview":[{},{},{}]})" << QStringList{"📋 5 MCQ"} << "2 more…";
        // Each figure is taken from its own field and none is checked against count. With 3
        // previews for a count of 3 nothing is left over, so there is no caption.
        QTest::newRow("every kind, preview complete")
            << R"({"count":3,"notes_count":1,"video_count":2,"textbook_count":3,"wrong":4,"guessed":5,"error_book":6,"preview":[{},{},{}]})"
            << QStringList{"📝 1 Notes", "🎥 2 Video", "📚 3 Text", "✗ 4 wrong", "🎲 5 guessed", "📌 6 err-book"} << "";
        QTest::newRow("a saved discussion has its figure")
            << R"({"count":3,"mcq_count":1,"textbook_count":1,"discussion_count":1,"preview":[{},{},{}]})"
            << QStringList{"📋 1 MCQ", "📚 1 Text", "💬 1 Discussion"} << "";
        // The difference would be 2 - 3 = -1; a result of zero or less gives no caption.
        QTest::newRow("more previews than count") << R"({"count":2,"mcq_count":1,"preview":[{},{},{}]})" << QStringList{"📋 1 MCQ"} << "";
        // A leaf without figures gives an empty list, and a missing preview counts as none shown,
        // so 1 - 0 leaves one more.
        QTest::newRow("nothing") << R"({"count":1})" << QStringList{} << "1 more…";
    }
    void treeLeafStats() {
        QFETCH(QString, leaf);
        QFETCH(QStringList, texts);
        const Json j = json_kit::parse(leaf.toUtf8());
        QStringList shown;
        for (const tree_leaf_lines::LeafStat& s : tree_leaf_lines::stats(j)) shown << s.text;
        QCOMPARE(shown, texts);
        QTEST(tree_leaf_lines::moreCaption(j), "more");
    }

    // An open leaf: its practice button only with MCQs, labelled with their number, and Show
    // all with the count; the buttons pass the leaf's "name", never the key its title fell
    // back to. Closed leaves show no buttons.
    void treeLeafButtons() {
        // The first leaf has count 4 but 2 + 3 = 5 MCQs, so its two buttons must carry different
        // numbers. The second has no "name" and no MCQ, which covers the title that falls back to
        // the key and the missing practice button.
        const Json tree = json_kit::parse(QByteArray(R"({"Cardio":{"name":"Cardiology","total":6,"topics":{
            "shock":{"name":"Shock","count":4,"mcq_count":2,"mock_count":3},
            "nameless":{"count":2,"notes_count":2}}}})"));
        QStringList practised, shown;
        BookmarkTreeRenderer::Actions actions;
        actions.onPractice = [&](const QString& t) { practised << t; };
        actions.onShowAll = [&](const QString& t) { shown << t; };
        BookmarkTreeRenderer view(QStringLiteral("type"), tree, actions);
        QCOMPARE(view.findChildren<QWidget*>(QStringLiteral("treeLeaf")).size(), 0);  // the node is closed
        // Keys are built from the level and the path of keys in the tree, so the node is
        // "l1/Cardio" and its leaf "l2/Cardio/shock". They use the key "Cardio", not the name
        // "Cardiology".
        view.toggle(QStringLiteral("l1/Cardio"));
        // Opening a node redraws the tree, and widgets of the former drawing would otherwise still
        // be counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QWidget*> leaves = view.findChildren<QWidget*>(QStringLiteral("treeLeaf"));
        QCOMPARE(leaves.size(), 2);
        QCOMPARE(leaves[1]->findChild<KitText*>(QStringLiteral("leafTitle"))->text(), QStringLiteral("nameless"));
        // A leaf that has just appeared is closed: it has its title but no buttons yet.
        QVERIFY(!leaves[0]->findChild<QWidget*>(QStringLiteral("leafShowAll")));
        view.toggle(QStringLiteral("l2/Cardio/shock"));
        view.toggle(QStringLiteral("l2/Cardio/nameless"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Fetched anew after the two toggles, because the earlier list may point to widgets that
        // have since been deleted.
        leaves = view.findChildren<QWidget*>(QStringLiteral("treeLeaf"));
        auto* practice = leaves[0]->findChild<sheet_parts::CtaButton*>(QStringLiteral("leafPractice"));
        // The label has the number of MCQs, 2 + 3 = 5, while the other button has the leaf's
        // count, 4.
        QCOMPARE(practice->label(), QStringLiteral("Practice 5"));
        QCOMPARE(leaves[0]->findChild<sheet_parts::CtaButton*>(QStringLiteral("leafShowAll"))->label(), QStringLiteral("Show all 4"));
        QVERIFY(!leaves[1]->findChild<QWidget*>(QStringLiteral("leafPractice")));
        QCOMPARE(leaves[1]->findChild<sheet_parts::CtaButton*>(QStringLiteral("leafShowAll"))->label(), QStringLiteral("Show all 2"));
        QTest::mouseClick(practice, Qt::LeftButton);
        QTest::mouseClick(leaves[1]->findChild<QWidget*>(QStringLiteral("leafShowAll")), Qt::LeftButton);
        // The name "Shock" is passed on, not the key "shock" that opened the leaf.
        QCOMPARE(practised, QStringList{"Shock"});
        QCOMPARE(shown, QStringList{""});
    }

    // Each grouping's shape and the keys its nodes and leaves open by; children of a closed
    // node are not built; the same second-level key under two first-level nodes opens apart.
    void treeShapes_data() {
        QTest::addColumn<QString>("groupBy");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<QStringList>("nodes");   // key:name:total of every header built
        QTest::addColumn<QStringList>("leaves");  // key of every leaf built
        // The two nodes hold their children under different keys, "topics" and "sources", and the
        // second has no name, so both ways of finding children and the fallback to the key are
        // covered by one tree.
        const QString two = R"({"mcq":{"name":"MCQs","total":3,"topics":{"shock":{"name":"Shock","count":3}}},
                                "notes":{"total":2,"sources":{"shock":{"count":2}}}})";
        // Nothing is open, so only headers are built. "notes" has no name of its own and shows its
        // key.
        QTest::newRow("two-level closed") << "type" << two << QStringList{} << QStringList{"l1/mcq:MCQs:3", "l1/notes:notes:2"} << QStringList{};
        QTest::newRow("two-level open") << "subtopic" << two << QStringList{"l1/notes"} << QStringList{"l1/mcq:MCQs:3", "l1/notes:notes:2"}
                                        << QStringList{"l2/notes/shock"};
        // The node holds both "exams" and "topics", and only the leaf from "topics" is built, so
        // "topics" comes first when a node has more than one such key. Its total is missing and
        // reads 0.
        QTest::newRow("source, children key order") << "source" << R"({"a":{"exams":{"x":{}},"topics":{"y":{}}}})" << QStringList{"l1/a"}
                                                    << QStringList{"l1/a:a:0"} << QStringList{"l2/a/y"};
        // Both categories contain the same keys, "sub" and "t1", so a key made from the last part
        // alone would open both at once.
        const QString three = R"({"cat":{"name":"Medicine","total":4,"subcategories":{
                                     "sub":{"name":"Cardio","total":4,"topics":{"t1":{"name":"Shock","count":4}}}}},
                                  "cat2":{"name":"Surgery","total":1,"subcategories":{"sub":{"total":1,"topics":{"t1":{"count":1}}}}}})";
        // Only the first category is open: its subcategory header appears between the two
        // first-level ones, and the other category's children are not built.
        QTest::newRow("three-level, first open") << "hierarchy" << three << QStringList{"h1/cat"}
                                                 << QStringList{"h1/cat:Medicine:4", "h2/cat/sub:Cardio:4", "h1/cat2:Surgery:1"} << QStringList{};
        QTest::newRow("three-level, leaf shown") << "hierarchy" << three << QStringList{"h1/cat", "h2/cat/sub"}
                                                 << QStringList{"h1/cat:Medicine:4", "h2/cat/sub:Cardio:4", "h1/cat2:Surgery:1"} << QStringList{"h3/cat/sub/t1"};
        // Both categories are open but only the second one's "sub" is, so a single leaf appears,
        // under cat2. The subcategory there has no name and shows "sub".
        QTest::newRow("same key apart") << "hierarchy" << three << QStringList{"h1/cat", "h1/cat2", "h2/cat2/sub"}
                                        << QStringList{"h1/cat:Medicine:4", "h2/cat/sub:Cardio:4", "h1/cat2:Surgery:1", "h2/cat2/sub:sub:1"}
                                        << QStringList{"h3/cat2/sub/t1"};
        // Under "mock" the second level is found at "exams" in place of "subcategories". The
        // first-level total is missing and reads 0.
        QTest::newRow("mock, exams") << "mock" << R"({"m":{"name":"Grand","exams":{"e1":{"name":"GT 1","total":2,"topics":{"t":{"count":2}}}}}})"
                                     << QStringList{"h1/m", "h2/m/e1"} << QStringList{"h1/m:Grand:0", "h2/m/e1:GT 1:2"} << QStringList{"h3/m/e1/t"};
        // Here the tree is a list and not an object: there are no headers, and the leaves are
        // keyed by topic.
        QTest::newRow("flat") << "topic" << R"([{"topic":"Shock","count":1},{"topic":"Sepsis","count":2}])" << QStringList{}
                              << QStringList{} << QStringList{"topic/Shock", "topic/Sepsis"};
        // Opening a node that holds no children is allowed and shows its header alone.
        QTest::newRow("node without children") << "type" << R"({"x":{"name":"X","total":1}})" << QStringList{"l1/x"} << QStringList{"l1/x:X:1"} << QStringList{};
    }
    void treeShapes() {
        QFETCH(QString, groupBy);
        QFETCH(QString, tree);
        QFETCH(QStringList, open);
        // No callbacks are passed, so opening nodes must work with none of them set.
        BookmarkTreeRenderer view(groupBy, json_kit::parse(tree.toUtf8()), {});
        // Keys are toggled from the outer level inwards, the order in which someone would open
        // them.
        for (const QString& key : open) view.toggle(key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList nodes, leaves;
        // Puts key, name and total into one string per header, such as "h2/cat/sub:Cardio:4", so
        // that a mismatch names the header concerned.
        for (QWidget* n : view.findChildren<QWidget*>(QStringLiteral("treeNode")))
            nodes << n->property("nodeKey").toString() + ":" + n->findChild<KitText*>(QStringLiteral("nodeName"))->text() + ":" +
                         n->findChild<KitText*>(QStringLiteral("nodeTotalText"))->text();
        for (QWidget* l : view.findChildren<QWidget*>(QStringLiteral("treeLeaf"))) leaves << l->property("leafKey").toString();
        // A first-level header is a raised card; a second-level one is a plain indented row.
        for (QWidget* n : view.findChildren<QWidget*>(QStringLiteral("treeNode"))) {
            bool raised = false;
            for (RoundedBox* box : n->findChildren<RoundedBox*>()) raised = raised || box->raised();
            // One raised box within the header makes it raised. At depth 0 there has to be one,
            // and at any other depth there must be none.
            QCOMPARE(raised, n->property("depth").toInt() == 0);
        }
        QTEST(nodes, "nodes");
        QTEST(leaves, "leaves");
    }

    // No tree draws nothing; a toggled key goes back out on the second press.
    void treeAbsentAndToggle() {
        // The tree is optional; without one the view must not even hold an empty container.
        BookmarkTreeRenderer none(QStringLiteral("type"), std::nullopt, {});
        QVERIFY(none.findChildren<QWidget*>().isEmpty());
        QSet<QString> reported;
        BookmarkTreeRenderer::Actions actions;
        actions.onExpandedChanged = [&](const QSet<QString>& e) { reported = e; };
        // The last argument is the set of keys that start open, so the first press closes the node
        // and the second opens it again.
        BookmarkTreeRenderer view(QStringLiteral("type"), json_kit::parse(QByteArray(R"({"a":{"total":1}})")), actions, {QStringLiteral("l1/a")});
        view.toggle(QStringLiteral("l1/a"));
        QVERIFY(reported.isEmpty() && view.expanded().isEmpty());
        view.toggle(QStringLiteral("l1/a"));
        // The callback receives the whole set of open keys, not merely the one that changed.
        QCOMPARE(reported, QSet<QString>{QStringLiteral("l1/a")});
    }

    void contentLabelIcons_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");  // empty: the accent
        QTest::newRow("notes") << "Notes" << "menu_book" << "#f59e0b";
        QTest::newRow("note") << "note" << "menu_book" << "#f59e0b";
        QTest::newRow("videos") << "Videos" << "play_circle" << "#e11d48";
        QTest::newRow("video") << "VIDEO" << "play_circle" << "#e11d48";
        // Blanks at the ends and capitals make no difference to the match.
        QTest::newRow("mcq bank trimmed") << " MCQ Bank " << "quiz" << "#2563eb";
        QTest::newRow("mcqs") << "MCQs" << "quiz" << "#2563eb";
        QTest::newRow("mcq") << "mcq" << "quiz" << "#2563eb";
        QTest::newRow("mock exam") << "Mock Exam" << "assignment" << "#7c3aed";
        QTest::newRow("mock") << "mock" << "assignment" << "#7c3aed";
        QTest::newRow("mocks") << "Mocks" << "assignment" << "#7c3aed";
        QTest::newRow("textbooks") << "Textbooks" << "auto_stories" << "#059669";
        QTest::newRow("textbook") << "textbook" << "auto_stories" << "#059669";
        QTest::newRow("discussion") << "Discussion" << "forum" << "#0ea5e9";
        QTest::newRow("discussions") << "discussions" << "forum" << "#0ea5e9";
        QTest::newRow("error book") << "Error Book" << "report" << "#dc2626";
        QTest::newRow("errors") << "errors" << "report" << "#dc2626";
        QTest::newRow("other") << "Cardiology" << "folder" << "";
        // The whole label has to match: containing the word "notes" is not enough, and the label
        // falls back to the folder icon without a colour of its own.
        QTest::newRow("inner words") << "my notes" << "folder" << "";
    }
    void contentLabelIcons() {
        QFETCH(QString, label);
        QFETCH(QString, colour);
        const BookmarkTreeRenderer::ContentIcon icon = BookmarkTreeRenderer::iconForContentLabel(label);
        QTEST(icon.icon, "icon");
        // An invalid colour means that the accent is used, shown here as an empty string.
        // QColor::name() gives small letters, so the table's values have to be written that way
        // too.
        QCOMPARE(icon.colour.isValid() ? icon.colour.name() : QString(), colour);
    }

    // Empty exactly when there is nothing practised, attempted or read, a resume point or not.
    void dashboardEmpty_data() {
        QTest::addColumn<qint64>("practiceTotal");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<qint64>("readTotal");
        QTest::addColumn<bool>("resume");
        QTest::addColumn<bool>("empty");
        // A resume point on its own does not count as progress, so the dashboard still counts as
        // empty.
        QTest::newRow("all zero with a resume point") << qint64(0) << 0 << qint64(0) << true << true;
        QTest::newRow("one attempt, counts zero") << qint64(0) << 1 << qint64(0) << false << false;
        QTest::newRow("practice total 1") << qint64(1) << 0 << qint64(0) << false << false;
        QTest::newRow("read total 1") << qint64(0) << 0 << qint64(1) << false << false;
    }
    void dashboardEmpty() {
        QFETCH(qint64, practiceTotal);
        QFETCH(int, attempts);
        QFETCH(qint64, readTotal);
        QFETCH(bool, resume);
        BookmarkPracticeDashboard d;
        d.practice.total = practiceTotal;
        if (resume) d.practice.resumeUserExamId = QStringLiteral("ue-1");
        // Blank attempts are enough, because their number is what matters and not their contents.
        for (int i = 0; i < attempts; ++i) d.testAttempts.append(BookmarkPracticeDashboardAttempt{});
        d.read.total = readTotal;
        QTEST(practice_dashboard_routes::isEmpty(d), "empty");
    }

    // The skeleton mirrors the first screen: four stat columns, the search bar, four chips and
    // three cards; its pulse runs from the border colour to the muted tint.
    void skeletonBlocks() {
        // Counts the blocks by part; the enum is turned into an int to serve as the map's key.
        QMap<int, int> counts;
        for (const BookmarksSkeleton::Block& b : BookmarksSkeleton::blocks(600)) ++counts[int(b.part)];
        using P = BookmarksSkeleton::Part;
        QCOMPARE(counts.value(int(P::statValue)), 4);
        QCOMPARE(counts.value(int(P::statLabel)), 4);
        QCOMPARE(counts.value(int(P::search)), 1);
        QCOMPARE(counts.value(int(P::chip)), 4);
        QCOMPARE(counts.value(int(P::cardIcon)), 3);
        QCOMPARE(counts.value(int(P::cardTrailing)), 3);
        // Two lines for each of the three cards.
        QCOMPARE(counts.value(int(P::cardLine)), 6);
        QCOMPARE(BookmarksSkeleton::cards(600).size(), 4);
        const QColor border(200, 200, 200);
        const QColor muted(100, 100, 100);
        // At 0 the colour is the border colour itself, fully opaque, so the whole colours can be
        // compared.
        QCOMPARE(BookmarksSkeleton::pulseColour(0, border, muted), border);
        const QColor end = BookmarksSkeleton::pulseColour(1, border, muted);
        // rgb() leaves the transparency out, so the end colour's channels are compared here and
        // its alpha separately on the next line.
        QCOMPARE(end.rgb(), muted.rgb());
        // The alpha is held in limited steps, so it is rounded to whole percent before the
        // comparison.
        QCOMPARE(qRound(end.alphaF() * 100), 18);
        // Halfway between 200 and 100, which shows that the channels are blended in a straight
        // line.
        QCOMPARE(BookmarksSkeleton::pulseColour(0.5, border, muted).red(), 150);
    }

    // The search bar: the hint, a clear button exactly while the hub holds a search text, a
    // clear that empties the field once, and a field that follows a reset by the hub.
    void searchBar() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The same page answers the reload that typing starts, so the list on screen has the same
        // content before and after.
        net.on("GET", statesTestPath(), Answer::json(200, statesTestPage({"a"})));
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return !screen.store()->loading(); }, 5000));
        auto* field = screen.findChild<KitTextField*>(QStringLiteral("bookmarkSearch"));
        QCOMPARE(field->lineEdit()->placeholderText(), QStringLiteral("Search title, topic, source — across all bookmarks"));
        // It is a header row of the list, right under the stats strip, and scrolls with it.
        auto* area = screen.findChild<QScrollArea*>();
        // Being inside the scroll area's content widget is what makes the field scroll away with
        // the list rather than stay fixed above it.
        QVERIFY(area && area->widget()->isAncestorOf(field));
        QWidget* strip = statesTestChild(&screen, QStringLiteral("statsStrip"));
        QVERIFY(strip && area->widget()->isAncestorOf(strip));
        // The field's top has to be at or below the strip's bottom edge, both measured within the
        // scrolled content. It is tried repeatedly because the layout settles only once the event
        // loop runs.
        QTRY_VERIFY(field->mapTo(area->widget(), QPoint()).y() > strip->mapTo(area->widget(), QPoint()).y() + strip->height() - 1);
        // The list is no wider than the content column (720 at a tablet width, 1100 on a
        // desktop one), centred at the top.
        QTRY_COMPARE(area->widget()->width(), 720);
        // Centring means equal gaps on both sides: a viewport 800 wide leaves 80 over, so the
        // content starts at x = 40.
        QCOMPARE(area->widget()->x(), (area->viewport()->width() - 720) / 2);
        screen.resize(1280, 600);
        QTRY_COMPARE(area->widget()->width(), 1100);
        screen.resize(800, 600);
        // Back at the first size the column has to shrink again, so the desktop width must not
        // stay behind as a minimum.
        QTRY_COMPARE(area->widget()->width(), 720);
        screen.activateWindow();
        // The focus check after the reload means something only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        field->lineEdit()->setFocus();
        auto* clear = screen.findChild<QAbstractButton*>(QStringLiteral("searchClear"));
        // The button is there from the start and merely hidden, which is why one pointer serves
        // for the whole test.
        QVERIFY(clear && !clear->isVisible());
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear"));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("s"));
        // Shown right after the first key, without waiting for the delayed reload.
        QVERIFY(clear->isVisible());
        QTest::keyClicks(field->lineEdit(), QStringLiteral("t "));
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("st "));  // a blank being typed stays
        // The debounced reload redraws the list; the field keeps its text and the focus.
        const int listed = net.count("GET", statesTestPath());
        QVERIFY(QTest::qWaitFor([&] { return net.count("GET", statesTestPath()) > listed && !screen.store()->loading(); }, 5000));
        QVERIFY(field->lineEdit()->hasFocus());
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("st "));
        QSignalSpy changes(screen.store(), &UnifiedBookmarksHubStore::changed);
        QTest::mouseClick(clear, Qt::LeftButton);
        // One press has to do it all at once: empty the field, empty the store's text and hide the
        // button.
        QCOMPARE(field->lineEdit()->text(), QString());
        QCOMPARE(screen.store()->query(), QString());
        QVERIFY(!clear->isVisible());
        // The hub resets its text (its Clear filters): the field follows, cursor at the end.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("renal"));
        // Set on the store and not typed, so the change travels the other way, from the hub to the
        // field: "renal" becomes "ren" with the cursor after its third letter.
        screen.store()->setQuery(QStringLiteral("ren"));
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("ren"));
        QCOMPARE(field->lineEdit()->cursorPosition(), 3);
        screen.store()->clearLocalSearch();
        QCOMPARE(field->lineEdit()->text(), QString());
    }

    // The insights banner starts closed with the count; a press opens the bulleted rows, a
    // second one closes them; it stays open across the hub's redraws.
    void insightsBanner() {
        QStringList insights{"Most are cardiology.", "Five are stale.", "Three wrong twice."};
        bool expanded = false;
        // The banner is built without a parent, so this pointer owns it and replaces it at each
        // rebuild.
        std::unique_ptr<QWidget> banner;
        // A std::function and not a plain lambda, because the callback inside has to call it again
        // to rebuild the banner, as the hub does when it redraws.
        std::function<void()> build = [&] {
            banner.reset(hub_state_views::insightsBanner(insights, expanded, [&] {
                expanded = !expanded;
                // The rebuild is put off to the next turn of the event loop. The callback runs
                // while the header button is still handling its click, and replacing the banner
                // right there would delete that button in the middle of its own event.
                QTimer::singleShot(0, [&] { build(); });
            }, nullptr));
        };
        build();
        QCOMPARE(banner->findChild<KitText*>(QStringLiteral("insightsCount"))->text(), QStringLiteral("3"));
        QCOMPARE(banner->findChild<KitIconView*>(QStringLiteral("insightsChevron"))->name(), QStringLiteral("expand_more"));
        QVERIFY(banner->findChildren<KitText*>(QStringLiteral("insightRow")).isEmpty());
        QTest::mouseClick(banner->findChild<QAbstractButton*>(QStringLiteral("insightsHeader")), Qt::LeftButton);
        // The rebuild happens a turn later, so the new banner has to be waited for. The lambda
        // reads the pointer afresh each time and so follows the replacement.
        QVERIFY(QTest::qWaitFor([&] { return banner->property("expanded").toBool(); }, 2000));
        QStringList rows;
        for (KitText* t : banner->findChildren<KitText*>(QStringLiteral("insightRow"))) rows << t->text();
        QCOMPARE(rows, (QStringList{"• Most are cardiology.", "• Five are stale.", "• Three wrong twice."}));
        QCOMPARE(banner->findChild<KitIconView*>(QStringLiteral("insightsChevron"))->name(), QStringLiteral("expand_less"));
        QTest::mouseClick(banner->findChild<QAbstractButton*>(QStringLiteral("insightsHeader")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !banner->property("expanded").toBool(); }, 2000));
        // The rows are absent when closed, not merely hidden.
        QVERIFY(banner->findChildren<KitText*>(QStringLiteral("insightRow")).isEmpty());
    }

    // On the hub the banner stands whenever the tab's analysis has insights, also over a tab
    // without bookmarks; it comes back closed after a tab without insights.
    void insightsOnTheHub() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // No tab has any bookmark, so what appears on screen is the empty card together with the
        // insights.
        net.on("GET", statesTestPath(), Answer::json(200, statesTestPage({})));
        const QByteArray two = R"({"success":true,"data":{"insights":["Most are cardiology.","Five are stale."]}})";
        const QByteArray none = R"({"success":true,"data":{"insights":[]}})";
        // The three answers match the three visits in order: "all" with two insights, "notes" with
        // none, then "all" with two again.
        net.on("GET", statesTestPath() + QStringLiteral("/analyse"), {Answer::json(200, two), Answer::json(200, none), Answer::json(200, two)});
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(800, 900);
        screen.show();
        UnifiedBookmarksHubStore* store = screen.store();
        // Looks the banner up each time, because the hub replaces it on a redraw. Deletions are
        // delivered first so that a banner on its way out does not count as present.
        const auto banner = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return screen.findChild<QWidget*>(QStringLiteral("insightsBanner"));
        };
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && banner(); }, 5000));
        QVERIFY(statesTestChild(&screen, "emptyState"));  // no bookmark, the insights all the same
        QTest::mouseClick(banner()->findChild<QAbstractButton*>(QStringLiteral("insightsHeader")), Qt::LeftButton);
        // The leading banner() guards the property read for a moment at which the former banner is
        // gone and the new one is not there yet.
        QVERIFY(QTest::qWaitFor([&] { return banner() && banner()->property("expanded").toBool(); }, 2000));
        store->setTab(QStringLiteral("notes"));
        // Both are needed: the store has taken over the empty analysis, and the screen has removed
        // the banner.
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && store->insights().isEmpty() && !banner(); }, 5000));
        store->setTab(QStringLiteral("all"));
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && banner(); }, 5000));
        // It was open when the tab was left, so this shows that the open state is not carried
        // across a tab without insights.
        QVERIFY(!banner()->property("expanded").toBool());
        QCOMPARE(banner()->findChildren<KitText*>(QStringLiteral("insightRow")).size(), 0);
    }

    void suggestionLooks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");  // a token name or an ARGB value
        QTest::newRow("error book") << "in_error_book" << "error_outline" << "danger";
        QTest::newRow("lucky guess") << "lucky_guess" << "casino" << "#e89b20";
        QTest::newRow("slow correct") << "slow_correct" << "timer" << "#b78400";
        QTest::newRow("other") << "weak_topic" << "lightbulb" << "accent";
        // A suggestion without a type gets the same look as one of an unknown type.
        QTest::newRow("none") << "" << "lightbulb" << "accent";
    }
    void suggestionLooks() {
        QFETCH(QString, type);
        QFETCH(QString, colour);
        const suggestions_card::Look look = suggestions_card::lookFor(type);
        QTEST(look.icon, "icon");
        // Colours taken from the tokens are asked for on behalf of a widget, so the test needs one
        // although it is never shown.
        QWidget host;
        const QColor c = look.colour(&host);
        // The words "danger" and "accent" in the table stand for tokens; any other text is read as
        // a colour value.
        const QColor expected = colour == "danger" ? AppTokens::danger(&host) : colour == "accent" ? AppTokens::accent(&host) : QColor(colour);
        QCOMPARE(c, expected);
        // The row's "Bookmark" button is filled with the row's own colour (its label in the
        // kit's readable ink on that fill).
        std::unique_ptr<QWidget> card(suggestions_card::build({Json{{"question_id", "q1"}, {"type", type.toStdString()}, {"reason", "Why"}}}, true, {},
                                                              nullptr));
        auto* accept = card->findChild<sheet_parts::CtaButton*>(QStringLiteral("acceptSuggestion"));
        QVERIFY(accept);
        // Compared by rgb(), so the transparency of the fill plays no part.
        QCOMPARE(accept->fillColour().rgb(), expected.rgb());
    }

    // Closed it counts every suggestion; open it lists the first five with what each carries;
    // the buttons report their own suggestion.
    void suggestionsCard() {
        QList<Json> suggestions;
        // Eight is more than the five an open card lists, so the total and the number of rows can
        // be told apart. Just the first suggestion has a topic and an id, which lets the second
        // one show what a row leaves out.
        for (int i = 0; i < 8; ++i)
            suggestions << Json{{"question_id", ("q" + std::to_string(i))}, {"type", "lucky_guess"}, {"reason", "Guessed right"},
                                {"question_text", "Stem " + std::to_string(i)}, {"topic_name", i == 0 ? "Shock" : ""},
                                {"mcq_display_id", i == 0 ? "MCQ-7" : ""}};
        int toggles = 0;
        QStringList accepted, dismissed;
        suggestions_card::Actions actions;
        actions.onToggle = [&] { ++toggles; };
        actions.onAccept = [&](const Json& s) { accepted << json_kit::textForm(json_kit::valueAt(s, "question_id")); };
        actions.onDismiss = [&](const Json& s) { dismissed << json_kit::textForm(json_kit::valueAt(s, "question_id")); };
        std::unique_ptr<QWidget> closed(suggestions_card::build(suggestions, false, actions, nullptr));
        // The heading counts all 8, not the 5 that would be listed when open.
        QCOMPARE(statesTestText(closed.get(), "suggestionsCount"), QStringLiteral("8"));
        QVERIFY(closed->findChildren<QWidget*>(QStringLiteral("suggestionRow")).isEmpty());
        QTest::mouseClick(closed->findChild<QAbstractButton*>(QStringLiteral("suggestionsHeader")), Qt::LeftButton);
        // The card reports the press and is not expected to open by itself; the open card is built
        // separately below with the flag set.
        QCOMPARE(toggles, 1);
        std::unique_ptr<QWidget> open(suggestions_card::build(suggestions, true, actions, nullptr));
        const QList<QWidget*> rows = open->findChildren<QWidget*>(QStringLiteral("suggestionRow"));
        QCOMPARE(rows.size(), 5);
        QCOMPARE(statesTestText(rows[0], "suggestionId"), QStringLiteral("MCQ-7"));
        QCOMPARE(statesTestText(rows[0], "suggestionTopic"), QStringLiteral("Shock"));
        QCOMPARE(statesTestText(rows[1], "suggestionId"), QStringLiteral("<none>"));
        QCOMPARE(statesTestText(rows[1], "suggestionTopic"), QStringLiteral("<none>"));
        QCOMPARE(statesTestText(rows[1], "suggestionQuestion"), QStringLiteral("Stem 1"));
        QCOMPARE(statesTestText(rows[1], "suggestionReason"), QStringLiteral("Guessed right"));
        // Accept is pressed in the second row and dismiss in the third, so a button bound to the
        // first suggestion or to a neighbour's would report the wrong id.
        QTest::mouseClick(rows[1]->findChild<QAbstractButton*>(QStringLiteral("acceptSuggestion")), Qt::LeftButton);
        QTest::mouseClick(rows[2]->findChild<QAbstractButton*>(QStringLiteral("dismissSuggestion")), Qt::LeftButton);
        QCOMPARE(accepted, QStringList{"q1"});
        QCOMPARE(dismissed, QStringList{"q2"});
    }

    void cleanupGroupLooks_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("tint");  // a token name or an ARGB value
        QTest::newRow("duplicate") << "duplicate" << "Duplicates" << "content_copy" << "#8e44ad";
        QTest::newRow("graduated") << "graduated" << "Graduated from Error Book" << "workspace_premium" << "#14a38b";
        QTest::newRow("mastered") << "mastered" << "Probably mastered" << "check_circle" << "accent";
        QTest::newRow("old") << "ancient_unreviewed" << "Old & never reviewed" << "hourglass_bottom" << "warning";
        // An unknown type is its own label, drawn in the muted colour with the general icon.
        QTest::newRow("other") << "weird" << "weird" << "lightbulb" << "muted";
    }
    void cleanupGroupLooks() {
        QFETCH(QString, type);
        QFETCH(QString, tint);
        const cleanup_views::GroupLook look = cleanup_views::groupLook(type);
        QTEST(look.label, "label");
        QTEST(look.icon, "icon");
        // Needed for the token colours, which are looked up for a widget; it is never shown.
        QWidget host;
        const QColor expected = tint == "accent" ? AppTokens::accent(&host) : tint == "warning" ? AppTokens::warning(&host)
                                : tint == "muted" ? AppTokens::muted(&host) : QColor(tint);
        QCOMPARE(look.tint(&host), expected);
    }

    // The clean-up screen's outcomes over the fake server: a failed load shows the failure card
    // (its Retry loads again), an empty list the tidy view without a bottom bar, and a list its
    // groups with every candidate chosen; a group's header takes all out, then all in again.
    void cleanupScreenStates() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/bookmarks/unified/cleanup");
        // The last entry is a string and not an object. It has to be skipped, which leaves three
        // candidates in two groups.
        const QByteArray list = R"({"success":true,"data":{"candidates":[
            {"bookmark_id":"b1","type":"duplicate","reason":"Saved twice","mcq_display_id":"MCQ-1","question_text":"Stem one"},
            {"bookmark_id":"b2","type":"duplicate","reason":"Saved twice"},
            {"bookmark_id":"b3","type":"mastered","reason":"Right three times"}, "not a map"]}})";
        // The failure answers the first load, which the screen starts by itself, the empty list
        // answers Retry, and the full list answers the pull.
        net.on("GET", path, {Answer::json(500, "{}"), Answer::json(200, R"({"success":true,"data":{"candidates":[]}})"), Answer::json(200, list)});
        UnifiedBookmarksService service;
        BookmarkCleanupScreen screen(&service);
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitFor([&] { return statesTestChild(&screen, "cleanupFailed") != nullptr; }, 5000));
        QCOMPARE(statesTestText(&screen, "failureTitle"), QStringLiteral("Couldn't load cleanup candidates"));
        QCOMPARE(statesTestText(&screen, "failureCaption"), QStringLiteral("Network hiccup or temporary backend issue. Pull down to refresh, or tap retry."));
        QTest::mouseClick(screen.findChild<QAbstractButton*>(QStringLiteral("retryButton")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return statesTestChild(&screen, "cleanupEmpty") != nullptr; }, 5000));
        QCOMPARE(statesTestText(&screen, "emptyTitle"), QStringLiteral("Nothing to clean up"));
        QCOMPARE(statesTestText(&screen, "emptyCaption"),
                 QStringLiteral("Your bookmark library looks healthy. We didn't find any graduated, duplicate, or stale-and-mastered candidates worth removing."));
        // With nothing to remove there must be no remove button.
        QVERIFY(!statesTestChild(&screen, "cleanupRemove"));
        screen.findChild<AppRefresh*>(QStringLiteral("cleanupPull"))->refresh();
        // All three candidates are chosen without a press, and a size of 3 also shows that the
        // malformed entry was dropped.
        QVERIFY(QTest::qWaitFor([&] { return screen.selected().size() == 3; }, 5000));
        QCOMPARE(statesTestText(&screen, "summaryTitle"), QStringLiteral("3 can probably go"));
        QCOMPARE(statesTestText(&screen, "cleanupCount"), QStringLiteral("3 of 3 selected"));
        // Each header is written as its title and its toggle text, joined by "|", so one
        // comparison covers the order of the groups, their sizes and what a press would do.
        QStringList headers;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* h : screen.findChildren<QWidget*>(QStringLiteral("groupHeader")))
            headers << h->findChild<KitText*>(QStringLiteral("groupTitle"))->text() + "|" + h->findChild<KitText*>(QStringLiteral("groupToggleText"))->text();
        QCOMPARE(headers, (QStringList{"Duplicates · 2|Deselect all", "Probably mastered · 1|Deselect all"}));
        QList<QWidget*> rows = screen.findChildren<QWidget*>(QStringLiteral("candidateRow"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(statesTestText(rows[0], "rowId"), QStringLiteral("MCQ-1"));
        QCOMPARE(statesTestText(rows[0], "rowQuestion"), QStringLiteral("Stem one"));
        // The second candidate has neither a display id nor a question, so its row leaves both
        // labels out.
        QCOMPARE(statesTestText(rows[1], "rowId"), QStringLiteral("<none>"));
        QCOMPARE(statesTestText(rows[1], "rowQuestion"), QStringLiteral("<none>"));
        // A press on a chosen row takes it out, and b1 and b3 keep their order.
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QCOMPARE(screen.selected(), (QStringList{"b1", "b3"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Fetched after the flush because changing the selection redraws the screen; an earlier
        // header pointer may be gone.
        auto* duplicates = screen.findChildren<QWidget*>(QStringLiteral("groupHeader")).first();
        // With one of its two candidates chosen the group counts as incomplete, so the header
        // offers to select the rest.
        QCOMPARE(duplicates->findChild<KitText*>(QStringLiteral("groupToggleText"))->text(), QStringLiteral("Select all"));
        QTest::mouseClick(duplicates, Qt::LeftButton);
        // Only the missing b2 is added, and at the end. The list follows the order of choosing and
        // not the order of the candidates.
        QCOMPARE(screen.selected(), (QStringList{"b1", "b3", "b2"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(screen.findChildren<QWidget*>(QStringLiteral("groupHeader")).first(), Qt::LeftButton);
        // Now both duplicates were chosen, so the same press takes them out and leaves the other
        // group's b3 alone.
        QCOMPARE(screen.selected(), (QStringList{"b3"}));
        // The removal sends the ids in the order they were chosen.
        screen.toggle(QStringLiteral("b2"));
        screen.toggle(QStringLiteral("b1"));
        // The answer is registered before the call that sends the request, so it is ready when the
        // request arrives.
        net.on("POST", path + QStringLiteral("/apply"), Answer::json(200, R"({"success":true,"data":{"removed":3}})"));
        screen.applyConfirmed();
        // Waits for the request to be recorded; its body is what the rest of the test looks at.
        QVERIFY(QTest::qWaitFor([&] { return net.count("POST", path + QStringLiteral("/apply")) == 1; }, 5000));
        QByteArray sent;
        for (const HttpRequest& r : net.requests)
            if (r.method == "POST") sent = r.body;
        const Json ids = json_kit::valueAt(json_kit::parse(sent), "ids");
        // b3 had stayed chosen, then b2 and b1 were added in that order, so the list sent is b3,
        // b2, b1. On a mismatch the ids really sent are printed.
        QVERIFY2(ids == (Json{"b3", "b2", "b1"}), ids.dump().c_str());
    }

    void attemptAccuracyAndLine_data() {
        QTest::addColumn<qint64>("accuracy");
        // The tone is kept as an int on both sides, so the column needs no support for the enum's
        // own type.
        QTest::addColumn<int>("tone");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("submitted");
        QTest::addColumn<QString>("line");
        using T = practice_dashboard_routes::AccuracyTone;
        // Local noon on 9 March, written as UTC text. Noon is far enough from midnight that the
        // date stays the same in zones less than twelve hours from UTC.
        const QString at = QDateTime(QDate(2026, 3, 9), QTime(12, 0)).toUTC().toString(Qt::ISODate);
        // 70 is the lowest accuracy that is good. 69 and 40 are the two ends of fair, and 39 is
        // already poor. The tone follows the accuracy passed in and is not worked out from 7/10.
        QTest::newRow("70 good, dated") << qint64(70) << int(T::good) << qint64(10) << at << "7/10 correct  ·  9 Mar";
        QTest::newRow("69 fair") << qint64(69) << int(T::fair) << qint64(10) << "" << "7/10 correct";
        // A text that is no date is left out of the line, along with its separator.
        QTest::newRow("40 fair") << qint64(40) << int(T::fair) << qint64(10) << "not a date" << "7/10 correct";
        // With a total of 0 the line gives the number correct alone, without "/0".
        QTest::newRow("39 poor, no total") << qint64(39) << int(T::poor) << qint64(0) << "" << "7 correct";
    }
    void attemptAccuracyAndLine() {
        QFETCH(qint64, accuracy);
        QFETCH(qint64, total);
        QFETCH(QString, submitted);
        BookmarkPracticeDashboardAttempt a;
        a.accuracy = accuracy;
        a.correct = 7;
        a.total = total;
        // Left unset for an empty column, so those rows cover an attempt that has no time at all.
        if (!submitted.isEmpty()) a.submittedAt = submitted;
        QTEST(int(practice_dashboard_routes::accuracyTone(accuracy)), "tone");
        QTEST(practice_dashboard_routes::attemptLine(a), "line");
    }

    void practiceCardTexts_data() {
        QTest::addColumn<qint64>("answered");
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<QString>("resume");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<double>("fill");
        // An open session comes first: the hint speaks of resuming although the percentage is
        // known too.
        QTest::newRow("resume") << qint64(3) << qint64(25) << "ue-9" << "Session in progress — resume where you left off" << 0.25;
        QTest::newRow("none yet") << qint64(0) << qint64(0) << "" << "No sessions yet — pick filters and tap Start below" << 0.0;
        // The text gives the percentage as it is, while the bar's fill is held at 1.0.
        QTest::newRow("covered, over 100") << qint64(12) << qint64(120) << "" << "120% of your bookmarks covered" << 1.0;
        // The other end: the text shows -5%, while the fill stops at 0.0.
        QTest::newRow("below 0") << qint64(1) << qint64(-5) << "" << "-5% of your bookmarks covered" << 0.0;
    }
    void practiceCardTexts() {
        QFETCH(qint64, answered);
        QFETCH(qint64, percent);
        QFETCH(QString, resume);
        BookmarkPracticeDashboardPractice p;
        p.answered = answered;
        // The total is the same in all rows, so the headline differs only in the number answered.
        p.total = 12;
        p.percent = percent;
        if (!resume.isEmpty()) p.resumeUserExamId = resume;
        QCOMPARE(practice_dashboard_routes::practiceHeadline(p), QString::number(answered) + QStringLiteral(" of 12 bookmarked MCQs answered"));
        QTEST(practice_dashboard_routes::practiceHint(p), "hint");
        // Turns percent into a share of 1, so 25 gives 0.25, and keeps the result between 0 and 1.
        QTEST(practice_dashboard_routes::fillOf(percent), "fill");
    }

    // The dashboard over the fake server: the three cards with their texts, three of five
    // attempts under a heading that counts five, and the read button off without a read total.
    void dashboardCards() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/bookmarks/unified/practice-dashboard");
        Json attempts = Json::array();
        // Five attempts, two more than the card lists, so the heading's count and the number of
        // lines must differ.
        for (int i = 0; i < 5; ++i) attempts.push_back({{"user_exam_id", "ue" + std::to_string(i)}, {"correct", 3}, {"total", 4}, {"accuracy", 75}});
        // The resume index counts from 0, so 4 is shown to the user as question 5 on the resume
        // button.
        const Json reply{{"success", true},
                         {"data", {{"practice", {{"answered", 3}, {"total", 12}, {"percent", 25}, {"resume_userexam_id", "ue-9"}, {"resume_index", 4}}},
                                   {"test_attempts", attempts},
                                   {"read", {{"browsed", 0}, {"total", 0}, {"percent", 0}}}}}};
        net.on("GET", path, Answer::json(200, QByteArray::fromStdString(reply.dump())).after(50));
        UnifiedBookmarksService service;
        BookmarkProgressDashboard dashboard(&service, {});
        dashboard.show();
        // Read before load() is called: the dashboard shows its loading text from the moment it is
        // built.
        QCOMPARE(statesTestText(&dashboard, "loadingText"), QStringLiteral("Loading bookmark progress…"));
        dashboard.load();
        // The read card is one of the three that the answer brings, so its presence means that the
        // loading text has been replaced.
        QVERIFY(QTest::qWaitFor([&] { return statesTestChild(&dashboard, "readCard") != nullptr; }, 5000));
        QCOMPARE(statesTestText(&dashboard, "practiceHeadline"), QStringLiteral("3 of 12 bookmarked MCQs answered"));
        QCOMPARE(statesTestText(&dashboard, "practiceHint"), QStringLiteral("Session in progress — resume where you left off"));
        QCOMPARE(dashboard.findChild<sheet_parts::CtaButton*>(QStringLiteral("resumePractice"))->label(), QStringLiteral("Resume from Q5"));
        // Looked up within the attempts card, so that a trailing text in another card cannot be
        // picked up.
        QCOMPARE(statesTestText(statesTestChild(&dashboard, "attemptsCard"), "cardTrailing"), QStringLiteral("5"));
        QCOMPARE(dashboard.findChildren<KitText*>(QStringLiteral("attemptLine")).size(), 3);
        QCOMPARE(statesTestText(&dashboard, "readHeadline"), QStringLiteral("You've explored 0 of 0 bookmarks"));
        // A total of 0 leaves nothing to read, so the button is there but off.
        QVERIFY(!dashboard.findChild<sheet_parts::CtaButton*>(QStringLiteral("continueRead"))->active());
    }

    // The stats strip's four tiles and total; a missing count reads 0.
    void statsStripTiles() {
        // The reply says nothing about mock questions and has no figures by source, which must
        // read as 0 and not hide the tile.
        const UnifiedBookmarksStats stats = UnifiedBookmarksStats::fromJson(json_kit::parse(QByteArray(
            R"({"total":9,"by_type":{"mcq":4,"notes":2,"video":1}})")));
        std::unique_ptr<QWidget> strip(hub_state_views::statsStrip(stats, nullptr));
        QStringList counts;
        // The labels name the count widgets, for example "statCount_MCQs".
        for (const char* label : {"MCQs", "Notes", "Video", "Mock"}) counts << statesTestText(strip.get(), QStringLiteral("statCount_") + label);
        QCOMPARE(counts, (QStringList{"4", "2", "1", "0"}));
        QCOMPARE(statesTestText(strip.get(), "statsTotal"), QStringLiteral("Total: 9 bookmarks"));
    }

    // Every kind the total counts has a tile: with a textbook page and a discussion post among
    // them the tiles after the four fixed ones name those kinds, and all of them add up to the
    // total line; a kind counted 0 gets none.
    void statsStripAddsUpToTheTotal_data() {
        QTest::addColumn<QByteArray>("stats");
        QTest::addColumn<QStringList>("tiles");
        // The tiles add up to the total: 8 + 2 + 2 + 0 + 1 + 1 = 14. The mock tile is a fixed one
        // and stays although it is 0.
        QTest::newRow("every kind") << QByteArray(R"({"total":14,"by_type":{"mcq":8,"notes":2,"video":2,"textbook":1,"discussion":1},"by_source":{"mcq_bank":8}})")
                                    << QStringList{"MCQs 8", "Notes 2", "Video 2", "Mock 0", "Textbook 1", "Discussion 1"};
        // 2 + 0 + 0 + 3 = 5. The mock questions appear both by type and by source and must be
        // counted once. The textbook entry of 0 gets no tile, unlike the four fixed kinds.
        QTest::newRow("mock questions") << QByteArray(R"({"total":5,"by_type":{"mcq":2,"mock":3,"textbook":0},"by_source":{"mock_exam":3}})")
                                        << QStringList{"MCQs 2", "Notes 0", "Video 0", "Mock 3"};
    }
    void statsStripAddsUpToTheTotal() {
        QFETCH(QByteArray, stats);
        QFETCH(QStringList, tiles);
        const UnifiedBookmarksStats read = UnifiedBookmarksStats::fromJson(json_kit::parse(stats));
        std::unique_ptr<QWidget> strip(hub_state_views::statsStrip(read, nullptr));
        QStringList shown;
        qint64 sum = 0;
        // The label and the count come from the list of tiles and the text from the widget drawn,
        // so the comparison ties the two together. The sum uses the list's own counts.
        for (const hub_state_views::StatTile& t : hub_state_views::statTiles(read)) {
            shown << t.label + QLatin1Char(' ') + statesTestText(strip.get(), QStringLiteral("statCount_") + t.label);
            sum += t.count;
        }
        QCOMPARE(shown, tiles);
        // Guards against a kind that the total includes and no tile shows.
        QCOMPARE(sum, read.total);
        QCOMPARE(statesTestText(strip.get(), "statsTotal"), QStringLiteral("Total: %1 bookmarks").arg(read.total));
    }

    void drillChips_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");
        QTest::newRow("wrong 4") << "wrong" << qint64(4) << "Wrong 4" << "close" << "danger";
        // At 0 the number is left out and the label stands alone.
        QTest::newRow("guessed 0") << "guessed" << qint64(0) << "Guessed" << "casino" << "#e89b20";
        QTest::newRow("slow 1") << "slow" << qint64(1) << "Slow 1" << "timer" << "#b78400";
        QTest::newRow("error book 0") << "error_book" << qint64(0) << "Error Book" << "push_pin" << "warning";
    }
    void drillChips() {
        QFETCH(QString, key);
        QFETCH(qint64, count);
        QFETCH(QString, colour);
        const hub_state_views::DrillLook look = hub_state_views::drillLook(key);
        QTEST(hub_state_views::drillText(look.label, count), "text");
        QTEST(look.icon, "icon");
        QWidget host;
        const QColor expected = colour == "danger" ? AppTokens::danger(&host) : colour == "warning" ? AppTokens::warning(&host) : QColor(colour);
        QCOMPARE(look.colour(&host), expected);
        // Independent of the row: the order of the keys is fixed, and a new key would have to be
        // added here.
        QCOMPARE(hub_state_views::drillKeys(), (QStringList{"wrong", "guessed", "slow", "error_book"}));
    }

    // Each type chip's count, the current one chosen, the badge only above 0; each outcome
    // chip's look and count (0 shown), the chosen ones marked.
    void filterChips() {
        // The MCQ Bank chip adds up three sources, 3 + 2 + 1 = 6, while the mock chip takes its 4
        // from one. Notes and video are counted by type, and textbook is missing altogether.
        const UnifiedBookmarksStats stats = UnifiedBookmarksStats::fromJson(json_kit::parse(QByteArray(
            R"({"total":20,"by_source":{"mcq_bank":3,"custom_module":2,"daily_quiz":1,"mock_exam":4},"by_type":{"notes":5,"video":0},
                "mcq_tags":{"wrong":2}})")));
        QStringList picked;
        std::unique_ptr<QWidget> types(filter_controls::typeChips(QStringLiteral("mock"), stats, [&](const QString& t) { picked << t; }, nullptr));
        QStringList shown;
        for (const char* tab : {"all", "mcq", "mock", "notes", "video", "textbook"}) {
            auto* chip = types->findChild<QAbstractButton*>(QStringLiteral("typeChips_") + QLatin1String(tab));
            // The trailing asterisk marks a chosen chip, so text and choice are compared together.
            shown << chip->accessibleName() + (chip->property("selected").toBool() ? "*" : "");
        }
        // Video is counted 0 and textbook is not in the reply; neither shows a number in brackets.
        QCOMPARE(shown, (QStringList{"All (20)", "MCQ Bank (6)", "Mock Exam (4)*", "Notes (5)", "Video", "Textbook"}));
        QTest::mouseClick(types->findChild<QAbstractButton*>(QStringLiteral("typeChips_mock")), Qt::LeftButton);
        QCOMPARE(picked, QStringList{"mock"});  // the current chip reports too
        // Several outcomes can be chosen at once, so a set is passed here, where the type chips
        // take a single value.
        std::unique_ptr<QWidget> tags(filter_controls::mcqTagChips(stats, {QStringLiteral("slow")}, [&](const QString& k) { picked << k; }, nullptr));
        QStringList tagTexts;
        for (const char* key : {"wrong", "guessed", "slow", "correct", "error_book"}) {
            auto* chip = tags->findChild<QAbstractButton*>(QStringLiteral("mcqTagChips_") + QLatin1String(key));
            tagTexts << chip->property("text").toString() + (chip->property("selected").toBool() ? "*" : "");
        }
        // Unlike the type chips, these show their 0, also for outcomes missing from the reply.
        QCOMPARE(tagTexts, (QStringList{"Wrong 2", "Guessed 0", "Slow 0*", "Correct 0", "Error Book 0"}));
        QTest::mouseClick(tags->findChild<QAbstractButton*>(QStringLiteral("mcqTagChips_correct")), Qt::LeftButton);
        QCOMPARE(picked.last(), QStringLiteral("correct"));
        QWidget host;
        QCOMPARE(filter_controls::tagLook(QStringLiteral("correct")).colour(&host), QColor(0xFF14A38Bu));
        QCOMPARE(filter_controls::tagLook(QStringLiteral("guessed")).icon, QStringLiteral("casino"));
    }

    // A column narrower than a chip row scrolls the row sideways: every chip keeps its whole
    // label, the column is not pushed wider than the window, and the bottom bar's "Revise"
    // stays whole at its right end.
    void chipRowsScrollSideways_data() {
        // The second column is the start of the chips' object names. For the drill bar it differs
        // from the row's own name, so it cannot be derived from it.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("chipPrefix");
        QTest::newRow("types") << "typeChips" << "typeChips_";
        QTest::newRow("outcomes") << "mcqTagChips" << "mcqTagChips_";
        QTest::newRow("sorts") << "sortRow" << "sortRow_";
        QTest::newRow("drill bar") << "quickActionsBar" << "drill_";
    }
    void chipRowsScrollSideways() {
        QFETCH(QString, row);
        QFETCH(QString, chipPrefix);
        const UnifiedBookmarksStats stats = UnifiedBookmarksStats::fromJson(json_kit::parse(QByteArray(
            R"({"total":40,"by_source":{"mcq_bank":13,"mock_exam":14},"by_type":{"notes":5,"video":3,"textbook":2,"discussion":3},
                "mcq_tags":{"wrong":12,"guessed":7,"slow":3,"correct":9,"error_book":4}})")));
        // Narrow enough that none of the four rows fits, which is what forces the scrolling.
        constexpr int narrow = 260;
        QWidget column;
        auto* v = new QVBoxLayout(&column);
        // Without margins the row gets the column's full 260 pixels, so the width checks below
        // need no allowance.
        v->setContentsMargins(0, 0, 0, 0);
        QWidget* built = nullptr;
        if (row == QLatin1String("typeChips")) built = filter_controls::typeChips(QStringLiteral("all"), stats, {}, &column);
        else if (row == QLatin1String("mcqTagChips")) built = filter_controls::mcqTagChips(stats, {}, {}, &column);
        else if (row == QLatin1String("sortRow")) built = filter_controls::sortRow(QStringLiteral("recent"), {}, &column);
        else {
            auto* bar = new HubTagBar(HubTagBar::Actions{[](const QString&) {}, [] {}}, &column);
            // The bar needs this call to receive its tab and counts; the other rows take theirs
            // when they are built.
            bar->refresh(QStringLiteral("all"), stats);
            built = bar;
        }
        v->addWidget(built);
        v->addStretch(1);
        column.resize(narrow, 300);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A layout passes its contents' minimum width on to the window, so a row that asked for
        // the width of all its chips would have pushed the column beyond 260.
        QCOMPARE(column.width(), narrow);
        QVERIFY(built->width() <= narrow);
        QList<QWidget*> chips;
        for (QWidget* w : built->findChildren<QWidget*>())
            if (w->objectName().startsWith(chipPrefix)) chips << w;
        // Makes sure that the prefix really found the row's chips; otherwise the loop below would
        // pass without checking anything.
        QVERIFY(chips.size() >= 4);
        int rightmost = 0;
        for (QWidget* chip : chips) {
            // A chip sized to its label holds that width; the others ask for it as their hint.
            const int wanted = chip->minimumWidth() > 0 ? chip->minimumWidth() : chip->sizeHint().width();
            // No chip may be squeezed below the width it asks for, since its label would then be
            // cut. The message names the chip concerned.
            QVERIFY2(chip->width() >= wanted, qPrintable(chip->objectName()));
            // The chip's right edge in the column's coordinates; the largest of them tells how far
            // the row reaches.
            rightmost = std::max(rightmost, chip->mapTo(&column, QPoint(chip->width(), 0)).x());
        }
        // The chips run past the column's edge, in a strip that scrolls to the last of them.
        QVERIFY(rightmost > narrow);
        QScrollArea* strip = nullptr;
        // Walks up from the last chip to the nearest scroll area and stops at the column, so it
        // finds the one that really holds the chips.
        for (QWidget* w = chips.last()->parentWidget(); w && w != &column && !strip; w = w->parentWidget()) strip = qobject_cast<QScrollArea*>(w);
        QVERIFY(strip);
        // A maximum above 0 means that there is something to scroll to.
        QVERIFY(strip->horizontalScrollBar()->maximum() > 0);
        strip->ensureWidgetVisible(chips.last(), 0, 0);
        // After scrolling without any margin the last chip's right edge has to be inside the
        // column, so the end of the row can be reached.
        QVERIFY(chips.last()->mapTo(&column, QPoint(chips.last()->width(), 0)).x() <= narrow);
        // Only a row that has this button goes through the check. The button sits outside the
        // scrolled strip and has to stay within the 260 pixels without scrolling.
        if (auto* revise = built->findChild<QWidget*>(QStringLiteral("barRevise"))) {
            QVERIFY(revise->width() >= revise->minimumWidth());
            QVERIFY(revise->mapTo(&column, QPoint(revise->width(), 0)).x() <= narrow);
        }
    }

    // The topic dropdown: "All topics" first; a topic it does not list shows the hint; a pick
    // reports the topic, or nothing for "All topics". The sort row marks the current sort.
    void topicDropdownAndSort() {
        QStringList picked;
        std::unique_ptr<QWidget> w(filter_controls::topicDropdown({"Shock", "Sepsis"}, QStringLiteral("Shock"), [&](const QString& t) { picked << t; }, nullptr));
        auto* box = qobject_cast<QComboBox*>(w.get());
        QVERIFY(box);
        // The two topics and the "All topics" entry in front of them.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("All topics"));
        QCOMPARE(box->currentText(), QStringLiteral("Shock"));
        // QComboBox sends activated when a user picks an entry, not when the index is set by code,
        // so the test sends it itself to stand for a pick.
        emit box->activated(0);
        emit box->activated(2);
        // Index 0 reports an empty topic, and index 2 is "Sepsis": the topics keep the order in
        // which they were passed and are not sorted.
        QCOMPARE(picked, (QStringList{"", "Sepsis"}));
        std::unique_ptr<QWidget> unknown(filter_controls::topicDropdown({"Shock"}, QStringLiteral("Renal"), {}, nullptr));
        // With index -1 the box has no current entry and draws its placeholder. The filter in
        // force is thus not shown as some other topic.
        QCOMPARE(qobject_cast<QComboBox*>(unknown.get())->currentIndex(), -1);
        QCOMPARE(qobject_cast<QComboBox*>(unknown.get())->placeholderText(), QStringLiteral("All topics"));
        std::unique_ptr<QWidget> sorts(filter_controls::sortRow(QStringLiteral("type"), [&](const QString& k) { picked << k; }, nullptr));
        QCOMPARE(statesTestText(sorts.get(), ""), QStringLiteral("Sort:"));
        QVERIFY(sorts->findChild<ChoiceChip*>(QStringLiteral("sortRow_type"))->selected());
        QVERIFY(!sorts->findChild<ChoiceChip*>(QStringLiteral("sortRow_recent"))->selected());
        // The press adds the sort key to the same list as the topics, so only its last entry is
        // looked at.
        QTest::mouseClick(sorts->findChild<QAbstractButton*>(QStringLiteral("sortRow_priority")), Qt::LeftButton);
        QCOMPARE(picked.last(), QStringLiteral("priority"));
    }

    // A press on an MCQ card opens it and asks for its question once: a failed answer is asked
    // again at the next opening, a held one (even without a usable question) is not; a card
    // without a question id asks nothing. Long press selects; then a press only toggles.
    void cardPreviewFetches() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The two MCQs differ in one respect: the second has no question_id, so there is nothing
        // to ask the server for.
        Json list = Json::array({Json{{"id", "m1"}, {"type", "mcq"}, {"title", "First"}, {"question_id", "q1"}, {"topic_name", "Cardio"}},
                                 Json{{"id", "m2"}, {"type", "mcq"}, {"title", "Second"}, {"topic_name", "Cardio"}}});
        net.on("GET", statesTestPath(),
               Answer::json(200, QByteArray::fromStdString(Json{{"success", true},
                                                                {"data", {{"stats", {{"total", 2}}}, {"bookmarks", list}, {"has_more", false}}}}
                                                               .dump())));
        const QString passport = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v2/passport");
        // First a failure, then a success whose "question" is a string and not an object. The
        // second answer counts as received although it gives nothing to draw.
        net.on("GET", passport, {Answer::json(500, "{}"), Answer::json(200, R"({"success":true,"data":{"question":"gone"}})")});
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(900, 700);
        screen.show();
        UnifiedBookmarksHubStore* store = screen.store();
        QVERIFY(QTest::qWaitFor([&] { return !store->loading() && store->page().bookmarks.size() == 2; }, 5000));
        // Finds the card by its bookmark id each time, because the screen may have replaced it
        // since the last step. A pointer kept from before could belong to a deleted card.
        const auto card = [&](const QString& id) -> BookmarkCard* {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (BookmarkCard* c : screen.findChildren<BookmarkCard*>())
                if (c->property("bookmarkId").toString() == id) return c;
            return nullptr;
        };
        // The point lies near the card's top left corner, where a press means the card itself and
        // not one of the buttons it shows when open.
        const auto press = [&](const QString& id) { QTest::mouseClick(card(id), Qt::LeftButton, {}, QPoint(20, 10)); };
        press(QStringLiteral("m2"));  // no question id: opens, asks nothing
        QVERIFY(card(QStringLiteral("m2"))->property("expanded").toBool());
        // Gives a request that should not be sent the time to show up; without the pause a count
        // of 0 would prove little.
        QTest::qWait(50);
        QCOMPARE(net.count("GET", passport), 0);
        press(QStringLiteral("m1"));  // the first answer fails
        // The count alone is not enough, because it rises before the answer has been dealt with;
        // the spinner's absence tells that the failure has reached the card.
        QVERIFY(QTest::qWaitFor([&] { return net.count("GET", passport) == 1 && !card(QStringLiteral("m1"))->findChild<QWidget*>(QStringLiteral("previewSpinner")); }, 5000));
        press(QStringLiteral("m1"));  // closes
        press(QStringLiteral("m1"));  // opens and asks again; this answer is held
        QVERIFY(QTest::qWaitFor([&] { return net.count("GET", passport) == 2 && !card(QStringLiteral("m1"))->findChild<QWidget*>(QStringLiteral("previewSpinner")); }, 5000));
        // The held answer has no usable question, so the open card shows no preview and no spinner
        // either.
        QVERIFY(!card(QStringLiteral("m1"))->findChild<QWidget*>(QStringLiteral("inlinePreview")));
        press(QStringLiteral("m1"));
        press(QStringLiteral("m1"));
        QTest::qWait(50);
        // Closed and opened once more, and still 2 requests: an answer that arrived is kept even
        // if it cannot be drawn, while a failure is not.
        QCOMPARE(net.count("GET", passport), 2);
        QVERIFY(card(QStringLiteral("m1"))->property("expanded").toBool());
        // A long press (the right button on a desktop) selects; in selection mode a press only toggles.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 10), card(QStringLiteral("m2"))->mapToGlobal(QPoint(20, 10)));
        // Sent straight to the card, which has to treat the context menu event as the start of a
        // selection.
        QCoreApplication::sendEvent(card(QStringLiteral("m2")), &menu);
        QCOMPARE(store->selected(), QSet<QString>{QStringLiteral("m2")});
        press(QStringLiteral("m1"));
        // In selection mode the press on m1 adds it to the selection and leaves the card's open
        // state alone.
        QCOMPARE(store->selected(), (QSet<QString>{QStringLiteral("m1"), QStringLiteral("m2")}));
        QVERIFY(card(QStringLiteral("m1"))->property("expanded").toBool());  // it stays open, without its actions
        QVERIFY(!card(QStringLiteral("m1"))->findChild<QWidget*>(QStringLiteral("removeAction")));
    }

    // The first load shows the pulsing skeleton; the page replaces it.
    void skeletonWhileFirstLoad() {
        testing_support::TempAppDirs dirs;
        testing_support::FakeTransport net;
        // The delay leaves time to catch the skeleton, and it applies to the reload further down
        // as well.
        net.on("GET", statesTestPath(), Answer::json(200, statesTestPage({"a"})).after(400));
        UnifiedBookmarksService service;
        UnifiedBookmarksScreen screen(QVariant(), &service);
        screen.resize(800, 600);
        screen.show();
        BookmarksSkeleton* skeleton = nullptr;
        // The pointer is assigned inside the condition, so when the wait succeeds it holds the
        // skeleton that passed, already pulsing.
        QVERIFY(QTest::qWaitFor([&] { return (skeleton = screen.findChild<BookmarksSkeleton*>()) && skeleton->pulse(); }, 5000));
        QCOMPARE(skeleton->pulse()->duration(), 1100);
        QCOMPARE(skeleton->pulse()->state(), QAbstractAnimation::Running);
        QVERIFY(QTest::qWaitFor([&] {
            // Without this the skeleton could still be found while it waits for its deletion.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !screen.store()->loading() && !screen.findChild<BookmarksSkeleton*>();
        }, 5000));
        // A reload keeps the list on screen: the skeleton is only for a page that counts nothing.
        const auto cardShown = [&] {
            for (QWidget* card : screen.findChildren<QWidget*>(QStringLiteral("bookmarkCard")))
                if (card->isVisible() && card->property("bookmarkId").toString() == QLatin1String("a")) return true;
            return false;
        };
        QVERIFY(QTest::qWaitFor(cardShown, 2000));
        screen.store()->load();
        // The loading flag has to be set before load() returns, for the checks below to describe a
        // reload under way.
        QVERIFY(screen.store()->loading());
        // 100 ms lie well within the 400 ms the answer takes. The loading check that follows
        // confirms that the reload is still running when the skeleton and the card are looked at.
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.store()->loading());
        QVERIFY(!screen.findChild<BookmarksSkeleton*>());
        QVERIFY(cardShown());
        // Lets the reload finish before the screen and the service are destroyed at the end of the
        // test.
        QVERIFY(QTest::qWaitFor([&] { return !screen.store()->loading(); }, 5000));
    }
};

// Adds the class to the project's own list of tests. The .moc include after it is needed because a
// Q_OBJECT class defined in a .cpp file gets its generated code from there; without it the program
// does not link.
REGISTER_TEST(UnifiedBookmarksHubStatesTest);
#include "hub_states_test.moc"
