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
        QTest::addColumn<QByteArray>("expected");  // one object: "Class.key" -> value
        QTest::newRow("low") << "low"
                             << QByteArray(R"({"duzeri.max_response_render_length":1000,"flashcards.card_flip_3d":false,)"
                                           R"("image.pdf_render_dpi":1.0,"analysis.chart_render_quality":"simple",)"
                                           R"("analysis.load_more_on_scroll":5,"exam.clear_image_cache_on_section_change":true,)"
                                           R"("mcq.explanation_image_quality":60,"vozaza.comparison_table_mode":"scrollable",)"
                                           R"("search.max_total_results":20})");
        QTest::newRow("medium") << "medium"
                                << QByteArray(R"({"duzeri.max_response_render_length":2000,"flashcards.card_flip_3d":true,)"
                                              R"("image.pdf_render_dpi":1.5,"analysis.chart_render_quality":"standard",)"
                                              R"("analysis.load_more_on_scroll":10,"exam.clear_image_cache_on_section_change":false,)"
                                              R"("mcq.explanation_image_quality":80,"vozaza.comparison_table_mode":"fit",)"
                                              R"("search.max_total_results":40})");
        QTest::newRow("high") << "high"
                              << QByteArray(R"({"duzeri.max_response_render_length":5000,"flashcards.card_flip_3d":true,)"
                                            R"("image.pdf_render_dpi":2.0,"analysis.chart_render_quality":"high",)"
                                            R"("analysis.load_more_on_scroll":0,"exam.clear_image_cache_on_section_change":false,)"
                                            R"("mcq.explanation_image_quality":90,"vozaza.comparison_table_mode":"fit",)"
                                            R"("search.max_total_results":60})");
    }
    void configMapsFollowTheTier() {
        QFETCH(QString, mode);
        QFETCH(QByteArray, expected);
        DeviceWorld world;
        pinTier(mode);
        const std::map<std::string, const Json*> maps{
            {"duzeri", &AdaptiveDuzeri::config()},         {"flashcards", &AdaptiveFlashcards::config()},
            {"image", &AdaptiveImageConfig::config()},     {"analysis", &AdaptiveMockAnalysis::config()},
            {"exam", &AdaptiveMockExam::config()},         {"mcq", &AdaptiveMCQ::config()},
            {"vozaza", &AdaptiveVozaza::config()},         {"search", &AdaptiveSearch::config()},
        };
        const Json wanted = json_kit::parse(expected);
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
        const QByteArray lowDisk = R"({"mcq_cache_modules":1,"mock_prefetch_next":false,"notes_cache_chapters":1,)"
                                   R"("video_download_quality":"360p","max_video_downloads":1,"hive_compact_threshold":15,)"
                                   R"("clear_old_cache_days":1,"aggressive_cleanup":true})";
        const QByteArray low = R"({"mcq_cache_modules":3,"mock_prefetch_next":false,"notes_cache_chapters":3,)"
                               R"("video_download_quality":"360p","max_video_downloads":3,"hive_compact_threshold":30,)"
                               R"("clear_old_cache_days":7,"aggressive_cleanup":false,"warn_low_storage":%1})";
        const QByteArray medium = R"({"mcq_cache_modules":5,"mock_prefetch_next":true,"notes_cache_chapters":5,)"
                                  R"("video_download_quality":"480p","max_video_downloads":5,"hive_compact_threshold":50,)"
                                  R"("clear_old_cache_days":14,"aggressive_cleanup":false,"warn_low_storage":%1})";
        const QByteArray high = R"({"mcq_cache_modules":10,"mock_prefetch_next":true,"notes_cache_chapters":10,)"
                                R"("video_download_quality":"720p","max_video_downloads":10,"hive_compact_threshold":100,)"
                                R"("clear_old_cache_days":30,"aggressive_cleanup":false,"warn_low_storage":%1})";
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
        QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(json_kit::parse(policy).dump()));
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
    void freeSpaceProbesTheDocumentsVolume() {
        DeviceWorld world;
        QString probed;
        DiskSpaceProbe::setReaderForTesting([&probed](const QString& folder) {
            probed = folder;
            return std::optional<DiskSpace>(DiskSpace{900 * kMiB, 0});
        });
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(documents.startsWith(QDir::homePath()));  // the test's own home
        QVERIFY(!QDir(documents).exists());
        QCOMPARE(awaitTask(AdaptiveStorage::freeDiskMB()), qint64(900));
        QCOMPARE(probed, QDir::homePath());
    }
};

REGISTER_TEST(AdaptiveSettingsTest);
#include "adaptive_settings_test.moc"
