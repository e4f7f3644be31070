/*
 * Reads saved replies and short inline JSON into four report models, then checks chosen members,
 * the JSON written back and the values that must raise ModelReadError. roundTrip gives two written
 * forms, and comparing them shows whether a report stays the same when it is read and written
 * again. An empty object is a valid exam or category report: its keys are still written, each as
 * null. The tests share no state, so their order does not matter.
 */
#include <QTest>

#include "app/models/exam_report.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_list_model.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;
using model_fixtures::load;

// Attempt reports: plain readers, nothing required, values as sent.
class ReportModelsTest : public QObject {
    Q_OBJECT
private slots:
    void examReportReads() {
        const auto r = ExamReport::fromJson(load("exam_report.json"));
        QCOMPARE(*r.extrapolationBasis, qint64(600));
        QCOMPARE(*r.predictedRank2025, QString("1450"));
        QVERIFY(!r.predictedRank2026);
        QCOMPARE(*r.timeAnalytics->at(0).marksDeducted, qint64(1));
        // A list sent empty is set and has size 0, unlike a list that was not sent, which stays
        // unset as topThreeCorrect does in the empty report.
        QCOMPARE(r.lastThreeIncorrect->size(), 0);
        QCOMPARE(*r.topicNameReport->at(0).totalQuestions, qint64(15));
        const auto [first, second] = model_fixtures::roundTrip<ExamReport>(load("exam_report.json"));
        COMPARE_JSON(second, first);
        // The odd spellings belong to the written format, so a tidied key in the model would fail
        // here.
        for (const char* key : {"Attemptquetion", "leftqusestion", "incorrect_incorres"}) QVERIFY2(first.contains(key), key);
    }

    void examReportEmpty() {
        const auto r = ExamReport::fromJson(Json::object());
        QVERIFY(!r.topThreeCorrect);
        const Json out = r.toJson();
        // Keys without a value are written too and count here, so adding or removing a key in
        // toJson means changing this number.
        QCOMPARE(out.size(), std::size_t(48));
        for (const auto& item : out.items()) QVERIFY2(item.value().is_null(), item.key().c_str());
    }

    void examReportFailures_data() {
        QTest::addColumn<QString>("json");
        // The rank is text, "1450" in the fixture, so the bare number is refused. mymark works the
        // other way round and refuses the text "152".
        QTest::newRow("rank number") << R"({"predicted_rank_2025": 1450})";
        QTest::newRow("percentage number") << R"({"percentage": 38})";
        QTest::newRow("count text") << R"({"mymark": "152"})";
        QTest::newRow("flag text") << R"({"extrapolated": "yes"})";
        // An empty object does not pass for an empty list.
        QTest::newRow("list map") << R"({"topThreeCorrect": {}})";
        // The bad value sits in a nested row, and its error has to come out of the whole report's
        // fromJson.
        QTest::newRow("bad row") << R"({"timeAnalytics": [{"correct": 1}]})";
        QTest::newRow("row not map") << R"({"topicNameReport": [[]]})";
    }
    void examReportFailures() {
        QFETCH(QString, json);
        // Json::parse raises its own error type on malformed text, so each row has to be valid
        // JSON for the refusal to come from the model.
        QVERIFY_THROWS_EXCEPTION(ModelReadError, ExamReport::fromJson(Json::parse(json.toStdString())));
    }

    void reportByCategoryKeepsNumbersAsSent() {
        const auto r = ReportByCategoryModel::fromJson(load("report_by_category.json"));
        QCOMPARE(*r.correctAnswers, qint64(40));
        QCOMPARE(*r.correctGuessCount, qint64(3));
        QCOMPARE(*r.Time, QString("02:45:10"));
        const Json out = r.toJson();
        // Compared as text because 3.0 and 3 are equal as numbers, and a lost ".0" would go
        // unnoticed. guessedAnswersCount keeps its 3.0, while correctGuessCount is an integer and
        // is written as 3.
        QCOMPARE(model_fixtures::dump(out["mymark"]), QString("152.5"));
        QCOMPARE(model_fixtures::dump(out["guessedAnswersCount"]), QString("3.0"));
        QCOMPARE(model_fixtures::dump(out["correctGuessCount"]), QString("3"));
        QCOMPARE(model_fixtures::dump(out["userFirstRank"]), QString("15.0"));
        QCOMPARE(model_fixtures::dump(out["userRank"]), QString("12"));
        // The last key written. In sorted order lower-case names such as userRank would come after
        // Time, so this also relies on Json keeping the order of insertion.
        QCOMPARE(QString::fromStdString((--out.end()).key()), QString("Time"));
        const auto [first, second] = model_fixtures::roundTrip<ReportByCategoryModel>(load("report_by_category.json"));
        COMPARE_JSON(second, first);
    }

    // The rank, marks and guess figures are numbers kept as sent, so a fractional value survives
    // a read and a write; the other counts are integers.
    void reportByCategoryNumberKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        for (const char* key : {"userRank", "userFirstRank", "mymark", "mark", "guessedAnswersCount"})
            QTest::newRow(key) << key << "12.5";
        // Integer members cut the fraction: 12.5 goes in and 12 comes out.
        for (const char* key : {"candidate", "Question", "correctAnswers", "correctGuessCount", "wrongGuessCount"})
            QTest::newRow(key) << key << "12";
    }
    void reportByCategoryNumberKeys() {
        QFETCH(QString, key);
        QFETCH(QString, written);
        // A braced pair that starts with a string makes an object, so the key mymark gives
        // {"mymark": 12.5}.
        const Json in = {{key.toStdString(), 12.5}};
        QCOMPARE(model_fixtures::dump(ReportByCategoryModel::fromJson(in).toJson()[key.toStdString()]), written);
    }

    void reportByCategoryEmpty() {
        const Json out = ReportByCategoryModel::fromJson(Json::object()).toJson();
        QCOMPARE(out.size(), std::size_t(31));
        for (const auto& item : out.items()) QVERIFY2(item.value().is_null(), item.key().c_str());
    }

    void reportListAndExamList() {
        // The reply is a list and fromJson takes a single row, hence the [0].
        const auto l = ReportListModel::fromJson(load("report_list.json")[0]);
        QCOMPARE(model_fixtures::dump(*l.marksDeducted), QString("0.25"));
        QCOMPARE(*l.timeDuration, QString("03:00:00"));
        QVERIFY(!l.topicName);
        const auto [lf, ls] = model_fixtures::roundTrip<ReportListModel>(load("report_list.json")[0]);
        COMPARE_JSON(ls, lf);
        QCOMPARE(lf.size(), std::size_t(13));
        const auto e = ReportByExamListModel::fromJson(load("report_by_exam_list.json")[0]);
        QCOMPARE(model_fixtures::dump(*e.score), QString("152.5"));
        const auto [ef, es] = model_fixtures::roundTrip<ReportByExamListModel>(load("report_by_exam_list.json")[0]);
        COMPARE_JSON(es, ef);
        QCOMPARE(ef.size(), std::size_t(11));
    }

    void listRowFailures_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("model");  // 0 by category, 1 list, 2 by exam
        QTest::newRow("percentage number") << R"({"percentage": 38.1})" << 0;
        QTest::newRow("date number") << R"({"Date": 1700000000})" << 0;
        QTest::newRow("mark text") << R"({"mark": "400"})" << 0;
        QTest::newRow("negative marking text") << R"({"negative_marking": "true"})" << 1;
        QTest::newRow("exam name number") << R"({"exam_name": 4})" << 2;
        QTest::newRow("declared text") << R"({"isDeclaration": "false"})" << 2;
    }
    void listRowFailures() {
        QFETCH(QString, json);
        QFETCH(int, model);
        const Json in = Json::parse(json.toStdString());
        // Each model number in the table needs its own line here; a number without one would pass
        // with nothing checked.
        if (model == 0) QVERIFY_THROWS_EXCEPTION(ModelReadError, ReportByCategoryModel::fromJson(in));
        if (model == 1) QVERIFY_THROWS_EXCEPTION(ModelReadError, ReportListModel::fromJson(in));
        if (model == 2) QVERIFY_THROWS_EXCEPTION(ModelReadError, ReportByExamListModel::fromJson(in));
    }
};
REGISTER_TEST(ReportModelsTest);

#include "report_models_test.moc"
