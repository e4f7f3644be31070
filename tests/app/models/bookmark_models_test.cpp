/*
 * Checks the bookmark models by reading JSON, writing it back and comparing the result, mostly
 * through a table of fixtures handed to checkRoundTrip. The other slots pin what such a table does
 * not show: which counts default to 0, which numbers keep the form they arrived in, and which
 * replies are refused. BookmarkTestModel is the strict one, as its keys may be neither missing nor
 * null, and the reads helper turns its exception into a plain yes or no.
 */
#include <QTest>

#include "app/models/book_mark_by_exam_list_model.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_exam_list_model.h"
#include "app/models/book_mark_main_list_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/bookmark_test_model.h"
#include "app/models/update_book_mark_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;
using bookmark_test_model::BookmarkTestModel;

namespace {

// Each case pairs a fixture name with the function that reads and rewrites it. The 0 given for
// categories matches the default tested in questionCountDefaultsOnlyForCategories, and the nullptr
// belongs to the one model here whose reader refuses a reply without its keys.
const RoundTripCase kBookmarkCases[] = {
    {"update_book_mark_model", &writeBack<UpdateBookMarkModel>},
    {"bookmark_test_model", &writeBack<BookmarkTestModel>, nullptr},
    {"book_mark_main_list_model", &writeBack<BookMarkMainListModel>},
    {"book_mark_category_model", &writeBack<BookMarkCategoryModel>, R"({"questionCount": 0})"},
    {"book_mark_sub_category_model", &writeBack<BookMarkSubCategoryModel>},
    {"book_mark_topic_model", &writeBack<BookMarkTopicModel>},
    {"book_mark_by_exam_list_model", &writeBack<BookMarkByExamListModel>},
    {"book_mark_exam_list_model", &writeBack<BookMarkExamListModel>},
};

// Only ModelReadError counts as a refusal. Text that is not valid JSON raises the parser's own
// exception, which passes through, so a mistyped row shows up as an error and not as an expected
// false.
bool reads(const QString& json) {
    try {
        BookmarkTestModel::fromJson(Json::parse(json.toStdString()));
        return true;
    } catch (const json_kit::ModelReadError&) {
        return false;
    }
}

}  // namespace

class BookmarkModelsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("index");
        // The row carries only the position in the table, and the fixture name becomes the row
        // name shown in test results.
        for (int i = 0; i < int(std::size(kBookmarkCases)); ++i) QTest::newRow(kBookmarkCases[i].fixture) << i;
    }
    void roundTrip() {
        QFETCH(int, index);
        checkRoundTrip(kBookmarkCases[index]);
    }

    // A null category count becomes 0, and a newly constructed category has 0 too, whereas
    // sub-categories and topics keep a missing count as null.
    void questionCountDefaultsOnlyForCategories() {
        QCOMPARE(dump(BookMarkCategoryModel::fromJson(Json::parse(R"({"questionCount": null})")).toJson()["questionCount"]), QString("0"));
        QVERIFY(BookMarkCategoryModel().questionCount == 0);
        QVERIFY(BookMarkSubCategoryModel::fromJson(Json::object()).toJson()["questionCount"].is_null());
        QVERIFY(BookMarkTopicModel::fromJson(Json::object()).toJson()["questionCount"].is_null());
    }

    void numbersKeptAsReceived_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("integer") << "2";
        QTest::newRow("real") << "2.0";
    }
    void numbersKeptAsReceived() {
        QFETCH(QString, value);
        // The bookmark count is cut to an integer, 2.9 giving 2, while isAttemptcount keeps the
        // form it was sent in.
        const Json json = Json::parse("{\"isAttemptcount\": " + value.toStdString() + ", \"bookmarksCount\": 2.9}");
        const auto row = BookMarkExamListModel::fromJson(json);
        QCOMPARE(*row.bookmarksCount, qint64(2));
        // Comparing texts matters here: as JSON numbers 2 and 2.0 are equal, so only the dump
        // tells whether the form was kept.
        QCOMPARE(dump(row.toJson()["isAttemptcount"]), value);
        const auto main = BookMarkMainListModel::fromJson(Json::parse("{\"marks_deducted\": " + value.toStdString() + "}"));
        QCOMPARE(dump(main.toJson()["marks_deducted"]), value);
    }

    void bookmarkTestsRequireEveryKey_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        const QString test = R"({"_id": "t1", "testName": "Cardio", "Description": "", "time_duration": "00:30:00", "questionCount": 10})";
        QTest::newRow("whole reply") << R"({"bookmarkQCount": 14.0, "data": [)" + test + "]}" << true;
        QTest::newRow("empty data") << R"({"bookmarkQCount": 0, "data": []})" << true;
        QTest::newRow("no count") << R"({"data": []})" << false;
        QTest::newRow("data null") << R"({"bookmarkQCount": 1, "data": null})" << false;
        QTest::newRow("data object") << R"({"bookmarkQCount": 1, "data": {}})" << false;
        // This test object has no time_duration; its other four keys are present.
        QTest::newRow("test lacks a key") << R"({"bookmarkQCount": 1, "data": [{"_id": "t1", "testName": "x", "Description": "", "questionCount": 1}]})" << false;
        // Each of a test's five keys is required, missing or null.
        for (const char* key : {"_id", "testName", "Description", "time_duration", "questionCount"}) {
            for (bool asNull : {false, true}) {
                // The valid test is parsed afresh on each pass, so exactly one key is wrong per
                // row; five keys, each missing and null, give ten rows.
                Json one = Json::parse(test.toStdString());
                if (asNull) one[key] = nullptr;
                else one.erase(key);
                // The count and the list around the test are valid, so a refusal can only come
                // from the altered key.
                const Json reply = {{"bookmarkQCount", 1}, {"data", Json::array({one})}};
                QTest::addRow("test %s %s", key, asNull ? "null" : "missing") << QString::fromStdString(reply.dump()) << false;
            }
        }
        QTest::newRow("count null") << R"({"bookmarkQCount": null, "data": []})" << false;
    }
    void bookmarkTestsRequireEveryKey() {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        QCOMPARE(reads(json), ok);
    }

    void bookmarkCountTruncates() {
        const auto model = BookmarkTestModel::fromJson(Json::parse(R"({"bookmarkQCount": 14.0, "data": []})"));
        // A count sent as the real 14.0 is accepted and read as the integer 14.
        QCOMPARE(*model.bookmarkQCount, qint64(14));
        QVERIFY(model.data->isEmpty());
    }

    void toggleReplyData() {
        // A null data is fine in this reply, unlike in BookmarkTestModel, but when data is an
        // object its bookmarks flag must not be text.
        QVERIFY(UpdateBookMarkModel::fromJson(Json::parse(R"({"msg": "ok", "data": null})")).toJson()["data"].is_null());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 UpdateBookMarkModel::fromJson(Json::parse(R"({"data": {"bookmarks": "true"}})")));
    }

    void examListKeyOrder() {
        // A default-constructed model still writes all seven keys, and the list comparison is
        // sensitive to their order. The parentheses around the expected list keep the macro from
        // splitting it at its commas.
        QCOMPARE(keysOf(BookMarkByExamListModel().toJson()),
                 (QStringList{"exam_id", "exam_name", "topic_id", "category_id", "instruction", "bookmarkCount", "questionCount"}));
    }
};
REGISTER_TEST(BookmarkModelsTest);

#include "bookmark_models_test.moc"
