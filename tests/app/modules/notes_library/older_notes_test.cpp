#include <QTest>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/notes_library/notes_library.h"
#include "app/modules/notes_library/store/older_notes_rules.h"
#include "app/modules/notes_library/view/older_notes_page.h"
#include "app/modules/video_catalogue/video_catalogue.h"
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

using OlderAnswer = testing_support::FakeTransport::Answer;
using testing_support::awaitTask;

// The older notes pages: the six filters per level and the chapter page's bookmark toggle.
class OlderNotesTest : public QObject {
    Q_OBJECT
private slots:
    void filters_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        // Subjects "a" (completed 1, bookmarked), "b" (in progress), "c" (not started, offline).
        QTest::newRow("all") << int(older_notes::Page::legacy) << "All" << QStringList{"a", "b", "c"};
        QTest::newRow("completed") << int(older_notes::Page::legacy) << "Completed" << QStringList{"a"};
        QTest::newRow("in progress") << int(older_notes::Page::subject) << "In Progress" << QStringList{"b"};
        QTest::newRow("not started") << int(older_notes::Page::topicCategory) << "Not Started" << QStringList{"c"};
        QTest::newRow("offline") << int(older_notes::Page::legacy) << "Offline Notes" << QStringList{"c"};
        QTest::newRow("bookmarks") << int(older_notes::Page::legacy) << "Bookmark Notes" << QStringList{"a"};
        // Notes: "a" completed and bookmarked, "b" paused, "c" neither and downloaded.
        QTest::newRow("notes in progress") << int(older_notes::Page::chapter) << "In Progress" << QStringList{"b"};
        QTest::newRow("notes not started") << int(older_notes::Page::chapter) << "Not Started" << QStringList{"c"};
        QTest::newRow("notes offline") << int(older_notes::Page::chapter) << "Offline Notes" << QStringList{"c"};
        QTest::newRow("notes bookmarked") << int(older_notes::Page::chapter) << "Bookmarked Notes" << QStringList{"a"};
    }
    void filters() {
        QFETCH(int, page);
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QList<older_notes::Tile> tiles(3);
        tiles[0].id = "a", tiles[0].completed = 1, tiles[0].bookmarks = 2, tiles[0].isCompleted = true, tiles[0].isBookmark = true;
        tiles[1].id = "b", tiles[1].inProgress = 1, tiles[1].isPaused = true;
        tiles[2].id = "c", tiles[2].notStarted = 3, tiles[2].offline = 1, tiles[2].downloaded = true;
        QStringList got;
        for (const auto& t : tiles)
            if (older_notes::passes(t, older_notes::Page(page), filter)) got << t.id;
        QCOMPARE(got, shown);
        QVERIFY(older_notes::filterLabels(older_notes::Page(page)).contains(filter));
    }

    // A note not bookmarked is saved (POST), a bookmarked one removed (DELETE), both through the
    // video store's calls.
    void bookmark_data() {
        QTest::addColumn<bool>("wasBookmarked");
        QTest::addColumn<OlderAnswer>("reply");
        QTest::addColumn<bool>("stays");
        QTest::newRow("stored") << false << OlderAnswer::json(201, "{}").after(50) << true;
        // The server refused it: the flip is undone.
        QTest::newRow("refused") << false << OlderAnswer::json(400, R"({"message":"no"})").after(50) << false;
        // The offline queue keeps it for later: the flip stays.
        QTest::newRow("queued") << false << OlderAnswer::fail(testing_support::FakeTransport::Fault::Connection).after(50) << true;
        QTest::newRow("removed") << true << OlderAnswer::json(200, R"({"removed":true})").after(50) << true;
        QTest::newRow("removal refused") << true << OlderAnswer::json(403, R"({"message":"no"})").after(50) << false;
        QTest::newRow("removal queued") << true << OlderAnswer::json(503, "{}").after(50) << true;
    }
    void bookmark() {
        QFETCH(bool, wasBookmarked);
        QFETCH(OlderAnswer, reply);
        QFETCH(bool, stays);
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [](const engine::MethodCall&) -> QVariant { return QStringList{QStringLiteral("wifi")}; });
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        VirtualClock clock;
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        testing_support::FakeTransport net;
        const QString root = QUrl(ServiceRoots::apiRoot()).path();
        const QByteArray note = wasBookmarked ? R"([{"_id":"n1","title":"Valves","content_url":"x.pdf","isBookmark":true}])"
                                              : R"([{"_id":"n1","title":"Valves","content_url":"x.pdf","isBookmark":false}])";
        net.on("GET", root + QStringLiteral("/v3/getPdfBytopicId/t1"), OlderAnswer::json(200, note));
        const QString verb = wasBookmarked ? QStringLiteral("DELETE") : QStringLiteral("POST");
        const QString path = root + (wasBookmarked ? QStringLiteral("/deleteBookmarkContent/n1") : QStringLiteral("/createBookmarkContent"));
        net.on(verb.toLatin1(), path, reply);
        net.on("GET", QStringLiteral("/getPDF/x.pdf"), OlderAnswer::json(404, "{}"));
        {
            NotesCategoryStore store;
            VideoCategoryStore lectures;
            OlderNotesPage page(older_notes::Page::chapter, {QStringLiteral("Valves"), QStringLiteral("t1"), QString()}, &store, nullptr,
                                &lectures);
            page.resize(800, 600);
            page.show();
            QTRY_COMPARE_WITH_TIMEOUT(store.notestopic().size(), 1, 5000);
            page.toggleBookmark(QStringLiteral("n1"));
            QCOMPARE(store.notestopic().first().isBookmark.value_or(false), !wasBookmarked);
            QTRY_VERIFY_WITH_TIMEOUT(net.count(verb.toLatin1(), path) >= 1, 5000);
            // A second tap while the call runs waits for it.
            page.toggleBookmark(QStringLiteral("n1"));
            QCOMPARE(store.notestopic().first().isBookmark.value_or(false), !wasBookmarked);
            QTest::qWait(100);
            QCOMPARE(store.notestopic().first().isBookmark.value_or(false), stays ? !wasBookmarked : wasBookmarked);
            QCOMPARE(page.shownTiles().size(), 1);
            QCOMPARE(net.requests.first().url.path(), root + QStringLiteral("/v3/getPdfBytopicId/t1"));
        }
        Clock::setSource(nullptr);
        OfflineQueue::instance().resetForTesting();
    }
};

REGISTER_TEST(OlderNotesTest);
#include "older_notes_test.moc"
