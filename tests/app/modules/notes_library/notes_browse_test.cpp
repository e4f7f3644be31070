/*
 * Checks the notes browse page with its search, subject tree, recent notes rail and refresh, plus
 * the functions that decide what a search hit says and opens. Requests go to a fake transport that
 * gives prepared answers and counts what was sent, and connectivity comes from a fake channel
 * handler. init() builds these and empties the caches before each run, so a count of requests
 * belongs to that run alone. Tests seed the cache, the recent notes or the answers first and build
 * the screen or tree afterwards. Results that arrive later are polled for with a time limit.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>
#include <cmath>

#include "tests/support/test_metatypes.h"
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/notes_search_hits.h"
#include "app/modules/notes_library/view/notes_browse_screen.h"
#include "app/modules/notes_library/view/notes_inline_tree.h"
#include "app/services/cache/cached_http.h"
#include "app/services/recents/recent_notes_service.h"
#include "tests/support/await_task.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/ai_topic_thumbnail.h"
#include "app/widgets/fold_box.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/inline_tree_cache.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using BrowseAnswer = testing_support::FakeTransport::Answer;

namespace {

// The title doubles as the id, so a hit can be looked up as "hit:" plus its title whichever of the
// two names the row.
QByteArray browseHits(const QStringList& titles) {
    Json list = Json::array();
    for (const QString& t : titles)
        list.push_back(Json{{"_id", t.toStdString()}, {"title", t.toStdString()}, {"type", "content"}, {"content_type", "PDF"}});
    return QByteArray::fromStdString(list.dump());
}

GlobalSearchDataModel browseHit(const Json& json) { return GlobalSearchDataModel::fromJson(json); }

}  // namespace

// The notes browse page: search answers in the latest query's order, the tree's children
// stay with their own subject, and where each hit opens.
class NotesBrowseTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again for each data row. The order counts:
    // storage is set up before the token is written, and the messenger before its handler is set.
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        // Both caches live outside this object and would outlast a test. A branch or answer left
        // over from an earlier one could stand in for a request that the test counts.
        CachedHttp::clearAll();
        InlineTreeCache::instance().clear();
        net_ = std::make_unique<testing_support::FakeTransport>();
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    // Takes things down in the reverse order of init(). QtTest also runs it after a failed check,
    // so the next test does not inherit the tree cache.
    void cleanup() {
        net_.reset();
        messenger_.reset();
        dirs_.reset();
        InlineTreeCache::instance().clear();
    }

    // Typing "card" then "neph": the slower answer of the older query never replaces the newer
    // one, in the home store's result list that the page shows; two characters search nothing.
    void latestQueryWins() {
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/getGlobalSearch");
        // Answers are given out by order of request, not by query: the first request is answered
        // after 600 ms, the second after 50 ms. The older query's answer thus arrives about half a
        // second after the newer one's.
        net_->on("GET", path, QList<BrowseAnswer>{BrowseAnswer::json(200, browseHits({"Cardiology notes"})).after(600),
                                                  BrowseAnswer::json(200, browseHits({"Nephrology notes"})).after(50)});
        NotesCategoryStore store;
        HomeStore home;
        // The screen is given this store, so the test can read the result list from it as well as
        // from the page.
        NotesBrowseScreen screen(&store, &home);
        screen.resize(700, 600);
        screen.show();
        QLineEdit* field = screen.findChild<QLineEdit*>();
        QVERIFY(field);
        // The 48-high box marks itself with a search icon; the clear button comes with a query.
        auto* box = screen.findChild<KitTextField*>(QStringLiteral("notesSearch"));
        QVERIFY(box && box->leadingIcon());
        QCOMPARE(box->leadingIcon()->name(), QStringLiteral("search"));
        QCOMPARE(box->height(), 48);
        QWidget* clear = screen.findChild<QWidget*>(QStringLiteral("clearSearch"));
        QVERIFY(clear && !clear->isVisible());
        // Two characters are enough for the clear button but not for a search, so no request may
        // go out.
        QTest::keyClicks(field, QStringLiteral("ca"));
        QVERIFY(clear->isVisible());
        QVERIFY(!screen.searching());
        QCOMPARE(net_->count("GET", path), 0);
        // Two changes with no event loop turn between them: the second query starts before the
        // first can have been answered.
        field->setText(QStringLiteral("card"));
        field->setText(QStringLiteral("neph"));
        // While it runs, six placeholder rows stand in for the hits.
        QTest::qWait(10);  // the earlier body goes, the new one shows
        // The body of the earlier query may still be among the children, so only a visible
        // placeholder counts.
        SkeletonList* placeholder = nullptr;
        for (SkeletonList* s : screen.findChildren<SkeletonList*>(QStringLiteral("searchPlaceholder")))
            if (s->isVisible()) placeholder = s;
        QVERIFY(placeholder);
        QCOMPARE(placeholder->count(), 6);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.searchLoading(), 3000);
        QTest::qWait(800);  // the older answer lands now and is dropped
        // Checked after the wait, when both answers have had time to arrive. A check right after
        // the newer one would also pass if the older one replaced it later.
        QCOMPARE(home.globalSearchList().size(), 1);
        QCOMPARE(home.globalSearchList().first().title.value_or(QString()), QStringLiteral("Nephrology notes"));
        QCOMPARE(screen.hits().size(), 1);
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("hit:Nephrology notes")));
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("hit:Cardiology notes")));
        const QList<HttpRequest> sent = net_->requests;
        // The last request must carry the newer query and the limit to PDF notes.
        QVERIFY(sent.last().url.query(QUrl::FullyDecoded).contains(QLatin1String("neph")));
        QVERIFY(sent.last().url.query(QUrl::FullyDecoded).contains(QLatin1String("pdf")));
        // Clearing ends the search, empties the field and hides the button again.
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(!screen.searching());
        QVERIFY(field->text().isEmpty());
        QVERIFY(!clear->isVisible());
    }

    // A query typed without a connection asks nothing and leaves the hits as they were.
    void offlineSearchKeepsTheHits() {
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/getGlobalSearch");
        net_->on("GET", path, QList<BrowseAnswer>{BrowseAnswer::json(200, browseHits({"Cardiology notes"}))});
        NotesCategoryStore store;
        HomeStore home;
        NotesBrowseScreen screen(&store, &home);
        screen.resize(700, 600);
        screen.show();
        QLineEdit* field = screen.findChild<QLineEdit*>();
        // This first search runs while connected, so there are hits that the offline one could
        // lose.
        field->setText(QStringLiteral("card"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.searchLoading() && screen.hits().size() == 1, 3000);
        // Replaces the handler set in init(): from here on the device reports no connection.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("none")}; });
        field->setText(QStringLiteral("cardiac"));
        // Waiting only for the end of loading could pass before the new query has started. The
        // store turning offline shows that the query got as far as the connection check.
        QTRY_VERIFY_WITH_TIMEOUT(!home.isConnected() && !screen.searchLoading(), 3000);
        QCOMPARE(screen.hits().size(), 1);
        QCOMPARE(screen.hits().first().title.value_or(QString()), QStringLiteral("Cardiology notes"));
        // Still the one request made for "card".
        QCOMPARE(net_->count("GET", path), 1);
    }

    // A subject's node shows its own chapters from the cache whatever its place after a
    // refresh that reordered the subjects.
    void treeChildrenStayWithTheirSubject() {
        auto chapter = [](const char* name) {
            NotesSubCategoryModel m;
            m.sid = QString::fromLatin1(name);
            m.subcategoryName = QString::fromLatin1(name);
            return m;
        };
        // A branch is stored under a group name and the subject's sid, not under the subject's
        // place, so a new order of subjects cannot mix up their chapters.
        InlineTreeCache::instance().write(QStringLiteral("notes.sub"), QStringLiteral("A"), QList<NotesSubCategoryModel>{chapter("A-1")});
        InlineTreeCache::instance().write(QStringLiteral("notes.sub"), QStringLiteral("B"), QList<NotesSubCategoryModel>{chapter("B-1")});
        auto subject = [](const char* sid) {
            NotesCategoryModel m;
            m.sid = QString::fromLatin1(sid);
            m.categoryName = QString::fromLatin1(sid);
            return m;
        };
        // B stands before A although A's branch was stored first. A node that went by place would
        // show the wrong chapters.
        NotesInlineTree tree({subject("B"), subject("A")}, QString());
        tree.resize(600, 400);
        tree.show();
        auto* nodeA = tree.findChild<NotesTreeNode*>(QStringLiteral("tree:A"));
        QVERIFY(nodeA);
        // The number is the place in the list counted from 1, while the node itself is found by
        // its sid.
        QCOMPARE(nodeA->item().number, 2);
        nodeA->toggle();
        QTest::qWait(20);
        QVERIFY(nodeA->findChild<NotesTreeNode*>(QStringLiteral("tree:A-1")));
        QVERIFY(!nodeA->findChild<NotesTreeNode*>(QStringLiteral("tree:B-1")));
        // The chapters came from the cache, without a request.
        QCOMPARE(net_->requests.size(), 0);
        // The children open and close in a fold of 220 ms on the standard ease-out (a cubic
        // through 0.58, 1: about 68 % of the way at half the time); closing keeps them on show
        // until they are folded away.
        auto* fold = nodeA->findChild<FoldBox*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(fold);
        QCOMPARE(fold->motion().durationMs, 220);
        // On this curve the time is 1.74t² − 0.74t³ and the way covered is 3t² − 2t³. Half the
        // time is reached at t ≈ 0.626, which gives about 0.685.
        QVERIFY(std::abs(fold->motion().curve.valueForProgress(0.5) - 0.6846) < 0.005);
        // Ahead of a straight line already at the start, which tells it from an ease-in-out curve
        // that starts slowly.
        QVERIFY(fold->motion().curve.valueForProgress(0.1) > 0.1);
        QTRY_VERIFY(!fold->folding() && fold->isOpen() && fold->height() > 0);
        // On closing, expanded() changes at once while the fold is still moving, so the two may
        // differ for a moment.
        nodeA->toggle();
        QVERIFY(fold->folding());
        QVERIFY(!nodeA->expanded());
        QVERIFY(nodeA->findChild<NotesTreeNode*>(QStringLiteral("tree:A-1")));
        QTRY_VERIFY(!fold->folding() && fold->isHidden());
        // On reopening the chapter has to be there from the start of the fold, not only at its
        // end.
        nodeA->toggle();
        QVERIFY(fold->folding() && nodeA->findChild<NotesTreeNode*>(QStringLiteral("tree:A-1")));
        // A row's number reads "2· " in tabular figures.
        const KitText* number = nullptr;
        for (const KitText* t : nodeA->findChildren<KitText*>())
            if (!number && t->text() == QStringLiteral("2· ")) number = t;
        QVERIFY(number);
        // Tabular figures all have the same width, so the titles behind the numbers do not shift
        // from row to row.
        QVERIFY(number->textStyle().fontFeatures.contains(QStringLiteral("tnum")));
        // Spaces around the query and its case do not count: " ANA " finds Anatomy and leaves
        // Physiology out.
        QCOMPARE(NotesInlineTree::filtered({subject("Anatomy"), subject("Physiology")}, QStringLiteral(" ANA ")).size(), 1);
        // Physiology has no "a" and stays all the same: a single letter does not narrow the list
        // yet.
        QCOMPARE(NotesInlineTree::filtered({subject("Anatomy"), subject("Physiology")}, QStringLiteral("a")).size(), 2);
        // Two letters already narrow it, together and in any case; only spaces narrow nothing.
        QCOMPARE(NotesInlineTree::filtered({subject("Anatomy"), subject("Physiology")}, QStringLiteral("PH")).size(), 1);
        // Four spaces would be long enough if they counted; the length is judged after trimming.
        QCOMPARE(NotesInlineTree::filtered({subject("Anatomy"), subject("Physiology")}, QStringLiteral("    ")).size(), 2);
    }

    // A subject whose fetch fails reads "No chapters" and asks again on its next opening; a long
    // press (a right-click on the row) fetches without opening and the next tap opens at once,
    // with no further request. The chapter row is a smaller tile under a hairline; the subject's
    // row has none.
    void treeNodeFetchFailureAndPrefetch() {
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v3/getPdfCategoryId/cat-1");
        // One chapter with 12 notes of which 15 are counted as read, to see that a count above the
        // total passes through unchanged.
        const QByteArray chapters = QByteArray::fromStdString(
            Json::array({Json{{"sid", "ch-1"}, {"subcategory_name", "Valves"}, {"Notes", 12}, {"completPdfCount", 15}}}).dump());
        // The first request fails with 404 and the second succeeds, so the order of the steps
        // below decides which answer each one gets.
        net_->on("GET", path, QList<BrowseAnswer>{BrowseAnswer::json(404, R"({"message":"gone"})"), BrowseAnswer::json(200, chapters)});
        NotesCategoryModel subject;
        subject.sid = QStringLiteral("cat-1");
        subject.categoryName = QStringLiteral("Cardiology");
        NotesInlineTree tree({subject}, QString());
        tree.resize(600, 400);
        tree.show();
        auto* node = tree.findChild<NotesTreeNode*>(QStringLiteral("tree:cat-1"));
        QVERIFY(node);
        // Gives an empty string while the label is missing or hidden, so one comparison covers
        // both its text and its being shown.
        auto emptyText = [node] {
            auto* t = node->findChild<KitText*>(QStringLiteral("treeEmpty"));
            return t && !t->isHidden() ? t->text() : QString();
        };
        node->toggle();
        QTRY_COMPARE_WITH_TIMEOUT(emptyText(), QStringLiteral("No chapters"), 3000);
        // The failure leaves no children behind, so the node still has a reason to ask again; the
        // right-click below does so.
        QVERIFY(!node->hasChildren());
        QCOMPARE(net_->count("GET", path), 1);
        // Closed first, because the fetch that follows must be seen to leave a closed node closed.
        node->toggle();
        QVERIFY(!node->expanded());
        QWidget* row = node->findChild<QWidget*>(QStringLiteral("treeRow:cat-1"));
        QVERIFY(row);
        // The event is built by hand and sent straight to the row, with the same point given in
        // the row's coordinates and in the screen's.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 10), row->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(row, &rightClick);
        QTRY_COMPARE_WITH_TIMEOUT(net_->count("GET", path), 2, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(node->hasChildren(), 3000);
        QVERIFY(!node->expanded());
        QCOMPARE(net_->count("GET", path), 2);
        // The children are already there, so a short wait is enough for this opening and the
        // request count stays at 2.
        node->toggle();
        QTest::qWait(20);
        auto* chapter = node->findChild<NotesTreeNode*>(QStringLiteral("tree:ch-1"));
        QVERIFY(chapter);
        // Over-read counts stay as sent, the bar full.
        QCOMPARE(chapter->item().read, 15);
        QCOMPARE(chapter->item().total, 12);
        // A node that has its children does not fetch again.
        node->prefetch();
        QCOMPARE(net_->count("GET", path), 2);
        QWidget* subjectRow = node->findChild<QWidget*>(QStringLiteral("treeRow:cat-1"));
        QWidget* chapterRow = chapter->findChild<QWidget*>(QStringLiteral("treeRow:ch-1"));
        QVERIFY(subjectRow && chapterRow);
        // Only direct children are searched, so a hairline that belongs to something deeper cannot
        // be taken for this row's own.
        QVERIFY(!subjectRow->findChild<QWidget*>(QStringLiteral("treeRowHairline"), Qt::FindDirectChildrenOnly));
        QWidget* hairline = chapterRow->findChild<QWidget*>(QStringLiteral("treeRowHairline"), Qt::FindDirectChildrenOnly);
        QVERIFY(hairline);
        QCOMPARE(hairline->height(), 1);
        const auto tileOf = [](QWidget* r) { return r->findChild<AiTopicThumbnail*>(QString(), Qt::FindDirectChildrenOnly); };
        QVERIFY(tileOf(subjectRow) && tileOf(chapterRow));
        // In both sizes the icon is half the tile: 18 in 36 for the subject, 15 in 30 for the
        // chapter.
        QCOMPARE(tileOf(subjectRow)->size(), QSize(36, 36));
        QCOMPARE(tileOf(subjectRow)->props().iconSize, 18.0);
        QCOMPARE(tileOf(chapterRow)->size(), QSize(30, 30));
        QCOMPARE(tileOf(chapterRow)->props().iconSize, 15.0);
    }

    // F5 on the browse body, from the search field too, is its pull-to-refresh: the tree's cached
    // branches go and the recent notes are read again.
    void refreshForgetsBranchesAndRereadsRecents() {
        // Starts from no recent notes, so the cards found below are the ones recorded here.
        Preferences::instance().remove(QString::fromLatin1(RecentNotesService::kPrefsKey));
        const auto record = [](const QString& id) {
            RecentNoteEntry e;
            e.titleId = id;
            e.title = id;
            testing_support::awaitTask(RecentNotesService::instance().recordOpen(e));
        };
        // Looks for a visible card by its accessible name, which is the note's title.
        const auto shownCard = [](const QWidget& screen, const QString& title) {
            for (auto* card : screen.findChildren<HoverTapArea*>())
                if (card->isVisible() && card->accessibleName() == title) return true;
            return false;
        };
        record(QStringLiteral("Renal physiology"));
        // An empty list is enough, as the test only asks whether the branch is in the cache.
        InlineTreeCache::instance().write(QStringLiteral("notes.sub"), QStringLiteral("A"), QList<NotesSubCategoryModel>{});
        NotesCategoryStore store;
        NotesBrowseScreen screen(&store);
        screen.resize(700, 600);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(screen.pull() && shownCard(screen, QStringLiteral("Renal physiology")), 3000);
        // Recorded after the screen has read its recent notes. The card must stay away until the
        // refresh, or the test would not show that F5 read them again.
        record(QStringLiteral("Cardiac cycle"));
        QVERIFY(InlineTreeCache::instance().contains(QStringLiteral("notes.sub"), QStringLiteral("A")));
        QVERIFY(!shownCard(screen, QStringLiteral("Cardiac cycle")));
        // The key goes to the search field, so the refresh has to work from there and not only
        // when the body has the focus.
        QTest::keyClick(screen.findChild<QLineEdit*>(), Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(!InlineTreeCache::instance().contains(QStringLiteral("notes.sub"), QStringLiteral("A")), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(screen, QStringLiteral("Cardiac cycle")), 3000);
        // The results have no pull: F5 there leaves the branches alone.
        InlineTreeCache::instance().write(QStringLiteral("notes.sub"), QStringLiteral("B"), QList<NotesSubCategoryModel>{});
        // A query of five letters puts the results in place of the browse body, and the pull goes
        // with it.
        screen.findChild<QLineEdit*>()->setText(QStringLiteral("renal"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.pull(), 3000);
        QTest::keyClick(screen.findChild<QLineEdit*>(), Qt::Key_F5);
        // Nothing is expected to happen, so the test can only give a wrong refresh some time to
        // show itself.
        QTest::qWait(50);
        QVERIFY(InlineTreeCache::instance().contains(QStringLiteral("notes.sub"), QStringLiteral("B")));
    }

    // "See all" shows only with four or more recent notes.
    void seeAllNeedsFourRecents() {
        // Three and four are the two sides of the limit.
        for (int count : {3, 4}) {
            // Both rounds run inside one test, so init() does not come between them and the notes
            // of the first round are removed here.
            Preferences::instance().remove(QString::fromLatin1(RecentNotesService::kPrefsKey));
            for (int i = 0; i < count; ++i) {
                RecentNoteEntry e;
                // The ids differ (n0, n1 and so on), so each round holds that many separate notes.
                e.titleId = QStringLiteral("n%1").arg(i);
                e.title = e.titleId;
                testing_support::awaitTask(RecentNotesService::instance().recordOpen(e));
            }
            NotesCategoryStore store;
            NotesBrowseScreen screen(&store);
            // Wide enough for three 220-wide cards, not for four.
            screen.resize(820, 600);
            screen.show();
            // The rail holds every recent note once they are read.
            QTRY_VERIFY_WITH_TIMEOUT(screen.findChildren<HoverTapArea*>().size() >= count, 3000);
            QCOMPARE(screen.findChild<QWidget*>(QStringLiteral("seeAllRecents")) != nullptr, count == 4);
            // The rail is 132 high whether or not its cards overflow it: four cards do here, and
            // their scroll bar sits under the rail instead of taking its height.
            auto* rail = screen.findChild<QScrollArea*>(QStringLiteral("recentsRail"));
            QVERIFY(rail);
            // Rail and viewport are checked apart: a scroll bar inside the rail would leave the
            // rail at 132 and make only the viewport shorter.
            QTRY_COMPARE(rail->height(), 132);
            QTRY_COMPARE(rail->viewport()->height(), 132);
            auto* bar = screen.findChild<QScrollBar*>(QStringLiteral("recentsRailBar"));
            QVERIFY(bar);
            // Four cards need 4 × 220 = 880, more than the 820 of the window; three need 660 and
            // leave room for gaps.
            QTRY_COMPARE(bar->isVisible(), count == 4);
            if (count == 4) {
                // The bar under the rail is a separate widget, so moving it to its end must carry
                // the rail's own scroll position along.
                bar->setValue(bar->maximum());
                QCOMPARE(rail->horizontalScrollBar()->value(), rail->horizontalScrollBar()->maximum());
            }
        }
    }

    // An empty name or a last page of -1 means that the field is not set on the note.
    void recentCardLines_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("lastPage");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("topic over category, a page") << "Valves" << "Cardiology" << qint64(7) << QStringList{"Valves", "Page 7", "5m ago"}
                                                      << QStringList{"Cardiology"};
        QTest::newRow("category when no topic") << "" << "Cardiology" << qint64(-1) << QStringList{"Cardiology", "5m ago"}
                                                << QStringList{"Page 7"};
        QTest::newRow("no names, no page") << "" << "" << qint64(-1) << QStringList{"5m ago"} << QStringList{"Cardiology", "Valves"};
    }
    // A recent card's caption is its topic, else its subject, else nothing; its page line only
    // when a page is known; its age in the app's relative wording.
    void recentCardLines() {
        QFETCH(QString, topic);
        QFETCH(QString, category);
        QFETCH(qint64, lastPage);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        Preferences::instance().remove(QString::fromLatin1(RecentNotesService::kPrefsKey));
        RecentNoteEntry e;
        e.titleId = QStringLiteral("n1");
        e.title = QStringLiteral("Aortic stenosis");
        // Names and page are set only when the row has them, so the card meets fields that were
        // never filled.
        if (!topic.isEmpty()) e.topicName = topic;
        if (!category.isEmpty()) e.categoryName = category;
        if (lastPage >= 0) e.lastPage = lastPage;
        // The virtual clock is in place before the note is recorded, so its time stamp and the age
        // on the card use the same clock. It is then moved on by 305 seconds, five minutes and
        // five seconds, which reads "5m ago" and stays clear of the change from four to five
        // minutes. The guard takes the clock out again before it is destroyed, also when a failed
        // check leaves the test early.
        VirtualClock clock;
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        const auto restore = qScopeGuard([] { Clock::setSource(nullptr); });
        testing_support::awaitTask(RecentNotesService::instance().recordOpen(e));
        // Seen five minutes ago on the app's clock.
        clock.setNowMs(clock.nowMs() + 5 * 60'000 + 5'000);
        NotesCategoryStore store;
        NotesBrowseScreen screen(&store);
        screen.resize(700, 600);
        screen.show();
        auto texts = [&screen] {
            QStringList all;
            for (const KitText* t : screen.findChildren<KitText*>())
                if (t->isVisible()) all << t->text();
            return all;
        };
        // The title marks the card as drawn, so its other lines are checked without a further
        // wait.
        QTRY_VERIFY_WITH_TIMEOUT(texts().contains(QStringLiteral("Aortic stenosis")), 3000);
        for (const QString& line : shown) QVERIFY2(texts().contains(line), qPrintable(line));
        for (const QString& line : absent) QVERIFY2(!texts().contains(line), qPrintable(line));
    }

    // Each row names a route and one argument to check on it. An empty route means that the hit
    // opens nothing.
    void hitTargets_data() {
        QTest::addColumn<Json>("hit");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("subject") << Json{{"_id", "c1"}, {"type", "pdfCategory"}, {"category_name", "Cardiology"}}
                                 << "notessubjectdetail" << "noteid" << "c1";
        // A chapter is opened by its name, not by its id: the argument is "Valves", not "s1".
        QTest::newRow("chapter") << Json{{"_id", "s1"}, {"type", "pdfSubCategory"}, {"subcategory_name", "Valves"}}
                                 << "notestopiccategory" << "topic" << "Valves";
        // The argument carries the chapter the topic sits in, taken from sub_name, and not the
        // topic's own name.
        QTest::newRow("topic") << Json{{"_id", "t1"}, {"type", "pdfTopic"}, {"topic_name", "AS"}, {"sub_name", "Valves"}}
                               << "noteschapterdetail" << "subcaptername" << "Valves";
        QTest::newRow("pdf note") << Json{{"_id", "n1"}, {"type", "content"}, {"content_type", "PDF"}, {"content_url", "u"}}
                                  << "notesreadview" << "contentId" << "n1";
        // The content type is compared with its case: "PDF" opens the reader and "pdf" does not.
        QTest::newRow("lower-case pdf opens nothing") << Json{{"_id", "n2"}, {"type", "content"}, {"content_type", "pdf"}}
                                                      << "" << "" << "";
        QTest::newRow("unknown kind") << Json{{"_id", "x"}, {"type", "exam"}} << "" << "" << "";
    }
    void hitTargets() {
        QFETCH(Json, hit);
        QFETCH(QString, route);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const notes_search::Target target = notes_search::targetOf(browseHit(hit));
        QCOMPARE(target.route, route);
        // Rows that open nothing have no argument to look up, so only their empty route is
        // checked.
        if (!key.isEmpty()) QCOMPARE(target.arguments.value(key).toString(), value);
    }

    // A hit without any names still needs a title to show and falls back to "Note", while its
    // breadcrumb stays empty.
    void hitTexts() {
        const GlobalSearchDataModel bare = browseHit(Json{{"type", "content"}});
        QCOMPARE(notes_search::titleOf(bare), QStringLiteral("Note"));
        QCOMPARE(notes_search::breadcrumbOf(bare), QString());
        // The topic is the same as the title, and the breadcrumb goes without it, so "AS" is not
        // shown twice; subject and chapter remain, in that order.
        const GlobalSearchDataModel named =
            browseHit(Json{{"title", "AS"}, {"topic_name", "AS"}, {"category_name", "Cardio"}, {"subcategory_name", "Valves"}});
        QCOMPARE(notes_search::breadcrumbOf(named), QStringLiteral("Cardio · Valves"));
    }

private:
    // Members are destroyed from the last to the first, which is the same order as in cleanup():
    // transport, messenger, storage.
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    std::unique_ptr<testing_support::FakeTransport> net_;
};

REGISTER_TEST(NotesBrowseTest);
#include "notes_browse_test.moc"
