/*
 * Checks that the settings of the adaptive classes follow the performance tier in force, and that
 * the storage policy follows the free disk space as well. A test builds a DeviceWorld, usually
 * fixes the tier with pinTier, then reads the typed getters or the config maps and compares them
 * with literal tables. Maps are compared as dumped JSON text, so the kind of a value counts as
 * much as the value. For the storage tests the free space is set, or the probe's reader replaced,
 * so that each threshold can be met to the megabyte.
 */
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

// The "MB" of the storage tests is this binary unit: 199 MB means 199 × 1,048,576 bytes.
constexpr qint64 kMiB = 1024LL * 1024;

// Call it with a DeviceWorld already alive, as every test here does. Both steps are awaited in
// this order, so the chosen mode is in force when the function returns.
void pinTier(const QString& mode) {
    awaitTask(DevicePerformance::initialize());
    awaitTask(DevicePerformance::setOverride(mode));
}

// The object of `keys` paired in order with the elements of the JSON array `values`; a shorter
// array leaves the last keys out.
Json objectOf(const std::vector<std::string>& keys, const QByteArray& values) {
    const Json list = json_kit::parse(values);
    Json out = Json::object();
    // Stops at the shorter of the two lists. The low-disk policy uses this: its eight values fill
    // the first eight of the nine policy keys, and "warn_low_storage" is then absent from the
    // object, not false.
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
    // The values are compared by position, so a getter added or moved here needs the same change
    // in every row of typedGettersFollowTheTier_data.
    return {AdaptiveDuzeri::suggestedQuestionsCount(), AdaptiveFlashcards::deckLoadSize(), AdaptiveImageConfig::maxCacheSizeMB(),
            AdaptiveImageConfig::maxCacheCount(),      AdaptiveMockAnalysis::initialCardBatch(), AdaptiveMockExam::questionMapColumns(),
            AdaptiveMCQ::maxQuestionsInMemory(),       AdaptiveVozaza::sessionSize(),          AdaptiveVozaza::rapidFireTimerSeconds(),
            AdaptiveSearch::debounceMs(),              AdaptiveSearch::resultsPerType()};
}

}  // namespace

// Every test makes its own DeviceWorld as a local instead of sharing one through init and cleanup,
// so a tier or disk figure set by one test is set again by the next. Three tests cover the getters
// and maps per tier, one a change of tier while running, and the last three the storage policy and
// its disk figure.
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
        // "auto" names no tier itself; under DeviceWorld it comes out as high, so this row repeats
        // the figures above it.
        QTest::newRow("auto is high here") << "auto" << QList<int>{5, 50, 200, 500, 63, 8, 50, 20, 10, 300, 8};
    }
    void typedGettersFollowTheTier() {
        QFETCH(QString, mode);
        QFETCH(QList<int>, values);
        DeviceWorld world;
        pinTier(mode);
        // The lists are compared whole, so a failure names the index that differs; count the
        // getters in typedGetters to find which one it is.
        QCOMPARE(typedGetters(), values);
    }

    // The maps carry the values nothing reads too; spot-check a key of each kind per tier.
    void configMapsFollowTheTier_data() {
        QTest::addColumn<QString>("mode");
        // The values are JSON text because their kinds differ: numbers, booleans and words stand
        // in one row.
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
        // Filled after pinTier, so each config() is read with the wanted tier already in force.
        // The keys are the class parts of the names in kSpotKeys.
        const std::map<std::string, const Json*> maps{
            {"duzeri", &AdaptiveDuzeri::config()},         {"flashcards", &AdaptiveFlashcards::config()},
            {"image", &AdaptiveImageConfig::config()},     {"analysis", &AdaptiveMockAnalysis::config()},
            {"exam", &AdaptiveMockExam::config()},         {"mcq", &AdaptiveMCQ::config()},
            {"vozaza", &AdaptiveVozaza::config()},         {"search", &AdaptiveSearch::config()},
        };
        const Json wanted = objectOf(kSpotKeys, values);
        for (const auto& [path, value] : wanted.items()) {
            // Splits at the first dot: "image.pdf_render_dpi" gives the class "image" and the key
            // "pdf_render_dpi".
            const auto dot = path.find('.');
            const Json& map = *maps.at(path.substr(0, dot));
            const std::string key = path.substr(dot + 1);
            // Checked before the lookup, so that a missing key fails with its full name instead of
            // an exception from at().
            QVERIFY2(map.contains(key), path.c_str());
            // Text keeps number kinds apart: 1.0 is written "1.0" and 1 is written "1", although
            // the two compare equal as JSON numbers.
            QCOMPARE(QString::fromStdString(map.at(key).dump()), QString::fromStdString(value.dump()));
        }
        // The spot checks would not notice a key added or lost elsewhere in a map; the sizes do.
        // They are the same in all three tiers.
        QCOMPARE(AdaptiveDuzeri::config().size(), size_t(6));
        QCOMPARE(AdaptiveFlashcards::config().size(), size_t(6));
        QCOMPARE(AdaptiveImageConfig::config().size(), size_t(7));
        QCOMPARE(AdaptiveMockAnalysis::config().size(), size_t(10));
        QCOMPARE(AdaptiveMockExam::config().size(), size_t(11));
        QCOMPARE(AdaptiveMCQ::config().size(), size_t(7));
        QCOMPARE(AdaptiveVozaza::config().size(), size_t(8));
        QCOMPARE(AdaptiveSearch::config().size(), size_t(6));
    }

    // Every row of every tier table: each class's map holds exactly these keys, in this order,
    // with these values and kinds (1.0 stays a real number, 5 an integer).
    void everyRowOfEveryTable_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("column");  // 0 low, 1 medium, 2 high
        QTest::newRow("low") << "low" << 0;
        QTest::newRow("medium") << "medium" << 1;
        QTest::newRow("high") << "high" << 2;
    }
    // Builds the expected map of each class from one column of the table and compares it whole, so
    // a missing key, an extra key or a changed value all fail. A setting added to a class needs a
    // row here and a new size in configMapsFollowTheTier.
    void everyRowOfEveryTable() {
        QFETCH(QString, mode);
        QFETCH(int, column);
        // class → [[key, low, medium, high], …]
        const Json tables = json_kit::parse(QByteArray(R"({
          "duzeri": [["suggested_questions_count", 3, 4, 5], ["conversation_history_in_memory", 5, 10, 20],
                     ["show_typing_indicator_animation", false, true, true], ["action_card_animation", false, true, true],
                     ["max_response_render_length", 1000, 2000, 5000], ["show_source_link_previews", false, true, true]],
          "flashcards": [["deck_load_size", 10, 20, 50], ["card_flip_3d", false, true, true], ["table_card_max_columns", 3, 5, 8],
                         ["image_label_enabled", false, true, true], ["show_deck_mastery_chart", false, true, true],
                         ["preload_deck_count", 1, 2, 3]],
          "image": [["max_cache_size_mb", 50, 100, 200], ["max_cache_count", 100, 200, 500], ["thumbnail_quality", 60, 80, 90],
                    ["max_image_width", 400, 600, 1200], ["preload_adjacent", 1, 2, 3], ["use_fade_animation", false, true, true],
                    ["pdf_render_dpi", 1.0, 1.5, 2.0]],
          "analysis": [["load_cards_incrementally", true, true, false], ["initial_card_batch", 5, 10, 63],
                       ["load_more_on_scroll", 5, 10, 0], ["animate_charts", false, true, true],
                       ["chart_render_quality", "simple", "standard", "high"], ["show_competition_density_chart", false, true, true],
                       ["show_rank_trajectory_chart", true, true, true], ["what_if_simulator_enabled", false, true, true],
                       ["preload_rank1_tab", false, false, true], ["preload_series_tab", false, false, true]],
          "exam": [["preload_batch_size", 10, 25, 50], ["preload_ahead", 5, 10, 20], ["question_map_columns", 5, 6, 8],
                   ["animate_question_change", false, true, true], ["auto_save_interval_seconds", 15, 30, 30],
                   ["show_section_progress_bar", false, true, true], ["show_timer_pulse_animation", false, true, true],
                   ["show_question_map_float_preview", false, false, true], ["clear_image_cache_on_section_change", true, false, false],
                   ["max_questions_in_memory", 20, 50, 150], ["use_simple_question_map_item", true, false, false]],
          "mcq": [["preload_questions", 5, 10, 20], ["animate_option_selection", false, true, true],
                  ["show_answer_distribution_chart", false, true, true], ["explanation_image_quality", 60, 80, 90],
                  ["auto_save_interval_seconds", 15, 30, 30], ["show_behavioral_time_tag_animation", false, true, true],
                  ["max_questions_in_memory", 15, 30, 50]],
          "vozaza": [["session_size", 10, 15, 20], ["card_flip_animation", false, true, true], ["show_card_shadow", false, true, true],
                     ["rapid_fire_timer_seconds", 15, 10, 10], ["preload_cards", 3, 5, 10], ["image_cards_enabled", false, true, true],
                     ["comparison_table_mode", "scrollable", "fit", "fit"], ["show_streak_fire_animation", false, true, true]],
          "search": [["debounce_ms", 500, 300, 300], ["results_per_type", 3, 5, 8], ["show_result_thumbnails", false, true, true],
                     ["animate_result_entrance", false, true, true], ["show_trending_searches", false, true, true],
                     ["max_total_results", 20, 40, 60]]
        })"));
        DeviceWorld world;
        pinTier(mode);
        const std::map<std::string, const Json*> maps{
            {"duzeri", &AdaptiveDuzeri::config()},         {"flashcards", &AdaptiveFlashcards::config()},
            {"image", &AdaptiveImageConfig::config()},     {"analysis", &AdaptiveMockAnalysis::config()},
            {"exam", &AdaptiveMockExam::config()},         {"mcq", &AdaptiveMCQ::config()},
            {"vozaza", &AdaptiveVozaza::config()},         {"search", &AdaptiveSearch::config()},
        };
        for (const auto& [name, rows] : tables.items()) {
            Json wanted = Json::object();
            // The key stands at index 0, which shifts the tiers by one. For high, column 2 reads
            // index 3, so the "debounce_ms" row gives 300.
            for (const Json& row : rows) wanted[row[0].get<std::string>()] = row[1 + column];
            // A class named in the table but absent from the maps above makes at() throw, so the
            // two lists must name the same classes.
            QCOMPARE(QString::fromStdString(maps.at(name)->dump()), QString::fromStdString(wanted.dump()));
        }
    }

    // An override made while the app runs shows at the next read.
    void anOverrideShowsAtTheNextRead() {
        DeviceWorld world;
        pinTier(QStringLiteral("low"));
        QCOMPARE(AdaptiveSearch::debounceMs(), 500);
        QCOMPARE(AdaptiveVozaza::rapidFireTimerSeconds(), 15);
        // Goes from low to auto, which is high here, without initialising again. The two getters
        // must move from 500 to 300 and from 15 to 10, so neither may hold on to the figure it
        // gave before.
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
        // The "%1" is filled in per row, since the warning depends on the free space as well as on
        // the tier. Until then the text is not valid JSON.
        const QByteArray low     = R"([3,  false,   3,    "360p", 3,     30,     7,   false,     %1])";
        const QByteArray medium  = R"([5,  true,    5,    "480p", 5,     50,     14,  false,     %1])";
        const QByteArray high    = R"([10, true,    10,   "720p", 10,    100,    30,  false,     %1])";
        // Takes the array by value, so replacing the mark changes a copy and the same template can
        // serve several rows.
        auto with = [](QByteArray map, bool warn) { return map.replace("%1", warn ? "true" : "false"); };
        QTest::newRow("high, plenty") << "high" << qint64(2000) << with(high, false);
        // Below 200 MB the low-disk policy takes over whatever the tier is: this row and the next
        // expect the same values for high and for low.
        QTest::newRow("high, 199 MB: low disk") << "high" << qint64(199) << lowDisk;
        QTest::newRow("low, 199 MB: low disk") << "low" << qint64(199) << lowDisk;
        // Exactly 200 MB is enough to return to the tier's own policy. High gives no warning even
        // here, while medium warns below 300 MB and low below 500 MB, as the pairs of rows on
        // either side of each bound show.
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
        // The extra half tells rounding down from rounding to the nearest: 199.5 MB must count as
        // 199 and bring the low-disk policy, where rounding up would give 200 and the tier's own.
        world.setFreeBytes(freeMb * kMiB + kMiB / 2);  // part of a MB does not count
        const Json got = awaitTask(AdaptiveStorage::getConfig());
        QCOMPARE(QString::fromStdString(got.dump()), QString::fromStdString(objectOf(kPolicyKeys, policy).dump()));
    }

    // The free space is the machine's own figure for the documents folder's volume, not a
    // constant; an unreadable volume falls back to 2000 MB (neither low nor warning).
    void freeSpaceIsReadFromTheMachine() {
        DeviceWorld world;
        // An empty reader takes the replacement away, so the probe asks the real disk again.
        DiskSpaceProbe::setReaderForTesting({});
        const qint64 expected = QStorageInfo(QDir::homePath()).bytesAvailable() / kMiB;
        const qint64 got = awaitTask(AdaptiveStorage::freeDiskMB());
        // Other programs may write to the disk between the two readings, so they may differ by up
        // to 64 MB.
        QVERIFY2(qAbs(got - expected) <= 64, qPrintable(QStringLiteral("%1 vs %2").arg(got).arg(expected)));

        world.setFreeBytes(std::nullopt);
        // The reader now answers with no figure at all, as for a volume that cannot be read.
        DiskSpaceProbe::setReaderForTesting([](const QString&) { return std::optional<DiskSpace>(); });
        QCOMPARE(awaitTask(AdaptiveStorage::freeDiskMB()), AdaptiveStorage::kUnknownFreeMb);
        const Json policy = awaitTask(AdaptiveStorage::getConfig());
        // The fallback of 2000 MB lies above every warning bound in the storage rows, so an
        // unknown disk raises no alarm.
        QCOMPARE(policy.at("warn_low_storage").get<bool>(), false);
    }

    // The probe measures the folder the documents live in, even before that folder exists.
    // The free space is that of the volume the downloads go to: the program's documents folder.
    void freeSpaceProbesTheDownloadsVolume() {
        DeviceWorld world;
        QString probed;
        // Notes the folder it is asked about and reports a fixed 900 MB, so one call shows both
        // which path was probed and that its figure comes back in megabytes.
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
