/*
 * Checks how a solution report row is read from JSON, which stem it displays and what it writes
 * back. The full fixture goes through the shared round trip, while the other tests give readRow
 * short JSON texts holding just the keys they concern. Rows set up by a _data method reach the
 * test of the same name through QFETCH, one run per row.
 */
#include <QTest>

#include "app/models/solution_reports_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;
using solution_reports_model::SolutionReportsModel;

namespace {

SolutionReportsModel readRow(const QString& json) { return SolutionReportsModel::fromJson(Json::parse(json.toStdString())); }

}  // namespace

class SolutionReportsModelTest : public QObject {
    Q_OBJECT
private slots:
    // emptyDefaults keeps its "{}" here, so an empty row must read too and write the fixture's
    // keys with null for each.
    void roundTrip() { checkRoundTrip({"solution_reports_model", &writeBack<SolutionReportsModel>}); }

    void questionTextDisplay_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain stem") << R"({"question_text": "Stem"})" << "Stem";
        QTest::newRow("neither") << "{}" << "";
        QTest::newRow("formatted") << R"({"question_text": "Stem", "question_text_formatted": "<p>Stem</p>"})" << "<p>Stem</p>";
        // Two spaces count as formatted text: the fallback to the plain stem tests for empty,
        // without trimming.
        QTest::newRow("blank formatted kept") << R"({"question_text": "Stem", "question_text_formatted": "  "})" << "  ";
        QTest::newRow("empty formatted") << R"({"question_text": "Stem", "question_text_formatted": ""})" << "Stem";
    }
    void questionTextDisplay() {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(readRow(json).questionTextDisplay(), expected);
    }

    void formattedStemIsNotWritten() {
        const auto row = readRow(R"({"question_text": "Stem", "question_text_formatted": "<p>Stem</p>"})");
        const Json written = row.toJson();
        // Pins the number of written keys, so a member added to the writer has to be added to this
        // count and to the fixture as well.
        QCOMPARE(written.size(), std::size_t(43));
        QVERIFY(!written.contains("question_text_formatted"));
        // The written row has lost "<p>Stem</p>", so reading it again falls back to the plain
        // stem.
        QCOMPARE(SolutionReportsModel::fromJson(written).questionTextDisplay(), QString("Stem"));
    }

    void strictForms_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("percentage as number") << R"({"correctPercentage": 42})";
        QTest::newRow("guess as boolean") << R"({"guess": true})";
        QTest::newRow("marked for review as boolean") << R"({"marked_for_review": false})";
        QTest::newRow("image URL not text") << R"({"question_image": ["a.png", 3]})";
        QTest::newRow("table not object") << R"({"explanation_tables": ["x"]})";
        QTest::newRow("option not object") << R"({"options": [{"value": "A"}, "B"]})";
        QTest::newRow("formatted stem not text") << R"({"question_text_formatted": 1})";
        QTest::newRow("id as text") << R"({"id": "12"})";
    }
    void strictForms() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, readRow(json));
    }

    void percentageAsTextAndOptionsWithNulls() {
        const auto row = readRow(R"({"correctPercentage": "42", "id": 7.9, )"
                              R"("options": [{"value": "A"}, {"answer_title": "Beta"}, {"percentage": "12.5"}]})");
        QCOMPARE(*row.correctPercentage, QString("42"));
        // The fraction is cut off, not rounded: 7.9 gives 7.
        QCOMPARE(*row.id, qint64(7));
        const Json options = row.toJson()["options"];
        QCOMPARE(options.size(), std::size_t(3));
        // Comparing the text also pins the key order, and shows that unset members of an option
        // are written as null.
        QCOMPARE(dump(options[0]), QString(R"({"answer_image":null,"answer_title":null,"_id":null,"value":"A","percentage":null})"));
        QCOMPARE(dump(options[2]["percentage"]), QString(R"("12.5")"));
    }
};
REGISTER_TEST(SolutionReportsModelTest);

#include "solution_reports_model_test.moc"
