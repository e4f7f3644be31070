/*
 * Builds exam reports from inline JSON, lays them out as a printable analysis and checks the
 * resulting items by kind, page, box and text. Layout comes before writing, so page breaks and
 * fallbacks are tested without a file; only the last slot writes a PDF and reads it back. The
 * fallback slot also covers the short texts of the report's action bar, which are worked out from
 * the same kind of data.
 */
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include "app/modules/exam_report/store/action_bar_content.h"
#include "app/modules/exam_report/store/analysis_pdf.h"
#include "tests/support/test_registry.h"

namespace {

// The accuracy is given as a string, and the written PDF is later expected to show it as "88.24%".
// Each topic has the same counts, 3 right, 1 wrong and 4 skipped, so each topic's value reads "3 /
// 8 · 75%".
ExamReport withTopics(int topics, bool ranked) {
    Json j = Json::parse(R"({"mymark":116,"mark":600,"accuracyPercentage":"88.24","totalTime":"01:02:10",
                             "correctAnswers":30,"incorrectAnswers":4,"skippedAnswers":116,"guessedAnswersCount":6,
                             "correctGuessCount":4,"wrongGuessCount":2,"incorrect_correct":3,"correct_incorrect":1,
                             "incorrect_incorres":2})");
    if (ranked) j["userRank"] = 12;
    Json list = Json::array();
    for (int i = 0; i < topics; ++i) list.push_back({{"topicName", "Topic " + std::to_string(i + 1)}, {"correctAnswers", 3},
                                                     {"incorrectAnswers", 1}, {"skippedAnswers", 4}});
    // With no topics the key is left out altogether, so that case tests an absent list and not an
    // empty one.
    if (topics) j["topicNameReport"] = list;
    return ExamReport::fromJson(j);
}

}  // namespace

// The printable analysis: what goes on which page, and the PDF read back with QtPdf.
class AnalysisPdfTest : public QObject {
    Q_OBJECT
private slots:
    void pages_data() {
        QTest::addColumn<int>("topics");
        QTest::addColumn<bool>("ranked");
        QTest::addColumn<int>("pages");
        // Topics expected on page index 1. The rank takes up room on the first page: ten topics
        // with a rank already need a second page, while ten without one fit.
        QTest::addColumn<int>("secondPageTopics");
        QTest::newRow("no topics: no heading, one page") << 0 << true << 1 << 0;
        QTest::newRow("nine topics fit") << 9 << true << 1 << 0;
        QTest::newRow("ten with rank: a second page with only the note") << 10 << true << 2 << 0;
        QTest::newRow("ten without rank fit") << 10 << false << 1 << 0;
        QTest::newRow("eleven without rank break after the eleventh") << 11 << false << 2 << 0;
        QTest::newRow("twelve with rank") << 12 << true << 2 << 2;
        // Of 22 topics 15 are kept; ten stay on the first page and five go to the second.
        QTest::newRow("more than fifteen: fifteen shown") << 22 << true << 2 << 5;
    }
    void pages() {
        QFETCH(int, topics);
        QFETCH(bool, ranked);
        QFETCH(int, pages);
        QFETCH(int, secondPageTopics);
        const AnalysisPdf pdf = AnalysisPdf::layout(withTopics(topics, ranked), QString(), QStringLiteral("2026-12-18 03:00:00"));
        QCOMPARE(pdf.pages, pages);
        QCOMPARE(pdf.texts(AnalysisPdf::Kind::heading).contains(QStringLiteral("Topic Breakdown")), topics > 0);
        int onSecond = 0, shown = 0;
        for (const auto& item : pdf.items) {
            // The kind has to be checked as well as the prefix, because the heading "Topic
            // Breakdown" also starts with "Topic ".
            if (item.kind != AnalysisPdf::Kind::label || !item.text.startsWith(QStringLiteral("Topic "))) continue;
            ++shown;
            if (item.page == 1) ++onSecond;
            QVERIFY(item.box.bottom() <= AnalysisPdf::kHeight);
        }
        QCOMPARE(shown, std::min(topics, AnalysisPdf::kMaxTopics));
        QCOMPARE(onSecond, secondPageTopics);
        // Each page after the first adds one continuation mark: two pages give one, a single page
        // none.
        QCOMPARE(pdf.texts(AnalysisPdf::Kind::continued).size(), pages - 1);
        // The footer is on the last page.
        for (const auto& item : pdf.items)
            if (item.kind == AnalysisPdf::Kind::footer) QCOMPARE(item.page, pages - 1);
        // The layout was given an empty exam name, so the title falls back to this text.
        QCOMPARE(pdf.texts(AnalysisPdf::Kind::title), QStringList{QStringLiteral("Mock Exam")});
        QCOMPARE(pdf.texts(AnalysisPdf::Kind::label).contains(QStringLiteral("Rank")), ranked);
    }

    void topicValue_data() {
        // The counts are right, wrong and skipped, in that order. The fraction is taken over all
        // three, the percentage over right and wrong only: 3, 1, 4 gives 3 of 8 but 3 of 4, or
        // 75%.
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QString>("value");
        QTest::newRow("skips do not lower accuracy") << QList<qint64>{3, 1, 4} << "3 / 8 · 75%";
        QTest::newRow("only skipped") << QList<qint64>{0, 0, 5} << "0 / 5 · 0%";
        QTest::newRow("nothing") << QList<qint64>{0, 0, 0} << "0 / 0 · 0%";
        // 1 of 8 is 12.5%, which becomes 13%.
        QTest::newRow("halves away from zero") << QList<qint64>{1, 7, 0} << "1 / 8 · 13%";
        // Here the answered total is -1, and dividing would give 200%. A base that is not positive
        // yields 0% instead.
        QTest::newRow("negative counts stay finite") << QList<qint64>{-2, 1, 0} << "-2 / -1 · 0%";
    }
    void topicValue() {
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, value);
        QCOMPARE(AnalysisPdf::topicValue(counts[0], counts[1], counts[2]), value);
    }

    // Absent figures fall back: the PDF's score ends in "—", the share text's in 0.
    void fallbacks() {
        // The total mark is missing, and a rank of 0 counts as no rank, so neither the PDF nor the
        // share text shows one.
        const ExamReport bare = ExamReport::fromJson(Json::parse(R"({"mymark":40,"userRank":0})"));
        const AnalysisPdf pdf = AnalysisPdf::layout(bare, QStringLiteral("Grand Mock"), QStringLiteral("t"));
        const QStringList values = pdf.texts(AnalysisPdf::Kind::value);
        QCOMPARE(values.mid(0, 3), (QStringList{"40 / —", "0%", "—"}));
        QVERIFY(!pdf.texts(AnalysisPdf::Kind::label).contains(QStringLiteral("Rank")));
        QCOMPARE(action_bar_content::shareText(bare, QString()),
                 QStringLiteral("📊 Mock Exam · Morventa ZQD\n🎯 Score: 40 / 0 · Accuracy: 0%\n\nGet your own analysis on Morventa ZQD."));
        QVERIFY(action_bar_content::shareText(withTopics(0, true), QStringLiteral("GM 1")).contains(QStringLiteral("\n🏆 Rank: #12\n\n")));
        QCOMPARE(action_bar_content::bookmarkResult(Json::parse("{}")), QStringLiteral("0 added · 0 already saved."));
        // A count sent as a string is read as a number, and the "updated" figure plays no part in
        // the message.
        QCOMPARE(action_bar_content::bookmarkResult(Json::parse(R"({"created":"3","skipped":1,"updated":9})")),
                 QStringLiteral("3 added · 1 already saved."));
        // No reply at all is told as a failure, unlike the empty object above, which reads as two
        // zero counts.
        QCOMPARE(action_bar_content::bookmarkResult(std::nullopt), QStringLiteral("Could not bookmark — please try again."));
        QCOMPARE(action_bar_content::bookmarkLine(0), QStringLiteral("Save for later"));
        // Zero and negative counts both give the invitation text in place of a number.
        QCOMPARE(action_bar_content::bookmarkLine(-1), QStringLiteral("Save for later"));
        QCOMPARE(action_bar_content::bookmarkLine(4), QStringLiteral("4 wrong Qs"));
        QCOMPARE(action_bar_content::bookmarkLine(2), QStringLiteral("2 wrong Qs"));
        QCOMPARE(action_bar_content::bookmarkLine(1), QStringLiteral("1 wrong Qs"));
        QCOMPARE(action_bar_content::errorBookLine(0), QStringLiteral("Review your mistakes"));
        QCOMPARE(action_bar_content::errorBookLine(1), QStringLiteral("1 new errors"));
        QCOMPARE(action_bar_content::errorBookLine(7), QStringLiteral("7 new errors"));
        // Each run of dots, slashes, colons and spaces becomes one underscore and the leading run
        // is dropped, so an exam name cannot lead into another folder. A name with nothing left
        // uses the default, as the next check shows.
        QCOMPARE(action_bar_content::pdfFileName(QStringLiteral("../../etc/Grand Mock 1: DM/DrNB")), QStringLiteral("etc_Grand_Mock_1_DM_DrNB_analysis.pdf"));
        QCOMPARE(action_bar_content::pdfFileName(QStringLiteral("///")), QStringLiteral("Mock_Exam_analysis.pdf"));
    }

    // The file holds the figures as text, on as many pages as laid out.
    void writtenPdfReadsBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        // Twelve ranked topics put the last two on the second page, which is why "Topic 12" is
        // looked for there.
        const AnalysisPdf pdf = AnalysisPdf::layout(withTopics(12, true), QStringLiteral("Grand Mock 1"), QStringLiteral("2026-12-18 03:00:00"));
        QVERIFY(AnalysisPdf::write(pdf, path, QStringLiteral("Grand Mock 1 · Analysis")));
        QPdfDocument doc;
        QCOMPARE(doc.load(path), QPdfDocument::Error::None);
        QCOMPARE(doc.pageCount(), 2);
        const QString first = doc.getAllText(0).text();
        // The expected texts hold characters outside ASCII, so they are decoded as UTF-8. The
        // second argument names the missing text when a check fails.
        for (const char* expected : {"Grand Mock 1", "Score Summary", "116 / 600", "88.24%", "#12", "Topic Breakdown", "3 / 8 · 75%"})
            QVERIFY2(first.contains(QString::fromUtf8(expected)), expected);
        const QString second = doc.getAllText(1).text();
        QVERIFY(second.contains(QStringLiteral("(continued)")));
        QVERIFY(second.contains(QStringLiteral("Topic 12")));
        QVERIFY(second.contains(QStringLiteral("Generated by Morventa ZQD · 2026-12-18 03:00:00")));
        // Writing into a folder that does not exist has to return false; the writer is not
        // expected to create the folder.
        QVERIFY(!AnalysisPdf::write(pdf, dir.filePath(QStringLiteral("missing/folder/b.pdf")), QString()));
    }
};

REGISTER_TEST(AnalysisPdfTest);
#include "analysis_pdf_test.moc"
