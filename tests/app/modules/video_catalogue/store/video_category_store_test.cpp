#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/video_catalogue/store/video_category_store.h"
#include "app/services/cache/cached_http.h"
#include "app/services/downloads/download_service.h"
#include "app/services/storage/db_helper.h"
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
using VideoStoreAnswer = testing_support::FakeTransport::Answer;

namespace {

// A signed-in student with a fake server, a virtual clock, a connectivity report the test sets
// and a catalogue store whose route requests are recorded.
class VideoStoreWorld {
public:
    VideoStoreWorld() : messenger_(std::make_unique<engine::Messenger>()) {
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        VideoCategoryStore::Host host;
        host.openRoute = [this](QObject*, const QString& route) { routes.append(route); };
        store = std::make_unique<VideoCategoryStore>(host);
    }
    ~VideoStoreWorld() {
        store.reset();
        Clock::setSource(nullptr);
        CachedHttp::clearAll();
        OfflineQueue::instance().resetForTesting();
    }
    static QString path(const QString& p) { return QUrl(ServiceRoots::apiRoot()).path() + p; }
    void on(const QByteArray& method, const QString& p, QList<VideoStoreAnswer> answers) { net.on(method, path(p), answers); }
    int sent(const QByteArray& method, const QString& p) const { return net.count(method, path(p)); }

    testing_support::TempStorage dirs;
    testing_support::FakeTransport net;
    VirtualClock clock;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    QStringList routes;
    std::unique_ptr<VideoCategoryStore> store;

private:
    std::unique_ptr<engine::Messenger> messenger_;
};

DownloadTask videoStoreTask(const QString& id, DownloadStatus status, qint64 done = 0, qint64 total = 0) {
    DownloadTask t;
    t.titleId = id;
    t.status = status;
    t.downloadedBytes = done;
    t.totalBytes = total;
    return t;
}

QByteArray videoStoreCategories(const QStringList& ids) {
    Json list = Json::array();
    for (const QString& id : ids) list.push_back(Json{{"_id", id.toStdString()}, {"category_name", id.toStdString()}, {"video", 3}});
    return QByteArray::fromStdString(list.dump());
}

}  // namespace

// The catalogue store: the mirror of the download queue, the downloaded set read from the
// local video table, the loading flag and reply order of its loads, and its writes.
class VideoCategoryStoreTest : public QObject {
    Q_OBJECT
private slots:
    void mirrorFollowsTheQueue_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("downloading");
        QTest::addColumn<int>("progress");
        QTest::addColumn<bool>("downloaded");
        QTest::newRow("queued") << "v1" << int(DownloadStatus::queued) << true << 40 << false;
        QTest::newRow("downloading 40 %") << "v1" << int(DownloadStatus::downloading) << true << 40 << false;
        QTest::newRow("completed") << "v1" << int(DownloadStatus::completed) << false << 0 << true;
        QTest::newRow("paused") << "v1" << int(DownloadStatus::paused) << false << 0 << false;
        QTest::newRow("failed") << "v1" << int(DownloadStatus::failed) << false << 0 << false;
        QTest::newRow("undefined id") << "undefined" << int(DownloadStatus::downloading) << false << 0 << false;
        QTest::newRow("null id") << "null" << int(DownloadStatus::completed) << false << 0 << false;
        QTest::newRow("capital Null is an id") << "Null" << int(DownloadStatus::completed) << false << 0 << true;
    }
    // A task's status moves the lecture between downloading (with its percentage) and
    // downloaded; ids that are not valid change nothing.
    void mirrorFollowsTheQueue() {
        QFETCH(QString, id);
        QFETCH(int, status);
        QFETCH(bool, downloading);
        QFETCH(int, progress);
        QFETCH(bool, downloaded);
        VideoStoreWorld w;
        DownloadService queue;
        w.store->wireDownloadService(queue);
        // The lecture was being downloaded before (a paused task leaves that state).
        if (id != QLatin1String("undefined") && id != QLatin1String("null")) emit queue.updates(videoStoreTask(id, DownloadStatus::downloading, 1, 10));
        emit queue.updates(videoStoreTask(id, DownloadStatus(status), 40, 100));
        QCOMPARE(w.store->isDownloading(id), downloading);
        QCOMPARE(w.store->getDownloadProgress(id), progress);
        QCOMPARE(w.store->isVideoDownloadedCached(id), downloaded);
    }

    // The queue sends a completion on `updates` and again on `completed`: the lecture is
    // downloaded once, and the second arrival wakes no one.
    void aCompletionArrivingTwiceCountsOnce() {
        VideoStoreWorld w;
        DownloadService queue;
        w.store->wireDownloadService(queue);
        w.store->wireDownloadService(queue);  // a second wiring adds nothing
        emit queue.updates(videoStoreTask(QStringLiteral("v1"), DownloadStatus::downloading, 5, 10));
        QSignalSpy changes(w.store.get(), &VideoCategoryStore::changed);
        emit queue.updates(videoStoreTask(QStringLiteral("v1"), DownloadStatus::completed, 10, 10));
        emit queue.completed(videoStoreTask(QStringLiteral("v1"), DownloadStatus::completed, 10, 10));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.store->downloadedVideoIds(), QStringList{QStringLiteral("v1")});
        QVERIFY(w.store->downloadingVideos().isEmpty());
        QVERIFY(w.store->downloadProgressMap().isEmpty());
    }

    // One value per lecture every 500 ms on the clock; 0 and 100 always pass.
    void throttledProgressKeepsToItsPace() {
        VideoStoreWorld w;
        const QString id = QStringLiteral("v1");
        const qint64 t = w.clock.nowMs();
        const struct {
            qint64 at;
            int percent;
            int shown;
        } steps[] = {{0, 10, 10}, {300, 20, 10}, {600, 30, 30}, {601, 100, 100}, {602, 0, 0}, {700, 50, 0}};
        for (const auto& s : steps) {
            w.clock.setNowMs(t + s.at);
            w.store->setDownloadProgressThrottled(id, s.percent);
            QCOMPARE(w.store->getDownloadProgress(id), s.shown);
        }
    }

    // The table decides what is downloaded: a row with its file counts, a row whose file is gone
    // is deleted, an id without a row is left alone; lectures of other lists keep their state.
    void downloadedIdsComeFromTheVideoTable() {
        VideoStoreWorld w;
        const QString kept = w.dirs.appSupport() + QStringLiteral("/kept.mp4");
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mp4");
        file.close();
        DbHelper db;
        VideoOfflineDataModel row;
        row.titleId = QStringLiteral("a");
        row.videoPath = kept;
        db.insertVideo(row);
        row.titleId = QStringLiteral("b");
        row.videoPath = w.dirs.appSupport() + QStringLiteral("/gone.mp4");
        db.insertVideo(row);
        w.store->markDownloaded(QStringLiteral("elsewhere"));
        w.store->markDownloaded(QStringLiteral("b"));
        awaitTask(w.store->loadDownloadedIds({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("undefined")}));
        QCOMPARE(w.store->downloadedVideoIds(), (QStringList{QStringLiteral("elsewhere"), QStringLiteral("a")}));
        QVERIFY(!db.getVideoByTitleId(QStringLiteral("b")));
        QVERIFY(db.getVideoByTitleId(QStringLiteral("a")));

        // After a restart a new store knows the lecture on disk without any screen asking.
        VideoCategoryStore fresh;
        fresh.restoreDownloadedIds();
        QCOMPARE(fresh.downloadedVideoIds(), QStringList{QStringLiteral("a")});
    }

    // Two loads share the flag: it stays up until the last one ends, and the reply of the load
    // started last wins even when the older one answers later.
    void overlappingLoadsKeepTheFlagAndTheNewestReply() {
        VideoStoreWorld w;
        w.on("GET", QStringLiteral("/v3/getAllVideoCategory"),
             {VideoStoreAnswer::json(200, videoStoreCategories({"old"})).after(400), VideoStoreAnswer::json(200, videoStoreCategories({"new"})).after(100)});
        w.on("GET", QStringLiteral("/v3/getVideoCategoryId/c1"), {VideoStoreAnswer::json(200, "[]").after(50)});
        QSignalSpy flags(w.store.get(), &VideoCategoryStore::isLoadingChanged);
        auto first = w.store->onRegisterApiCall(nullptr, true);
        auto second = w.store->onRegisterApiCall(nullptr, true);
        auto sub = w.store->onSubCategoryApiCall(QStringLiteral("c1"));
        awaitTask(std::move(sub));
        QVERIFY(w.store->isLoading());
        awaitTask(std::move(second));
        QVERIFY(w.store->isLoading());
        awaitTask(std::move(first));
        QVERIFY(!w.store->isLoading());
        QCOMPARE(flags.count(), 2);
        QCOMPARE(w.store->videocategory().size(), 1);
        QCOMPARE(w.store->videocategory().first().sId.value_or(QString()), QStringLiteral("new"));
        // A progress save never lowers the flag of a running load.
        w.on("GET", QStringLiteral("/v3/getAllVideoCategory"), {VideoStoreAnswer::json(200, videoStoreCategories({"x"})).after(300)});
        w.on("POST", QStringLiteral("/ContentProgress"), {VideoStoreAnswer::json(201, "{}")});
        auto load = w.store->onRegisterApiCall(nullptr, true);
        awaitTask(w.store->onVideoProgressApiCall(QStringLiteral("v1"), QStringLiteral("30")));
        QVERIFY(w.store->isLoading());
        awaitTask(std::move(load));
    }

    // Offline, the category list opens the downloaded notes and keeps what it had; other
    // loads do nothing at all.
    void offlineOpensTheDownloads() {
        VideoStoreWorld w;
        w.connectivity = QStringList{QStringLiteral("none")};
        awaitTask(w.store->onRegisterApiCall(nullptr));
        awaitTask(w.store->onTopicApiCall(QStringLiteral("t1")));
        QCOMPARE(w.routes, QStringList{VideoCategoryStore::offlineRoute()});
        QVERIFY(!w.store->isLoading());
        QCOMPARE(w.net.requests.size(), 0);
    }

    void bookmarkTellsItsCaller_data() {
        QTest::addColumn<bool>("save");
        QTest::addColumn<VideoStoreAnswer>("reply");
        QTest::addColumn<bool>("kept");
        QTest::newRow("recorded") << true << VideoStoreAnswer::json(201, "{}") << true;
        QTest::newRow("kept by the offline queue (5xx)") << true << VideoStoreAnswer::json(503, "{}") << true;
        QTest::newRow("refused") << true << VideoStoreAnswer::json(404, R"({"message":"Content not found"})") << false;
        QTest::newRow("removed") << false << VideoStoreAnswer::json(200, R"({"removed":true})") << true;
        QTest::newRow("already gone") << false << VideoStoreAnswer::json(404, "{}") << true;
        QTest::newRow("removal kept by the offline queue") << false << VideoStoreAnswer::json(502, "{}") << true;
        QTest::newRow("removal refused") << false << VideoStoreAnswer::json(403, "{}") << false;
    }
    // The caller learns whether the flip stands: a refusal is reported so the screen can undo
    // it; a write the offline queue keeps stands; the call carries the stored token. A removal
    // goes as DELETE with the id encoded in its path.
    void bookmarkTellsItsCaller() {
        QFETCH(bool, save);
        QFETCH(VideoStoreAnswer, reply);
        QFETCH(bool, kept);
        VideoStoreWorld w;
        const QByteArray verb = save ? "POST" : "DELETE";
        const QString path = save ? QStringLiteral("/createBookmarkContent") : QStringLiteral("/deleteBookmarkContent/v 1");
        w.on(verb, path, {reply});
        auto call = save ? w.store->onCreateBookmarkContentApiCall(QStringLiteral("v 1"))
                         : w.store->onRemoveBookmarkContentApiCall(QStringLiteral("v 1"));
        QCOMPARE(awaitTask(std::move(call)), kept);
        QVERIFY(!w.store->isBookmarkPending(QStringLiteral("v 1")));
        QVERIFY(w.sent(verb, path) >= 1);
        QCOMPARE(w.net.requests.first().headers.value("Authorization"), QByteArray("tok-1"));
        if (!save) QVERIFY(w.net.requests.first().url.toString(QUrl::FullyEncoded).endsWith(QLatin1String("/deleteBookmarkContent/v%201")));
    }

    // A load that fails writes its one log line and empties its list; the two single-model
    // loads keep the model they had. The flag is down afterwards either way.
    void failedLoadsLogAndEmptyTheirList_data() {
        QTest::addColumn<int>("load");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("categories") << 0 << QStringLiteral("Error fetching videocategory: ");
        QTest::newRow("subcategories") << 1 << QStringLiteral("Error fetching videosubcategory: ");
        QTest::newRow("topic categories") << 2 << QStringLiteral("Error fetching videoctopiccategory: ");
        QTest::newRow("topic lectures") << 3 << QStringLiteral("Error fetching videoctopic: ");
        QTest::newRow("content lectures") << 4 << QStringLiteral("Error fetching videoctopicdetail: ");
        QTest::newRow("chapter markers") << 5 << QStringLiteral("Error fetching videoChapterizationList: ");
        QTest::newRow("quality files") << 6 << QStringLiteral("Error fetching videoQualityDetail: ");
        QTest::newRow("topic detail") << 7 << QStringLiteral("Error fetching allvideotopicdetail: ");
    }
    void failedLoadsLogAndEmptyTheirList() {
        QFETCH(int, load);
        QFETCH(QString, logLine);
        VideoStoreWorld w;
        VideoCategoryStore& store = *w.store;
        const auto run = [&] {
            switch (load) {
            case 0: return awaitTask(store.onRegisterApiCall(nullptr, true));
            case 1: return awaitTask(store.onSubCategoryApiCall(QStringLiteral("c1")));
            case 2: return awaitTask(store.onTopicCategoryApiCall(QStringLiteral("s1")));
            case 3: return awaitTask(store.onTopicApiCall(QStringLiteral("t1")));
            case 4: return awaitTask(store.onTopicDetailApiCall(QStringLiteral("k1")));
            case 5: return awaitTask(store.onVideoChapterizationDetailApiCall(QStringLiteral("v1")));
            case 6: return awaitTask(store.onVideoQualityDetailApiCall(QStringLiteral("v1")));
            default: return awaitTask(store.onAllVideoTopicDetailApiCall(QStringLiteral("t1")));
            }
        };
        const auto held = [&]() -> qsizetype {
            switch (load) {
            case 0: return store.videocategory().size();
            case 1: return store.videosubcategory().size();
            case 2: return store.videotopiccategory().size();
            case 3: return store.videotopic().size();
            case 4: return store.videotopicdetail().size();
            case 5: return store.videoChapterizationList().size();
            case 6: return store.videoQualityDetail() ? 1 : 0;
            default: return store.allvideotopicdetail() ? 1 : 0;
            }
        };
        const bool model = load >= 6;
        w.net.setFallback(VideoStoreAnswer::json(200, model ? R"({"_id":"m1"})" : R"([{"_id":"x1"}])"));
        run();
        QCOMPARE(held(), qsizetype(1));
        CachedHttp::clearAll();  // the next request reaches the server, which now fails
        w.net.setFallback(VideoStoreAnswer::json(500, R"({"message":"down"})"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(logLine) + QStringLiteral(".+")));
        run();
        QCOMPARE(held(), qsizetype(model ? 1 : 0));
        QVERIFY(!store.isLoading());
        QVERIFY(!store.isLoadingChapter());
    }

    // The player's close empties its lecture's rows, chapters and renditions while their loads
    // may still run: a reply arriving after the clear is dropped, not shown to the next lecture.
    void aReplyArrivingAfterThePlayersClearIsDropped() {
        VideoStoreWorld w;
        VideoCategoryStore& store = *w.store;
        w.on("GET", QStringLiteral("/v2/getVideosByContentId/k1"), {VideoStoreAnswer::json(200, R"([{"_id":"x1"}])").after(300)});
        w.on("GET", QStringLiteral("/videoChapterization/v1"), {VideoStoreAnswer::json(200, R"([{"title":"One","timecode":5}])").after(300)});
        w.on("GET", QStringLiteral("/getVimeoVideo/v1"), {VideoStoreAnswer::json(200, R"({"_id":"m1"})").after(300)});
        auto rows = store.onTopicDetailApiCall(QStringLiteral("k1"));
        auto chapters = store.onVideoChapterizationDetailApiCall(QStringLiteral("v1"));
        auto quality = store.onVideoQualityDetailApiCall(QStringLiteral("v1"));
        QTRY_VERIFY(store.isLoading() && store.isLoadingChapter());
        store.clearPlayerDetail();
        awaitTask(std::move(rows));
        awaitTask(std::move(chapters));
        awaitTask(std::move(quality));
        QCOMPARE(w.sent("GET", QStringLiteral("/videoChapterization/v1")), 1);
        QVERIFY(store.videotopicdetail().isEmpty());
        QVERIFY(store.videoChapterizationList().isEmpty());
        QVERIFY(!store.videoQualityDetail());
        QVERIFY(!store.isLoading());
        QVERIFY(!store.isLoadingChapter());
        // The next lecture's loads fill them as before.
        CachedHttp::clearAll();
        w.on("GET", QStringLiteral("/videoChapterization/v2"), {VideoStoreAnswer::json(200, R"([{"title":"Two","timecode":9}])")});
        awaitTask(store.onVideoChapterizationDetailApiCall(QStringLiteral("v2")));
        QCOMPARE(store.videoChapterizationList().size(), 1);
        QCOMPARE(store.videoChapterizationList().first().title.value_or(QString()), QStringLiteral("Two"));
    }

    // Ids in paths are encoded, and without a stored token nothing is sent at all.
    void idsAreEncodedAndNoRequestGoesWithoutAToken() {
        VideoStoreWorld w;
        w.net.setFallback(VideoStoreAnswer::json(200, "[]"));
        awaitTask(w.store->onTopicApiCall(QStringLiteral("a/b?c")));
        QCOMPARE(w.net.requests.size(), 1);
        QVERIFY(w.net.requests.first().url.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/v4/getVideoBytopicId/a%2Fb%3Fc")));
        Preferences::instance().remove(QStringLiteral("token"));
        const qsizetype before = w.net.requests.size();
        awaitTask(w.store->onTopicApiCall(QStringLiteral("t2")));
        QCOMPARE(w.net.requests.size(), before);
        QVERIFY(w.store->videotopic().isEmpty());
    }
};

REGISTER_TEST(VideoCategoryStoreTest);
#include "video_category_store_test.moc"
