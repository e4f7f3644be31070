/*
 * Feeds report rows written as JSON through ReportByCategoryModel and inputsOf, and checks whether
 * rank inputs come out and with which score, attempted and correct counts. Parsing is part of the
 * path, so the key spellings in the table matter as much as the numbers.
 */
#include <QTest>

#include "app/modules/mock_report/store/rank_insight_figures.h"
#include "tests/support/test_registry.h"

using namespace rank_insight_figures;

// The rank-prediction insights' inputs from the student's own report row (the card's own rules
// are the exam report's, tested there).
class RankInsightFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void inputs_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("correct");
        QTest::newRow("answered count sent") << R"({"mymark":412,"Attemptquetion":120,"correctAnswers":100,"incorrectAnswers":20})" << true
                                             << 412 << 120 << 100;
        // The mark rounds half up, 40.5 to 41, and a sent count of 0 is treated as absent, so
        // attempted becomes 12 + 8 = 20.
        QTest::newRow("no answered count: right + wrong") << R"({"mymark":40.5,"Attemptquetion":0,"correctAnswers":12,"incorrectAnswers":8})"
                                                          << true << 41 << 20 << 12;
        // Rounded first, 0.5 would become 1 and pass; the expected refusal means the limit applies
        // to the unrounded mark.
        QTest::newRow("marks below 1") << R"({"mymark":0.5,"correctAnswers":1})" << false << 0 << 0 << 0;
        QTest::newRow("negative marks") << R"({"mymark":-4})" << false << 0 << 0 << 0;
        QTest::newRow("no marks") << R"({"correctAnswers":3})" << false << 0 << 0 << 0;
    }
    void inputs() {
        QFETCH(QString, json);
        QFETCH(bool, shown);
        QFETCH(int, score);
        QFETCH(int, attempted);
        QFETCH(int, correct);
        const auto in = inputsOf(ReportByCategoryModel::fromJson(Json::parse(json.toStdString())));
        QCOMPARE(in.has_value(), shown);
        // Rows that show nothing stop at the comparison above, so their zeros are placeholders.
        if (in) QCOMPARE(*in, (Inputs{score, attempted, correct}));
        QVERIFY(!inputsOf(std::nullopt));
    }
};

REGISTER_TEST(RankInsightFiguresTest);
#include "rank_insight_figures_test.moc"
