/*
 * Exercises the download queue with a scripted HTTP client in place of the network. For each test
 * init builds the world, the fake client and a service wired to the world's documents folder and
 * to a connectivity query that reads kinds_. A typical test scripts replies, enqueues a lecture,
 * lets the event loop run until the task settles or reaches a known byte count, and then checks
 * the recorded requests, the task, the file and the offline rows. Replies are handed out in
 * request order, so a script has to match the order in which tasks start.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/core/network/connectivity_monitor.h"
#include "app/services/downloads/download_service.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/preferences.h"
#include "tests/app/storage_services/fake_download_client.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::FakeDownloadClient;
using storage_services_testing::ServicesWorld;
using storage_services_testing::writeFile;
using Reply = FakeDownloadClient::Reply;

namespace {

// Bytes that depend on the position alone: 7, 38, 69 and so on, wrapping at 256. A row's body and
// the one rebuilt in the test are therefore equal, and content(5000) begins with content(2000).
QByteArray content(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 31 + 7) & 0xFF);
    return bytes;
}

// A missing or unreadable file gives the same empty array as an empty file, so absence is checked
// with QFile::exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paused, cancelled and queued don't count as settled, nor does an unknown id; waiting on such a
// task runs into the time limit.
bool settled(const DownloadService& s, const QString& id) {
    const auto task = s.getTask(id);
    return task && (task->status == DownloadStatus::completed || task->status == DownloadStatus::failed);
}

}  // namespace

Q_DECLARE_METATYPE(QList<Reply>)

// The download queue: range resume and its status rules, retries and their waits, Wi-Fi-only
// holding, pause, resume and cancel, and the offline row of a finished lecture.
class DownloadServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    // The service is given a raw pointer to this client, so the client has to live longer. Members
    // are destroyed in reverse order, which fits the declaration order here.
    std::unique_ptr<FakeDownloadClient> client_;
    std::unique_ptr<DownloadService> service_;
    // Connection kinds the query reports. It is read at each call, so assigning it changes the
    // next answer but wakes nothing up; the Wi-Fi test emits ConnectivityMonitor::changed for
    // that.
    QStringList kinds_{QStringLiteral("wifi")};

    DownloadService& service() { return *service_; }
    // Asks the service for the path instead of building it, and assumes that there is one. The
    // default quality is the one enqueue uses, so both mean the same file.
    QString fileOf(const QString& id, const QString& quality = QStringLiteral("540p")) {
        return *service().downloadFilePath(id, quality);
    }
    DownloadTask enqueue(const QString& id, const QString& url = QStringLiteral("https://cdn.test/v.mp4")) {
        return service().enqueue(id, url, QStringLiteral("540p"), QStringLiteral("Lecture ") + id, QStringLiteral("top1"),
                                 QStringLiteral("cat1"), QStringLiteral("sub1"));
    }
    // qWaitFor runs the event loop while it polls, which the queue needs to make progress; a
    // blocking sleep would stall it.
    void waitSettled(const QString& id) { QVERIFY(QTest::qWaitFor([&] { return settled(service(), id); }, 10000)); }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        client_ = std::make_unique<FakeDownloadClient>();
        kinds_ = {QStringLiteral("wifi")};
        service_ = std::make_unique<DownloadService>();
        service_->setClient(client_.get());
        service_->setDocumentsFolder(world_->documents());
        service_->setConnectivityQuery([this]() -> QCoro::Task<QStringList> { co_return kinds_; });
    }
    void cleanup() {
        // The service goes first: it was given a pointer to the client and works in the world's
        // folder.
        service_.reset();
        client_.reset();
        world_.reset();
    }

    // Each row: what is on disk before, the replies, and what the task and the file end with.
    void statusRules_data() {
        const QByteArray body = content(5000);
        QTest::addColumn<int>("partial");
        QTest::addColumn<QList<Reply>>("replies");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("fileIsBody");
        QTest::addColumn<QList<qint64>>("gapsMs");  // between consecutive requests

        QTest::newRow("fresh 200") << 0 << QList<Reply>{Reply::whole(body)} << "completed" << "" << 1 << true << QList<qint64>{};
        QTest::newRow("206 appends to the partial file")
            << 2000 << QList<Reply>{Reply::from(body, 2000)} << "completed" << "" << 1 << true << QList<qint64>{};
        // Appending the full 5000 bytes to the 2000 on disk would leave 7000, so a 200 has to
        // discard the partial file.
        QTest::newRow("200 to a range restarts from zero")
            << 2000 << QList<Reply>{Reply::whole(body)} << "completed" << "" << 1 << true << QList<qint64>{};
        Reply complete416 = Reply::withStatus(416);
        // The total equals the 5000 bytes on disk: the range started exactly at the end, so the
        // file is complete and no second request follows.
        complete416.headers.set("content-range", "bytes */5000");
        QTest::newRow("416 with a total the file already has")
            << 5000 << QList<Reply>{complete416} << "completed" << "" << 1 << true << QList<qint64>{};
        Reply longer416 = Reply::withStatus(416);
        // With a total of 4000 the 5000 local bytes cannot be the beginning of the server's file.
        longer416.headers.set("content-range", "bytes */4000");
        QTest::newRow("416 below the file's length: not that file, restart after 2 s")
            << 5000 << QList<Reply>{longer416, Reply::whole(body)} << "completed" << "" << 2 << true << QList<qint64>{2000};
        Reply stale416 = Reply::withStatus(416);
        // A total of 9000 doesn't fit the refusal of a range from 5000, so the local bytes are
        // given up and the body is fetched from zero.
        stale416.headers.set("content-range", "bytes */9000");
        QTest::newRow("416 with a larger total restarts after 2 s")
            << 5000 << QList<Reply>{stale416, Reply::whole(body)} << "completed" << "" << 2 << true << QList<qint64>{2000};
        // These codes end the task without a retry. The script still holds a good body: a second
        // request would complete the task and fail the row.
        for (int code : {403, 404, 410}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 fails at once").arg(code)))
                << 0 << QList<Reply>{Reply::withStatus(code), Reply::whole(body)} << "failed"
                << QStringLiteral("Exception: HTTP %1 — video unavailable").arg(code) << 1 << false << QList<qint64>{};
        }
        // The single scripted reply serves all three attempts. Two waits lie between three
        // requests, and none follows the last.
        QTest::newRow("three 500s: waits of 2 s and 4 s, then failed")
            << 0 << QList<Reply>{Reply::withStatus(500)} << "failed"
            << "Exception: Download failed after 3 attempts: Exception: HTTP 500" << 3 << false << QList<qint64>{2000, 4000};
        Reply cut = Reply::whole(body);
        // Two chunks of 1024 bytes arrive before the failure, hence the second reply starts at
        // 2048.
        cut.chunks = cut.chunks.mid(0, 2);
        cut.failAfterChunks = QStringLiteral("Connection closed");
        QTest::newRow("a cut body resumes with a range")
            << 0 << QList<Reply>{cut, Reply::from(body, 2048)} << "completed" << "" << 2 << true << QList<qint64>{2000};
        Reply refused;
        // This text follows the attempt count directly, without the inner "Exception:" that the
        // HTTP 500 row has.
        refused.connectError = QStringLiteral("Connection refused");
        QTest::newRow("network errors keep their own text")
            << 0 << QList<Reply>{refused} << "failed" << "Exception: Download failed after 3 attempts: Connection refused" << 3
            << false << QList<qint64>{2000, 4000};
    }
    void statusRules() {
        QFETCH(int, partial);
        QFETCH(QList<Reply>, replies);
        QFETCH(QString, status);
        QFETCH(QString, error);
        QFETCH(int, requests);
        QFETCH(bool, fileIsBody);
        QFETCH(QList<qint64>, gapsMs);
        const QByteArray body = content(5000);
        // Has to be on disk before enqueue, because the length of the file decides the range of
        // the first request.
        if (partial > 0) writeFile(fileOf(QStringLiteral("t1")), body.left(partial));
        client_->script(replies);

        enqueue(QStringLiteral("t1"));
        waitSettled(QStringLiteral("t1"));

        const DownloadTask task = *service().getTask(QStringLiteral("t1"));
        QCOMPARE(downloadStatusText(task.status), QStringLiteral("DownloadStatus.") + status);
        QCOMPARE(task.error.value_or(QString()), error);
        QCOMPARE(client_->requests.size(), requests);
        // With 2000 bytes on disk the header is bytes=2000-, open at the end. An empty start must
        // send no range at all.
        if (partial > 0) QCOMPARE(client_->requests.first().headers.value("range"), QStringLiteral("bytes=%1-").arg(partial).toLatin1());
        else QVERIFY(!client_->requests.first().headers.contains("range"));
        // Range offsets count bytes of the encoded body; with compression they would no longer
        // match the length of the local file.
        QCOMPARE(client_->requests.first().headers.value("accept-encoding"), QByteArray("identity"));
        QCOMPARE(client_->requests.first().headers.value("user-agent"), QByteArray("PelskoraLMS/1.0 (Mobile; like Mozilla/5.0)"));
        QVERIFY(client_->requests.first().headers.value("Referer").endsWith('/'));
        // A wait of 2000 ms accepts a gap from 2000 to 2499: less means a retry too early, more a
        // wait too long. gapsMs never has more entries than there are pairs of consecutive
        // requests, so i + 1 stays in range.
        for (int i = 0; i < gapsMs.size(); ++i) {
            // The gap holds the wait and the few milliseconds the fake takes to answer.
            const qint64 gap = client_->openTimes[i + 1] - client_->openTimes[i];
            QVERIFY2(gap >= gapsMs[i] && gap < gapsMs[i] + 500, qPrintable(QString::number(gap)));
        }
        if (fileIsBody) {
            QCOMPARE(readFile(fileOf(QStringLiteral("t1"))), body);
            QCOMPARE(task.downloadedBytes, qint64(body.size()));
            QCOMPARE(task.totalBytes, qint64(body.size()));
        }
        DbHelper db;
        // Checked in both directions: a completed task has its offline row and a failed one has
        // none.
        QCOMPARE(db.getAllDownloadedVideoTitleIds().contains(QStringLiteral("t1")), status == QLatin1String("completed"));
    }

    void completedTaskWritesItsOfflineRow() {
        client_->script({Reply::whole(content(300))});
        QSignalSpy completed(&service(), &DownloadService::completed);
        enqueue(QStringLiteral("lec-9"));
        // The row is read as soon as the signal has come, with no further wait, so the service has
        // to write it by then.
        QVERIFY(completed.wait(5000));
        const auto row = DbHelper().getVideoByTitleId(QStringLiteral("lec-9"));
        QVERIFY(row);
        QCOMPARE(row->title, std::optional<QString>(QStringLiteral("Lecture lec-9")));
        QCOMPARE(row->topicId, std::optional<QString>(QStringLiteral("top1")));
        QCOMPARE(row->categoryId, std::optional<QString>(QStringLiteral("cat1")));
        QCOMPARE(row->subCategoryId, std::optional<QString>(QStringLiteral("sub1")));
        QCOMPARE(row->videoPath, std::optional<QString>(fileOf(QStringLiteral("lec-9"))));
    }

    void queueRunsOneAtATimeInOrder() {
        client_->script({Reply::whole(content(100))});
        QStringList started;
        connect(&service(), &DownloadService::updates, this, [&](const DownloadTask& t) {
            if (t.status == DownloadStatus::downloading && !started.contains(t.titleId)) started << t.titleId;
            // While some id is active, no other task may report downloading.
            QVERIFY(!service().activeTitleId() || *service().activeTitleId() == t.titleId || t.status != DownloadStatus::downloading);
        });
        // These entries carry no quality, so the 540p checked below is the default of
        // enqueueMultiple.
        service().enqueueMultiple({{{"titleId", "a"}, {"url", "u"}}, {{"titleId", "b"}, {"url", "u"}}, {{"titleId", "c"}, {"url", "u"}}});
        QCOMPARE(service().getTask(QStringLiteral("a"))->quality, QStringLiteral("540p"));
        waitSettled(QStringLiteral("c"));
        QCOMPARE(started, (QStringList{"a", "b", "c"}));
        // The next task starts 50 ms after the previous one ended.
        QVERIFY(client_->openTimes[1] - client_->openTimes[0] >= 50);
    }

    void enqueueOfAKnownTaskChangesNothing() {
        client_->script({Reply::whole(content(100))});
        enqueue(QStringLiteral("x"), QStringLiteral("https://cdn.test/first.mp4"));
        waitSettled(QStringLiteral("x"));
        // A task is found by its title id alone: the other address and the other quality neither
        // start a second download nor alter the stored task.
        const DownloadTask again = service().enqueue(QStringLiteral("x"), QStringLiteral("https://cdn.test/other.mp4"),
                                                     QStringLiteral("1080p"), {}, {}, {}, {});
        QCOMPARE(again.status, DownloadStatus::completed);
        QCOMPARE(again.url, QStringLiteral("https://cdn.test/first.mp4"));
        QCOMPARE(client_->requests.size(), 1);
    }

    void requeuedFailedTaskKeepsItsFirstPlaceAndFields() {
        client_->script({Reply::withStatus(404)});
        enqueue(QStringLiteral("first"));
        waitSettled(QStringLiteral("first"));
        kinds_ = {QStringLiteral("none")};
        // Wi-Fi-only with no connection holds the queue, so both tasks stay queued and their order
        // can be read.
        QVERIFY(awaitSetWifiOnly(true));
        enqueue(QStringLiteral("second"));
        const DownloadTask requeued = service().enqueue(QStringLiteral("first"), QStringLiteral("https://cdn.test/new.mp4"),
                                                        QStringLiteral("720p"), {}, {}, {}, {});
        QCOMPARE(requeued.status, DownloadStatus::queued);
        QVERIFY(!requeued.error);
        // The first address is kept and the new one ignored, while the old error is cleared.
        QCOMPARE(requeued.url, QStringLiteral("https://cdn.test/v.mp4"));
        QStringList ids;
        for (const auto& t : service().queuedTasks()) ids << t.titleId;
        QCOMPARE(ids, (QStringList{"first", "second"}));
    }

    void cancelRemovesOnlyTheActivePartialFile() {
        // Three chunks of 1024 bytes arrive and the reply then hangs, which keeps the task active
        // until the test cancels it.
        Reply stalled = Reply::whole(content(8192));
        stalled.chunks = stalled.chunks.mid(0, 3);
        stalled.stall = true;
        // The first reply goes to done, the second to active; queued never sends a request.
        client_->script({Reply::whole(content(100)), stalled});
        enqueue(QStringLiteral("done"));
        waitSettled(QStringLiteral("done"));
        writeFile(fileOf(QStringLiteral("queued")), "earlier partial");
        enqueue(QStringLiteral("active"));
        enqueue(QStringLiteral("queued"));
        // Cancelling sooner could hit a task with no file yet, and the check for its removal would
        // then prove nothing.
        QVERIFY(QTest::qWaitFor([&] { return service().getTask(QStringLiteral("active"))->downloadedBytes == 3072; }, 5000));

        // A queued task keeps its earlier partial file for resuming.
        service().cancel(QStringLiteral("queued"));
        QCOMPARE(service().getTask(QStringLiteral("queued"))->status, DownloadStatus::cancelled);
        QCOMPARE(readFile(fileOf(QStringLiteral("queued"))), QByteArray("earlier partial"));

        QSignalSpy failed(&service(), &DownloadService::failed);
        service().cancel(QStringLiteral("active"));
        QCOMPARE(service().getTask(QStringLiteral("active"))->status, DownloadStatus::cancelled);
        QVERIFY(!QFile::exists(fileOf(QStringLiteral("active"))));
        // Gives the aborted transfer time to report back; a cancel must not surface afterwards as
        // a failure.
        QTest::qWait(50);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!service().activeTitleId());

        // A finished lecture becomes cancelled but keeps its file and its row.
        service().cancel(QStringLiteral("done"));
        QCOMPARE(service().getTask(QStringLiteral("done"))->status, DownloadStatus::cancelled);
        QVERIFY(QFile::exists(fileOf(QStringLiteral("done"))));
        QCOMPARE(DbHelper().getAllDownloadedVideoTitleIds(), QStringList{QStringLiteral("done")});
    }

    // A lecture finished in an earlier run is enqueued again (the task map is new each run):
    // cancelling it must not delete the offline copy its row points at.
    void cancellingARequeuedFinishedLectureKeepsItsOfflineCopy() {
        // Sets up what an earlier run leaves: a finished file and the row that points at it, with
        // no task in the service's map.
        const QString path = fileOf(QStringLiteral("old"));
        writeFile(path, content(500));
        VideoOfflineDataModel row;
        row.titleId = QStringLiteral("old");
        row.videoPath = path;
        DbHelper().insertVideo(row);
        // Answers the request without a single byte, so the task stays active and the file keeps
        // its 500 bytes until the cancel.
        Reply stalled = Reply::withStatus(206);
        stalled.stall = true;
        client_->script({stalled});
        enqueue(QStringLiteral("old"));
        // The cancel has to reach the active task: that is the case in which a file without a row
        // is deleted.
        QVERIFY(QTest::qWaitFor([&] { return client_->requests.size() == 1; }, 5000));
        service().cancel(QStringLiteral("old"));
        QCOMPARE(readFile(path), content(500));
    }

    // Cancelling a paused or failed task keeps its partial file: enqueueing it again resumes with
    // a Range request from where it stopped.
    void cancellingAPausedOrFailedTaskKeepsItsPartialFile_data() {
        QTest::addColumn<bool>("paused");
        QTest::newRow("paused") << true;
        QTest::newRow("failed") << false;
    }
    void cancellingAPausedOrFailedTaskKeepsItsPartialFile() {
        QFETCH(bool, paused);
        const QByteArray body = content(8192);
        Reply partial = Reply::whole(body);
        partial.chunks = partial.chunks.mid(0, 2);
        // In the paused case the reply hangs after 2048 bytes so that pauseActive has a running
        // task; the failed case does not use it.
        partial.stall = paused;
        if (paused) {
            client_->script({partial, Reply::from(body, 2048)});
        } else {
            // A 403 fails at once and leaves the 2048 bytes written by the test alone.
            client_->script({Reply::withStatus(403)});
            writeFile(fileOf(QStringLiteral("p")), body.left(2048));
        }
        enqueue(QStringLiteral("p"));
        if (paused) {
            QVERIFY(QTest::qWaitFor([&] { return service().getTask(QStringLiteral("p"))->downloadedBytes == 2048; }, 5000));
            service().pauseActive();
        } else {
            waitSettled(QStringLiteral("p"));
            QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::failed);
            client_->script({Reply::from(body, 2048)});
        }
        service().cancel(QStringLiteral("p"));
        QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::cancelled);
        QCOMPARE(readFile(fileOf(QStringLiteral("p"))), body.left(2048));

        enqueue(QStringLiteral("p"));
        waitSettled(QStringLiteral("p"));
        QCOMPARE(client_->requests.last().headers.value("range"), QByteArray("bytes=2048-"));
        QCOMPARE(readFile(fileOf(QStringLiteral("p"))), body);
    }

    // Without a folder of its own set, the service counts and deletes only in the program's
    // documents folder: the user's videos and other programs' files in Documents are not its own.
    void storageStaysInTheProgramsOwnFolder() {
        // Clears the process-wide override, so that the service falls back to the program's
        // default folder. It is set again at the end.
        AppDocumentsFolder::setPath(QString());
        DownloadService own;
        own.setClient(client_.get());
        own.setConnectivityQuery([this]() -> QCoro::Task<QStringList> { co_return kinds_; });
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        writeFile(documents + QStringLiteral("/holiday.mp4"), "someone's video");
        writeFile(documents + QStringLiteral("/clip.tmp.mp4"), "another program's partial file");
        // The slash at the end keeps a sibling folder whose name merely begins the same from
        // matching.
        QVERIFY(!QFileInfo(*own.downloadFilePath(QStringLiteral("l1"), QStringLiteral("540p"))).absoluteFilePath().startsWith(documents + QLatin1Char('/')));

        const QVariantMap info = testing_support::awaitTask(own.getStorageInfo());
        QCOMPARE(info.value("fileCount").toInt(), 0);
        testing_support::awaitTask(own.deleteAllDownloads());
        QVERIFY(QFile::exists(documents + QStringLiteral("/holiday.mp4")));
        QVERIFY(QFile::exists(documents + QStringLiteral("/clip.tmp.mp4")));
        AppDocumentsFolder::setPath(world_->documents());
    }

    // What earlier versions wrote loose into Documents moves into the program's folder once: the
    // finished lecture (its row follows), a partial lecture and the prefetch folders. The user's
    // own files stay, and an empty "pdf_cache" the program created there goes.
    void legacyFilesMoveOutOfDocumentsOnce() {
        const QString legacy = world_->path() + QStringLiteral("/home/Documents");
        const QString done = legacy + QStringLiteral("/video_l1_540p.tmp.mp4");
        writeFile(done, "finished lecture");
        writeFile(legacy + QStringLiteral("/video_l2_360p.tmp.mp4"), "partial lecture");
        writeFile(legacy + QStringLiteral("/notes_prefetch/n1.pdf"), "%PDF");
        writeFile(legacy + QStringLiteral("/holiday.mp4"), "someone's video");
        QVERIFY(QDir().mkpath(legacy + QStringLiteral("/pdf_cache")));
        VideoOfflineDataModel row;
        row.titleId = QStringLiteral("l1");
        row.videoPath = done;
        DbHelper().insertVideo(row);

        // The three are the two lecture files and notes_prefetch. Removing the empty pdf_cache
        // isn't counted.
        QCOMPARE(AppDocumentsFolder::moveLegacyFiles(legacy), 3);
        const QString moved = world_->documents() + QStringLiteral("/video_l1_540p.tmp.mp4");
        QCOMPARE(readFile(moved), QByteArray("finished lecture"));
        // Without this update of the row the lecture would point at a path that no longer exists.
        QCOMPARE(DbHelper().getVideoByTitleId(QStringLiteral("l1"))->videoPath.value_or(QString()), moved);
        QCOMPARE(readFile(world_->documents() + QStringLiteral("/video_l2_360p.tmp.mp4")), QByteArray("partial lecture"));
        QCOMPARE(readFile(world_->documents() + QStringLiteral("/notes_prefetch/n1.pdf")), QByteArray("%PDF"));
        QVERIFY(QFile::exists(legacy + QStringLiteral("/holiday.mp4")));
        QVERIFY(!QFileInfo::exists(legacy + QStringLiteral("/pdf_cache")));

        writeFile(legacy + QStringLiteral("/video_l3_540p.tmp.mp4"), "written by another copy later");
        // The name fits the pattern moved above, but the move has already run once, so the file
        // stays where it is.
        QCOMPARE(AppDocumentsFolder::moveLegacyFiles(legacy), 0);
        QVERIFY(QFile::exists(legacy + QStringLiteral("/video_l3_540p.tmp.mp4")));
    }

    void pauseKeepsTheFileAndEnqueueResumesFromIt() {
        const QByteArray body = content(8192);
        Reply stalled = Reply::whole(body);
        stalled.chunks = stalled.chunks.mid(0, 2);
        stalled.stall = true;
        // 2048 bytes are on disk at the pause, so the second reply carries the body from there on.
        client_->script({stalled, Reply::from(body, 2048)});
        enqueue(QStringLiteral("p"));
        QVERIFY(QTest::qWaitFor([&] { return service().getTask(QStringLiteral("p"))->downloadedBytes == 2048; }, 5000));
        service().pauseActive();
        QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::paused);
        QVERIFY(QFile::exists(fileOf(QStringLiteral("p"))));

        enqueue(QStringLiteral("p"));
        waitSettled(QStringLiteral("p"));
        QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::completed);
        QCOMPARE(client_->requests.last().headers.value("range"), QByteArray("bytes=2048-"));
        QCOMPARE(readFile(fileOf(QStringLiteral("p"))), body);
    }

    // Only a task waiting or transferring counts as in the queue; every ended state and an
    // unknown lecture do not, so the player offers its download again.
    void inQueueOnlyWhileWaitingOrDownloading() {
        const QByteArray body = content(8192);
        Reply stalled = Reply::whole(body);
        stalled.chunks = stalled.chunks.mid(0, 2);
        stalled.stall = true;
        // Replies in the order of use: p hangs, q gets the 404, and the second run of p receives
        // the whole body with status 200, which replaces its 2048 partial bytes.
        client_->script({stalled, Reply::withStatus(404), Reply::whole(body)});
        QVERIFY(!service().isInQueue(QStringLiteral("p")));
        enqueue(QStringLiteral("p"));
        QVERIFY(QTest::qWaitFor([&] { return service().getTask(QStringLiteral("p"))->downloadedBytes == 2048; }, 5000));
        QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::downloading);
        QVERIFY(service().isInQueue(QStringLiteral("p")));
        enqueue(QStringLiteral("q"));
        QCOMPARE(service().getTask(QStringLiteral("q"))->status, DownloadStatus::queued);
        QVERIFY(service().isInQueue(QStringLiteral("q")));
        // Pausing frees the queue, and q starts without another call.
        service().pauseActive();
        QVERIFY(!service().isInQueue(QStringLiteral("p")));
        waitSettled(QStringLiteral("q"));
        QCOMPARE(service().getTask(QStringLiteral("q"))->status, DownloadStatus::failed);
        QVERIFY(!service().isInQueue(QStringLiteral("q")));
        enqueue(QStringLiteral("p"));
        waitSettled(QStringLiteral("p"));
        QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::completed);
        QVERIFY(!service().isInQueue(QStringLiteral("p")));
        service().cancel(QStringLiteral("p"));
        QCOMPARE(service().getTask(QStringLiteral("p"))->status, DownloadStatus::cancelled);
        QVERIFY(!service().isInQueue(QStringLiteral("p")));
    }

    // A held-back task starts by itself once Wi-Fi returns or the restriction is lifted.
    void wifiOnlyWaitsForWifiAndStartsWhenItReturns_data() {
        QTest::addColumn<bool>("liftRestriction");
        QTest::newRow("ethernet comes up") << false;
        QTest::newRow("Wi-Fi-only switched off") << true;
    }
    void wifiOnlyWaitsForWifiAndStartsWhenItReturns() {
        QFETCH(bool, liftRestriction);
        client_->script({Reply::whole(content(100))});
        kinds_ = {QStringLiteral("mobile")};
        QVERIFY(awaitSetWifiOnly(true));
        QCOMPARE(Preferences::instance().getBool(QStringLiteral("download_wifi_only")), std::optional<bool>(true));
        // Also an assertion: Qt Test fails the test if the expected message never comes.
        QTest::ignoreMessage(QtDebugMsg, "[DL] WiFi-only: waiting for WiFi");
        enqueue(QStringLiteral("w"));
        // Time in which a download would have started if the restriction were not applied.
        QTest::qWait(50);
        QCOMPARE(service().getTask(QStringLiteral("w"))->status, DownloadStatus::queued);
        QCOMPARE(client_->requests.size(), 0);

        if (liftRestriction) {
            QVERIFY(awaitSetWifiOnly(false));
        } else {
            // Set before the signal, so that a query made in response agrees with it. Ethernet
            // satisfies the restriction as Wi-Fi does.
            kinds_ = {QStringLiteral("ethernet")};
            emit ConnectivityMonitor::instance().changed(kinds_);
        }
        waitSettled(QStringLiteral("w"));
        QCOMPARE(service().getTask(QStringLiteral("w"))->status, DownloadStatus::completed);
    }

    void wifiOnlyReadFromPreferencesAtCreation() {
        Preferences::instance().setBool(QStringLiteral("download_wifi_only"), true);
        // A second service, because the one from init was created before the preference was set.
        DownloadService fresh;
        QVERIFY(fresh.wifiOnly());
    }

    void switchingWifiOnlyOnWithoutWifiPausesTheActiveTask() {
        Reply stalled = Reply::whole(content(4096));
        stalled.chunks = stalled.chunks.mid(0, 1);
        stalled.stall = true;
        client_->script({stalled});
        kinds_ = {QStringLiteral("mobile")};
        enqueue(QStringLiteral("m"));
        QVERIFY(QTest::qWaitFor([&] { return service().getTask(QStringLiteral("m"))->downloadedBytes == 1024; }, 5000));
        QVERIFY(awaitSetWifiOnly(true));
        // The task ends up paused, not back in the queue, and the 1024 bytes it received stay on
        // disk.
        QCOMPARE(service().getTask(QStringLiteral("m"))->status, DownloadStatus::paused);
        QVERIFY(QFile::exists(fileOf(QStringLiteral("m"))));
    }

    void progressIsThrottledToHalfSeconds() {
        // Each chunk is 5 % of the body. The first is reported at 5, and the next report is due
        // 500 ms, or five chunks, later: 30, 55, 80. A further step would be 105, so the end
        // itself reports 100.
        Reply slow = Reply::whole(content(20 * 1024));  // 20 chunks, 100 ms apart: 2 s
        slow.chunkGapMs = 100;
        client_->script({slow});
        QList<int> percents;
        connect(&service(), &DownloadService::progressChanged, this,
                [&](const QString&, int percent, qint64, qint64) { percents << percent; });
        enqueue(QStringLiteral("slow"));
        waitSettled(QStringLiteral("slow"));
        // Start (0), first chunk, then every fifth chunk, and 100 %.
        QCOMPARE(percents, (QList<int>{0, 5, 30, 55, 80, 100}));
    }

    void fileNamesStayInsideTheDocumentsFolder_data() {
        QTest::addColumn<QString>("titleId");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QString>("name");  // empty: any safe name
        QTest::newRow("ordinary") << "64f1a2b3c4" << "540p" << "video_64f1a2b3c4_540p.tmp.mp4";
        // For such names the exact result is left open; the checks ask for the right folder, the
        // video_ prefix, the .tmp.mp4 ending and a name free of double dots and backslashes.
        QTest::newRow("parent folder") << "../../etc/passwd" << "540p" << "";
        QTest::newRow("backslashes and dots") << "..\\..\\x" << "..\\720p" << "";
        QTest::newRow("absolute path as quality") << "id" << "/tmp/evil" << "";
        QTest::newRow("only dots") << ".." << "." << "";
    }
    void fileNamesStayInsideTheDocumentsFolder() {
        QFETCH(QString, titleId);
        QFETCH(QString, quality);
        QFETCH(QString, name);
        const auto path = service().downloadFilePath(titleId, quality);
        QVERIFY(path);
        const QFileInfo info(*path);
        QCOMPARE(info.absolutePath(), QFileInfo(world_->documents()).absoluteFilePath());
        if (!name.isEmpty()) QCOMPARE(info.fileName(), name);
        QVERIFY(info.fileName().startsWith(QStringLiteral("video_")));
        QVERIFY(info.fileName().endsWith(QStringLiteral(".tmp.mp4")));
        QVERIFY(!info.fileName().contains(QStringLiteral("..")));
        QVERIFY(!info.fileName().contains(QLatin1Char('\\')));
    }

    // Ids that reduce to the same characters still get files of their own.
    void reducedNamesDoNotCollide() {
        // Replacing the slash by an underscore alone would turn both ids into a_b, and one lecture
        // would resume or overwrite the other's file.
        QVERIFY(service().downloadFilePath(QStringLiteral("a/b"), QStringLiteral("540p")) !=
                service().downloadFilePath(QStringLiteral("a_b"), QStringLiteral("540p")));
        QVERIFY(service().downloadFilePath(QStringLiteral("x"), QStringLiteral("720p/")) !=
                service().downloadFilePath(QStringLiteral("x"), QStringLiteral("720p?")));
    }

    void storageInfoAndDeleteAll() {
        const QString big = world_->documents() + QStringLiteral("/video_big_540p.tmp.mp4");
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(1073741824));  // sparse: no real gigabyte written
        f.close();
        writeFile(world_->documents() + QStringLiteral("/notes.pdf"), "not a video");
        auto info = testing_support::awaitTask(service().getStorageInfo());
        // At exactly 1024 MB the text is still in MB; the one extra byte further down switches it
        // to 1.0 GB. The task formatting differs, going to GB at 1024 MB itself.
        QCOMPARE(info.value("formatted").toString(), QStringLiteral("1024 MB"));
        // notes.pdf is no video and adds nothing to the count; it also survives the deletion
        // below.
        QCOMPARE(info.value("fileCount").toInt(), 1);
        QCOMPARE(info.value("totalGB").toString(), QStringLiteral("1.00"));
        writeFile(world_->documents() + QStringLiteral("/one_more.mp4"), "x");
        info = testing_support::awaitTask(service().getStorageInfo());
        QCOMPARE(info.value("formatted").toString(), QStringLiteral("1.0 GB"));
        QCOMPARE(info.value("totalBytes").toLongLong(), 1073741825LL);

        client_->script({Reply::whole(content(100))});
        for (const char* id : {"c1", "c2", "c3"}) {
            enqueue(QString::fromLatin1(id));
            waitSettled(QString::fromLatin1(id));
        }
        QCOMPARE(DbHelper().getAllDownloadedVideoTitleIds().size(), 3);
        testing_support::awaitTask(service().deleteAllDownloads());
        // Deleting clears the three places that know a lecture: its row, its file and its task.
        QVERIFY(DbHelper().getAllDownloadedVideoTitleIds().isEmpty());
        QVERIFY(!QFile::exists(big));
        QVERIFY(QFile::exists(world_->documents() + QStringLiteral("/notes.pdf")));
        QVERIFY(service().allTasks().isEmpty());
    }

    void taskFormatting_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("downloaded");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("done");
        // A total of 0 means not known: the percentage stays 0 and the size text is empty, while
        // the 5 MB received are still shown.
        QTest::newRow("unknown size") << qint64(0) << qint64(5 << 20) << 0 << "" << "5 MB";
        QTest::newRow("half") << qint64(200 << 20) << qint64(100 << 20) << 50 << "200 MB" << "100 MB";
        QTest::newRow("exactly 1024 MB") << qint64(1024LL << 20) << qint64(1) << 0 << "1.0 GB" << "0 MB";
        // 20 of 10 bytes would be 200 %, which is capped at 100. Sizes below 1024 MB are given in
        // whole MB, so these few bytes read 0 MB.
        QTest::newRow("more than the total") << qint64(10) << qint64(20) << 100 << "0 MB" << "0 MB";
    }
    void taskFormatting() {
        QFETCH(qint64, total);
        QFETCH(qint64, downloaded);
        DownloadTask t;
        t.totalBytes = total;
        t.downloadedBytes = downloaded;
        // QTEST fetches the named column and compares it, so no QFETCH is needed for the expected
        // values.
        QTEST(t.progressPercent(), "percent");
        QTEST(t.fileSizeFormatted(), "size");
        QTEST(t.downloadedSizeFormatted(), "done");
    }

private:
    // Outside the private slots, so Qt Test doesn't run it as a test. A thrown exception becomes
    // false, which lets the caller's QVERIFY report it instead of the exception leaving the test.
    bool awaitSetWifiOnly(bool value) {
        try {
            testing_support::awaitTask(service().setWifiOnly(value));
            return true;
        } catch (...) {
            return false;
        }
    }
};

REGISTER_TEST(DownloadServiceTest);
#include "download_service_test.moc"
