/*
 * Checks the texts made from a report row and a merit entry, and the passing of page arguments
 * through TestReportArgs. The text tests run small JSON objects through the models' fromJson, so
 * reading and wording are tested together, absent keys included. The argument test instead starts
 * from a QVariantMap, converts it with from, and compares what forwarded gives back with what went
 * in.
 */
#include <QDate>
#include <QTest>

#include "app/modules/mock_report/mock_report.h"
#include "app/modules/test_report/store/merit_table_text.h"
#include "app/modules/test_report/store/test_report_args.h"
#include "tests/support/test_registry.h"

namespace row = mock_report::report_row;

// The test report's texts from a report row and a merit list, and the arguments handed on.
class TestReportTextsTest : public QObject {
    Q_OBJECT
private slots:
    // "My Marks" and "My Percentage" as the report row sends them, including the broken values.
    void marksAndPercentage_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("percentage");
        // A whole mark stays whole while a whole percentage gains a decimal: 12 reads 12, but "45"
        // reads 45.0.
        QTest::newRow("whole") << R"({"mymark":12,"mark":100,"percentage":"45"})" << "12/100" << "45.0";
        QTest::newRow("fractions") << R"({"mymark":12.5,"mark":200,"percentage":"33.33"})" << "12.5/200" << "33.33";
        // A negative, NaN or infinite percentage reads 0, while an unreadable or absent one reads
        // 0.0; the two fallbacks are different texts and must stay so.
        QTest::newRow("negative marks and percentage") << R"({"mymark":-2,"mark":100,"percentage":"-5"})" << "0/100" << "0";
        QTest::newRow("not a number") << R"({"mymark":0,"mark":100,"percentage":"NaN"})" << "0/100" << "0";
        QTest::newRow("infinite") << R"({"mymark":1,"mark":100,"percentage":"inf"})" << "1/100" << "0";
        QTest::newRow("unreadable") << R"({"percentage":"n/a"})" << "/" << "0.0";
        QTest::newRow("nothing sent") << "{}" << "/" << "0.0";
    }
    void marksAndPercentage() {
        QFETCH(QString, json);
        QFETCH(QString, marks);
        QFETCH(QString, percentage);
        const auto report = std::optional(ReportByCategoryModel::fromJson(Json::parse(json.toStdString())));
        // marksText gives only the part before the slash, and the slash is joined here. With
        // neither mark sent both sides are empty and "/" is left; a mymark of -2 comes out as 0.
        QCOMPARE(row::marksText(report) + QStringLiteral("/") + row::numberText(report->mark), marks);
        QCOMPARE(row::percentageText(report->percentage), percentage);
    }

    // The summary heading: the date as written; the number left out when missing.
    void attemptLine_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("line");
        // 23:30 at +05:30 is 18:00 UTC on the same day, so converting to a zone six or more hours
        // ahead of UTC would show 06 Mar instead of the date as written.
        QTest::newRow("date and number") << R"({"isAttemptcount":2,"Date":"2024-03-05T23:30:00.000+05:30"})" << "Attempt 2 | 05 Mar, 2024";
        // The space on each side of the missing number stays, which leaves two spaces before the
        // bar.
        QTest::newRow("no number") << R"({"Date":"2024-03-05T10:00:00Z"})" << "Attempt  | 05 Mar, 2024";
        QTest::newRow("no date: today") << R"({"isAttemptcount":1})" << "Attempt 1 | 01 Jan, 2026";
    }
    void attemptLine() {
        QFETCH(QString, json);
        QFETCH(QString, line);
        const auto report = std::optional(ReportByCategoryModel::fromJson(Json::parse(json.toStdString())));
        // Today is passed in as a fixed date, so the row without a date gives the same text on
        // whatever day the test runs.
        QCOMPARE(row::attemptLine(report, QDate(2026, 1, 1)), line);
    }

    void meritCells_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("own");
        // The cells follow the order rank, score, correct, inCorrect, skipped; isMyRank decides
        // isOwn and adds no cell.
        QTest::newRow("a whole score gets .0") << R"({"rank":1,"score":12,"correct":3,"inCorrect":1,"skipped":6})"
                                               << QStringList{"1", "12.0", "3", "1", "6"} << false;
        QTest::newRow("own row") << R"({"rank":4,"score":7.25,"correct":2,"inCorrect":0,"skipped":0,"isMyRank":true})"
                                 << QStringList{"4", "7.25", "2", "0", "0"} << true;
        QTest::newRow("missing values are empty") << "{}" << QStringList{"", "", "", "", ""} << false;
    }
    void meritCells() {
        QFETCH(QString, json);
        QFETCH(QStringList, cells);
        QFETCH(bool, own);
        const MeritListModel entry = MeritListModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(merit_table_text::cells(entry), cells);
        QCOMPARE(merit_table_text::isOwn(entry), own);
    }

    // The details page gets the four keys exactly as received, an absent report included; a row
    // without an attempt id reads as "" rather than failing.
    void forwardedArguments() {
        const QVariantMap noReport{{"title", "Cardiology 1"}, {"examId", "exam-1"}};
        const TestReportArgs args = TestReportArgs::from(noReport);
        QVERIFY(!args.report);
        QCOMPARE(args.userExamId, QString());
        const QVariantMap forwarded = args.forwarded();
        // A QVariantMap returns an invalid QVariant for a missing key, so this holds whether the
        // key is left out or kept with an empty value.
        QVERIFY(!forwarded.value("report").isValid());
        QCOMPARE(forwarded.value("title").toString(), QStringLiteral("Cardiology 1"));
        QCOMPARE(forwarded.value("examId").toString(), QStringLiteral("exam-1"));

        const ReportByCategoryModel report = ReportByCategoryModel::fromJson(Json::parse(R"({"mymark":3})"));
        // The key is spelled userexamId though the member is userExamId; map keys are
        // case-sensitive, so the spelling has to match on the way in and out.
        const TestReportArgs withReport = TestReportArgs::from({{"report", QVariant::fromValue(report)}, {"userexamId", "ue-1"}});
        QVERIFY(withReport.report);
        // The report is compared as dumped JSON, which covers each field that toJson writes
        // without naming it here.
        QCOMPARE(QString::fromStdString(withReport.forwarded().value("report").value<ReportByCategoryModel>().toJson().dump()),
                 QString::fromStdString(report.toJson().dump()));
        QCOMPARE(withReport.forwarded().value("userexamId").toString(), QStringLiteral("ue-1"));
    }
};

REGISTER_TEST(TestReportTextsTest);
#include "test_report_texts_test.moc"
