/*
 * Checks the sums behind the progress figures, the text a student shares and the monthly PDF. The
 * sums are fed JSON as the server would send it, parsed into the details model or handed over as a
 * bare value, and compared with results worked out by hand. The share text is split into lines and
 * checked by position, while the PDF is written to a temporary folder and opened again, so that
 * its readable text is tested and not just its bytes.
 */
#include <QFont>
#include <QFontInfo>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include "app/modules/progress/store/monthly_report_pdf.h"
#include "app/modules/progress/store/progress_math.h"
#include "app/modules/progress/store/progress_share.h"
#include "tests/support/test_registry.h"

namespace {

// Goes through the model's own JSON reader, so missing counters get whatever defaults the model
// gives them.
ProgressDetailsModel sumsDetails(const char* json) { return ProgressDetailsModel::fromJson(json_kit::parse(QByteArray(json))); }

}  // namespace

// Readiness, coverage and video minutes from the home's counters; the share text and the
// monthly report.
class ProgressSumsTest : public QObject {
    Q_OBJECT
private slots:
    void readinessAndCoverage_data() {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<double>("readiness");
        QTest::addColumn<int>("coverage");
        // MCQs give 50 / 200 = 0.25 and videos 5 / 10 = 0.5, whose mean is 0.375. Notes have a
        // total of 0 and are left out; counted as 0 they would pull the mean down to 0.25.
        // Coverage is 37.5, rounded up to 38.
        QTest::newRow("notes, MCQs and videos") << QByteArray(R"({"pdfCount": 0, "mcqQuestion": 200, "mcqAttemtQuestion": 50, "videoCount": 10, "completedVideoCount": 5})")
                                                << 0.375 << 38;
        // Both exam kinds are half done, so readiness is 0.5. Coverage stays 0 because mocks do
        // not count towards it.
        QTest::newRow("mocks only") << QByteArray(R"({"Neet_SSExamCount": 4, "Neet_SSUserExamCount": 2, "INISS_ETExamCount": 2, "INISS_ETUserExamCount": 1})")
                                    << 0.5 << 0;
        // 12 of 10 is capped at 1, so neither figure passes 100%.
        QTest::newRow("done beyond total") << QByteArray(R"({"videoCount": 10, "completedVideoCount": 12})") << 1.0 << 100;
        // With no totals at all the result is 0, not a division by zero.
        QTest::newRow("nothing") << QByteArray("{}") << 0.0 << 0;
    }
    void readinessAndCoverage() {
        QFETCH(QByteArray, details);
        QFETCH(double, readiness);
        QFETCH(int, coverage);
        const auto d = std::optional(sumsDetails(details.constData()));
        QCOMPARE(progress_math::overallRatio(d), readiness);
        QCOMPARE(progress_math::coveragePercent(d), coverage);
        // Details that have not arrived count as no progress.
        QCOMPARE(progress_math::overallRatio(std::nullopt), 0.0);
    }

    void shareReadinessRoundsHalvesUp() {
        // 0.375 * 100 is exactly 37.5 and becomes 38. The 12.5 below separates this rule from
        // rounding halves to even, which would give 12.
        QCOMPARE(progress_math::roundHalfUp(0.375 * 100), 38);
        QCOMPARE(progress_math::roundHalfUp(12.5), 13);
        QCOMPARE(progress_math::roundHalfUp(12.49), 12);
    }

    // Three parts are hours, minutes and seconds; two are minutes and seconds, so "42:10" is 42
    // minutes. Seconds are dropped, not rounded: "45:59" stays 45, and "01:25:40" is 60 + 25 = 85.
    void parseDuration_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("minutes");
        QTest::newRow("h:mm:ss") << QByteArray(R"("2:30:00")") << 150;
        QTest::newRow("01:25:40") << QByteArray(R"("01:25:40")") << 85;
        QTest::newRow("mm:ss") << QByteArray(R"("45:59")") << 45;
        QTest::newRow("42:10") << QByteArray(R"("42:10")") << 42;
        // A bare number is taken as minutes already.
        QTest::newRow("number") << QByteArray("95") << 95;
        QTest::newRow("empty text") << QByteArray(R"("")") << 0;
        // One unreadable part voids the whole value; the leading hour is not kept.
        QTest::newRow("bad part") << QByteArray(R"("1:x:00")") << 0;
        QTest::newRow("abc") << QByteArray(R"("abc")") << 0;
        QTest::newRow("null") << QByteArray("null") << 0;
    }
    void parseDuration() {
        QFETCH(QByteArray, value);
        QFETCH(int, minutes);
        QCOMPARE(progress_math::parseDuration(json_kit::parse(value)), minutes);
        QCOMPARE(progress_math::parseDuration(std::nullopt), 0);
    }

    // The unit is singular for 1 only, so 0 takes "days", and an empty headline gives way to a
    // fixed sentence.
    void shareTextLines_data() {
        QTest::addColumn<int>("streak");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("streakLine");
        QTest::addColumn<QString>("headlineLine");
        QTest::newRow("one day") << 1 << "Big week" << "Streak: 1 day" << "Big week";
        QTest::newRow("no days") << 0 << "" << "Streak: 0 days" << "Building momentum every week.";
        QTest::newRow("two days") << 2 << "" << "Streak: 2 days" << "Building momentum every week.";
    }
    void shareTextLines() {
        QFETCH(int, streak);
        QFETCH(QString, headline);
        QFETCH(QString, streakLine);
        QFETCH(QString, headlineLine);
        progress_records::WeeklySummary summary;
        summary.headline = headline;
        const QString text = progress_share::shareText({120, 71, streak, 3}, summary, 38, QStringLiteral("https://example.test"));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Checked before the lines are indexed: a failed QCOMPARE leaves the function, so lines[9]
        // is never read from a shorter list.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], QStringLiteral("📈 Morventa ZQD Progress"));
        QCOMPARE(lines[2], QStringLiteral("Readiness: 38%"));
        QCOMPARE(lines[3], QStringLiteral("MCQs attempted: 120"));
        QCOMPARE(lines[4], streakLine);
        QCOMPARE(lines[5], QStringLiteral("Mocks attempted: 3"));
        QCOMPARE(lines[7], headlineLine);
        QCOMPARE(lines[9], QStringLiteral("Track yours · https://example.test"));
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
    }

    // The report read back: one page carrying the title, the figures and the table, zeros included.
    void monthlyReportReadsBack() {
        // The remaining figures keep their defaults, so the report has to print zeros and not
        // leave rows out.
        monthly_report_pdf::Inputs in;
        in.readinessPercent = 0;
        in.today = QDate(2026, 12, 19);
        const QByteArray bytes = monthly_report_pdf::render(in);
        QTemporaryDir dir;
        const QString path = dir.filePath(progress_share::reportFileName(1'700'000'000'000));
        QVERIFY(path.endsWith(QStringLiteral("morventa_progress_1700000000000.pdf")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the PDF reader opens the same path.
        file.close();
        QPdfDocument doc;
        QCOMPARE(doc.load(path), QPdfDocument::Error::None);
        QCOMPARE(doc.pageCount(), 1);
        const QString text = doc.getAllText(0).text();
        for (const char* expected : {"Morventa ZQD · Monthly Progress", "0% Ready", "Keep up the work.", "MCQs attempted", "Mocks taken",
                                     "Streak (days)", "Accuracy", "This week", "Last 7d", "MCQs answered", "Videos watched", "Study time",
                                     "0m", "Generated by Morventa ZQD · 2026-12-19"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // Every text is set in the standard Helvetica, as this system has it.
        // (The family without its foundry, as the font's PostScript name spells it.)
        QString helvetica = QFontInfo(QFont(QStringLiteral("Helvetica"))).family().section(QStringLiteral(" ["), 0, 0);
        // PostScript font names hold no spaces. The name is then searched for in the file's raw
        // bytes, because the extracted text does not tell its font.
        helvetica.remove(QLatin1Char(' '));
        QVERIFY2(bytes.contains(helvetica.toLatin1()), qPrintable(helvetica));
        QVERIFY(!bytes.contains("DMSans"));
    }
};

REGISTER_TEST(ProgressSumsTest);
#include "progress_sums_test.moc"
