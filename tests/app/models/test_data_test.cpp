/*
 * Checks how a single question of a test is read, shown and written. The reading table names one
 * key per row and compares that key after a read and a write, or expects ModelReadError.
 * Conversion differs from key to key, so a row proves its own key alone. The display test chooses
 * between the formatted and the plain stem, and the last two tests cover a full question from the
 * paper fixture and the untouched input.
 */
#include <QTest>

#include "app/models/test_data.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;

class TestDataTest : public QObject {
    Q_OBJECT
private slots:
    void readingRules_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");  // "fails" when the read fails
        // Text holding a number is accepted for question_number and the colours, while
        // estimated_time_seconds and word_count refuse it.
        QTest::newRow("number as text") << R"({"question_number": "12"})" << "question_number" << "12";
        QTest::newRow("colour as text") << R"({"statusColor": "3"})" << "statusColor" << "3";
        // Hexadecimal text is understood: 0x1F is 1 * 16 + 15 = 31.
        QTest::newRow("colour hex") << R"({"txtColor": "0x1F"})" << "txtColor" << "31";
        QTest::newRow("colour as word") << R"({"statusColor": "red"})" << "statusColor" << "fails";
        QTest::newRow("seconds as text") << R"({"estimated_time_seconds": "40"})" << "estimated_time_seconds" << "fails";
        QTest::newRow("seconds real") << R"({"estimated_time_seconds": 40.0})" << "estimated_time_seconds" << "40";
        QTest::newRow("words as text") << R"({"word_count": "40"})" << "word_count" << "fails";
        QTest::newRow("options missing") << R"({})" << "options" << "null";
        // Missing and empty options stay apart: null for the first, [] for the second.
        QTest::newRow("options empty") << R"({"options": []})" << "options" << "[]";
        QTest::newRow("option percentage number") << R"({"options": [{"percentage": 12}]})" << "options" << "fails";
        QTest::newRow("tags strict") << R"({"tags": ["a", 5]})" << "tags" << "fails";
        QTest::newRow("formatted not text") << R"({"question_text_formatted": 1})" << "question_text_formatted" << "fails";
        QTest::newRow("map list element") << R"({"question_tables": [1]})" << "question_tables" << "fails";
    }
    void readingRules() {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(QString, written);
        const Json in = Json::parse(json.toStdString());
        if (written == "fails") {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, test_data::TestData::fromJson(in));
            // Leaves before the comparison, where fromJson would throw again uncaught.
            return;
        }
        QCOMPARE(model_fixtures::dump(test_data::TestData::fromJson(in).toJson()[key.toStdString()]), written);
    }

    void questionTextDisplay_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("shown");
        QTest::newRow("formatted") << R"({"question_text": "a", "question_text_formatted": "<b>a</b>"})" << "<b>a</b>";
        // Empty formatted text does not hide the plain stem.
        QTest::newRow("formatted empty") << R"({"question_text": "a", "question_text_formatted": ""})" << "a";
        QTest::newRow("formatted missing") << R"({"question_text": "a"})" << "a";
        QTest::newRow("neither") << R"({})" << "";
    }
    void questionTextDisplay() {
        QFETCH(QString, json);
        QFETCH(QString, shown);
        QCOMPARE(test_data::TestData::fromJson(Json::parse(json.toStdString())).questionTextDisplay(), shown);
    }

    void roundTripKeepsEveryMember() {
        const Json question = model_fixtures::load("exam_paper_list.json")["test"][0];
        const auto [first, second] = model_fixtures::roundTrip<test_data::TestData>(question);
        COMPARE_JSON(second, first);
        // Pins the number of written keys; a change to the writer's members must change it too.
        QCOMPARE(first.size(), std::size_t(41));
        // Unlike SolutionReportsModel, this writer keeps the formatted stem, so it survives
        // saving.
        QCOMPARE(QString::fromStdString(first["question_text_formatted"].get<std::string>()),
                 QString("<p>Which murmur is heard in <b>mitral stenosis</b>?</p>"));
        COMPARE_JSON(first["options"][0],
                     Json::parse(R"({"answer_image":null,"answer_title":"Pansystolic","_id":"o-1","value":"a","percentage":"12"})"));
    }

    void readerLeavesItsInputAlone() {
        // The text "12" is used because the reader converts it to a number; a value needing no
        // conversion would not reveal a change to the input.
        const Json in = Json::parse(R"({"question_number": "12"})");
        (void)test_data::TestData::fromJson(in);
        QVERIFY(in["question_number"].is_string());
    }
};
REGISTER_TEST(TestDataTest);

#include "test_data_test.moc"
