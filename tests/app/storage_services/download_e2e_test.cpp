#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/services/downloads/download_service.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::SandboxProcess;

namespace {

// Generous: the machine may be busy with other tests; every wait ends on a signal long before.
constexpr int kSettleMs = 120'000;

QByteArray sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

QByteArray shaOfFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

}  // namespace

// Downloads the sandbox's generated lecture video over real connections: connections dropped
// mid-file (cleanly or by reset), range resume, a server that ignores ranges, and local files
// that are already complete or longer than the server's. Retry waits run on a virtual clock, so
// nothing here depends on how long a cut or a wait takes.
class DownloadEndToEndTest : public QObject {
    Q_OBJECT
    SandboxProcess sandbox_;
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<DownloadService> service_;

    QString videoUrl(qint64 size, const QString& extra = {}) const {
        return sandbox_.baseUrl().toString() + QStringLiteral("/generated-media/video/lecture.mp4?size=%1").arg(size) + extra;
    }
    // The file as one uncut GET gives it.
    QByteArray reference(qint64 size) const {
        QNetworkAccessManager manager;
        std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(videoUrl(size)))));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished() && !finished.wait(kSettleMs)) return {};
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }
    // Runs the event loop until the task reaches `status` (or the limit passes).
    bool waitFor(const QString& id, DownloadStatus status) {
        const auto reached = [&] { return service_->getTask(id) && service_->getTask(id)->status == status; };
        if (reached()) return true;
        QEventLoop loop;
        connect(service_.get(), &DownloadService::updates, &loop, [&] {
            if (reached()) loop.quit();
        });
        QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
        loop.exec();
        return reached();
    }
    DownloadTask enqueue(const QString& id, const QString& url) {
        return service_->enqueue(id, url, QStringLiteral("540p"), QStringLiteral("Lecture ") + id, {}, {}, {});
    }
    QString fileOf(const QString& id) const { return *service_->downloadFilePath(id, QStringLiteral("540p")); }

private slots:
    void initTestCase() { QVERIFY(sandbox_.start()); }
    void init() {
        world_ = std::make_unique<ServicesWorld>();  // virtual clock: the 2 s and 4 s retry waits pass at once
        world_->useRealNetwork();
        service_ = std::make_unique<DownloadService>();
        service_->setDocumentsFolder(world_->documents());
        service_->setConnectivityQuery([]() -> QCoro::Task<QStringList> { co_return QStringList{QStringLiteral("wifi")}; });
    }
    void cleanup() {
        service_.reset();
        world_.reset();
    }

    // Each of the three attempts is cut at the next offset; the retry from the download manager
    // then resumes past the last cut and the file matches the server's byte for byte.
    void cutThreeTimesStillCompletesByteExact() {
        constexpr qint64 size = 6 * 1024 * 1024 + 123;
        const QByteArray expected = reference(size);
        QCOMPARE(expected.size(), size);
        const QString url = videoUrl(size, QStringLiteral("&cut_at=1048576,2621440,4194304"));
        QSignalSpy failed(service_.get(), &DownloadService::failed);

        enqueue(QStringLiteral("cut"), url);
        QVERIFY(waitFor(QStringLiteral("cut"), DownloadStatus::failed));
        QCOMPARE(failed.count(), 1);
        const DownloadTask afterCuts = *service_->getTask(QStringLiteral("cut"));
        QVERIFY2(afterCuts.error->startsWith(QStringLiteral("Exception: Download failed after 3 attempts: ")), qPrintable(*afterCuts.error));
        // A clean close delivers every byte sent before it: the partial file ends at the last cut.
        QCOMPARE(QFile(fileOf(QStringLiteral("cut"))).size(), qint64(4194304));

        enqueue(QStringLiteral("cut"), url);
        QVERIFY(waitFor(QStringLiteral("cut"), DownloadStatus::completed));
        QCOMPARE(shaOfFile(fileOf(QStringLiteral("cut"))), sha(expected));
        const DownloadTask task = *service_->getTask(QStringLiteral("cut"));
        QCOMPARE(task.totalBytes, size);
        QCOMPARE(task.downloadedBytes, size);
        QCOMPARE(failed.count(), 1);
    }

    // Connections reset by the server may lose bytes in flight; the file is still exact.
    void resetConnectionsStillCompleteByteExact() {
        constexpr qint64 size = 5 * 1024 * 1024 + 7;
        const QByteArray expected = reference(size);
        QCOMPARE(expected.size(), size);
        enqueue(QStringLiteral("reset"), videoUrl(size, QStringLiteral("&cut_mode=reset&cut_at=1500000,3500000")));
        QVERIFY(waitFor(QStringLiteral("reset"), DownloadStatus::completed));
        QCOMPARE(shaOfFile(fileOf(QStringLiteral("reset"))), sha(expected));
    }

    // Pause and cancel arrive while a real reply is streaming (here from the first progress
    // event, so the moment does not depend on speed): the pause keeps the partial file and the
    // resume completes it exactly; the cancel leaves no file and the queue moves on.
    void pauseAndCancelMidTransfer() {
        constexpr qint64 size = 64 * 1024 * 1024 + 3;
        const QByteArray expected = reference(size);
        QCOMPARE(expected.size(), size);
        const auto stopAtFirstBytes = [this](const QString& id, bool cancel) {
            return connect(service_.get(), &DownloadService::updates, this, [this, id, cancel](const DownloadTask& t) {
                if (t.titleId != id || t.status != DownloadStatus::downloading || t.downloadedBytes == 0) return;
                if (cancel) service_->cancel(id);
                else service_->pauseActive();
            });
        };
        QSignalSpy failed(service_.get(), &DownloadService::failed);

        auto stop = stopAtFirstBytes(QStringLiteral("p"), false);
        enqueue(QStringLiteral("p"), videoUrl(size));
        QVERIFY(waitFor(QStringLiteral("p"), DownloadStatus::paused));
        disconnect(stop);
        const qint64 partial = QFile(fileOf(QStringLiteral("p"))).size();
        QVERIFY2(partial > 0 && partial < size, qPrintable(QString::number(partial)));
        enqueue(QStringLiteral("p"), videoUrl(size));
        QVERIFY(waitFor(QStringLiteral("p"), DownloadStatus::completed));
        QCOMPARE(shaOfFile(fileOf(QStringLiteral("p"))), sha(expected));

        stop = stopAtFirstBytes(QStringLiteral("c"), true);
        enqueue(QStringLiteral("c"), videoUrl(size));
        enqueue(QStringLiteral("next"), videoUrl(1000));
        QVERIFY(waitFor(QStringLiteral("next"), DownloadStatus::completed));
        disconnect(stop);
        QCOMPARE(service_->getTask(QStringLiteral("c"))->status, DownloadStatus::cancelled);
        QVERIFY(!QFile::exists(fileOf(QStringLiteral("c"))));
        QCOMPARE(failed.count(), 0);
    }

    // What lies on disk before the download, and the query the server gets.
    void localFileCases_data() {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("extra");
        QTest::newRow("server ignores the range: restart from zero") << "wrong 1000 bytes" << "&ignore_range=1";
        QTest::newRow("file already complete: 416 accepted") << "the whole file" << "";
        QTest::newRow("file longer than the server's: 416, restart") << "wrong longer file" << "";
    }
    void localFileCases() {
        QFETCH(QString, onDisk);
        QFETCH(QString, extra);
        constexpr qint64 size = 2 * 1024 * 1024 + 5;
        const QByteArray expected = reference(size);
        QCOMPARE(expected.size(), size);
        QByteArray local;
        if (onDisk == QLatin1String("wrong 1000 bytes")) local = QByteArray(1000, 'x');
        else if (onDisk == QLatin1String("the whole file")) local = expected;
        else local = QByteArray(size + 500, 'y');
        {
            QFile f(fileOf(QStringLiteral("local")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(local), qint64(local.size()));
        }
        enqueue(QStringLiteral("local"), videoUrl(size, extra));
        QVERIFY(waitFor(QStringLiteral("local"), DownloadStatus::completed));
        QCOMPARE(service_->getTask(QStringLiteral("local"))->totalBytes, size);
        QCOMPARE(shaOfFile(fileOf(QStringLiteral("local"))), sha(expected));
    }
};

REGISTER_TEST(DownloadEndToEndTest);
#include "download_e2e_test.moc"
