/*
 * Drives the unified bookmarks service against a fake transport and checks both sides of each
 * exchange: the request that leaves and the value made from the reply. A usual test registers an
 * answer for a method and path, awaits a service call, then looks at the recorded requests, the
 * result, or what was left in the label index, the offline queue or the preferences. The queue,
 * database and preferences are reached through shared instances, so the fixture rebuilds its world
 * around each test and each table row. Functions ending in _data fill a table, and the function of
 * the same name reads one row through QFETCH and QTEST. The tests of recently opened questions use
 * BookmarkService directly and need no transport answers.
 */
#include <QTest>
#include <QUrlQuery>
#include "app/helpers/clock.h"

#include "app/services/bookmarks/bookmark_service.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"
#include "app/services/search/offline_search_index.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {
const QString kList = QStringLiteral("/bookmarks/unified");

// Returns the pairs in the order they stand in the URL, not sorted or put in a map, so a test can
// check the order of the members as well as their values.
QList<QPair<QString, QString>> unifiedTestQuery(const HttpRequest& r) {
    QList<QPair<QString, QString>> out;
    for (const auto& item : QUrlQuery(r.url).queryItems(QUrl::FullyDecoded)) out.append(item);
    return out;
}

// Wraps a JSON array of bookmarks in a successful reply. The totals stay at 2 whatever array is
// passed, so tests must count the bookmarks themselves: listFeedsIndex passes three rows and
// listQuery passes none.
QString unifiedTestPage(const QString& bookmarks) {
    return QStringLiteral(R"({"success":true,"data":{"stats":{"total":2,"by_type":{"mcq":2}},"bookmarks":%1,"total_filtered":2,"page":1,"has_more":false}})")
        .arg(bookmarks);
}
}  // namespace
using UnifiedCall = std::function<void(UnifiedBookmarksService&)>;
// Q_DECLARE_METATYPE has to stand at global scope, which is why the unnamed namespace is closed
// before it and opened again after. With it a std::function can be stored in a QTest column and
// fetched back.
Q_DECLARE_METATYPE(UnifiedCall)
namespace {
// What the last source call of a table row answered, as text.
QString unifiedSourceResult;
}  // namespace

// The unified bookmark records, the service's requests and replies over the fake transport,
// the label index, the MCQ toggle's queueing and the recents.
class UnifiedBookmarksServiceTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before each test function and again before each data row, so one row's queue
    // entries or index labels cannot leak into the next.
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // A fresh database in this test's folder: the label index and the queue start empty.
        AppDatabase::instance().close();
        // The queue is a shared instance that outlives a test, so it needs its own reset; building
        // a new world does not replace the object.
        OfflineQueue::instance().resetForTesting();
        world_->signIn();
        index_ = std::make_unique<OfflineSearchIndex>();
        // The service gets a raw pointer to the index, and ownership stays with the fixture. The
        // index must therefore exist before this line and outlive the service.
        service_ = std::make_unique<UnifiedBookmarksService>(PlatformHttp(), index_.get());
    }
    void cleanup() {
        // Teardown runs opposite to init: the service goes first because it was handed a pointer
        // to the index, and the database is closed while the world is still there.
        service_.reset();
        index_.reset();
        AppDatabase::instance().close();
        world_.reset();
    }

    // The record readers: forgiving about shapes, strict about numbers.
    void bookmarkRecord_data() {
        QTest::addColumn<QString>("json");
        // When this is false the reader is expected to throw, so the columns after it are fillers
        // that are never compared.
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("tagString");
        QTest::newRow("defaults") << "{}" << true << "mcq" << "" << QStringList() << "";
        // A null type counts as absent, so the reader moves on to "kind"; the "mcq" default
        // applies when neither gives a value, as in the row above.
        QTest::newRow("kind when type is null") << R"({"type":null,"kind":"notes"})" << true << "notes" << "" << QStringList() << "";
        QTest::newRow("time falls back") << R"({"updated_at":null,"created_at":"2025-01-01"})" << true << "mcq" << "2025-01-01"
                                         << QStringList() << "";
        // Elements that are not text are converted rather than refused: the number 3 becomes "3"
        // and null becomes the text "null". The empty string is the one element dropped, so four
        // elements give three tags.
        QTest::newRow("tags converted, empty dropped") << R"({"tags":["a","",3,null]})" << true << "mcq" << ""
                                                       << QStringList{"a", "3", "null"} << "";
        // Three flags give three words joined by a middle dot. Note that is_correct has to be
        // present and false to produce "Wrong"; the rows without it expect an empty line.
        QTest::newRow("outcome line") << R"({"is_correct":false,"was_guessed":true,"is_slow":true})" << true << "mcq" << ""
                                      << QStringList() << QStringLiteral("Wrong · Guessed · Slow");
        // A flag of the wrong type is ignored and the record still reads, unlike the two numeric
        // fields below, where a number written as text makes the whole record fail.
        QTest::newRow("text true is no boolean") << R"({"is_correct":"true"})" << true << "mcq" << "" << QStringList() << "";
        QTest::newRow("page as text fails") << R"({"page_number":"3"})" << false << "" << "" << QStringList() << "";
        QTest::newRow("timestamp as text fails") << R"({"timestamp":"12.5"})" << false << "" << "" << QStringList() << "";
    }
    void bookmarkRecord() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        try {
            const UnifiedBookmark b = UnifiedBookmark::fromJson(json_kit::parse(json.toUtf8()));
            // Reached when nothing was thrown, so a row that should have failed is caught here.
            // The catch below takes ModelReadError alone; another exception type would not count
            // as the expected refusal.
            QVERIFY(reads);
            QTEST(b.type, "type");
            QTEST(b.bookmarkedAt, "at");
            QTEST(b.tags, "tags");
            QTEST(b.tagString(), "tagString");
        } catch (const json_kit::ModelReadError&) {
            QVERIFY(!reads);
        }
    }

    void statsCountMustBeNumber() {
        // The statistics are strict and the facets are lenient about the same mistake. The count
        // "2" as text throws here, while in the facets below it reads as 0 and the fraction 3.9 is
        // cut to 3.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 UnifiedBookmarksStats::fromJson(json_kit::parse(QByteArray(R"({"by_type":{"mcq":"2"}})"))));
        const BookmarkFilterFacets f = BookmarkFilterFacets::fromJson(json_kit::parse(QByteArray(R"({"mcq_tags":{"wrong":"2","slow":3.9}})")));
        QCOMPARE(bookmarkCount(f.mcqTags, "wrong"), 0);
        QCOMPARE(bookmarkCount(f.mcqTags, "slow"), 3);
        // The empty facets are not an empty map: the four tag entries are present, so a caller can
        // show them before any reply has arrived.
        QCOMPARE(BookmarkFilterFacets::empty().mcqTags.size(), 4);
    }

    // What the list sends: only the non-empty filters, the search trimmed and percent-encoded.
    void listQuery_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QStringList>("keys");
        // The value of the final query pair. Which member that is depends on the row, because
        // optional filters are appended after "limit".
        QTest::addColumn<QString>("last");
        // A search of three spaces is empty once trimmed, so no "q" is sent. The final pair is
        // then the limit, which is where 200 comes from.
        QTest::newRow("bare") << "" << QStringList() << "   " << QStringList{"type", "sort", "page", "limit"} << "200";
        QTest::newRow("trimmed q") << "" << QStringList() << "  V4R & ST  " << QStringList{"type", "sort", "page", "limit", "q"}
                                   << "V4R & ST";
        // Both tags travel in a single "tags" member joined by a comma, so two tags add one key,
        // not two.
        QTest::newRow("topic and tags") << "Shock & sepsis" << QStringList{"wrong", "slow"} << ""
                                        << QStringList{"type", "sort", "page", "limit", "topic", "tags"} << "wrong,slow";
    }
    void listQuery() {
        QFETCH(QString, topic);
        QFETCH(QStringList, tags);
        QFETCH(QString, q);
        world_->net().on("GET", StudyWorld::path(kList), Answer::json(200, unifiedTestPage("[]").toUtf8()));
        UnifiedBookmarksQuery query;
        query.topic = topic;
        query.tags = tags;
        query.q = q;
        awaitTask(service_->list(query));
        const auto items = unifiedTestQuery(world_->net().requests.last());
        QStringList keys;
        for (const auto& [k, v] : items) keys << k;
        // Compares lists, so the order type, sort, page, limit, then the optional filters is part
        // of what is checked. A change of order in the service fails this line.
        QTEST(keys, "keys");
        QTEST(items.last().second, "last");
        // The raw query carries "&" only between pairs: values are encoded.
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyEncoded).count(QLatin1Char('&')), keys.size() - 1);
    }

    void listFailures_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("success false") << Answer::json(200, R"({"success":false,"data":{}})");
        // The body is the same well-formed page that succeeds with 200, so the status code alone
        // makes this a failure.
        QTest::newRow("201") << Answer::json(201, unifiedTestPage("[]").toUtf8());
        QTest::newRow("not json") << Answer::json(200, "<html>");
        QTest::newRow("offline") << Answer::fail(Fault::Connection);
    }
    void listFailures() {
        QFETCH(Answer, answer);
        world_->net().on("GET", StudyWorld::path(kList), answer);
        // Whatever the failure, the call still finishes with a page object; loadFailed is how a
        // caller tells it from a list that is really empty.
        const UnifiedBookmarksPage page = awaitTask(service_->list({}));
        QVERIFY(page.loadFailed);
        // A failed load must not write labels. The index began empty in init, so any hit here
        // would come from the failed reply.
        QVERIFY(index_->search("a").isEmpty());
    }

    // Which calls send what: optional query members left out when empty, calls on an empty list
    // or id sending nothing at all.
    void requestShapes_data() {
        using Call = UnifiedCall;
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("sent");  // "METHOD path?query"; empty: no request
        const auto row = [](const char* name, Call c, const char* sent) { QTest::newRow(name) << c << QString::fromUtf8(sent); };
        row("analyse without tab", [](UnifiedBookmarksService& s) { awaitTask(s.analyse(QString())); }, "GET /bookmarks/unified/analyse");
        row("analyse a tab", [](UnifiedBookmarksService& s) { awaitTask(s.analyse(QStringLiteral("mcq"))); }, "GET /bookmarks/unified/analyse?tab=mcq");
        row("plan without topic", [](UnifiedBookmarksService& s) { awaitTask(s.revisionPlan(QString())); }, "GET /bookmarks/unified/revision-plan");
        row("plan for a topic", [](UnifiedBookmarksService& s) { awaitTask(s.revisionPlan(QStringLiteral("Shock & sepsis"))); },
            "GET /bookmarks/unified/revision-plan?topic=Shock & sepsis");
        row("digest", [](UnifiedBookmarksService& s) { awaitTask(s.examDigest(3)); }, "GET /bookmarks/unified/exam-digest?days_to_exam=3");
        row("suggestions", [](UnifiedBookmarksService& s) { awaitTask(s.suggestBookmarks()); }, "GET /bookmarks/unified/suggestions?limit=15");
        row("facets, no filters", [](UnifiedBookmarksService& s) { awaitTask(s.filterFacets(QString(), QString())); },
            "GET /bookmarks/unified/filter-facets?source=all");
        // The first argument is sent as book_source and the second as topic, although topic comes
        // first in the query. Both are plain strings, so swapping them would compile and be caught
        // only by a comparison such as this one.
        row("facets, topic and book", [](UnifiedBookmarksService& s) { awaitTask(s.filterFacets(QStringLiteral("Harrison"), QStringLiteral("Renal"))); },
            "GET /bookmarks/unified/filter-facets?source=all&topic=Renal&book_source=Harrison");
        // A QCOMPARE that fails inside the lambda returns from the lambda alone; requestShapes
        // carries on, but QTest has already recorded the failure.
        row("clean-up of nothing", [](UnifiedBookmarksService& s) { QCOMPARE(awaitTask(s.applyCleanup({})), 0); }, "");
        row("bulk remove of nothing", [](UnifiedBookmarksService& s) { QCOMPARE(awaitTask(s.bulkRemove({})), 0); }, "");
        row("preview without id", [](UnifiedBookmarksService& s) { QVERIFY(!awaitTask(s.fetchMcqPreview(QString()))); }, "");
    }
    void requestShapes() {
        using Call = UnifiedCall;
        QFETCH(Call, call);
        QFETCH(QString, sent);
        // A single fallback answers every path with an empty success, so the rows need no route of
        // their own and a call to a wrong path shows up in the text comparison below.
        world_->net().setFallback(Answer::json(200, R"({"success":true,"data":{}})"));
        // The count is compared as a difference, so requests recorded before the call, for example
        // while the fixture was set up, do not matter.
        const int before = int(world_->net().requests.size());
        call(*service_);
        if (sent.isEmpty()) {
            QCOMPARE(int(world_->net().requests.size()), before);
            return;
        }
        // Exactly one more request: a call that asked twice would fail here even if its last
        // request looked right.
        QCOMPARE(int(world_->net().requests.size()), before + 1);
        const HttpRequest& r = world_->net().requests.last();
        // StudyWorld::path of an empty string yields the prefix put before each path. Cutting that
        // many characters leaves the short form used in the table, such as "GET
        // /bookmarks/unified/analyse".
        QString shown = QString::fromLatin1(r.method) + QLatin1Char(' ') + r.url.path().mid(StudyWorld::path(QString()).size());
        // Decoded so that the table can hold readable text like "topic=Shock & sepsis"; the
        // encoding itself is checked in listQuery.
        const QString query = r.url.query(QUrl::FullyDecoded);
        if (!query.isEmpty()) shown += QLatin1Char('?') + query;
        QCOMPARE(shown, sent);
    }

    // Refusals give each call's fixed failure value and leave the stored tree alone.
    void failureValues() {
        // With a 500 the facets equal the fixed empty set, so a caller gets the same shape as in a
        // fresh start and needs no separate error branch.
        world_->net().on("GET", StudyWorld::path(QStringLiteral("/bookmarks/unified/filter-facets")), Answer::json(500, "{}"));
        const BookmarkFilterFacets facets = awaitTask(service_->filterFacets(QString(), QString()));
        QCOMPARE(facets.mcqTags, BookmarkFilterFacets::empty().mcqTags);
        QCOMPARE(facets.bySource, BookmarkFilterFacets::empty().bySource);
        // A 204 has no tree to give. The call returns no value, and the cache read two lines below
        // shows that nothing was stored for "topic" either.
        world_->net().on("GET", StudyWorld::path(QStringLiteral("/bookmarks/unified/grouped")), Answer::json(204, ""));
        QVERIFY(!awaitTask(service_->grouped(QStringLiteral("topic"))));
        QVERIFY(!service_->groupedCached(QStringLiteral("topic")));
        // The reply claims three updates but also says it did not succeed; "success" wins, so the
        // result is 0 and not 3.
        world_->net().on("POST", StudyWorld::path(QStringLiteral("/bookmarks/unified/bulk-tag")), Answer::json(200, R"({"success":false,"data":{"updated":3}})"));
        QCOMPARE(awaitTask(service_->bulkTag({QStringLiteral("b1")}, {QStringLiteral("hy")})), 0);
        // This one succeeds: it shows that a numeric exam id is accepted and returned as the text
        // "42".
        world_->net().on("POST", StudyWorld::path(QStringLiteral("/bookmarks/unified/start-practice")), Answer::json(200, R"({"success":true,"data":{"userExamId":42}})"));
        QCOMPARE(awaitTask(service_->startBookmarkPractice(QStringLiteral("test"), {QStringLiteral("q1")}, QStringLiteral("T"))), std::optional<QString>(QStringLiteral("42")));
    }

    // The content screens' own bookmark calls: what each sends, and what each reads from the
    // shapes of reply the server may give (the textbook calls take 200 alone).
    void sourceCalls_data() {
        QTest::addColumn<UnifiedCall>("call");
        // Method and path separated by one space. sourceCalls splits on that space, so neither
        // part may contain another.
        QTest::addColumn<QString>("request");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        const auto row = [](const char* name, UnifiedCall c, const char* request, Answer a, const char* body, const char* result) {
            // A nullptr body becomes a null QByteArray, which sourceCalls takes as "do not
            // compare". An empty literal would be non-null and would be compared.
            QTest::newRow(name) << c << QString::fromUtf8(request) << a << QByteArray(body) << QString::fromUtf8(result);
        };
        // Turns "no value" into the word "none", so a refused call can be told apart from a reply
        // whose JSON happens to be short or empty.
        const auto dumped = [](const std::optional<Json>& j) { return j ? QString::fromStdString(j->dump()) : QStringLiteral("none"); };
        // The helper is captured by value because the lambda is stored in the table and called
        // after this function has returned; a reference to the local would dangle. Each call
        // leaves its answer in unifiedSourceResult as text, since UnifiedCall returns nothing.
        const UnifiedCall notesPage = [dumped](UnifiedBookmarksService& s) { unifiedSourceResult = dumped(awaitTask(s.bookmarkNotesPage(QStringLiteral("n1"), 4))); };
        const UnifiedCall notesRemove = [](UnifiedBookmarksService& s) { unifiedSourceResult = QString::number(awaitTask(s.removeNotesBookmark(QStringLiteral("n1"), 4))); };
        const UnifiedCall video = [dumped](UnifiedBookmarksService& s) { unifiedSourceResult = dumped(awaitTask(s.bookmarkVideoFile(QStringLiteral("v1")))); };
        const UnifiedCall chapter = [dumped](UnifiedBookmarksService& s) { unifiedSourceResult = dumped(awaitTask(s.bookmarkTextbookChapter(QStringLiteral("c1"), 12))); };
        const UnifiedCall bookPage = [dumped](UnifiedBookmarksService& s) { unifiedSourceResult = dumped(awaitTask(s.bookmarkTextbookPage(88, QStringLiteral("c1")))); };
        // A missing page is not left out of the request: the body expected in the "chapter remove"
        // row carries "book_page":null.
        const UnifiedCall chapterRemove = [](UnifiedBookmarksService& s) { unifiedSourceResult = QString::number(awaitTask(s.removeTextbookBookmark(QStringLiteral("c1"), std::nullopt))); };
        const UnifiedCall chapterRows = [](UnifiedBookmarksService& s) { unifiedSourceResult = QString::number(awaitTask(s.textbookBookmarksForChapter(QStringLiteral("c1"))).size()); };
        const UnifiedCall post = [](UnifiedBookmarksService& s) { unifiedSourceResult = awaitTask(s.bookmarkDiscussionPost(QStringLiteral("p1"))) ? "true" : "false"; };
        // The record is lifted out of "row", and 201 is accepted as well as 200. The expected
        // result is the inner object, not the whole reply.
        row("notes page: the row", notesPage, "POST /notes/bookmark", Answer::json(201, R"({"row":{"id":"r1"}})"),
            R"({"content_id":"n1","bookmark_level":"specific","page_number":4})", R"({"id":"r1"})");
        // Success without a body still has to look like success to the caller, so a small
        // stand-alone object is returned instead of no value.
        row("notes page: empty body", notesPage, "POST /notes/bookmark", Answer::json(200, ""), nullptr, R"({"ok":true})");
        row("notes page: refused", notesPage, "POST /notes/bookmark", Answer::json(409, "{}"), nullptr, "none");
        // Zero is a real answer when the server states it. In the next row there is no body to
        // read a count from, and the 204 counts as one removal.
        row("notes remove: none removed", notesRemove, "DELETE /notes/bookmark/by-page", Answer::json(200, R"({"data":{"removed":0}})"),
            R"({"content_id":"n1","page_number":4})", "0");
        row("notes remove: no body", notesRemove, "DELETE /notes/bookmark/by-page", Answer::json(204, ""), nullptr, "1");
        // The status is a success, but a null "data" holds no record, so the result is no value,
        // unlike the empty body of the notes page.
        row("video: data null", video, "POST /user/video-bookmarks", Answer::json(200, R"({"data":null})"),
            R"({"content_id":"v1","bookmark_level":"file"})", "none");
        row("chapter with progress", chapter, "POST /textbook/bookmark", Answer::json(200, R"({"data":{"id":"t1"}})"),
            R"({"chapter_id":"c1","bookmark_level":"file","progress_current_page":12})", R"({"id":"t1"})");
        // The method takes the page first and the chapter second, while the body names the chapter
        // first. The level is "specific" for a page and "file" for a whole chapter.
        row("book page", bookPage, "POST /textbook/bookmark", Answer::json(200, R"({"data":{"id":"t2"}})"),
            R"({"chapter_id":"c1","bookmark_level":"specific","book_page":88})", R"({"id":"t2"})");
        row("chapter remove: 201 is no answer", chapterRemove, "DELETE /textbook/bookmark/by-page", Answer::json(201, R"({"data":{"removed":1}})"),
            R"({"chapter_id":"c1","book_page":null})", "0");
        // "bookmarks" is a text here, which yields an empty list and not an exception.
        row("chapter rows: not a list", chapterRows, "GET /textbook/bookmark/by-chapter/c1", Answer::json(200, R"({"data":{"bookmarks":"x"}})"),
            nullptr, "0");
        row("post", post, "POST /discussion/bookmark", Answer::json(201, "{}"), R"({"post_id":"p1"})", "true");
        row("post refused", post, "POST /discussion/bookmark", Answer::json(403, "{}"), nullptr, "false");
    }
    void sourceCalls() {
        QFETCH(UnifiedCall, call);
        QFETCH(QString, request);
        QFETCH(Answer, answer);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        const QStringList parts = request.split(QLatin1Char(' '));
        world_->net().on(parts[0].toLatin1(), StudyWorld::path(parts[1]), answer);
        // The call must come before the checks: it both fills the recorded requests and overwrites
        // the shared result text left by the previous row.
        call(*service_);
        QCOMPARE(world_->sent(parts[0].toLatin1(), parts[1]), 1);
        // Compared byte for byte, so the order of keys and the lack of spaces in the expected JSON
        // count too.
        if (!body.isNull()) QCOMPARE(world_->net().requests.last().body, body);
        QCOMPARE(unifiedSourceResult, result);
    }

    // A page feeds the label index: MCQ ids, topics (one row per type and topic), titles.
    void listFeedsIndex() {
        world_->net().on("GET", StudyWorld::path(kList), Answer::json(200, unifiedTestPage(QStringLiteral(R"([
            {"id":"b1","type":"mcq","question_id":"q1","mcq_display_id":"CARD-001","topic_name":"Cardiology","title":"ST elevation"},
            {"id":"b2","type":"mcq","mcq_display_id":"CARD-002","topic_name":"Cardiology","title":""},
            {"id":"","type":"mock","mcq_display_id":"CARD-003"}])")).toUtf8()));
        const UnifiedBookmarksPage page = awaitTask(service_->list({}));
        // The third bookmark stays on the page although it has an empty id; it is left out of the
        // index, as the next check shows.
        QCOMPARE(page.bookmarks.size(), 3);
        // The lower-case query finds the upper-case display ids. The first hit refers to question
        // q1, while the second bookmark has no question_id and falls back to its own id b2.
        // CARD-003 would match as well, but its bookmark gives no row.
        const QList<OfflineSearchHit> ids = index_->search("card-00");
        QStringList refs;
        for (const auto& h : ids) refs << h.kind + ":" + h.refId;
        QCOMPARE(refs, (QStringList{"mcq_id:q1", "mcq_id:b2"}));
        QCOMPARE(index_->search("cardio").size(), 1);  // two bookmarks, one (type, topic) row
        // A title row refers to the bookmark's id, b1, whereas the display-id row of the same
        // bookmark refers to the question, q1.
        QCOMPARE(index_->search("elevation").first().refId, QStringLiteral("b1"));
    }

    // Prefix hits first (shortest labels), then infix ones, at most ten, wildcards as typed.
    void indexSearch_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("spaces") << QStringList{"abc"} << "   " << QStringList();
        // Being a prefix outranks being short: "shock index" has 11 characters and still comes
        // before "xx shock" with 8. The upper-case query shows that case is ignored.
        QTest::newRow("prefix before infix") << QStringList{"xx shock", "shock index", "shock"} << "SHOCK"
                                             << QStringList{"shock", "shock index", "xx shock"};
        // Eleven labels begin with "ab", so the limit of ten cuts the longest, "ab-longest-one".
        // "x ab" is short but matches further in, and no place is left for it.
        QTest::newRow("ten shortest prefixes") << QStringList{"ab1", "ab22", "ab333", "ab4444", "ab55555", "ab666666", "ab7777777",
                                                              "ab88888888", "ab999999999", "ab0000000000", "ab-longest-one", "x ab"}
                                               << "ab"
                                               << QStringList{"ab1", "ab22", "ab333", "ab4444", "ab55555", "ab666666", "ab7777777",
                                                              "ab88888888", "ab999999999", "ab0000000000"};
        // The underscore stands for any one character, so "a-c" matches as well as "abc". Both
        // have three characters, so length does not decide their order.
        QTest::newRow("underscore wildcard") << QStringList{"a-c", "abc", "xyz"} << "a_c" << QStringList{"a-c", "abc"};
        // The percent sign spans any run of characters. "heart card" matches from its start;
        // "discard the rest" matches from the h of "the" to a later t, so it is the infix hit and
        // comes second. "cardiology" has no h.
        QTest::newRow("percent wildcard") << QStringList{"heart card", "discard the rest", "cardiology"} << "h%t"
                                          << QStringList{"heart card", "discard the rest"};
        // Labels that only contain the query come shortest first, whatever order they were written in.
        QTest::newRow("infix shortest first") << QStringList{"discard the rest of it", "heart card", "scar card", "card"} << "card"
                                              << QStringList{"card", "scar card", "heart card", "discard the rest of it"};
        // Eight labels start with "ab", leaving two places. The infix matches fill them by length:
        // "zab" with 3 characters, "zzab" with 4, and "zzzab" is cut.
        QTest::newRow("prefixes topped up to ten") << QStringList{"zzzab", "ab1", "ab22", "ab333", "ab4444", "ab55555", "ab666666",
                                                                  "ab7777777", "ab88888888", "zzab", "zab"}
                                                   << "ab"
                                                   << QStringList{"ab1", "ab22", "ab333", "ab4444", "ab55555", "ab666666", "ab7777777",
                                                                  "ab88888888", "zab", "zzab"};
    }
    void indexSearch() {
        QFETCH(QStringList, labels);
        QFETCH(QString, query);
        // Each label gets its position as ref_id. The index keeps one row per kind and reference,
        // so a shared reference would make the labels overwrite one another.
        QList<Json> rows;
        for (int i = 0; i < labels.size(); ++i)
            rows.append(Json{{"kind", "topic"}, {"label", labels[i].toStdString()}, {"ref_id", std::to_string(i)}});
        // A row with a null label must neither stop the batch nor turn up as a hit.
        rows.append(Json{{"kind", "topic"}, {"label", nullptr}, {"ref_id", "skipped"}});
        index_->upsertBatch(rows);
        QStringList found;
        for (const auto& h : index_->search(query)) found << h.label;
        // This row's two labels tie in length, so the results are sorted here to compare the set
        // and not the order.
        if (QByteArray(QTest::currentDataTag()) == "underscore wildcard") found.sort();
        QTEST(found, "found");
    }

    void indexReplacesSameKindAndRef() {
        // Both labels contain "old", so a search would return two hits if the second row were
        // added beside the first. Within one batch the later row wins.
        index_->upsertBatch({Json{{"kind", "bookmark"}, {"label", "Old"}, {"ref_id", "b1"}},
                             Json{{"kind", "bookmark"}, {"label", "Old title two"}, {"ref_id", "b1"}}});
        QCOMPARE(index_->search("old").size(), 1);
        QCOMPARE(index_->search("old").first().label, QStringLiteral("Old title two"));
    }

    // The MCQ toggle: done, queued (shown as pending) or failed; queued under its action's key.
    void toggleStatuses_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("add");
        QTest::addColumn<int>("status");
        // An empty key means that the queue must stay empty; otherwise it is the key of the row
        // that was queued.
        QTest::addColumn<QString>("key");
        QTest::newRow("taken") << Answer::json(201, "{}") << true << int(BookmarkToggleStatus::done) << "";
        // A 404 is a final refusal: sending it again later would not help, so nothing is queued.
        // The 429, the 503 and the lost connection below are treated as passing trouble and are
        // queued.
        QTest::newRow("refused") << Answer::json(404, "{}") << true << int(BookmarkToggleStatus::failed) << "";
        QTest::newRow("busy") << Answer::json(429, "{}") << true << int(BookmarkToggleStatus::queued) << "bookmark_add_q9";
        // The removing row has its own key prefix, "bookmark_rm_", so a pending add and a pending
        // removal of one question have different keys.
        QTest::newRow("server down") << Answer::json(503, "{}") << false << int(BookmarkToggleStatus::queued) << "bookmark_rm_q9";
        QTest::newRow("offline") << Answer::fail(Fault::Connection) << true << int(BookmarkToggleStatus::queued) << "bookmark_add_q9";
    }
    void toggleStatuses() {
        QFETCH(Answer, answer);
        QFETCH(bool, add);
        QFETCH(QString, key);
        world_->net().on("POST", StudyWorld::path("/Bookmark/create"), answer);
        // The key is built from the third argument, the question's "q9", and not from "e1".
        const BookmarkToggleStatus status = awaitTask(service_->toggleMcqBookmark("e1", add, "q9"));
        QTEST(int(status), "status");
        const QList<OfflineQueueRow> rows = OfflineQueue::instance().listAll();
        QCOMPARE(rows.isEmpty(), key.isEmpty());
        if (!key.isEmpty()) QCOMPARE(rows.first().idempotencyKey, key);
    }

    // A second offline add of the same question replaces the pending one: one row is sent later.
    void repeatedOfflineAddKeepsOneRow() {
        world_->net().on("POST", StudyWorld::path("/Bookmark/create"), Answer::fail(Fault::Connection));
        QCOMPARE(awaitTask(service_->toggleMcqBookmark("e1", true, "q9")), BookmarkToggleStatus::queued);
        // The first argument differs but the question is the same, so the key is again
        // bookmark_add_q9 and the earlier row is replaced.
        QCOMPARE(awaitTask(service_->toggleMcqBookmark("e2", true, "q9")), BookmarkToggleStatus::queued);
        const QList<OfflineQueueRow> rows = OfflineQueue::instance().listAll();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().idempotencyKey, QStringLiteral("bookmark_add_q9"));
        QCOMPARE(rows.first().tag, QStringLiteral("bookmark_toggle"));
        // Shows which of the two survived: the later body, holding "e2". The quotes in the search
        // text make it match a whole JSON string.
        QVERIFY(rows.first().bodyJson.value_or(QString()).contains(QStringLiteral("\"e2\"")));
    }

    // The bookmark card's question preview: a strict 200 envelope, read only within eight
    // seconds; a slower reply is no preview.
    void mcqPreview_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("stem");
        const QByteArray ok = R"({"success":true,"data":{"question":"Which lead shows the RV?"}})";
        QTest::newRow("answered") << Answer::json(200, ok) << "Which lead shows the RV?";
        // The delays sit 100 ms on either side of the limit with the same body, so time alone
        // separates this row from the next.
        QTest::newRow("just inside eight seconds") << Answer::json(200, ok).after(7'900) << "Which lead shows the RV?";
        QTest::newRow("slower than eight seconds") << Answer::json(200, ok).after(8'100) << "";
        QTest::newRow("created is not read") << Answer::json(201, ok) << "";
        QTest::newRow("success false") << Answer::json(200, R"({"success":false,"data":{"question":"x"}})") << "";
    }
    void mcqPreview() {
        QFETCH(Answer, answer);
        QFETCH(QString, stem);
        world_->net().on("GET", StudyWorld::path("/v2/passport"), answer);
        // The id contains a space on purpose: the last check decodes the sent query and expects "q
        // 1" back, so the id must survive encoding.
        const std::optional<Json> preview = awaitTask(service_->fetchMcqPreview(QStringLiteral("q 1")));
        // Without a preview the left side is a null QString, which compares equal to the empty
        // stem in the table.
        QCOMPARE(preview ? QString::fromStdString(preview->value("question", "")) : QString(), stem);
        QCOMPARE(QUrlQuery(world_->net().requests.last().url).queryItemValue("questionId", QUrl::FullyDecoded), QStringLiteral("q 1"));
    }

    void bulkRemoveAndTag_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("removed");
        QTest::newRow("count") << Answer::json(200, R"({"data":{"removed":2}})") << 2;
        // When a successful reply gives no count, the number of ids sent is taken, here three. A
        // count of the wrong type, as in the next row, is a failure and gives 0.
        QTest::newRow("no count: ids sent") << Answer::json(200, R"({"data":{}})") << 3;
        QTest::newRow("count as text fails") << Answer::json(200, R"({"data":{"removed":"2"}})") << 0;
        QTest::newRow("server error") << Answer::json(500, "{}") << 0;
    }
    void bulkRemoveAndTag() {
        QFETCH(Answer, answer);
        world_->net().on("POST", StudyWorld::path("/bookmarks/unified/bulk-remove"), answer);
        QTEST(awaitTask(service_->bulkRemove({"a", "b", "c"})), "removed");
        // None of these replies, not even the 500, may start the one-by-one deletion that a 404
        // triggers in the next test.
        QCOMPARE(world_->sent("DELETE", "/bookmarks/unified/a"), 0);
    }

    void bulkRemoveFallsBackOneByOne() {
        // The 404 on the bulk path makes the service delete each id by itself. The lost connection
        // on "b" does not stop the loop: "a" with 200 and "c" with 204 both count, giving 2.
        world_->net().on("POST", StudyWorld::path("/bookmarks/unified/bulk-remove"), Answer::json(404, "{}"));
        world_->net().on("DELETE", StudyWorld::path("/bookmarks/unified/a"), Answer::json(200, "{}"));
        world_->net().on("DELETE", StudyWorld::path("/bookmarks/unified/b"), Answer::fail(Fault::Connection));
        world_->net().on("DELETE", StudyWorld::path("/bookmarks/unified/c"), Answer::json(204, ""));
        // Puts a grouped tree in the preferences so the last check can see it disappear. A partial
        // success is enough to drop it, since the stored tree would still list removed bookmarks.
        Preferences::instance().setString(UnifiedBookmarksService::groupedKey("type"), "{}");
        QCOMPARE(awaitTask(service_->bulkRemove({"a", "b", "c"})), 2);
        QVERIFY(!Preferences::instance().contains(UnifiedBookmarksService::groupedKey("type")));
    }

    // Bulk tag reports the server's count, and "success" false is a failure that keeps the cache.
    void bulkTagCount() {
        // The two answers are served in turn, one for each bulkTag call below. The first result is
        // 1 although three ids were sent, so the server's number is used and not the length of the
        // list.
        world_->net().on("POST", StudyWorld::path("/bookmarks/unified/bulk-tag"),
                         {Answer::json(200, R"({"success":true,"data":{"updated":1}})"), Answer::json(200, R"({"success":false,"data":{"updated":3}})")});
        QCOMPARE(awaitTask(service_->bulkTag({"a", "b", "c"}, {"x"})), 1);
        // Stored between the two calls, so the refused second call is the one whose effect on the
        // cache is seen.
        Preferences::instance().setString(UnifiedBookmarksService::groupedKey("type"), "{}");
        QCOMPARE(awaitTask(service_->bulkTag({"a"}, {"x"})), 0);
        QVERIFY(Preferences::instance().contains(UnifiedBookmarksService::groupedKey("type")));
    }

    // The grouped cache keeps an entry five minutes to the millisecond.
    void groupedCacheAge_data() {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("kept");
        // 5 × 60 × 1000 ms = 300000, and the limit itself still counts as fresh; one millisecond
        // more and the entry is not returned.
        QTest::newRow("exactly five minutes") << qint64(300000) << true;
        QTest::newRow("a millisecond more") << qint64(300001) << false;
    }
    void groupedCacheAge() {
        QFETCH(qint64, age);
        world_->net().on("GET", StudyWorld::path("/bookmarks/unified/grouped"), Answer::json(200, R"({"data":{"tree":[]}})"));
        // Fills the cache. An empty tree is a valid value and is kept like any other, and the
        // reply needs no "success" member to be accepted.
        QVERIFY(awaitTask(service_->grouped("topic")).has_value());
        // Moves the world's clock instead of waiting, so the age is exact to the millisecond.
        world_->clock().advance(age);
        QTEST(service_->groupedCached("topic").has_value(), "kept");
    }

    void startPracticeReadsIdAsText() {
        world_->net().on("POST", StudyWorld::path("/bookmarks/unified/start-practice"), Answer::json(200, R"({"success":true,"data":{"userExamId":42}})"));
        QCOMPARE(awaitTask(service_->startBookmarkPractice("practice", {"q1"}, "One")), std::optional<QString>("42"));
    }

    // Recents: one entry per question, newest first, twelve at most, eight per kind.
    // Stored entries that cannot be read: a number for an id is skipped when reading, a text that
    // is no object is dropped at the next open, a missing time reads as the time of reading;
    // opening a question as a mock replaces its regular entry.
    void recentsFromStoredEntries() {
        // Of the four entries just the first can be read: the second has a number as id, the third
        // is not JSON, and the fourth has a text where isMaster needs a boolean.
        Preferences::instance().setStringList(QStringLiteral("bookmark_recents_v1"),
                                              {QStringLiteral(R"({"questionId":"q1","isMaster":false,"label":"Q 1"})"),
                                               QStringLiteral(R"({"questionId":7,"isMaster":true})"), QStringLiteral("not json"),
                                               QStringLiteral(R"({"questionId":"q2","isMaster":"yes"})")});
        BookmarkService recents;
        // Taken before reading, because an entry without a time gets the time of reading; the
        // check below allows one second of slack.
        const QDateTime before = Clock::now();
        QList<BookmarkRecent> all = recents.recents();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().questionId, QStringLiteral("q1"));
        QVERIFY(all.first().openedAt >= before.addSecs(-1));
        // The empty first argument does not prevent recording; the question id is what counts. The
        // next call has it the other way round and records nothing.
        recents.recordOpen(QString(), true, QStringLiteral("Q 1"), QStringLiteral("q1"));
        recents.recordOpen(QStringLiteral("e"), true, QStringLiteral("Q 9"), QString());  // no question: nothing recorded
        const QStringList stored = Preferences::instance().getStringList(QStringLiteral("bookmark_recents_v1")).value_or(QStringList());
        QCOMPARE(stored.size(), 3);  // the new q1, the id-as-number entry and q2; "not json" and the old q1 went
        all = recents.recents();
        QCOMPARE(all.size(), 1);
        QVERIFY(all.first().isMaster);
        // Being opened as a mock removed q1 from the regular kind: an entry belongs to the
        // question, not to the pair of question and kind.
        QCOMPARE(recents.recentsByKind(false).size(), 0);
        recents.setLastTab(QStringLiteral("master"));
        // The capitalised form must not come back from lastTab, which still reads "master".
        recents.setLastTab(QStringLiteral("Master"));
        QCOMPARE(recents.lastTab(), QStringLiteral("master"));
    }

    void recents() {
        BookmarkService recents;
        // Thirteen questions, q0 to q12, overflow the limit of twelve and push out q0. The flag is
        // false for 0, 6 and 12, so of the twelve kept, q6 and q12 are regular and ten are not.
        for (int i = 0; i < 13; ++i) recents.recordOpen("e", i % 6 != 0, QStringLiteral("Q %1").arg(i), QStringLiteral("q%1").arg(i));
        // Opening q5 again moves it to the front without adding an entry, so the size stays at
        // twelve.
        recents.recordOpen("e", true, "Q 5", "q5");
        const QList<BookmarkRecent> all = recents.recents();
        QCOMPARE(all.size(), 12);
        QCOMPARE(all.first().questionId, QStringLiteral("q5"));
        QVERIFY(std::none_of(all.begin(), all.end(), [](const BookmarkRecent& r) { return r.questionId == "q0"; }));
        // Ten kept entries are of this kind, so the limit of eight per kind is what gives the
        // number.
        QCOMPARE(recents.recentsByKind(true).size(), 8);
        QCOMPARE(recents.lastTab(), QStringLiteral("regular"));
        // An unknown tab name leaves the current choice as it was, here the default "regular".
        recents.setLastTab("other");
        QCOMPARE(recents.lastTab(), QStringLiteral("regular"));
        recents.setLastTab("master");
        QCOMPARE(recents.lastTab(), QStringLiteral("master"));
        recents.clear();
        QVERIFY(recents.recents().isEmpty());
    }

private:
    // Members are destroyed in reverse order of declaration, so keep this order: service, then
    // index, then world, as in cleanup.
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<OfflineSearchIndex> index_;
    std::unique_ptr<UnifiedBookmarksService> service_;
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file; it
// brings in the generated meta-object code through which QTest finds the slots.
REGISTER_TEST(UnifiedBookmarksServiceTest);
#include "unified_bookmarks_service_test.moc"
