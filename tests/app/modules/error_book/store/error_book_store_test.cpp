/*
 * Checks the error-book store and the helpers around it, using a fake transport, a virtual clock
 * and temporary storage. Tests that need the store build a StoreWorld, register answers by path on
 * its fake, await load() and then act; they look both at the store's state and at the queries
 * recorded in fake.requests. An answer has to be registered before the call that sends its
 * request. The other tests call static or free functions on values they build themselves. Qt Test
 * runs a slot once for each row that the slot of the same name ending in _data adds.
 */
#include <QTest>
#include <QUrlQuery>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/store/error_book_store.h"
#include "app/modules/error_book/store/custom_drill_scope.h"
#include "app/modules/error_book/store/error_group_tree.h"
#include "app/modules/error_book/store/error_heatmap.h"
#include "app/modules/error_book/store/error_trend.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;

namespace {

using CustomDrillTicks = QList<QPair<int, QString>>;

// Gives the path under which answers are registered and requests are counted. QUrl::path() drops
// the scheme, host and query, so list and practice requests, which differ only in their query,
// share one answer.
QString storeEbPath(const QString& tail = {}) { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/error-book") + tail).path(); }

// The default list reply. Of the scores 92, 65 and 30, the "medium" band keeps just 65. Only e1
// has a streak of 2 and only e3 is graduated, so the open entries are e1 and e2, in line with the
// active count of 2 in the default summary.
const QByteArray kStoreList = R"({"success": true, "total": 3, "items": [
    {"_id": "e1", "priority_score": 92, "retry_streak": 2},
    {"_id": "e2", "priority_score": 65},
    {"_id": "e3", "priority_score": 30, "is_graduated": true}]})";

// The surroundings of one test. Members are built in the order of declaration and destroyed in
// reverse, so the service, the fake and the clock outlive the store, which comes last. With store
// moved above service, its initializer would take the address of an object not yet built.
struct StoreWorld {
    StoreWorld() {
        messenger.makeCurrent();
        // Clock is given a pointer to a member here. The destructor sets the source back to
        // nullptr in its body, which runs before the members are destroyed, so Clock never keeps a
        // pointer to a dead clock.
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        // The cache is reached through static calls and so outlives a single test. Emptying it
        // here and in the destructor keeps the replies of one test from answering the requests of
        // the next.
        CachedHttp::clearAll();
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        // Default answers for the list and the summary. A test that needs another reply registers
        // the same path again.
        fake.on("GET", storeEbPath(), FakeTransport::Answer::json(200, kStoreList));
        fake.on("GET", storeEbPath("/summary"), FakeTransport::Answer::json(200, R"({"success": true, "summary": {"total": 3, "active": 2, "graduated": 1}})"));
    }
    ~StoreWorld() {
        CachedHttp::clearAll();
        Clock::setSource(nullptr);
    }
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    ErrorBookService service;
    ErrorBookStore store{&service, {}};
};

// A fixed instant in UTC that is passed to aggregatesOf(), so the day limits are reckoned from it
// and not from the day the test runs.
QDateTime storeNow() { return QDateTime::fromString(QStringLiteral("2026-03-01T12:00:00Z"), Qt::ISODate); }

}  // namespace

// The error-book screen's state: the quick counts, the priority band, bulk changes and the
// practice starts.
class ErrorBookStoreTest : public QObject {
    Q_OBJECT
private slots:
    // Days are whole days: 13 days and 23 hours is not yet stale, 14 days is.
    void aggregates_data() {
        // The age of the last retry in milliseconds. 13 * 24 + 23 is 335 hours, one short of the
        // 336 that make 14 days, so the two rows sit on either side of the limit.
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<int>("stale");
        QTest::newRow("13d23h") << qint64((13 * 24 + 23) * 3600'000LL) << 0;
        QTest::newRow("14d") << qint64(14 * 86'400'000LL) << 1;
    }
    void aggregates() {
        QFETCH(qint64, ageMs);
        QFETCH(int, stale);
        // Each entry tests a different edge. retried is high priority at 80 and almost graduated
        // at streak 2. graduated has streak 3 but does not count as almost graduated, and its
        // graduation exactly seven days back still counts for this week. noDates has no date to
        // measure from and counts nowhere.
        ErrorBookEntry retried, graduated, noDates;
        retried.lastRetriedAt = storeNow().addMSecs(-ageMs);
        retried.createdAt = storeNow().addDays(-60);  // the retry time counts, not the creation
        retried.priorityScore = 80;
        retried.retryStreak = 2;
        graduated.isGraduated = true;
        graduated.retryStreak = 3;
        graduated.graduatedAt = storeNow().addDays(-7);
        const ErrorBookAggregates a = ErrorBookStore::aggregatesOf({retried, graduated, noDates}, storeNow());
        QCOMPARE(a.stale, stale);
        QCOMPARE(a.highPriority, 1);
        QCOMPARE(a.almostGraduated, 1);
        QCOMPARE(a.graduatedThisWeek, 1);
    }

    // The list request never carries the priority; the band narrows the loaded entries.
    void priorityNarrowsLoadedEntries() {
        StoreWorld w;
        awaitTask(w.store.load());
        QCOMPARE(w.store.shownEntries().size(), 3);
        // Nothing is awaited after the change: the band is applied at once to the entries already
        // held, and only e2 with 65 falls in it.
        w.store.setPriority(QStringLiteral("medium"));
        QCOMPARE(w.store.shownEntries().size(), 1);
        QCOMPARE(w.store.shownEntries().first().id, QStringLiteral("e2"));
        QCOMPARE(w.store.activeFilterCount(), 1);
        // Goes through all requests recorded so far, so a request sent by setPriority() would be
        // checked here as well.
        for (const HttpRequest& r : w.fake.requests) QVERIFY(!QUrlQuery(r.url).hasQueryItem("priority"));
        // With nothing in the band, the band counts as a filter that matches nothing.
        w.store.setPriority(QStringLiteral("none-such"));
        QCOMPARE(w.store.emptyState().title, QStringLiteral("No errors match this filter."));
    }

    // A failed bulk change keeps the selection for another try; one that went through empties it.
    void bulkKeepsSelectionOnFailure_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("selectedAfter");
        // Status 500 keeps both ids, while a 200 empties the selection even when updated is 0. The
        // replies are wrapped in QByteArray because test data stores a bare literal as QString,
        // which would not match the type of the column.
        QTest::newRow("failed") << QByteArray("{}") << 500 << "Graduate failed — try again" << 2;
        QTest::newRow("none") << QByteArray(R"({"success": true, "updated": 0})") << 200 << "Nothing to graduate (already graduated?)" << 0;
        QTest::newRow("two") << QByteArray(R"({"success": true, "updated": 2})") << 200 << "🎓 Graduated 2 entries" << 0;
    }
    void bulkKeepsSelectionOnFailure() {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(int, selectedAfter);
        StoreWorld w;
        w.fake.on("POST", storeEbPath("/bulk-graduate"), FakeTransport::Answer::json(status, reply));
        awaitTask(w.store.load());
        // Two ids are ticked, so selectedAfter is either 2 (kept) or 0 (emptied). The message
        // follows the updated count of the reply and not this selection: the "none" row also ticks
        // two, yet reports that there was nothing to graduate.
        w.store.toggleSelect(QStringLiteral("e1"));
        w.store.toggleSelect(QStringLiteral("e2"));
        const ErrorBookOutcome outcome = awaitTask(w.store.bulkGraduate());
        QCOMPARE(outcome.message, message);
        QCOMPARE(int(w.store.selectedIds().size()), selectedAfter);
        // Holds for the failed row too: the flag has to fall on every way out, or the store would
        // go on reporting a bulk change that has ended.
        QVERIFY(!w.store.bulkBusy());
    }

    // The sheet's draft is applied in one change and one list request; each active filter has a
    // chip that sends it back to its start.
    void filtersSheetDraftAndChips_data() {
        QTest::addColumn<int>("clear");  // the chip tapped, by position
        QTest::addColumn<QStringList>("chipsAfter");
        // The order matters, as the index i serves as the position of the chip to tap, and the
        // expected rest is this list without entry i. For i = 1 the rest is Slow + wrong,
        // Priority: high and Sort: Most recent.
        const QStringList all{"🐢 Slow + wrong", "Mock exams", "Priority: high", "Sort: Most recent"};
        for (int i = 0; i < all.size(); ++i) {
            QStringList rest = all;
            rest.removeAt(i);
            QTest::newRow(qPrintable(all[i])) << i << rest;
        }
    }
    void filtersSheetDraftAndChips() {
        QFETCH(int, clear);
        QFETCH(QStringList, chipsAfter);
        StoreWorld w;
        awaitTask(w.store.load());
        QCOMPARE(w.store.filterDraft(), ErrorBookFilterDraft{});
        QVERIFY(w.store.activeFilterChips().isEmpty());
        // Taken after load(), so that whatever applyFilters() sends shows as the difference. One
        // request for all four filters gives before + 1; one per filter would give more.
        const int before = w.fake.count("GET", storeEbPath());
        w.store.applyFilters(ErrorBookFilterDraft{ErrorType::slowWrong, QStringLiteral("mock"), QStringLiteral("high"), SortKind::recency});
        // There is no task to await at this point, so the event loop runs until loading() falls,
        // for at most 3000 ms.
        QVERIFY(QTest::qWaitFor([&] { return !w.store.loading(); }, 3000));
        QCOMPARE(w.fake.count("GET", storeEbPath()), before + 1);
        QUrlQuery listQuery;
        // Each match overwrites listQuery, so the loop ends with the newest list request. The path
        // is compared because requests also holds calls to other paths, such as the summary.
        for (const HttpRequest& r : w.fake.requests)
            if (r.url.path() == storeEbPath()) listQuery = QUrlQuery(r.url);
        QCOMPARE(listQuery.queryItemValue("source_type"), QStringLiteral("mock"));
        QCOMPARE(listQuery.queryItemValue("sort"), QStringLiteral("recency"));
        QVERIFY(!listQuery.hasQueryItem("priority"));
        // The priority counts as an active filter and has its chip, although the query above
        // carries no trace of it.
        QCOMPARE(w.store.activeFilterCount(), 4);
        QStringList texts;
        for (const ErrorBookFilterChip& c : w.store.activeFilterChips()) texts << c.text;
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.mid(1), (QStringList{"Mock exams", "Priority: high", "Sort: Most recent"}));
        QVERIFY(texts.first().endsWith(QStringLiteral("Slow + wrong")));
        // A chip carries in clears the value that clearFilter() takes, so the test can clear by
        // position without knowing which filter it hits. One of four goes, which leaves a count of
        // 3.
        w.store.clearFilter(w.store.activeFilterChips().at(clear).clears);
        QStringList after;
        for (const ErrorBookFilterChip& c : w.store.activeFilterChips()) after << c.text;
        QCOMPARE(after.size(), chipsAfter.size());
        for (int i = 1; i < chipsAfter.size(); ++i) QCOMPARE(after.at(i), chipsAfter.at(i));
        QCOMPARE(w.store.activeFilterCount(), 3);
    }

    // A new grouping loads the tree with it; a reply for an older grouping never replaces the
    // newer one's, and the same key again sends nothing.
    void groupByNewestTreeWins() {
        StoreWorld w;
        awaitTask(w.store.load());
        QCOMPARE(w.store.groupBy(), QStringLiteral("topic"));
        // Neither call may start a load: topic is the grouping already in force, and an empty key
        // names none. Both return false, and the final count of 2 shows that no request went out
        // for them.
        QVERIFY(!w.store.setGroupBy(QStringLiteral("topic")));
        QVERIFY(!w.store.setGroupBy(QString()));
        const QByteArray slow = R"({"success": true, "group_by": "hierarchy", "total_entries": 1, "tree": [{"topic": "Old", "count": 1}]})";
        const QByteArray fast = R"({"success": true, "group_by": "priority", "total_entries": 2, "tree": [{"topic": "New", "count": 2}]})";
        // The first request, for hierarchy, gets the slow reply and the second, for priority, the
        // fast one. The replies thus arrive in the opposite order to the requests.
        w.fake.on("GET", storeEbPath("/grouped"), {FakeTransport::Answer::json(200, slow).after(200), FakeTransport::Answer::json(200, fast)});
        QVERIFY(w.store.setGroupBy(QStringLiteral("hierarchy")));
        QVERIFY(w.store.setGroupBy(QStringLiteral("priority")));
        QVERIFY(QTest::qWaitFor([&] { return w.store.grouped().totalEntries == 2; }, 3000));
        // Outlasts the 200 ms of the slow reply, so that it arrives while the test is still
        // looking. Without this wait the next check would pass before the older tree had any
        // chance to overwrite the newer one.
        QTest::qWait(300);
        QCOMPARE(w.store.grouped().totalEntries, 2);
        QCOMPARE(QUrlQuery(w.fake.requests.last().url).queryItemValue("group_by"), QStringLiteral("priority"));
        QCOMPARE(w.fake.count("GET", storeEbPath("/grouped")), 2);
    }

    // A ticked node counts its own errors and hides its children's; nothing ticked is the whole book.
    void customDrillTotal_data() {
        // A tick is a level and an id: 0 for a category, 1 for a subcategory, 2 for a topic, 3 for
        // a paper. c1 with t1 gives 12 and not 17, because the 5 of t1 lie within c1. p1 and s2
        // lie in separate branches and add up to 9.
        QTest::addColumn<CustomDrillTicks>("ticks");
        QTest::addColumn<qint64>("total");
        QTest::newRow("nothing") << CustomDrillTicks{} << qint64(40);
        QTest::newRow("category and its topic") << CustomDrillTicks{{0, "c1"}, {2, "t1"}} << qint64(12);
        QTest::newRow("a topic") << CustomDrillTicks{{2, "t1"}} << qint64(5);
        QTest::newRow("topic and its paper") << CustomDrillTicks{{2, "t1"}, {3, "p1"}} << qint64(5);
        QTest::newRow("a paper, another subcategory") << CustomDrillTicks{{3, "p1"}, {1, "s2"}} << qint64(2 + 7);
        // Ticks that come to nothing fall back to the whole book. Here the second toggle takes t1
        // off again, and in the next row t0 has 0 errors, so both give 40.
        QTest::newRow("ticked twice is off") << CustomDrillTicks{{2, "t1"}, {2, "t1"}} << qint64(40);
        QTest::newRow("an empty node") << CustomDrillTicks{{2, "t0"}} << qint64(40);
    }
    void customDrillTotal() {
        // The alias is needed here: the comma inside QPair<int, QString> would otherwise split the
        // type into two macro arguments.
        QFETCH(CustomDrillTicks, ticks);
        QFETCH(qint64, total);
        ScopesTreeResult tree;
        // The categories add up to only 12 + 7 = 19, so a result of 40 can come from totalActive
        // alone and not from a sum over the tree.
        tree.totalActive = 40;
        ErrorScopeTreeNode paper{QStringLiteral("p1"), "Mock 1", 2, {}};
        ErrorScopeTreeNode topic{QStringLiteral("t1"), "Shock", 5, {paper}};
        ErrorScopeTreeNode empty{QStringLiteral("t0"), "Empty", 0, {}};
        ErrorScopeTreeNode sub1{QStringLiteral("s1"), "Cardio", 12, {topic, empty}};
        ErrorScopeTreeNode sub2{QStringLiteral("s2"), "Renal", 7, {}};
        tree.nodes = {ErrorScopeTreeNode{QStringLiteral("c1"), "Medicine", 12, {sub1}}, ErrorScopeTreeNode{QStringLiteral("c2"), "Other", 7, {sub2}}};
        CustomDrillSelection selection;
        for (const auto& [level, id] : ticks) selection.toggle(CustomDrillSelection::Level(level), id);
        QCOMPARE(selection.total(tree), total);
    }

    // The slider value goes to the nearest multiple of 5 and is held between 5 and 100. 23 is 2
    // away from 25, 22 is 2 away from 20, and 1 and 140 end up on the two limits.
    void customDrillCount_data() {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("count");
        QTest::newRow("below") << 1 << 5;
        QTest::newRow("rounds up") << 23 << 25;
        QTest::newRow("rounds down") << 22 << 20;
        QTest::newRow("above") << 140 << 100;
    }
    void customDrillCount() {
        QFETCH(int, slider);
        // QTEST reads the expected value from the named column of the current row, which is why
        // only slider is fetched.
        QTEST(CustomDrillSelection::countFromSlider(slider), "count");
    }

    // Two-level and hierarchy trees keep the reply's order; a count sent as text reads as 0.
    void groupTrees() {
        // Several parts have an unexpected type: high_priority is text, preview holds a bare 5,
        // the topics of mock are an array and odd is a number. None of them spoils its neighbours,
        // so two groups remain, and quiz keeps one topic with one preview.
        const Json two = json_kit::parse(std::string(R"({
            "quiz": {"name": "Quiz things", "total": 3, "high_priority": "2", "topics": {"x": {"count": 2, "preview": [{"question_id": "q1"}, 5]}}},
            "mock": {"total": 1, "topics": []},
            "odd": 7})"));
        const QList<ErrorGroupNode> groups = error_group_tree::twoLevel(two, QStringLiteral("source"));
        QCOMPARE(groups.size(), 2);
        // quiz stands first in the reply and stays first; sorted by key, mock would come before
        // it.
        QCOMPARE(groups[0].key, QStringLiteral("quiz"));
        QCOMPARE(groups[0].highPriority, 0);
        QCOMPARE(groups[0].children.size(), 1);
        QCOMPARE(groups[0].children[0].total, 2);
        QCOMPARE(groups[0].children[0].preview.size(), 1);
        QVERIFY(groups[1].children.isEmpty());
        // Under the source grouping, quiz has a fixed name that wins over the "Quiz things" of the
        // reply. With icons, mock has one of its own while quiz gets "source".
        QCOMPARE(error_group_tree::displayName(QStringLiteral("source"), groups[0]), QStringLiteral("Quiz of the day"));
        QCOMPARE(error_group_tree::iconOf(QStringLiteral("source"), groups[1]), QStringLiteral("emoji_events"));
        QCOMPARE(error_group_tree::iconOf(QStringLiteral("source"), groups[0]), QStringLiteral("source"));
        QCOMPARE(error_group_tree::shapeOf(QStringLiteral("week")), QStringLiteral("topic"));
        QCOMPARE(error_group_tree::childKeyOf(QStringLiteral("subtopic")), QStringLiteral("subtopics"));
        // The topics carry count where the levels above them carry total; both are read into the
        // total of the node.
        const Json tree = json_kit::parse(std::string(R"({"c1": {"total": 4, "subcategories": {"s1": {"total": 4, "topics": {"t1": {"count": 4}}}}}})"));
        const QList<ErrorGroupNode> h = error_group_tree::hierarchy(tree);
        QCOMPARE(h.size(), 1);
        QCOMPARE(h[0].children[0].children[0].key, QStringLiteral("t1"));
        QCOMPARE(h[0].children[0].children[0].total, 4);
    }

    // A topic card's chips: each only above 0, in their fixed order and colours.
    void topicChips_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("none") << R"({"topic": "Shock", "count": 2})" << QStringList{};
        QTest::newRow("all six") << R"({"topic": "Shock", "count": 9, "high_priority": 1, "stale_count": 2, "almost_graduated": 3,
            "from_mock": 4, "wrong_count": 5, "changed_wrong_count": 6})"
                                 << QStringList{"🔴 1 high", "⏰ 2 stale", "●●○ 3 close", "🏆 4 mock", "✗ 5 wrong", "🔄 6 flipped"};
        QTest::newRow("zeros left out") << R"({"topic": "Shock", "count": 2, "high_priority": 0, "stale_count": 0,
            "changed_wrong_count": 1})" << QStringList{"🔄 1 flipped"};
    }
    void topicChips() {
        QFETCH(QString, json);
        QFETCH(QStringList, texts);
        // Building the row through fromJson() ties the chips to the key names of the reply, such
        // as changed_wrong_count for "flipped". A key that is absent gives no chip, just like a 0.
        const TopicGroupRow row = TopicGroupRow::fromJson(json_kit::parse(json.toStdString()));
        QStringList got;
        for (const auto& chip : error_group_tree::topicChips(row)) got << chip.text;
        QCOMPARE(got, texts);
        // Tones are compared only for the full row, the one case where all six chips are present.
        if (texts.size() == 6) {
            using Tone = error_group_tree::MiniChip::Tone;
            QList<Tone> tones;
            for (const auto& chip : error_group_tree::topicChips(row)) tones << chip.tone;
            QCOMPARE(tones, (QList<Tone>{Tone::priorityRed, Tone::amber, Tone::green, Tone::violet, Tone::muted, Tone::brown}));
        }
    }

    // Seven topics of the topper gap show their five widest gaps, widest first.
    void topperRowsWidestFirst() {
        TopperGap gap;
        // Sorted by gap the topics are D 7, F 5, B 4, E 3, C 2, A 1 and G 0. The cut after five
        // drops A and G, so the last row is C with 2.
        gap.gap = {{"A", 1}, {"B", 4}, {"C", 2}, {"D", 7}, {"E", 3}, {"F", 5}, {"G", 0}};
        const QList<QPair<QString, qint64>> rows = ErrorBookStore::topperRows(gap);
        QCOMPARE(rows.size(), 5);
        QStringList topics;
        for (const auto& row : rows) topics << row.first;
        QCOMPARE(topics, (QStringList{"D", "F", "B", "E", "C"}));
        QCOMPARE(rows.last().second, 2);
    }

    // Two starts overlap. The second is made while the first still waits for its delayed reply,
    // and it returns an outcome without entries or message. The first is not disturbed and ends as
    // usual.
    void onePracticeStartAtATime() {
        StoreWorld w;
        awaitTask(w.store.load());
        // Registered after load(), so that only the practice request is slowed and is still under
        // way when the second start comes.
        w.fake.on("GET", storeEbPath(), FakeTransport::Answer::json(200, kStoreList).after(50));
        auto first = w.store.practiceAll();
        // The first task has not been awaited yet, so practiceAll() has to raise the flag before
        // it first gives up control. Raised any later, the flag could let a second start through.
        QVERIFY(w.store.practiceBusy());
        const ErrorBookOutcome second = awaitTask(w.store.practiceAll());
        QVERIFY(second.entries.isEmpty() && second.message.isEmpty());
        const ErrorBookOutcome done = awaitTask(std::move(first));
        QCOMPARE(done.pageName, QStringLiteral("quizMeScreen.bulk"));
        // The 2 is the active count of the default summary.
        QCOMPARE(QUrlQuery(w.fake.requests.last().url).queryItemValue("limit"), QStringLiteral("2"));
    }

    // "Practice all" asks for as many as the summary counts active, at most 500, and 200 while
    // no count is known; whatever type, topic or source the list shows.
    void practiceAllAsksForTheActiveCount_data() {
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<QString>("limit");
        // An active count of 0 is handled like an unknown one and gives 200, not a limit of 0. The
        // last two rows meet at 500: one by its own value, the other through the cap.
        QTest::newRow("no summary") << QByteArray(R"({"success": false})") << "200";
        QTest::newRow("none active") << QByteArray(R"({"success": true, "summary": {"total": 3, "active": 0}})") << "200";
        QTest::newRow("two active") << QByteArray(R"({"success": true, "summary": {"total": 3, "active": 2}})") << "2";
        QTest::newRow("500 active") << QByteArray(R"({"success": true, "summary": {"total": 900, "active": 500}})") << "500";
        QTest::newRow("750 active") << QByteArray(R"({"success": true, "summary": {"total": 900, "active": 750}})") << "500";
    }
    void practiceAllAsksForTheActiveCount() {
        QFETCH(QByteArray, summary);
        QFETCH(QString, limit);
        StoreWorld w;
        // Has to come before load(), which fetches the count that practiceAll() later turns into
        // the limit.
        w.fake.on("GET", storeEbPath("/summary"), FakeTransport::Answer::json(200, summary));
        awaitTask(w.store.load());
        // Narrows the list on purpose, so that the last check can show the topic staying out of
        // the practice query.
        w.store.setFilterTopic(QStringLiteral("Shock"));
        const ErrorBookOutcome played = awaitTask(w.store.practiceAll());
        QCOMPARE(played.pageName, QStringLiteral("quizMeScreen.bulk"));
        const QUrlQuery query(w.fake.requests.last().url);
        QCOMPARE(query.queryItemValue("limit"), limit);
        QCOMPARE(query.queryItemValue("status"), QStringLiteral("active"));
        QVERIFY(!query.hasQueryItem("filter_topic") && !query.hasQueryItem("filter_type"));
    }

    // The Quiz-Me card plays the twenty most urgent active errors of the scope; with none it
    // opens nothing and says nothing.
    void quizMeCardTwentyMostUrgent() {
        StoreWorld w;
        awaitTask(w.store.load());
        const ErrorBookOutcome played = awaitTask(w.store.practiceQuizMeCard());
        QCOMPARE(played.pageName, QStringLiteral("quizMeScreen"));
        // The fake returns the same three items whatever the query says, the graduated e3 among
        // them. Playing 3 shows that the card takes the reply as it comes and leaves the choice of
        // active entries to the query.
        QCOMPARE(played.entries.size(), 3);
        const QUrlQuery query(w.fake.requests.last().url);
        QCOMPARE(query.queryItemValue("limit"), QStringLiteral("20"));
        QCOMPARE(query.queryItemValue("sort"), QStringLiteral("priority"));
        QCOMPARE(query.queryItemValue("status"), QStringLiteral("active"));
        QVERIFY(!query.hasQueryItem("filter_type") && !query.hasQueryItem("filter_topic") && !query.hasQueryItem("source_type"));
        w.fake.on("GET", storeEbPath(), FakeTransport::Answer::json(200, R"({"success": true, "total": 0, "items": []})"));
        // The next call asks for the same thing as the first, so an earlier cached reply could
        // answer it in place of the empty list registered above.
        CachedHttp::clearAll();
        const ErrorBookOutcome none = awaitTask(w.store.practiceQuizMeCard());
        QVERIFY(none.entries.isEmpty() && none.message.isEmpty() && none.pageName.isEmpty());
    }

    // The tree toggle shows from 20 active errors; 200 or more open the tree by themselves.
    void treeThresholds_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("tree");
        // Both limits are inclusive. With 20 the toggle is offered but the tree stays closed; with
        // 200 it is already open when load() ends.
        QTest::newRow("19") << 19 << false << false;
        QTest::newRow("20") << 20 << true << false;
        QTest::newRow("200") << 200 << true << true;
    }
    void treeThresholds() {
        QFETCH(int, active);
        QFETCH(bool, toggle);
        QFETCH(bool, tree);
        StoreWorld w;
        // arg() replaces both %1 marks, so total and active get the same number.
        w.fake.on("GET", storeEbPath("/summary"),
                  FakeTransport::Answer::json(200, QStringLiteral(R"({"success": true, "summary": {"total": %1, "active": %1}})").arg(active).toUtf8()));
        w.fake.on("GET", storeEbPath("/grouped"), FakeTransport::Answer::json(200, R"({"success": true, "group_by": "topic", "total_entries": 1, "tree": [{"topic": "Shock", "count": 1}]})"));
        awaitTask(w.store.load());
        QCOMPARE(w.store.offersTreeToggle(), toggle);
        QCOMPARE(w.store.treeView(), tree);
        if (tree) {
            // load() may end before the grouped reply is in, so the tree's content is waited for
            // separately.
            QVERIFY(QTest::qWaitFor([&] { return w.store.grouped().totalEntries == 1; }, 3000));
            QCOMPARE(w.store.grouped().rows.first().topic, QStringLiteral("Shock"));
        }
    }

    // 42 days ending today, oldest first; a day's later record wins; a day with graduations
    // and no new errors is green whatever else it holds.
    void heatmapCells() {
        const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
        const QList<HeatmapDay> days{{"2026-03-01", 2, 0}, {"2026-02-28", 1, 1}, {"2026-02-27", 0, 3},
                                     {"2026-02-26", 1, 0}, {"2026-02-26", 0, 0}, {"2026-01-01", 5, 0}};
        // Cell 41 is 1 March and cell 0 is 41 days earlier, 19 January, so the record of 1 January
        // has no cell. Four days in the window have records, which leaves 42 - 4 = 38 cells at
        // none.
        const QList<HeatmapCell> cells = error_heatmap::cells(days, now);
        QCOMPARE(cells.size(), 42);
        QCOMPARE(cells.at(41), HeatmapCell::created);
        QCOMPARE(cells.at(40), HeatmapCell::both);
        QCOMPARE(cells.at(39), HeatmapCell::graduated);
        QCOMPARE(cells.at(38), HeatmapCell::graduated);  // the later, empty record replaced the first
        QCOMPARE(cells.count(HeatmapCell::none), 38);     // January lies outside the six weeks
    }

    // The trend keeps the last 30 records by day; the sparkline puts 0 on the bottom edge and
    // the peak on the top; the longest hotspot bar is full.
    void trendAndBars() {
        QList<HeatmapDay> days;
        // Adds 32 records, newest first, each with its day offset as the count, so the values tell
        // which days were kept. Put in order of day and cut to the last 30, the series loses 0 and
        // 1 and runs from 2 to 31.
        for (int i = 31; i >= 0; --i) days << HeatmapDay{QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate), i, 0};
        const QList<qint64> s = error_trend::series(days);
        QCOMPARE(s.size(), 30);
        QCOMPARE(s.first(), qint64(2));
        QCOMPARE(s.last(), qint64(31));
        // The last value of the series is read as today's. A count of 1 takes the singular, and an
        // empty series reads as no errors.
        QCOMPARE(error_trend::footer(s), QStringLiteral("31 new errors today."));
        QCOMPARE(error_trend::footer({1}), QStringLiteral("1 new error today."));
        QCOMPARE(error_trend::footer({}), QStringLiteral("No new errors today. Keep it up."));
        // Three values over a width of 100 lie 50 apart. Heights are measured against the peak of
        // 10, and y grows downwards: 5 is half the peak and lands at 25, the peak itself at 0.
        const QList<QPointF> pts = error_trend::points({0, 5, 10}, 100, 50);
        QCOMPARE(pts, (QList<QPointF>{{0, 50}, {50, 25}, {100, 0}}));
        // A single 0 offers neither a distance between points nor a peak to divide by; the point
        // sits at the left end of the bottom edge.
        QCOMPARE(error_trend::points({0}, 80, 40), (QList<QPointF>{{0, 40}}));
        TopicHotspot a, b;
        a.count = 4;
        b.count = 1;
        // Each bar is its count divided by the largest one: 4 / 4 and 1 / 4.
        QCOMPARE(error_trend::barFractions({a, b}), (QList<double>{1.0, 0.25}));
    }

    // A server-built set plays the active entries it names, in its order; others drop out.
    void setEntriesMatchActive() {
        ErrorBookEntry a, b;
        a.id = QStringLiteral("a");
        b.id = QStringLiteral("b");
        QStringList ids;
        for (const ErrorBookEntry& e : ErrorBookStore::entriesFor({"b", "gone", "a"}, {a, b})) ids << e.id;
        QCOMPARE(ids, (QStringList{"b", "a"}));
        // An id named twice plays once, at its last place.
        ids.clear();
        for (const ErrorBookEntry& e : ErrorBookStore::entriesFor({"a", "b", "a"}, {a, b})) ids << e.id;
        QCOMPARE(ids, (QStringList{"b", "a"}));
    }

    // "Random 10" plays ten of the loaded open entries, or all of them when fewer are loaded;
    // "Close (" counts every open entry two right from graduating or past it, and plays only
    // those exactly two right.
    void randomTenAndAlmostGraduated_data() {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("played");
        QTest::newRow("25 open") << 25 << 10;
        QTest::newRow("10 open") << 10 << 10;
        QTest::newRow("7 open") << 7 << 7;
    }
    void randomTenAndAlmostGraduated() {
        QFETCH(int, open);
        QFETCH(int, played);
        // Open entries with streaks 0, 1, 2, 3, 0, …, and two graduated ones with streak 2.
        Json items = Json::array();
        // With 25 open entries, streak 2 falls on i = 2, 6, 10, 14, 18 and 22, and streak 3 on i =
        // 3, 7, 11, 15, 19 and 23. The aggregate is then 12, while the almost-graduated practice
        // plays 6.
        for (int i = 0; i < open; ++i) items.push_back({{"_id", "o" + std::to_string(i)}, {"priority_score", 50}, {"retry_streak", i % 4}});
        for (int i = 0; i < 2; ++i) items.push_back({{"_id", "g" + std::to_string(i)}, {"retry_streak", 2}, {"is_graduated", true}});
        StoreWorld w;
        w.fake.on("GET", storeEbPath(), FakeTransport::Answer::json(200, QByteArray::fromStdString(Json({{"success", true}, {"items", items}}).dump())));
        awaitTask(w.store.load());
        QCOMPARE(w.store.entries().size(), open + 2);
        QSet<QString> ids;
        for (const ErrorBookEntry& e : w.store.practiceRandom().entries) {
            // The prefix tells open entries from graduated ones. The ids go into a set so that an
            // entry drawn twice would leave it smaller than played.
            QVERIFY2(e.id.startsWith(QLatin1Char('o')), qPrintable(e.id));
            ids.insert(e.id);
        }
        QCOMPARE(int(ids.size()), played);
        int streakTwo = 0, pastTwo = 0;
        for (int i = 0; i < open; ++i) {
            if (i % 4 == 2) ++streakTwo;
            if (i % 4 == 3) ++pastTwo;
        }
        QCOMPARE(int(w.store.aggregates().almostGraduated), streakTwo + pastTwo);
        // The two graduated entries also have streak 2, so a choice by streak alone would return
        // two more than streakTwo.
        const ErrorBookOutcome close = w.store.practiceAlmostGraduated();
        QCOMPARE(int(close.entries.size()), streakTwo);
        for (const ErrorBookEntry& e : close.entries) QCOMPARE(e.retryStreak, qint64(2));
    }

    // "Random 10" draws from an injected source: a seeded one gives the same set every time.
    void seededRandom() {
        StoreWorld w;
        awaitTask(w.store.load());
        // The source returns an index below bound. The highest index each time leaves e1, e2 as
        // loaded, while 0 each time swaps the pair, as the second half shows.
        w.store.setRandomSource([](int bound) { return bound - 1; });  // keeps the order
        QStringList ids;
        for (const ErrorBookEntry& e : w.store.practiceRandom().entries) ids << e.id;
        QCOMPARE(ids, (QStringList{"e1", "e2"}));  // graduated entries drop out
        w.store.setRandomSource([](int) { return 0; });
        ids.clear();
        for (const ErrorBookEntry& e : w.store.practiceRandom().entries) ids << e.id;
        QCOMPARE(ids, (QStringList{"e2", "e1"}));
        QCOMPARE(w.store.practiceAlmostGraduated().entries.size(), 1);
    }
};

// The .moc include has to stay below the class: with Q_OBJECT used in a .cpp file, the generated
// code needs the full class definition in the same translation unit.
REGISTER_TEST(ErrorBookStoreTest);
#include "error_book_store_test.moc"
