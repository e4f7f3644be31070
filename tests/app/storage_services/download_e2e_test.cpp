#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <memory>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/downloads/download_service.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// Downloads from the sandbox's generated lecture video over real connections: cut connections,
// range resume, a server that ignores ranges, and a file that is already complete.
class DownloadEndToEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<SandboxProcess> sandbox_;
    std::unique_ptr<DownloadService> service_;

    QString videoUrl(qint64 size, const QString& extra = {}) const {
        return sandbox_->baseUrl().toString() + QStringLiteral("/generated-media/video/lecture.mp4?size=%1").arg(size) + extra;
    }
    // The file as one uncut GET gives it.
    QByteArray reference(qint64 size) {
        const HttpReply reply = awaitTask(resilient_http_shim::get(QUrl(videoUrl(size))), 60000);
        return reply.statusCode == 200 ? reply.body : QByteArray();
    }
    static QByteArray sha(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&f);
        return hash.result();
    }
    bool waitFor(const QString& id, DownloadStatus status, int ms = 30000) {
        return QTest::qWaitFor([&] { return service_->getTask(id) && service_->getTask(id)->status == status; }, ms);
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>(false);
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxProcess>();
        QVERIFY(sandbox_->start());
        service_ = std::make_unique<DownloadService>();
        service_->setDocumentsFolder(world_->documents());
        service_->setConnectivityQuery([]() -> QCoro::Task<QStringList> { co_return QStringList{QStringLiteral("wifi")}; });
    }
    void cleanup() {
        service_.reset();
        sandbox_.reset();
        world_.reset();
    }

    void cutThreeTimesStillCompletesByteExact() {
        constexpr qint64 size = 6 * 1024 * 1024 + 123;
        const QByteArray expected = reference(size);
        QCOMPARE(expected.size(), size);
        const QString url = videoUrl(size, QStringLiteral("&cut_at=1048576,2621440,4194304"));
        service_->enqueue(QStringLiteral("cut"), url, QStringLiteral("540p"), QStringLiteral("Cut lecture"), {}, {}, {});

        // Three attempts, each dropped at the next cut: the task fails with the partial kept.
        QVERIFY(waitFor(QStringLiteral("cut"), DownloadStatus::failed));
        const QString path = *service_->downloadFilePath(QStringLiteral("cut"), QStringLiteral("540p"));
        QCOMPARE(QFile(path).size(), qint64(4194304));
        QVERIFY(service_->getTask(QStringLiteral("cut"))->error->startsWith(QStringLiteral("Exception: Download failed after 3 attempts: ")));

        // Retrying resumes from the partial file past the last cut.
        service_->enqueue(QStringLiteral("cut"), url, QStringLiteral("540p"), QStringLiteral("Cut lecture"), {}, {}, {});
        QVERIFY(waitFor(QStringLiteral("cut"), DownloadStatus::completed));
        QCOMPARE(QFile(path).size(), size);
        QCOMPARE(sha(path), QCryptographicHash::hash(expected, QCryptographicHash::Sha256));
        const auto task = *service_->getTask(QStringLiteral("cut"));
        QCOMPARE(task.totalBytes, size);
        QCOMPARE(task.downloadedBytes, size);
    }

    void serverIgnoringTheRangeRestartsFromZero() {
        constexpr qint64 size = 2 * 1024 * 1024;
        const QByteArray expected = reference(size);
        const QString path = *service_->downloadFilePath(QStringLiteral("whole"), QStringLiteral("540p"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(1000, 'x'));  // a partial that does not match the server's bytes
        }
        service_->enqueue(QStringLiteral("whole"), videoUrl(size, QStringLiteral("&ignore_range=1")), QStringLiteral("540p"), {}, {}, {}, {});
        QVERIFY(waitFor(QStringLiteral("whole"), DownloadStatus::completed));
        QCOMPARE(sha(path), QCryptographicHash::hash(expected, QCryptographicHash::Sha256));
    }

    void completeFileIsAcceptedOn416() {
        constexpr qint64 size = 300 * 1024;
        const QByteArray expected = reference(size);
        const QString path = *service_->downloadFilePath(QStringLiteral("done"), QStringLiteral("540p"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(expected);
        }
        service_->enqueue(QStringLiteral("done"), videoUrl(size), QStringLiteral("540p"), {}, {}, {}, {});
        QVERIFY(waitFor(QStringLiteral("done"), DownloadStatus::completed));
        QCOMPARE(service_->getTask(QStringLiteral("done"))->totalBytes, size);
        QCOMPARE(sha(path), QCryptographicHash::hash(expected, QCryptographicHash::Sha256));
    }
};

REGISTER_TEST(DownloadEndToEndTest);
#include "download_e2e_test.moc"
