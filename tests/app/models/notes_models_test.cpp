/*
 * Covers the notes models: fixture round trips, the choice of the PDF address, the thumbnail
 * getters, mistyped values and the offline database row. Most tests build a small JSON object,
 * read it through a model's fromJson and check either the members or what toJson gives back. A
 * missing value generally becomes an empty optional, while a wrong kind throws ModelReadError; the
 * thumbnail is the exception, as another form there is ignored. The offline row takes the same
 * approach from a QVariantMap instead of JSON.
 */
#include <QList>
#include <QTest>
#include <QVariantMap>

#include <optional>
#include <utility>

#include "app/models/get_notes_solution_model.h"
#include "app/models/notes_category_model.h"
#include "app/models/notes_offline_data_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_detail_model.h"
#include "app/models/notes_topic_model.h"
#include "app/models/reply_error_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// Pairs a fixture name with the function that reads and writes it through its model. The name also
// serves as the row's tag in the test output, so a new model needs just one entry here.
const RoundTripCase kNotesCases[] = {
    {"notes_category_model", &writeBack<NotesCategoryModel>},
    {"notes_sub_category_model", &writeBack<NotesSubCategoryModel>},
    {"notes_topic_category_model", &writeBack<NotesTopicCategoryModel>},
    {"notes_topic_model", &writeBack<NotesTopicModel>},
    {"annotation_data", &writeBack<AnnotationData>},
    {"notes_topic_detail_model", &writeBack<NotesTopicDetailModel>},
    {"contents", &writeBack<Contents>},
    {"get_notes_solution_model", &writeBack<GetNotesSolutionModel>},
    {"reply_error_model", &writeBack<reply_error_model::ErrorModel>},
};

// Lays the top-level keys of `extra` over a fixture, so a test can spoil one key of an otherwise
// complete object. A key that exists is replaced whole: nested objects are not merged. `extra`
// must be a JSON object, since the loop asks for keys.
Json with(const char* fixture, const std::string& extra) {
    Json base = loadFixture(fixture);
    const Json changes = Json::parse(extra);
    for (auto it = changes.begin(); it != changes.end(); ++it) base[it.key()] = it.value();
    return base;
}

}  // namespace

class NotesModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        // The row carries an index into the table because a test data column needs a type known to
        // Qt's meta-type system, which int already is.
        for (int i = 0; i < int(std::size(kNotesCases)); ++i) QTest::newRow(kNotesCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kNotesCases[index]);
    }

    // The CDN address wins when the provider is exactly "bunny" in lower case and the address is
    // not empty. In the other rows content_url is used, and with no address at all the result is
    // an empty string rather than a failure.
    void effectivePdfUrl_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("url");
        QTest::newRow("bunny with cdn") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "https://cdn/a.pdf", "content_url": "https://own/a.pdf"})"
                                        << "https://cdn/a.pdf";
        QTest::newRow("bunny, empty cdn") << R"({"pdf_provider": "bunny", "pdf_cdn_url": "", "content_url": "https://own/a.pdf"})"
                                          << "https://own/a.pdf";
        QTest::newRow("bunny, no cdn") << R"({"pdf_provider": "bunny", "content_url": "https://own/a.pdf"})"
                                       << "https://own/a.pdf";
        QTest::newRow("capital Bunny") << R"({"pdf_provider": "Bunny", "pdf_cdn_url": "https://cdn/a.pdf", "content_url": "https://own/a.pdf"})"
                                       << "https://own/a.pdf";
        QTest::newRow("nothing") << "{}" << "";
    }
    void effectivePdfUrl() {
        QFETCH(QString, json);
        QFETCH(QString, url);
        QCOMPARE(NotesTopicModel::fromJson(Json::parse(json.toStdString())).effectivePdfUrl(), url);
    }

    // The thumbnail serves the getters after a read but is left out of toJson, so a model that was
    // written and read again has none.
    void thumbnailIsKeptButNotWritten() {
        Json thumb = Json::object();
        thumb["landscape_full_url"] = "https://m/lf.png";
        thumb["landscape_small_url"] = "https://m/ls.png";
        thumb["cover_full_url"] = "https://m/cf.png";
        // A null entry makes its getter return an empty optional, unlike an entry of another kind,
        // which throws.
        thumb["cover_small_url"] = nullptr;
        thumb["dominant_color"] = "#334455";
        Json object = loadFixture("notes_topic_model");
        object["thumbnail"] = thumb;
        const auto topic = NotesTopicModel::fromJson(object);
        QCOMPARE(*topic.aiThumbnailLandscapeFull(), QString("https://m/lf.png"));
        QCOMPARE(*topic.aiThumbnailLandscape(), QString("https://m/ls.png"));
        QCOMPARE(*topic.aiCoverFull(), QString("https://m/cf.png"));
        QVERIFY(!topic.aiCoverSmall());
        QVERIFY(!topic.toJson().contains("thumbnail"));
        QVERIFY(!NotesTopicModel::fromJson(topic.toJson()).thumbnail);

        Json chapterObject = loadFixture("notes_topic_category_model");
        chapterObject["thumbnail"] = thumb;
        const auto chapter = NotesTopicCategoryModel::fromJson(chapterObject);
        QCOMPARE(*chapter.aiDominantColor(), QString("#334455"));
        QCOMPARE(*chapter.aiThumbnailLandscape(), QString("https://m/ls.png"));
        QVERIFY(!chapter.toJson().contains("thumbnail"));
    }

    // Text or a list in place of the thumbnail object does not fail the read. The member stays
    // empty and the getters built on it return nothing.
    void thumbnailOfAnotherFormIsIgnored() {
        const auto topic = NotesTopicModel::fromJson(with("notes_topic_model", R"({"thumbnail": "none"})"));
        QVERIFY(!topic.thumbnail);
        QVERIFY(!topic.aiThumbnailLandscapeFull() && !topic.aiThumbnailLandscape() && !topic.aiCoverFull() && !topic.aiCoverSmall());
        const auto chapter = NotesTopicCategoryModel::fromJson(with("notes_topic_category_model", R"({"thumbnail": [1]})"));
        QVERIFY(!chapter.aiDominantColor());
        // A getter whose entry is not text fails like a mistyped key.
        const auto odd = NotesTopicModel::fromJson(Json::parse(R"({"thumbnail": {"cover_full_url": 5}})"));
        // The read above has already succeeded with the number 5 inside; its kind is checked when
        // the getter asks for it.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, odd.aiCoverFull());
    }

    // The two key spellings are distinct. The category model reads completedPdfCount, here 4,
    // while the sub-category and topic category models read completPdfCount, here 9. Changing the
    // spelling in either of those two would lose the count, as the last check shows.
    void completedCountKeys() {
        const Json object = Json::parse(R"({"completedPdfCount": 4, "completPdfCount": 9})");
        QCOMPARE(*NotesCategoryModel::fromJson(object).completedPdfCount, qint64(4));
        QCOMPARE(*NotesSubCategoryModel::fromJson(object).completPdfCount, qint64(9));
        QCOMPARE(*NotesTopicCategoryModel::fromJson(object).completPdfCount, qint64(9));
        QVERIFY(!NotesSubCategoryModel::fromJson(Json::parse(R"({"completedPdfCount": 4})")).completPdfCount);
    }

    // Each row is laid over the complete topic fixture, so the failure can come from nothing but
    // the spoiled key.
    void readFailures_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("notStart as a count") << R"({"notStart": 3})";
        QTest::newRow("pageNumber as text") << R"({"pageNumber": "3"})";
        QTest::newRow("isCompleted as number") << R"({"isCompleted": 1})";
        QTest::newRow("notesAnnotation as list") << R"({"notesAnnotation": []})";
        QTest::newRow("annotation element text") << R"({"annotation": ["x"]})";
    }
    void readFailures() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, NotesTopicModel::fromJson(with("notes_topic_model", json.toStdString())));
        // The same key has different kinds in two models: the category takes notStart as a count,
        // while the topic refuses the number 3.
        QCOMPARE(*NotesCategoryModel::fromJson(Json::parse(R"({"notStart": 3})")).notStart, qint64(3));
    }

    // Null and a missing key both leave contents empty, and the writer then puts an explicit null.
    // Text is refused.
    void detailContents() {
        QVERIFY(!NotesTopicDetailModel::fromJson(Json::parse(R"({"contents": null})")).contents);
        QVERIFY(NotesTopicDetailModel::fromJson(Json::object()).toJson()["contents"].is_null());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, NotesTopicDetailModel::fromJson(Json::parse(R"({"contents": "x"})")));
    }

    void notesSolutionError() {
        const auto reply = GetNotesSolutionModel::fromJson(Json::parse(R"({"err": {"code": 404, "message": "Not found"}})"));
        QVERIFY(!reply.Notes);
        QVERIFY(reply.err);
        // The code is held as raw JSON, so its kind is checked before it is taken as an int.
        QVERIFY(reply.err->code.is_number_integer());
        QCOMPARE(reply.err->code.get<int>(), 404);
        QVERIFY(!reply.err->params);
        // Comparing the dumped text fixes the key order as well as the values, and shows that the
        // absent params is written as null.
        QCOMPARE(dump(reply.toJson()["err"]), QString(R"({"code":404,"message":"Not found","params":null})"));
        QCOMPARE(dump(GetNotesSolutionModel::fromJson(Json::object()).toJson()),
                 QString(R"({"Notes":null,"_id":null,"question_id":null,"err":null})"));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, GetNotesSolutionModel::fromJson(Json::parse(R"({"err": "boom"})")));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, GetNotesSolutionModel::fromJson(Json::parse(R"({"Notes": 5})")));
    }

    // A null QVariant and a missing column both give an empty member. The integer under "id" does
    // no harm because that column is not read.
    void offlineNotesRow() {
        QVariantMap row{{"id", 3}, {"annotation_json", "{}"}, {"title", "Cardiology"}, {"topicName", "Valves"},
                        {"titleId", "n-1"}, {"notePath", QVariant()}};
        const auto notes = NotesOfflineDataModel::fromMap(row);
        QCOMPARE(*notes.title, QString("Cardiology"));
        QCOMPARE(*notes.topicName, QString("Valves"));
        QCOMPARE(*notes.titleId, QString("n-1"));
        QVERIFY(!notes.notePath);
        QVERIFY(!notes.categoryId);

        // Text columns are not converted: the integer 12 makes the read throw instead of becoming
        // "12".
        row.insert("categoryId", 12);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, NotesOfflineDataModel::fromMap(row));
    }

    // A row selected with every column: each member comes from its own column (the local PDF from
    // "notePath"), and "id" and "annotation_json" are left alone.
    void offlineNotesRowReadsEveryColumn() {
        QVariantMap row{{"id", 7}, {"annotation_json", "{\"a\":1}"}};
        // Each column gets a text made from its own name, for example "notePath value", so two
        // members reading each other's column would be noticed.
        for (const char* column : {"title", "topicName", "categoryName", "subCategoryName", "titleId", "categoryId",
                                   "subCategoryId", "topicId", "notePath"})
            row.insert(column, QStringLiteral("%1 value").arg(column));
        const auto n = NotesOfflineDataModel::fromMap(row);
        const QList<std::pair<const char*, std::optional<QString>>> members = {
            {"title", n.title}, {"topicName", n.topicName}, {"categoryName", n.categoryName},
            {"subCategoryName", n.subCategoryName}, {"titleId", n.titleId}, {"categoryId", n.categoryId},
            {"subCategoryId", n.subCategoryId}, {"topicId", n.topicId}, {"notePath", n.notePath}};
        // With value_or, an empty member shows up as a failed comparison instead of dereferencing
        // an empty optional.
        for (const auto& [column, member] : members)
            QCOMPARE(member.value_or(QString()), QStringLiteral("%1 value").arg(column));
    }
};
REGISTER_TEST(NotesModelsTest);

#include "notes_models_test.moc"
