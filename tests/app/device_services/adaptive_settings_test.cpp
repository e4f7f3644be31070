#include <QDir>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTest>

#include "app/services/adaptive/adaptive_duzeri.h"
#include "app/services/adaptive/adaptive_flashcards.h"
#include "app/services/adaptive/adaptive_image_config.h"
#include "app/services/adaptive/adaptive_mcq.h"
#include "app/services/adaptive/adaptive_mock_analysis.h"
#include "app/services/adaptive/adaptive_mock_exam.h"
#include "app/services/adaptive/adaptive_search.h"
#include "app/services/adaptive/adaptive_storage.h"
#include "app/services/adaptive/adaptive_vozaza.h"
#include "app/services/device/device_performance.h"
#include "app/services/device/disk_space_probe.h"
#include "app/services/storage/app_documents_folder.h"
#include "tests/app/device_services/device_world.h"
#include "tests/support/test_registry.h"

using device_testing::DeviceWorld;
using testing_support::awaitTask;

namespace {

constexpr qint64 kMiB = 1024LL * 1024;

void pinTier(const QString& mode) {
    awaitTask(DevicePerformance::initialize());
    awaitTask(DevicePerformance::setOverride(mode));
}

// The object of `keys` paired in order with the elements of the JSON array `values`; a shorter
// array leaves the last keys out.
Json objectOf(const std::vector<std::string>& keys, const QByteArray& values) {
    const Json list = json_kit::parse(values);
    Json out = Json::object();
    for (std::size_t i = 0; i < list.size() && i < keys.size(); ++i) out[keys[i]] = list[i];
    return out;
}

// The config keys spot-checked per tier ("class.key"), in the order of the tier rows' values.
const std::vector<std::string> kSpotKeys{
    "duzeri.max_response_render_length", "flashcards.card_flip_3d",       "image.pdf_render_dpi",
    "analysis.chart_render_quality",     "analysis.load_more_on_scroll",  "exam.clear_image_cache_on_section_change",
    "mcq.explanation_image_quality",     "vozaza.comparison_table_mode", "search.max_total_results"};

// The storage policy's keys, in the order it lists them.
const std::vector<std::string> kPolicyKeys{"mcq_cache_modules",      "mock_prefetch_next",  "notes_cache_chapters",
                                           "video_download_quality", "max_video_downloads", "hive_compact_threshold",
                                           "clear_old_cache_days",   "aggressive_cleanup",  "warn_low_storage"};

// Every typed getter, in one fixed order, for the tier in force.
QList<int> typedGetters() {
    return {AdaptiveDuzeri::suggestedQuestionsCount(), AdaptiveFlashcards::deckLoadSize(), AdaptiveImageConfig::maxCacheSizeMB(),
            AdaptiveImageConfig::maxCacheCount(),      AdaptiveMockAnalysis::initialCardBatch(), AdaptiveMockExam::questionMapColumns(),
            AdaptiveMCQ::maxQuestionsInMemory(),       AdaptiveVozaza::sessionSize(),          AdaptiveVozaza::rapidFireTimerSeconds(),
            AdaptiveSearch::debounceMs(),              AdaptiveSearch::resultsPerType()};
}

}  // namespace

class AdaptiveSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void typedGettersFollowTheTier_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QList<int>>("values");
        //                                    tutor deck imgMB imgN batch cols mcq drill rapid debounce trend
        QTest::newRow("low") << "low" << QList<int>{3, 10, 50, 100, 5, 5, 15, 10, 15, 500, 3};
        QTest::newRow("medium") << "medium" << QList<int>{4, 20, 100, 200, 10, 6, 30, 15, 10, 300, 5};
        QTest::newRow("high") << "high" << QList<int>{5, 50, 200, 500, 63, 8, 50, 20, 10, 300, 8};
        QTest::newRow("auto is high here") << "auto" << QList<int>{5, 50, 200, 500, 63, 8, 50, 20, 10, 300, 8};
    }
    void typedGettersFollowTheTier() {
        QFETCH(QString, mode);
        QFETCH(QList<int>, values);
        DeviceWorld world;
        pinTier(mode);
        QCOMPARE(typedGetters(), values);
    }

    // The maps carry the values nothing reads too; spot-check a key of each kind per tier.
    void configMapsFollowTheTier_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("values");  // of kSpotKeys
        //                                                    length flip3d dpi  chart       more clear  image table         results
        QTest::newRow("low")    << "low"    << QByteArray(R"([1000,  false, 1.0, "simple",   5,   true,  60,   "scrollable", 20])");
        QTest::newRow("medium") << "medium" << QByteArray(R"([2000,  true,  1.5, "standard", 10,  false, 80,   "fit",        40])");
        QTest::newRow("high")   << "high"   << QByteArray(R"([5000,  true,  2.0, "high",     0,   false, 90,   "fit",        60])");
    }
    void configMapsFollowTheTier() {
        QFETCH(QString, mode);
        QFETCH(QByteArray, values);
        DeviceWorld world;
        pinTier(mode);
        const std::map<std::string, const Json*> maps{
            {"duzeri", &AdaptiveDuzeri::config()},         {"flashcards", &AdaptiveFlashcards::config()},
            {"image", &AdaptiveImageConfig::config()},     {"analysis", &AdaptiveMockAnalysis::config()},
            {"exam", &AdaptiveMockExam::config()},         {"mcq", &AdaptiveMCQ::config()},
            {"vozaza", &AdaptiveVozaza::config()},         {"search", &AdaptiveSearch::config()},
        };
        const Json wanted = objectOf(kSpotKeys, values);
        for (const auto& [path, value] : wanted.items()) {
            const auto dot = path.find('.');
            const Json& map = *maps.at(path.substr(0, dot));
            const std::string key = path.substr(dot + 1);
            QVERIFY2(map.contains(key), path.c_str());
            QCOMPARE(QString::fromStdString(map.at(key).dump()), QString::fromStdString(value.dump()));
        }
        QCOMPARE(AdaptiveDuzeri::config().size(), size_t(6));
        QCOMPARE(AdaptiveFlashcards::config().size(), size_t(6));
        QCOMPARE(AdaptiveImageConfig::config().size(), size_t(7));
        QCOMPARE(AdaptiveMockAnalysis::config().size(), size_t(10));
        QCOMPARE(AdaptiveMockExam::config().size(), size_t(11));
        QCOMPARE(AdaptiveMCQ::config().size(), size_t(7));
        QCOMPARE(AdaptiveVozaza::config().size(), size_t(8));
        QCOMPARE(AdaptiveSearch::config().size(), size_t(6));
    }

    // An override made while the app runs shows at the next read.
    void anOverrideShowsAtTheNextRead() {
        DeviceWorld world;
        pinTier(QStringLiteral("low"));
        QCOMPARE(AdaptiveSearch::debounceMs(), 500);
        QCOMPARE(AdaptiveVozaza::rapidFireTimerSeconds(), 15);
        awaitTask(DevicePerformance::setOverride(QStringLiteral("auto")));
        QCOMPARE(AdaptiveSearch::debounceMs(), 300);
        QCOMPARE(AdaptiveVozaza::rapidFireTimerSeconds(), 10);
    }

    void storagePolicy_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("freeMb");
        QTest::addColumn<QByteArray>("policy");
        // Values of kPolicyKeys; the low-disk policy has no low-storage warning.
        //                             mcq prefetch notes quality videos compact days aggressive warn
        const QByteArray lowDisk = R"([1,  false,   1,    "360p", 1,     15,     1,   true])";
        const QByteArray low     = R"([3,  false,   3,    "360p", 3,     30,     7,   false,     %1])";
        const QByteArray medium  = R"([5,  true,    5,    "480p", 5,     50,     14,  false,     %1])";
        const QByteArray high    = R"([10, true,    10,   "720p", 10,    100,    30,  false,     %1])";
        auto with = [](QByteArray map, bool warn) { return map.replace("%1", warn ? "true" : "false"); };
        QTest::newRow("high, plenty") << "high" << qint64(2000) << with(high, false);
        QTest::newRow("high, 199 MB: low disk") << "high" << qint64(199) << lowDisk;
        QTest::newRow("low, 199 MB: low disk") << "low" << qint64(199) << lowDisk;
        QTest::newRow("high, 200 MB") << "high" << qint64(200) << with(high, false);
        QTest::newRow("medium, 200 MB warns") << "medium" << qint64(200) << with(medium, true);
        QTest::newRow("medium, 299 MB warns") << "medium" << qint64(299) << with(medium, true);
        QTest::newRow("medium, 300 MB") << "medium" << qint64(300) << with(medium, false);
        QTest::newRow("low, 499 MB warns") << "low" << qint64(499) << with(low, true);
        QTest::newRow("low, 500 MB") << "low" << qint64(500) << with(low, false);
    }
    void storagePolicy() {
        QFETCH(QString, mode);
        QFETCH(qint64, freeMb);
        QFETCH(QByteArray, policy);
        DeviceWorld world;
        pinTier(mode);
        world.setFreeBytes(freeMb * kMiB + kMiB / 2);  // part of a MB does not count
        const Json got = awaitTask(AdaptiveStorage::getConfig());
        QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(objectOf(kPolicyKeys, policy).dump()));
    }

    // The free space is the machine's own figure for the documents folder's volume, not a
    // constant; an unreadable volume falls back to 2000 MB (neither low nor warning).
    void freeSpaceIsReadFromTheMachine() {
        DeviceWorld world;
        DiskSpaceProbe::setReaderForTesting({});
        const qint64 expected = QStorageInfo(QDir::homePath()).bytesAvailable() / kMiB;
        const qint64 got = awaitTask(AdaptiveStorage::freeDiskMB());
        QVERIFY2(qAbs(got - expected) <= 64, qPrintable(QStringLiteral("%1 vs %2").arg(got).arg(expected)));

        world.setFreeBytes(std::nullopt);
        DiskSpaceProbe::setReaderForTesting([](const QString&) { return std::optional<DiskSpace>(); });
        QCOMPARE(awaitTask(AdaptiveStorage::freeDiskMB()), AdaptiveStorage::kUnknownFreeMb);
        const Json policy = awaitTask(AdaptiveStorage::getConfig());
        QCOMPARE(policy.at("warn_low_storage").get<bool>(), false);
    }

    // The probe measures the folder the documents live in, even before that folder exists.
    // The free space is that of the volume the downloads go to: the program's documents folder.
    void freeSpaceProbesTheDownloadsVolume() {
        DeviceWorld world;
        QString probed;
        DiskSpaceProbe::setReaderForTesting([&probed](const QString& folder) {
            probed = folder;
            return std::optional<DiskSpace>(DiskSpace{900 * kMiB, 0});
        });
        QCOMPARE(awaitTask(AdaptiveStorage::freeDiskMB()), qint64(900));
        QCOMPARE(probed, AppDocumentsFolder::path());
        QVERIFY(probed.startsWith(QDir::homePath()));  // the test's own home
    }
};

REGISTER_TEST(AdaptiveSettingsTest);
#include "adaptive_settings_test.moc"
