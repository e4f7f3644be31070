/*
 * Runs the cache clean-up service against three folders of a temporary world and checks which
 * files it evicts and what it reports. Tests write sparse files and note a made-up read time for
 * each; the service asks for those times through an injected callback, and takes its cap from an
 * injected tier source. Both hooks are set again before each test. Time moves when a test advances
 * the virtual clock, so cooldown results are exact. The callback also counts its calls and can
 * block on a semaphore, which is how tests tell whether a scan ran and keep one in progress.
 */
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <atomic>
#include <memory>

#include "app/services/storage/app_documents_folder.h"
#include "app/services/cleanup/cache_cleanup_service.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;

namespace {

// 64 bits wide, so sizes multiplied by it are computed as qint64 and compare directly with the
// report's byte counts.
constexpr qint64 kMb = 1024 * 1024;

// One cache file of a case: its folder (0..2), name, size in MB and how many minutes ago it
// was last read.
struct CacheFile {
    // Index into dirs_, so it must match the order in which init() fills that list.
    int folder;
    // May hold subfolders, as in "sub/mid". Rows name the expected victims by this string, so it
    // must be unique within a row, even across folders.
    QString name;
    qint64 sizeMb;
    int readMinutesAgo;
};

}  // namespace

// addColumn and QFETCH pass the list through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<CacheFile>)

// Clean-up by last access: files get their access times from a table (file systems mounted
// without access times make the real ones useless), sizes from sparse files, and the cooldown
// runs on the virtual clock.
class CacheCleanupServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<CacheCleanupService> service_;
    // In order: the app cache, pdf_cache and Notes_PDFs. Tests refer to them by index.
    QStringList dirs_;
    // Keyed by absolute file path. A file missing here yields an invalid QDateTime, not an error.
    QHash<QString, QDateTime> readAt_;
    // Counts files whose access time was asked for, which makes it a measure of scanning. Atomic
    // because the worker increments it and the test thread reads it.
    std::atomic<int> accessReads_{0};
    // While set, the scan waits on the gate at every file, so a pass stays in progress.
    std::atomic<bool> holdScan_{false};
    // One permit lets one file through, so a test must release as many permits as there are files
    // to scan.
    QSemaphore scanGate_;

    // A file of `sizeMb` (sparse: no real megabytes written) last read `minutesAgo`.
    QString addFile(int folder, const QString& name, qint64 sizeMb, int minutesAgo) {
        const QString path = dirs_[folder] + QLatin1Char('/') + name;
        // Creates the subfolders of names such as "x/y/deep"; opening the file would fail without
        // them.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(sizeMb * kMb)) qFatal("cannot create %s", qPrintable(path));
        // Counted back from the virtual clock: 90 minutes ago is now minus 5,400,000 ms. The key
        // has to be built just as the callback in init() builds its lookup.
        readAt_.insert(QFileInfo(path).absoluteFilePath(), QDateTime::fromMSecsSinceEpoch(Clock::nowMs() - minutesAgo * 60'000LL));
        return path;
    }
    void useTier(const QString& name, int capMb) {
        // Captured by value, since the service keeps the callback after this call returns.
        service_->setTierSource([name, capMb] { return CacheCleanupService::TierBudget{name, capMb}; });
    }
    CleanupReport run() { return awaitTask(service_->cleanupIfNeeded(), 60000); }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        // The folders lie inside the world, so the world has to be created first.
        dirs_ = {world_->path() + QStringLiteral("/cache/app"), world_->documents() + QStringLiteral("/pdf_cache"),
                 world_->documents() + QStringLiteral("/Notes_PDFs")};
        for (const QString& dir : dirs_) QDir().mkpath(dir);
        readAt_.clear();
        accessReads_ = 0;
        service_ = std::make_unique<CacheCleanupService>();
        service_->setCacheDirs(dirs_);
        // Read on the worker thread while the test thread waits: the table does not change then.
        holdScan_ = false;
        service_->setAccessTime([this](const QFileInfo& info) {
            // Waits before counting, so a file held at the gate is not yet in accessReads_.
            if (holdScan_) scanGate_.acquire();
            ++accessReads_;
            return readAt_.value(info.absoluteFilePath());
        });
        useTier(QStringLiteral("low"), 100);
    }
    void cleanup() {
        // The service goes first, while the world that holds its folders and clock still exists.
        service_.reset();
        world_.reset();
    }

    void evictsLeastRecentlyReadFirst_data() {
        QTest::addColumn<int>("capMb");
        QTest::addColumn<QList<CacheFile>>("files");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("under the cap") << 100 << QList<CacheFile>{{0, "a", 30, 5}, {1, "b", 30, 9}} << QStringList{} << "under cap";
        // 60 + 40 MB equals the cap of 100 MB and nothing goes: the cap itself is still allowed.
        QTest::newRow("exactly the cap") << 100 << QList<CacheFile>{{0, "a", 60, 5}, {2, "b", 40, 9}} << QStringList{}
                                         << "under cap";
        // 600 MB on the high tier: the oldest goes, and deletion stops as soon as 500 MB is reached.
        QTest::newRow("high tier stops mid-list")
            << 500
            << QList<CacheFile>{{0, "new", 100, 1}, {1, "oldest", 100, 60}, {2, "old", 100, 30}, {0, "sub/mid", 100, 20},
                                {1, "n2", 100, 2}, {2, "n3", 100, 3}}
            << QStringList{"oldest"} << "evicted to cap";
        // 170 MB in total. Removing "x/y/deep" leaves 120 MB, still over the cap; removing "t"
        // leaves 70 MB, so "p" stays although it is the next oldest.
        QTest::newRow("oldest across folders and subfolders")
            << 100 << QList<CacheFile>{{2, "x/y/deep", 50, 90}, {0, "t", 50, 80}, {1, "p", 50, 10}, {0, "fresh", 20, 0}}
            << QStringList{"x/y/deep", "t"} << "evicted to cap";
    }
    void evictsLeastRecentlyReadFirst() {
        QFETCH(int, capMb);
        QFETCH(QList<CacheFile>, files);
        QFETCH(QStringList, removed);
        QFETCH(QString, reason);
        useTier(QStringLiteral("any"), capMb);
        qint64 total = 0;
        qint64 removedBytes = 0;
        for (const CacheFile& f : files) {
            addFile(f.folder, f.name, f.sizeMb, f.readMinutesAgo);
            total += f.sizeMb * kMb;
            if (removed.contains(f.name)) removedBytes += f.sizeMb * kMb;
        }

        const CleanupReport report = run();

        QCOMPARE(report.reason, reason);
        QVERIFY(!report.skipped);
        QCOMPARE(report.scannedBytes, total);
        QCOMPARE(report.removedBytes, removedBytes);
        QCOMPARE(report.removedFiles, int(removed.size()));
        // Checks both directions: an expected victim must be gone and any other file must still be
        // there.
        for (const CacheFile& f : files)
            QVERIFY2(QFile::exists(dirs_[f.folder] + QLatin1Char('/') + f.name) != removed.contains(f.name), qPrintable(f.name));
    }

    // Within 5 minutes of a successful pass nothing is scanned; the reason counts whole minutes.
    void cooldownAfterASuccessfulPass() {
        addFile(0, QStringLiteral("big"), 150, 10);
        // 150 MB fits under 500 MB, so the first pass succeeds without deleting. The cap then
        // drops to 100 MB, which leaves the cooldown as the reason the file survives.
        useTier(QStringLiteral("high"), 500);
        QCOMPARE(run().reason, QStringLiteral("under cap"));
        useTier(QStringLiteral("low"), 100);

        world_->clock().advance(60'000);
        const int readsBefore = accessReads_;
        CleanupReport report = run();
        QVERIFY(report.skipped);
        QCOMPARE(report.reason, QStringLiteral("cooldown (4m left)"));  // 240 s left
        QCOMPARE(report.scannedBytes, 0);
        QCOMPARE(accessReads_.load(), readsBefore);
        QVERIFY(QFile::exists(dirs_[0] + QStringLiteral("/big")));

        world_->clock().advance(3 * 60'000 + 30'000);  // 30 s left
        QCOMPARE(run().reason, QStringLiteral("cooldown (0m left)"));
        // Exactly 300 s after the first pass, the cooldown is over. The two skipped calls in
        // between did not restart it.
        world_->clock().advance(30'000);
        report = run();
        QCOMPARE(report.reason, QStringLiteral("evicted to cap"));
        QVERIFY(!QFile::exists(dirs_[0] + QStringLiteral("/big")));
    }

    void callersDuringAPassShareItsReport() {
        addFile(0, QStringLiteral("a"), 80, 10);
        addFile(1, QStringLiteral("b"), 80, 5);
        // Must be set before the first call, or the worker could pass the files before the second
        // caller arrives.
        holdScan_ = true;  // the second caller must come while the first pass still runs
        auto first = service_->cleanupIfNeeded();
        auto second = service_->cleanupIfNeeded();
        // Two permits for two files. A separate scan for the second caller would find none left
        // and block.
        scanGate_.release(2);
        const CleanupReport one = awaitTask(std::move(first), 60000);
        const CleanupReport two = awaitTask(std::move(second), 60000);
        QCOMPARE(one.toString(), two.toString());
        // 160 MB against a cap of 100 MB: "a", read longest ago, goes and 80 MB remain.
        QCOMPARE(one.removedFiles, 1);
        QCOMPARE(accessReads_.load(), 2);  // one scan of two files
    }

    void aFailedPassDoesNotStartTheCooldown() {
        addFile(0, QStringLiteral("a"), 1, 1);
        // The exception is thrown inside the scan and must come back as a skipped report, not out
        // of the awaited task.
        service_->setAccessTime([](const QFileInfo&) -> QDateTime { throw std::runtime_error("disk gone"); });
        // Has to be registered before the run; QTest fails the test if the message never comes.
        QTest::ignoreMessage(QtDebugMsg, "[CacheCleanup] failed: disk gone");
        CleanupReport report = run();
        QVERIFY(report.skipped);
        QCOMPARE(report.reason, QStringLiteral("error: disk gone"));
        QVERIFY(!service_->lastRun());

        service_->setAccessTime([](const QFileInfo&) { return QDateTime(); });
        // The clock has not moved since the failure, so a cooldown started by it would show here
        // as a skip. Unknown read times do not stop the pass either.
        report = run();
        QCOMPARE(report.reason, QStringLiteral("under cap"));
        QVERIFY(service_->lastRun());
    }

    // Only the app's own folders are cleaned: never the system's shared temporary folder, the
    // home or documents folder, a root, or a folder holding one of them.
    void onlyTheAppsOwnFoldersAreTouched_data() {
        QTest::addColumn<QString>("base");  // resolved in the test, where the test's home is set
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("owned");
        QTest::newRow("system temporary folder") << "temp" << "" << false;
        QTest::newRow("system temporary folder, trailing slash") << "temp" << "/" << false;
        QTest::newRow("parent of the temporary folder") << "temp" << "/.." << false;
        QTest::newRow("root") << "" << "/" << false;
        QTest::newRow("blank") << "" << " " << false;
        QTest::newRow("home") << "home" << "" << false;
        QTest::newRow("documents") << "documents" << "" << false;
        QTest::newRow("the app's folder inside temp") << "temp" << "/pelskora-cache" << true;
        QTest::newRow("pdf cache") << "documents" << "/pdf_cache" << true;
    }
    void onlyTheAppsOwnFoldersAreTouched() {
        QFETCH(QString, base);
        QFETCH(QString, suffix);
        QFETCH(bool, owned);
        // With an empty base the suffix is the whole path, which gives the "/" and " " rows.
        QString folder = suffix;
        if (base == QLatin1String("temp")) folder.prepend(QDir::tempPath());
        else if (base == QLatin1String("home")) folder.prepend(QDir::homePath());
        else if (base == QLatin1String("documents"))
            folder.prepend(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(CacheCleanupService::isOwnedCacheFolder(folder), owned);
    }

    void defaultFoldersAreTheAppsOwn() {
        CacheCleanupService fresh;
        const QStringList dirs = fresh.cacheDirs();
        QCOMPARE(dirs, (QStringList{CacheCleanupService::appTempFolder(), AppDocumentsFolder::filePath(QStringLiteral("pdf_cache")),
                                    AppDocumentsFolder::filePath(QStringLiteral("Notes_PDFs"))}));
        QVERIFY(dirs.first() != QDir::tempPath());
        // A shared folder slipped into the list is dropped.
        fresh.setCacheDirs({QDir::tempPath(), dirs_[0]});
        // The list passed in held two folders; the shared one is left out and the other kept.
        QCOMPARE(fresh.cacheDirs(), QStringList{dirs_[0]});
    }

    void snapshotListsExistingFolders() {
        addFile(0, QStringLiteral("a"), 3, 1);
        addFile(1, QStringLiteral("sub/b"), 1, 1);
        // init() created this folder; with it gone, byDir must have two entries instead of three.
        QDir(dirs_[2]).removeRecursively();
        useTier(QStringLiteral("medium"), 250);
        const QVariantMap snap = awaitTask(service_->snapshot());
        QCOMPARE(snap.value("tier").toString(), QStringLiteral("medium"));
        QCOMPARE(snap.value("capMB").toInt(), 250);
        QCOMPARE(snap.value("currentMB").toDouble(), 4.0);
        const QVariantMap byDir = snap.value("byDir").toMap();
        QCOMPARE(byDir.size(), 2);
        QCOMPARE(byDir.value(dirs_[0]).toString(), QStringLiteral("3.0 MB"));
        QCOMPARE(byDir.value(dirs_[1]).toString(), QStringLiteral("1.0 MB"));
        QVERIFY(!snap.value("lastRun").isValid());
        run();
        const QVariantMap after = awaitTask(service_->snapshot());
        // Matches to the millisecond because the virtual clock stands still between the run and
        // this line.
        QCOMPARE(after.value("lastRun").toString(), QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).toString(Qt::ISODateWithMs));
    }

    void wipeAllDeletesFilesButNotFoldersOrLinkTargets() {
        QTest::ignoreMessage(QtDebugMsg, "[CacheCleanup] wipeAll: 0.0 MB cleared");
        QCOMPARE(awaitTask(service_->wipeAll()), qint64(0));

        addFile(0, QStringLiteral("a"), 2, 1);
        addFile(2, QStringLiteral("nested/b"), 1, 1);
        const QString outside = world_->path() + QStringLiteral("/keep.bin");
        {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("precious");
        }
        // A link inside a cache folder to a file outside it: wiping must not follow it.
        QVERIFY(QFile::link(outside, dirs_[1] + QStringLiteral("/link.bin")));
        QTest::ignoreMessage(QtDebugMsg, "[CacheCleanup] wipeAll: 3.0 MB cleared");
        // Exactly 2 + 1 MB: the 8 bytes of the link's target are not counted as cleared.
        QCOMPARE(awaitTask(service_->wipeAll()), 3 * kMb);
        QVERIFY(!QFile::exists(dirs_[0] + QStringLiteral("/a")));
        QVERIFY(!QFile::exists(dirs_[2] + QStringLiteral("/nested/b")));
        QVERIFY(QFileInfo(dirs_[2] + QStringLiteral("/nested")).isDir());
        QVERIFY(QFileInfo(dirs_[0]).isDir());
        QVERIFY(QFile::exists(outside));
        // A wipe does not count as a clean-up pass, so lastRun stays unset.
        QVERIFY(!service_->lastRun());
    }

    void reportText() {
        CleanupReport report;
        // Half a megabyte extra shows the one-decimal format: 600.5MB.
        report.scannedBytes = 600 * kMb + kMb / 2;
        report.removedBytes = 100 * kMb;
        report.removedFiles = 1;
        report.reason = QStringLiteral("evicted to cap");
        QCOMPARE(report.toString(),
                 QStringLiteral("CleanupReport(skipped=false reason=evicted to cap scanned=600.5MB removed=100.0MB (1 files))"));
    }
};

REGISTER_TEST(CacheCleanupServiceTest);
#include "cleanup_service_test.moc"
