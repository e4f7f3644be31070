/*
 * Pins how one test-list record is read from JSON and written back. Two policies meet here: a
 * wrong kind under a typed key such as category throws ModelReadError and fails the whole reply,
 * while topic_names, metadata_filters and the dates fall back to empty or absent. Some members are
 * read and then left out of the written form, so a second read no longer has them. Slots with a
 * _data partner run once per row, matched by name.
 */
#include <QTest>

#include "app/models/my_custom_test_list_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;
using namespace my_custom_test_list_model;

namespace {

// Reads a single record rather than a whole reply, so the rows below can state just the keys they
// are about.
Data readData(const QString& json) { return Data::fromJson(Json::parse(json.toStdString())); }

}  // namespace

// Qt Test runs the private slots, so a test placed elsewhere in the class would not run.
class MyCustomTestListModelTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip() { checkRoundTrip({"my_custom_test_list_model", &writeBack<MyCustomTestListModel>}); }

    // The object is read, written and read again. Filters, date and names are present after the
    // first read and gone after the second. The formatted question text is lost as well, so the
    // display text goes from "<b>Q</b>" back to the plain "Q".
    void dataRoundTripDropsFurtherMembers() {
        const Json object = Json::parse(R"({"_id": "c1", "NumberOfQuestions": 20, "Description": "Mixed", )"
                                        R"("metadata_filters": {"difficulty": "hard"}, "created_at": "2024-05-01T10:00:00Z", )"
                                        R"("topic_names": ["Cardiology"], "test": [{"question_text": "Q", "question_text_formatted": "<b>Q</b>"}]})");
        const Data data = Data::fromJson(object);
        QCOMPARE(*data.numberOfQuestions, qint64(20));
        QCOMPARE(*data.description, QString("Mixed"));
        QVERIFY(data.metadataFilters && data.createdAt);
        QCOMPARE(data.topicNames, QStringList{"Cardiology"});
        QCOMPARE(data.test->first().questionTextDisplay(), QString("<b>Q</b>"));

        const Json written = data.toJson();
        // The input has seven keys and 22 are written, so unset members get a key too. A newly
        // written key changes this number.
        QCOMPARE(written.size(), std::size_t(22));
        const Data back = Data::fromJson(written);
        QCOMPARE(dump(back.toJson()), dump(written));
        QVERIFY(!back.metadataFilters && !back.createdAt);
        QVERIFY(back.topicNames.isEmpty());
        QCOMPARE(back.test->first().questionTextDisplay(), QString("Q"));
    }

    // Null and empty entries are dropped and the number 12 becomes "12", but a lone blank and a
    // repeated name stay. A value that is not a list gives an empty list.
    void nameLists_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("mixed") << R"(["Cardiology", null, "", 12])" << QStringList{"Cardiology", "12"};
        QTest::newRow("blanks and duplicates stay") << R"(["A", " ", "A"])" << QStringList{"A", " ", "A"};
        QTest::newRow("null") << "null" << QStringList{};
        QTest::newRow("single string") << R"("Cardiology")" << QStringList{};
        QTest::newRow("object") << R"({"a": "b"})" << QStringList{};
    }
    void nameLists() {
        QFETCH(QString, value);
        QFETCH(QStringList, names);
        // One value goes under two keys, and category_names is left out to show that neither list
        // spills into it.
        const Data data = readData("{\"topic_names\": " + value + ", \"subcategory_names\": " + value + "}");
        QCOMPARE(data.topicNames, names);
        QCOMPARE(data.subcategoryNames, names);
        QVERIFY(data.categoryNames.isEmpty());
    }

    // An empty object counts as present filters, while a list counts as none.
    void metadataFilters() {
        QVERIFY(!readData(R"({"metadata_filters": []})").metadataFilters);
        const auto filters = readData(R"({"metadata_filters": {}})").metadataFilters;
        QVERIFY(filters && filters->is_object() && filters->empty());
    }

    // A date has to be text. The number row is the same instant as the utc row, in milliseconds,
    // and is still not taken.
    void dates_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("present");
        QTest::newRow("empty text") << R"("")" << false;
        QTest::newRow("word") << R"("yesterday")" << false;
        QTest::newRow("number") << "1714557600000" << false;
        QTest::newRow("utc") << R"("2024-05-01T10:00:00Z")" << true;
        QTest::newRow("offset") << R"("2024-05-01T15:30:00+05:30")" << true;
        QTest::newRow("date only") << R"("2024-05-01")" << true;
    }
    void dates() {
        QFETCH(QString, value);
        QFETCH(bool, present);
        const Data data = readData("{\"created_at\": " + value + ", \"last_attempted_at\": " + value + "}");
        QCOMPARE(data.createdAt.has_value(), present);
        QCOMPARE(data.lastAttemptedAt.has_value(), present);
        QVERIFY(!data.updatedAt);
    }

    // The instant must not move with the zone: in Asia/Kolkata the local clock shows 15:30, yet
    // the milliseconds since the epoch equal those under UTC.
    void zonedDatesBecomeLocalTime() {
        for (const char* tz : {"UTC", "Asia/Kolkata"}) {
            qputenv("TZ", tz);
            const auto created = readData(R"({"created_at": "2024-05-01T10:00:00Z"})").createdAt;
            QCOMPARE(created->timeSpec(), Qt::LocalTime);
            QCOMPARE(created->toMSecsSinceEpoch(), qint64(1714557600000));
        }
        qunsetenv("TZ");
    }

    // Each bad value sits inside the data list or is that list itself, and the error has to travel
    // up through the reply's fromJson.
    void strictReaderFailsTheWholeReply_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("category as digits") << R"({"data": [{"category": "12"}]})";
        QTest::newRow("question id as digits") << R"({"data": [{"test": [{"id": "7"}]}]})";
        QTest::newRow("option not object") << R"({"data": [{"test": [{"options": ["A"]}]}]})";
        QTest::newRow("data as object") << R"({"data": {}})";
    }
    void strictReaderFailsTheWholeReply() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, MyCustomTestListModel::fromJson(Json::parse(json.toStdString())));
    }

    void furtherMembersNeverFail() {
        const Data data = readData(R"({"created_at": {"$date": 1}, "topic_names": 5, "metadata_filters": "x"})");
        QVERIFY(!data.createdAt && !data.metadataFilters);
        QVERIFY(data.topicNames.isEmpty());
    }
};
REGISTER_TEST(MyCustomTestListModelTest);

#include "my_custom_test_list_model_test.moc"
