/*
 * Runs a NotesCategoryStore against a scripted server and checks what it shows, what it sends and
 * which signals it raises. Each test builds its own NotesStoreWorld, queues answers by method and
 * path, starts store calls and waits for them with awaitTask, then compares the store's state with
 * the requests recorded in net. The world works through process-wide state (the offline queue, the
 * HTTP cache, the clock source and the preferences), so only one may be alive at a time. Tests
 * with a _data partner run once per row, with a fresh world for each row.
 */
#include <QSignalSpy>
#include <QTest>

#include "tests/support/test_metatypes.h"
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using NotesAnswer = FakeTransport::Answer;

namespace {

// A signed-in student with a fake server, a virtual clock that skips pauses, a connectivity
// report the test sets, a page counter that reads the "pages" the fake PDF body names, and a
// notes store whose route requests are recorded.
class NotesStoreWorld {
public:
    // The messenger is made current before the connectivity handler is set on it, and leftovers in
    // the queue and the cache are dropped before the store exists. Otherwise a reply cached by an
    // earlier row could answer in place of the scripted one.
    NotesStoreWorld() : messenger_(std::make_unique<engine::Messenger>()) {
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        // The handler captures this and reads connectivity at each call, so a test can go offline
        // halfway by assigning the member. The world must therefore stay at one address while the
        // handler is in use.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        NotesCategoryStore::Host host;
        host.openRoute = [this](QObject*, const QString& route) { routes.append(route); };
        // The co_return makes this lambda a coroutine, so the throw is kept in the task and
        // surfaces where the task is awaited, not at the call. The prefix is 11 characters long,
        // so "%PDF pages=4" leaves "4" and gives 4. An empty body lacks the prefix and throws too.
        host.countPages = [](QByteArray bytes) -> QCoro::Task<int> {
            if (!bytes.startsWith("%PDF pages=")) throw std::runtime_error("not a PDF");
            co_return bytes.mid(11).toInt();
        };
        // Built last, so whatever the store reads while it is constructed already comes from the
        // fake clock, handler and preferences.
        store = std::make_unique<NotesCategoryStore>(host);
    }
    // The store goes first, while the clock, the transport and the route list that its host
    // callback writes to still exist. The clock source is cleared next, because the clock member
    // dies right after this body and the global pointer would dangle.
    ~NotesStoreWorld() {
        store.reset();
        Clock::setSource(nullptr);
        CachedHttp::clearAll();
        OfflineQueue::instance().resetForTesting();
    }
    // Keeps only the path part of the API root, because the fake transport is keyed by path and
    // not by host. Page count files are registered without this prefix.
    static QString path(const QString& endpointPath) { return QUrl(ServiceRoots::apiRoot()).path() + endpointPath; }
    void on(const QByteArray& method, const QString& endpointPath, QList<NotesAnswer> answers) {
        net.on(method, path(endpointPath), std::move(answers));
    }

    // Members are built in this order, so dirs is in place before the constructor body writes the
    // preferences, and it is destroyed after all the others.
    testing_support::TempStorage dirs;
    FakeTransport net;
    VirtualClock clock;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    QStringList routes;
    std::unique_ptr<NotesCategoryStore> store;

private:
    std::unique_ptr<engine::Messenger> messenger_;
};

// Each id fills "_id", "sid" and "title" alike, so a test can name a row by one string whichever
// of these fields the store looks at.
QByteArray notesRows(const QStringList& ids) {
    Json list = Json::array();
    for (const QString& id : ids)
        list.push_back(Json{{"_id", id.toStdString()}, {"sid", id.toStdString()}, {"title", id.toStdString()}});
    return QByteArray::fromStdString(list.dump());
}

// The ids a level holds now ("_id" of every row).
QStringList levelIds(const NotesCategoryStore& store, int level) {
    // A row without an id is listed as an empty string instead of being skipped, so a badly parsed
    // row still makes the comparison fail.
    QStringList out;
    switch (level) {
    case 0: for (const auto& m : store.notescategory()) out << m.sId.value_or(QString()); break;
    case 1: for (const auto& m : store.notessubcategory()) out << m.sId.value_or(QString()); break;
    case 2: for (const auto& m : store.notestopiccategory()) out << m.sId.value_or(QString()); break;
    default: for (const auto& m : store.notestopic()) out << m.sId.value_or(QString()); break;
    }
    return out;
}

// Hands the store's task straight on without being a coroutine itself. Level 0 has no parent, so
// it ignores the id.
QCoro::Task<void> loadNotesLevel(NotesCategoryStore& store, int level, const QString& id) {
    switch (level) {
    case 0: return store.onRegisterApiCall(nullptr);
    case 1: return store.onSubCategoryApiCall(id);
    case 2: return store.onTopicCategoryApiCall(id);
    default: return store.onTopicApiCall(id);
    }
}

// Indexed by level, 0 to 3, in the same order as the switches above. Entries 1 to 3 end in a slash
// because the id is appended: level 2 with "p 1" gives "/v3/getPdfBySubcategoryId/p 1".
const char* const kNotesLevelPaths[] = {"/v3/getAllPdfCategory", "/v3/getPdfCategoryId/", "/v3/getPdfBySubcategoryId/",
                                        "/v3/getPdfBytopicId/"};

}  // namespace

// The catalogue levels, page counts, annotation upload and progress save against the fake
// server.
class NotesCategoryStoreTest : public QObject {
    Q_OBJECT
private slots:
    void levelLoadByReply_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<NotesAnswer>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("opensOffline");
        // Must equal the rows of the first answer queued in levelLoadByReply, since the offline
        // rows expect that first load to survive.
        const QStringList before{"x", "y"};
        for (int level = 0; level < 4; ++level) {
            const QByteArray name = QByteArray::number(level);
            QTest::newRow(name + " list") << level << NotesAnswer::json(200, notesRows({"a", "b"})) << false
                                          << QStringList{"a", "b"} << false;
            // The 502 carries a well-formed row on purpose: if the body were parsed despite the
            // status, "bad" would show up in the level.
            QTest::newRow(name + " server error") << level << NotesAnswer::json(502, notesRows({"bad"})) << false
                                                  << QStringList{} << false;
            QTest::newRow(name + " not json") << level << NotesAnswer::json(200, "<html>") << false << QStringList{}
                                              << false;
            QTest::newRow(name + " no network") << level << NotesAnswer::fail(FakeTransport::Fault::Connection) << false
                                                << QStringList{} << false;
            // Offline the categories open the downloads; no level changes or asks the server.
            QTest::newRow(name + " offline") << level << NotesAnswer::json(200, notesRows({"a"})) << true << before
                                             << (level == 0);
        }
    }
    // Each level is replaced by the reply, emptied on any failure (a 5xx body is never read
    // as rows), and left alone offline.
    void levelLoadByReply() {
        QFETCH(int, level);
        QFETCH(NotesAnswer, reply);
        QFETCH(bool, offline);
        QFETCH(QStringList, shown);
        QFETCH(bool, opensOffline);
        NotesStoreWorld w;
        const QString endpoint = QString::fromLatin1(kNotesLevelPaths[level]) + (level == 0 ? QString() : QStringLiteral("p 1"));
        // Answers are used in order: the first load gets x and y, the second gets the row's reply.
        // The path is registered with a plain space, although the request carries it encoded.
        w.on("GET", endpoint, {NotesAnswer::json(200, notesRows({"x", "y"})), reply});
        awaitTask(loadNotesLevel(*w.store, level, QStringLiteral("p 1")));
        // Proves the level was filled first. Without this, an empty level after a failed second
        // load would show nothing about clearing.
        QCOMPARE(levelIds(*w.store, level), (QStringList{"x", "y"}));
        if (offline) w.connectivity = QStringList{QStringLiteral("none")};
        // Taken after the first load, so the offline check below counts only what the second load
        // sends.
        const int before = int(w.net.requests.size());
        awaitTask(loadNotesLevel(*w.store, level, QStringLiteral("p 1")));
        QCOMPARE(levelIds(*w.store, level), shown);
        QCOMPARE(w.routes.contains(NotesCategoryStore::offlineRoute()), opensOffline);
        QVERIFY(!w.store->isLoading());
        if (offline) QCOMPARE(int(w.net.requests.size()), before);
        // The id travels as one encoded path segment, with the student's token.
        for (const HttpRequest& r : w.net.requests) {
            // Level 0 has no id in its path. The fully encoded form is compared because the plain
            // toString() may show the space decoded.
            if (level > 0) QVERIFY2(r.url.toString(QUrl::FullyEncoded).endsWith(QLatin1String("p%201")), qPrintable(r.url.toString()));
            QVERIFY(!r.headers.value("Authorization").isEmpty());
        }
    }

    // Two loads of one level and one of another overlap: the level holds the newest load's rows
    // even when the older reply comes last, and the flag stays up until every load is over
    // (the first to end never clears another's flag).
    void newestReplyWinsAndTheFlagWaitsForAll() {
        NotesStoreWorld w;
        // The delays of 900, 100 and 50 turn the order of arrival round: the topic load ends
        // first, then "new", then "old", though "old" was asked for first.
        w.on("GET", QStringLiteral("/v3/getPdfCategoryId/old"), {NotesAnswer::json(200, notesRows({"old"})).after(900)});
        w.on("GET", QStringLiteral("/v3/getPdfCategoryId/new"), {NotesAnswer::json(200, notesRows({"new"})).after(100)});
        w.on("GET", QStringLiteral("/v3/getPdfBytopicId/t"), {NotesAnswer::json(200, notesRows({"n1"})).after(50)});
        QSignalSpy loading(w.store.get(), &NotesCategoryStore::isLoadingChanged);
        // All three loads are started before any is awaited; awaiting each one in turn would
        // remove the overlap under test.
        auto first = w.store->onSubCategoryApiCall(QStringLiteral("old"));
        auto second = w.store->onSubCategoryApiCall(QStringLiteral("new"));
        auto third = w.store->onTopicApiCall(QStringLiteral("t"));
        awaitTask(std::move(third));
        QVERIFY(w.store->isLoading());
        awaitTask(std::move(second));
        QCOMPARE(levelIds(*w.store, 1), QStringList{"new"});
        QVERIFY(w.store->isLoading());
        // The "old" reply arrives only now, after "new" has been shown, and has to be discarded.
        awaitTask(std::move(first));
        QCOMPARE(levelIds(*w.store, 1), QStringList{"new"});
        QCOMPARE(levelIds(*w.store, 3), QStringList{"n1"});
        QVERIFY(!w.store->isLoading());
        // One change up at the first load and one down after the last. A flag toggled by each load
        // would give more.
        QCOMPARE(loading.count(), 2);
    }

    // A failed detail keeps the one shown.
    void failedDetailKeepsThePrevious() {
        NotesStoreWorld w;
        w.on("GET", QStringLiteral("/v2/getPdfByContentId/c1"),
             {NotesAnswer::json(200, R"({"sid":"c1","topic_name":"Heart failure"})")});
        // Unlike a level, which is emptied when its load fails, the detail must still hold c1
        // after this connection failure.
        w.on("GET", QStringLiteral("/v2/getPdfByContentId/c2"), {NotesAnswer::fail(FakeTransport::Fault::Connection)});
        awaitTask(w.store->onTopicDetailApiCall(QStringLiteral("c1")));
        QCOMPARE(w.store->notestopicdetail()->topicName.value_or(QString()), QStringLiteral("Heart failure"));
        awaitTask(w.store->onTopicDetailApiCall(QStringLiteral("c2")));
        QCOMPARE(w.store->notestopicdetail()->topicName.value_or(QString()), QStringLiteral("Heart failure"));
        QVERIFY(!w.store->isLoading());
    }

    void pageCounts_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fetched");  // path asked for; empty: nothing sent
        QTest::addColumn<NotesAnswer>("reply");
        // An empty optional means no count is stored, which is different from a stored 0.
        QTest::addColumn<std::optional<int>>("count");
        QTest::newRow("bare name") << "cardio.pdf" << "/getPDF/cardio.pdf" << NotesAnswer::json(200, "%PDF pages=4")
                                   << std::optional<int>(4);
        // Only "neuro notes.pdf" is kept from the address, and its space is encoded in the path
        // asked for.
        QTest::newRow("folders keep the last segment")
            << "uploads/2025/neuro notes.pdf" << "/getPDF/neuro%20notes.pdf" << NotesAnswer::json(200, "%PDF pages=7")
            << std::optional<int>(7);
        QTest::newRow("absolute address unchanged") << "http://127.0.0.1:1/media/pdf/x.pdf" << "/media/pdf/x.pdf"
                                                    << NotesAnswer::json(200, "%PDF pages=2") << std::optional<int>(2);
        QTest::newRow("missing file counts 0") << "gone.pdf" << "/getPDF/gone.pdf" << NotesAnswer::json(404, "{}")
                                               << std::optional<int>(0);
        // The fake counter would throw on this empty body, so the expected 0 cannot be a number it
        // returned.
        QTest::newRow("empty body counts 0") << "empty.pdf" << "/getPDF/empty.pdf" << NotesAnswer::json(200, "")
                                             << std::optional<int>(0);
        QTest::newRow("transport error stores nothing")
            << "net.pdf" << "/getPDF/net.pdf" << NotesAnswer::fail(FakeTransport::Fault::Connection) << std::optional<int>();
        QTest::newRow("not a pdf stores nothing") << "bad.pdf" << "/getPDF/bad.pdf" << NotesAnswer::json(200, "<html>")
                                                  << std::optional<int>();
        // The reply is a valid PDF with one page, so a count would appear if the empty address
        // were fetched after all.
        QTest::newRow("empty address") << "" << "" << NotesAnswer::json(200, "%PDF pages=1") << std::optional<int>();
    }
    // The address forms, the reply kinds, and the once-per-address rule: a stored count (also
    // 0) is never fetched again, a failure that stored nothing is. No token goes with the file.
    void pageCounts() {
        QFETCH(QString, address);
        QFETCH(QString, fetched);
        QFETCH(NotesAnswer, reply);
        QFETCH(std::optional<int>, count);
        NotesStoreWorld w;
        // The transport is given the decoded path, while the check further down compares the
        // encoded path that was really sent.
        w.net.on("GET", QUrl::fromPercentEncoding(fetched.toUtf8()), reply);
        QSignalSpy busy(w.store.get(), &NotesCategoryStore::isLoadingPdfChanged);
        awaitTask(w.store->fetchPdfPageCount(address));
        QCOMPARE(w.store->pageCountOf(address), count);
        QVERIFY(!w.store->isLoadingPdf());
        if (fetched.isEmpty()) {
            QVERIFY(w.net.requests.isEmpty());
            // The busy flag must not even flicker when there is nothing to fetch.
            QCOMPARE(busy.count(), 0);
            return;
        }
        QVERIFY(!w.net.requests.isEmpty());
        QCOMPARE(w.net.requests.first().url.path(QUrl::FullyEncoded), fetched);
        QVERIFY(!w.net.requests.first().headers.contains("Authorization"));
        const int sent = int(w.net.requests.size());
        awaitTask(w.store->fetchPdfPageCount(address));
        // Tests whether a count is present, not its value, so a stored 0 takes this branch and
        // must cause no second request. The other branch asks only for more requests than before,
        // not for an exact number.
        if (count) QCOMPARE(int(w.net.requests.size()), sent);
        else QVERIFY(int(w.net.requests.size()) > sent);
    }

    // An annotation is posted once; one above 5 MiB is refused before sending; neither fails
    // towards the reader and the flag ends down.
    void annotationUpload_data() {
        QTest::addColumn<int>("textBytes");
        QTest::addColumn<int>("posts");
        QTest::newRow("small") << 100 << 1;
        // The text alone is one byte over the limit, and the JSON around it adds more, so the
        // payload is too large however it is measured.
        QTest::newRow("over the limit") << int(ApiService::kAnnotationLimitBytes) + 1 << 0;
    }
    void annotationUpload() {
        QFETCH(int, textBytes);
        QFETCH(int, posts);
        NotesStoreWorld w;
        w.on("POST", QStringLiteral("/createNotesAnnotation"), {NotesAnswer::json(201, "{}")});
        const Json payload{{"content_id", "c1"}, {"annotation", {{"text", std::string(size_t(textBytes), 'a')}}}};
        awaitTask(w.store->onCreateNoteAnnotation(payload));
        QCOMPARE(w.net.count("POST", NotesStoreWorld::path(QStringLiteral("/createNotesAnnotation"))), posts);
        QVERIFY(!w.store->isLoadingAnnotation());
    }

    // Without a page nothing is sent; page 0 sends the content id alone; a failure reaches the
    // caller.
    void noteProgress() {
        NotesStoreWorld w;
        const QString at = QStringLiteral("/ContentProgress");
        // The 201 is meant for page 0 and the 400 for page 5. The call without a page must use up
        // neither, or the later answers would shift.
        w.on("POST", at, {NotesAnswer::json(201, "{}"), NotesAnswer::json(400, "{}")});
        awaitTask(w.store->saveNoteProgress(QStringLiteral("c1"), std::nullopt));
        QCOMPARE(w.net.count("POST", NotesStoreWorld::path(at)), 0);
        awaitTask(w.store->saveNoteProgress(QStringLiteral("c1"), 0));
        const Json body = Json::parse(w.net.requests.last().body.toStdString());
        QCOMPARE(QString::fromStdString(body.value("content_id", "")), QStringLiteral("c1"));
        // Page 0 must leave the key out altogether, not send it as 0.
        QVERIFY(!body.contains("pageNumber"));
        // awaitTask passes the task's exception on to its caller, so the catch below sees the 400.
        // The verdict is checked after the try block.
        bool failed = false;
        try {
            awaitTask(w.store->saveNoteProgress(QStringLiteral("c1"), 5));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    // The chapter screen writes a note's bookmark flag into the shown row and can undo it.
    void bookmarkFlagWritesTheRow() {
        NotesStoreWorld w;
        w.on("GET", QStringLiteral("/v3/getPdfBytopicId/t"), {NotesAnswer::json(200, notesRows({"n1", "n2"}))});
        awaitTask(w.store->onTopicApiCall(QStringLiteral("t")));
        // Attached after the load, so the signal raised by filling the level is not counted.
        QSignalSpy changed(w.store.get(), &NotesCategoryStore::notestopicChanged);
        QVERIFY(w.store->setNoteBookmark(QStringLiteral("n2"), true));
        QVERIFY(w.store->notestopic().at(1).isBookmark.value_or(false));
        QVERIFY(w.store->setNoteBookmark(QStringLiteral("n2"), false));
        // The fallback is true here and false above, so a missing flag fails both checks: undoing
        // must store an explicit false.
        QVERIFY(!w.store->notestopic().at(1).isBookmark.value_or(true));
        // An unknown id is reported as false and must not signal, which is why the count stays at
        // 2 for the two real writes.
        QVERIFY(!w.store->setNoteBookmark(QStringLiteral("zz"), true));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!w.store->isDownloading(QStringLiteral("n1")));
    }
};

REGISTER_TEST(NotesCategoryStoreTest);
#include "notes_category_store_test.moc"
