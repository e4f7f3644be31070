/*
 * Checks that the video catalogue models read their JSON fixtures and write them back, and pins
 * where reading is lenient and where it refuses. A table drives the plain round trips, while the
 * lecture tests patch the "video_topic_model" fixture through lecture() and read the result as a
 * VideoTopicModel. The offline row is different: it goes to and from a QVariantMap of column
 * names, not JSON, and its tests cover which columns are written and how null values are read.
 */
#include <QTest>

#include "app/models/annotation_list.h"
#include "app/models/create_video_history_model.h"
#include "app/models/files.h"
#include "app/models/video_category_model.h"
#include "app/models/video_chapterization_list_model.h"
#include "app/models/video_offline_data_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_detail_model.h"
#include "app/models/video_topic_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// Pairs a fixture name with the function that reads and writes it through one model. The name also
// labels the test row, so a new model needs one more line here and a fixture of that name.
const RoundTripCase kVideoCatalogueCases[] = {
    {"video_category_model", &writeBack<VideoCategoryModel>},
    {"video_sub_category_model", &writeBack<VideoSubCategoryModel>},
    {"video_topic_category_model", &writeBack<VideoTopicCategoryModel>},
    {"video_topic_model", &writeBack<VideoTopicModel>},
    {"video_topic_detail_model", &writeBack<VideoTopicDetailModel>},
    {"files", &writeBack<files::Files>},
    {"download", &writeBack<files::Download>},
    {"annotation_list", &writeBack<AnnotationList>},
    {"video_chapterization_list_model", &writeBack<VideoChapterizationListModel>},
    {"create_video_history_model", &writeBack<CreateVideoHistoryModel>},
};

// Lays the keys of extra, the text of a JSON object, over the lecture fixture. A key replaces the
// whole old value and is not merged into it: {"annotation": [...]} drops the fixture's own list.
Json lecture(const char* extra) {
    Json base = loadFixture("video_topic_model");
    const Json changes = Json::parse(extra);
    for (auto it = changes.begin(); it != changes.end(); ++it) base[it.key()] = it.value();
    return base;
}

}  // namespace

class VideoCatalogueModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        // The row carries an index because an int can go through QFETCH without registering
        // RoundTripCase as a meta type.
        for (int i = 0; i < int(std::size(kVideoCatalogueCases)); ++i) QTest::newRow(kVideoCatalogueCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kVideoCatalogueCases[index]);
    }

    // Anything but an object counts as no thumbnail and is written as null, where other lecture
    // keys of a wrong type refuse the read.
    void aiThumbnailIsLenient_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("text") << R"("none")" << "null";
        QTest::newRow("number") << "42" << "null";
        // A list is not unwrapped, even when its first element would read as a thumbnail.
        QTest::newRow("list") << R"([{"full_url": "x"}])" << "null";
        QTest::newRow("object") << R"({"full_url": "https://m/x.png", "approved": true})"
                                << R"({"full_url":"https://m/x.png","approved":true})";
    }
    void aiThumbnailIsLenient() {
        QFETCH(QString, value);
        QFETCH(QString, written);
        // The value goes in as raw JSON, so 42 gives {"ai_thumbnail": 42} and text must bring its
        // own quotes.
        const std::string extra = "{\"ai_thumbnail\": " + value.toStdString() + "}";
        const auto model = VideoTopicModel::fromJson(lecture(extra.c_str()));
        // The expected text "null" also stands for an empty member, so one column drives both
        // checks.
        QCOMPARE(model.aiThumbnail.has_value(), written != "null");
        QCOMPARE(dump(model.toJson()["ai_thumbnail"]), written);
    }

    // Each row puts one wrong type into a lecture, on the top level or inside a list element, and
    // that alone must refuse the whole lecture.
    void lectureReadFailures_data() {
        QTest::addColumn<QString>("extra");
        QTest::newRow("notStart as a count") << R"({"notStart": 2})";
        QTest::newRow("rendition element not an object") << R"({"videoFiles": ["720p"]})";
        QTest::newRow("rendition link as a number") << R"({"downloadVideo": [{"link": 5}]})";
        QTest::newRow("annotation bounds as numbers") << R"({"annotation": [{"bounds": [1, 2, 3, 4]}]})";
        QTest::newRow("notesAnnotation as a list") << R"({"notesAnnotation": []})";
    }
    void lectureReadFailures() {
        QFETCH(QString, extra);
        const std::string text = extra.toStdString();
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VideoTopicModel::fromJson(lecture(text.c_str())));
    }

    void countsAndDurations() {
        // The same key has another type here: a category reads notStart as a count, while a
        // lecture refuses the value 2.
        const auto category = VideoCategoryModel::fromJson(Json::parse(R"({"notStart": 2})"));
        QCOMPARE(*category.notStart, qint64(2));

        // Two keys that differ by a few letters are separate members. The values 3 and 5 differ so
        // that a mix-up in reading or writing shows.
        const auto subject =
            VideoSubCategoryModel::fromJson(Json::parse(R"({"completVideoCount": 3, "completedVideoCount": 5})"));
        QCOMPARE(*subject.completVideoCount, qint64(3));
        QCOMPARE(*subject.completedVideoCount, qint64(5));
        const Json written = subject.toJson();
        QCOMPARE(written["completVideoCount"].get<int>(), 3);
        QCOMPARE(written["completedVideoCount"].get<int>(), 5);

        // Durations and time codes given as reals lose their fraction and are not rounded: 125.9
        // gives 125, not 126.
        QCOMPARE(*VideoTopicModel::fromJson(lecture(R"({"duration": 125.9})")).duration, qint64(125));
        QCOMPARE(*VideoChapterizationListModel::fromJson(Json::parse(R"({"timecode": 90.5})")).timecode, qint64(90));
        QCOMPARE(*AnnotationList::fromJson(Json::parse(R"({"pageNumber": 3.0})")).pageNumber, qint64(3));
        // An empty object is not taken for an empty list of bounds.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, AnnotationList::fromJson(Json::parse(R"({"bounds": {}})")));
    }

    // Both types read the same object here, so a key that only one of them writes shows up as a
    // difference in the text.
    void filesAndDownloadWriteTheSameMap() {
        const Json object = loadFixture("files");
        QCOMPARE(dump(files::Download::fromJson(object).toJson()), dump(files::Files::fromJson(object).toJson()));
    }

    void offlineRowWritesEightColumns() {
        VideoOfflineDataModel row;
        row.titleId = "vid-42";
        row.videoPath = "/data/videos/vid-42.mp4";
        const QVariantMap map = row.toMap();
        QCOMPARE(map.size(), 8);
        // Equal sizes here and the look-up of each column below together prove that the map holds
        // exactly the declared columns.
        QCOMPARE(QStringList(map.keys()).size(), VideoOfflineDataModel::columns().size());
        for (const QString& column : VideoOfflineDataModel::columns()) {
            QVERIFY2(map.contains(column), qPrintable(column));
            // The six members left unset still have their columns in the map, with an invalid
            // QVariant as the value.
            const bool set = column == "titleId" || column == "videoPath";
            QCOMPARE(map.value(column).isValid(), set);
        }
        // These two can arrive in a selected row, as the next test shows, but are not among the
        // written columns.
        QVERIFY(!map.contains("id"));
        QVERIFY(!map.contains("topicName"));
    }

    void offlineRowReadsSelectedColumns() {
        // Covers the ways a value can be absent: topicName is an invalid QVariant, categoryName a
        // typed null such as Qt uses for an SQL NULL, and topicId has no entry at all.
        QVariantMap selected{{"id", 7},
                             {"topicName", QVariant()},
                             {"title", "Heart failure"},
                             {"videoPath", "/v/1.mp4"},
                             {"categoryName", QVariant(QMetaType::fromType<QString>())},
                             {"titleId", "vid-1"}};
        const auto row = VideoOfflineDataModel::fromMap(selected);
        QCOMPARE(*row.title, QString("Heart failure"));
        QCOMPARE(*row.titleId, QString("vid-1"));
        QCOMPARE(*row.videoPath, QString("/v/1.mp4"));
        QVERIFY(!row.categoryName);
        QVERIFY(!row.topicId);
        // Written back and read again, the same members come out.
        const auto again = VideoOfflineDataModel::fromMap(row.toMap());
        QCOMPARE(again.toMap(), row.toMap());

        // A number in a text column is refused, not turned into "42".
        selected.insert("titleId", 42);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, VideoOfflineDataModel::fromMap(selected));
    }
};
REGISTER_TEST(VideoCatalogueModelsTest);

#include "video_catalogue_models_test.moc"
