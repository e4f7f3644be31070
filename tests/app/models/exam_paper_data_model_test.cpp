/*
 * Tests reading and writing of one exam question and its options. A stored question is checked
 * field by field, a table of small inputs pins which members accept numeric text and which fail,
 * and two tests check what survives a write and in what key order. The formatted stem is the
 * special case: it is read but not written, and both write tests allow for that.
 */
#include <QStringList>
#include <QTest>

#include "app/models/exam_paper_data_model.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;

class ExamPaperDataModelTest : public QObject {
    Q_OBJECT
private slots:
    void readsAPaperQuestion() {
        const auto q = ExamPaperDataModel::fromJson(model_fixtures::load("exam_paper_data_question.json"));
        QCOMPARE(*q.id, qint64(77));
        QVERIFY(!q.questionNumber);  // "seven" spells no number: unset, not a failed read
        QCOMPARE(*q.statusColor, qint64(2));
        QVERIFY(!q.txtColor);
        QCOMPARE(*q.questionTextFormatted, QString("<p>Identify the <i>rhythm</i>.</p>"));
        QCOMPARE(q.options->size(), 2);
        // The size was compared on the line before, so index 1 is known to exist.
        QCOMPARE(*q.options->at(1).value, QString("c"));
        QCOMPARE(*q.estimatedTimeSeconds, qint64(45));
    }

    void readingRules_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");  // "fails" when the read fails
        QTest::newRow("number as text") << R"({"question_number": "7"})" << "question_number" << "7";
        // The key compared is _id, not the bad number, to show that the rest of the question is
        // still read when question_number cannot be.
        QTest::newRow("number as word") << R"({"question_number": "seven", "_id": "x"})" << "_id" << R"("x")";
        QTest::newRow("number empty") << R"({"question_number": ""})" << "question_number" << "null";
        QTest::newRow("colour 2.0") << R"({"statusColor": "2.0"})" << "statusColor" << "2";
        // Numeric text is accepted per member: question_number takes "7" and statusColor takes
        // "2.0", but the seconds must be a JSON number.
        QTest::newRow("seconds as text") << R"({"estimated_time_seconds": "30"})" << "estimated_time_seconds" << "fails";
        QTest::newRow("option value number") << R"({"options": [{"value": 1}]})" << "options" << "fails";
        QTest::newRow("stem number") << R"({"question_text": 1})" << "question_text" << "fails";
    }
    void readingRules() {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(QString, written);
        const Json in = Json::parse(json.toStdString());
        // The failing rows must return here, because the comparison below would call the same
        // throwing read.
        if (written == "fails") {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, ExamPaperDataModel::fromJson(in));
            return;
        }
        // The expected value is JSON text, which is why the _id row lists "x" with its quotes.
        QCOMPARE(model_fixtures::dump(ExamPaperDataModel::fromJson(in).toJson()[key.toStdString()]), written);
    }

    void roundTripKeepsAllButTheFormattedStem() {
        const Json in = model_fixtures::load("exam_paper_data_question.json");
        const auto [first, second] = model_fixtures::roundTrip<ExamPaperDataModel>(in);
        COMPARE_JSON(second, first);
        // The writer gives a fixed set of 32 keys, so adding or removing a written member means
        // changing this count.
        QCOMPARE(first.size(), std::size_t(32));
        QVERIFY(!first.contains("question_text_formatted"));
        QVERIFY(!ExamPaperDataModel::fromJson(first).questionTextFormatted);
    }

    // The writer keeps the declared key order (the fixture is written in it).
    void writerKeepsTheKeyOrder() {
        Json in = model_fixtures::load("exam_paper_data_question.json");
        // The stem the writer leaves out has to go from the fixture too, or the two key lists
        // could not match.
        in.erase("question_text_formatted");
        const ExamPaperDataModel question = ExamPaperDataModel::fromJson(in);
        QCOMPARE(keysOf(question.toJson()), keysOf(in));
        QCOMPARE(keysOf(question.options->first().toJson()),
                 (QStringList{"answer_image", "answer_title", "_id", "value", "percentage"}));
    }

private:
    static QStringList keysOf(const Json& object) {
        QStringList keys;
        // Keys come in the order the object iterates them, so comparing two of these lists checks
        // order as well as presence.
        for (const auto& [key, value] : object.items()) keys << QString::fromStdString(key);
        return keys;
    }
};
REGISTER_TEST(ExamPaperDataModelTest);

#include "exam_paper_data_model_test.moc"
