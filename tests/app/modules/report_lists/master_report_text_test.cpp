/*
 * Checks the text and numbers that master_report_text makes from a report, without a window or a
 * server. Most tests are tables: a "_data" slot lists inputs with the expected output, and the
 * slot of the same name runs once per row. Reports are built from JSON through fromJson, so a key
 * left out reaches the functions as it would from the server.
 */
#include <QTest>

#include "app/models/report_by_category_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/modules/report_lists/store/master_report_text.h"
#include "tests/support/test_registry.h"

namespace {

ReportByCategoryModel masterTextReport(const char* json) { return ReportByCategoryModel::fromJson(Json::parse(json)); }

}  // namespace

class MasterReportTextTest : public QObject {
    Q_OBJECT
private slots:
    // Rounded to the nearest whole number, halves away from zero; what cannot be read is 0.
    void roundedPercent_data() {
        // A QVariant column lets a row be truly absent: an invalid variant becomes nullopt in the
        // test, which differs from an empty text.
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<qint64>("rounded");
        QTest::addColumn<double>("value");
        QTest::newRow("half up") << QVariant("62.5") << qint64(63) << 62.5;
        QTest::newRow("33.5") << QVariant("33.5") << qint64(34) << 33.5;
        QTest::newRow("45.5") << QVariant("45.5") << qint64(46) << 45.5;
        QTest::newRow("whole") << QVariant("21") << qint64(21) << 21.0;
        // -2.5 goes to -3, not -2, which sets rounding away from zero apart from adding a half and
        // rounding down.
        QTest::newRow("negative half") << QVariant("-2.5") << qint64(-3) << -2.5;
        QTest::newRow("nan") << QVariant("NaN") << qint64(0) << 0.0;
        QTest::newRow("inf") << QVariant("inf") << qint64(0) << 0.0;
        QTest::newRow("words") << QVariant("abc") << qint64(0) << 0.0;
        QTest::newRow("absent") << QVariant() << qint64(0) << 0.0;
    }
    void roundedPercent() {
        QFETCH(QVariant, text);
        QFETCH(qint64, rounded);
        QFETCH(double, value);
        const std::optional<QString> p = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
        QCOMPARE(master_report_text::roundedPercent(p), rounded);
        QCOMPARE(master_report_text::percentValue(p), value);
    }

    void scoreText_data() {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("text");
        // A whole score keeps one decimal, so 72 reads "72.0".
        QTest::newRow("whole") << 72.0 << "72.0";
        QTest::newRow("negative") << -4.25 << "-4.25";
        QTest::newRow("45") << 45.0 << "45.0";
        QTest::newRow("tenth") << 0.1 << "0.1";
    }
    void scoreText() {
        QFETCH(double, score);
        QFETCH(QString, text);
        QCOMPARE(master_report_text::scoreText(score), text);
        // No score gives an empty text, not "0.0".
        QCOMPARE(master_report_text::scoreText(std::nullopt), QString());
    }

    // The overview's values from the report as the server sends it.
    void overviewValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("attempt");
        QTest::newRow("full") << QByteArray(R"({"userFirstRank": 3, "mymark": 45.5, "mark": 200, "percentage": "45", "Date": "2024-03-05T10:00:00.000Z", "isAttemptcount": 2})")
                              << "3" << "45.5/200" << "45.0" << "05 Mar, 2024" << "Attempt 2";
        // Values below zero are shown as a bare "0", without the decimal that an absent percentage
        // gets in the next row ("0.0").
        QTest::newRow("negative") << QByteArray(R"({"userFirstRank": 1, "mymark": -3.5, "mark": 100, "percentage": "-12"})")
                                  << "1" << "0/100" << "0" << "—" << "Attempt ";
        // With neither figure present the marks read "/—": the part before the slash stays empty
        // and only the total gets a dash.
        QTest::newRow("absent") << QByteArray("{}") << "—" << "/—" << "0.0" << "—" << "Attempt ";
        // Numbers keep the form they have in the JSON: 12 stays "12" and 40.0 stays "40.0". A date
        // that cannot be read becomes a dash.
        QTest::newRow("not a date") << QByteArray(R"({"Date": "yesterday", "mymark": 12, "mark": 40.0})") << "—" << "12/40.0" << "0.0" << "—" << "Attempt ";
        // 23:30 UTC is already 05:00 on 6 March in Kolkata, so this row fails if the local date is
        // used.
        QTest::newRow("late utc") << QByteArray(R"({"Date": "2024-03-05T23:30:00+00:00"})") << "—" << "/—" << "0.0" << "05 Mar, 2024" << "Attempt ";
    }
    void overviewValues() {
        QFETCH(QByteArray, json);
        QFETCH(QString, rank);
        QFETCH(QString, marks);
        QFETCH(QString, percentage);
        QFETCH(QString, date);
        QFETCH(QString, attempt);
        const ReportByCategoryModel r = masterTextReport(json.constData());
        QCOMPARE(master_report_text::rankValue(r), rank);
        QCOMPARE(master_report_text::marksValue(r), marks);
        QCOMPARE(master_report_text::percentValueText(r), percentage);
        // The date is the stamp's UTC date in every zone of the machine.
        for (const QByteArray& zone : {QByteArray("UTC"), QByteArray("Asia/Kolkata"), QByteArray("America/Los_Angeles")}) {
            const QByteArray old = qgetenv("TZ");
            qputenv("TZ", zone);
            // Changing TZ is not enough by itself; tzset makes the C library read it again.
            tzset();
            const QString got = master_report_text::dateText(r.Date);
            // The old zone is put back before the comparison, because a failing QCOMPARE returns
            // at once and would leave the changed zone to later tests.
            if (old.isEmpty()) qunsetenv("TZ");
            else qputenv("TZ", old);
            tzset();
            QCOMPARE(got, date);
        }
        QCOMPARE(master_report_text::attemptText(r.isAttemptcount), attempt);
    }

    // "No Answer is Guessed " only for two exact zeros.
    void noGuesses_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("none");
        QTest::newRow("both zero") << QByteArray(R"({"correctGuessCount": 0, "wrongGuessCount": 0})") << true;
        // An absent count is unknown, not zero, so the sentence must not be shown.
        QTest::newRow("one absent") << QByteArray(R"({"wrongGuessCount": 0})") << false;
        QTest::newRow("some") << QByteArray(R"({"correctGuessCount": 2, "wrongGuessCount": 0})") << false;
    }
    void noGuesses() {
        QFETCH(QByteArray, json);
        QFETCH(bool, none);
        QCOMPARE(master_report_text::noGuesses(masterTextReport(json.constData())), none);
        // No report at all also counts as unknown.
        QVERIFY(!master_report_text::noGuesses(std::nullopt));
    }

    // The guessed count is left unset on purpose of the last check: its label still appears, with
    // an empty value, and the order of the figures is part of the comparison.
    void topicFigures() {
        ReportByTopicNameModel row;
        row.topicName = QStringLiteral("Cardiology");
        row.totalQuestions = 12;
        row.correctAnswers = 7;
        row.incorrectAnswers = 3;
        row.skippedAnswers = 2;
        row.totalTime = QStringLiteral("00:09:12");
        QStringList got;
        for (const auto& f : master_report_text::topicFigures(row)) got << f.label + QLatin1Char('=') + f.value;
        QCOMPARE(got, (QStringList{"Questions=12", "Correct=7", "Incorrect=3", "Skipped=2", "Guessed=", "Total Time=00:09:12"}));
    }
};

REGISTER_TEST(MasterReportTextTest);
#include "master_report_text_test.moc"
