/*
 * Feeds hand-built rows, options and JSON to the functions of solution_report_rows and to
 * TextbookRef, and compares what they return; the tests share no state. The helpers opt() and
 * row() leave an omitted argument unset, so that absent and blank input stay distinct cases. The
 * smaller conversions, such as durations and shares, are tested alone first, and reportBundle() is
 * then checked with several of them at work in one row.
 */
#include <QTest>

#include "app/modules/solutions/store/solution_report_rows.h"
#include "app/services/enrichment/textbook_ref.h"
#include "tests/support/test_registry.h"

using namespace solution_report_rows;

namespace {
// A null title leaves answerTitle unset, which differs from an empty title. The percentage is
// text, as the parsing of it is part of what is tested.
AnswerOptionWithShare opt(const char* value, const char* title, std::optional<QString> percentage = std::nullopt) {
    AnswerOptionWithShare o;
    o.value = QString::fromUtf8(value);
    if (title) o.answerTitle = QString::fromUtf8(title);
    o.percentage = percentage;
    return o;
}

// Unset is a third state for the two flags: a row with no isCorrect value is neither correct nor
// incorrect to the status filter.
Row row(std::optional<bool> correct, std::optional<bool> skipped = std::nullopt, std::optional<QString> guess = std::nullopt,
        const char* topic = nullptr) {
    Row r;
    r.isCorrect = correct;
    r.skipped = skipped;
    r.guess = guess;
    if (topic) r.topicName = QString::fromUtf8(topic);
    return r;
}

QList<bool> correctFlags(const QList<Json>& maps) {
    QList<bool> flags;
    // A map without the flag reads as false, so this list tells which option is marked, not
    // whether the others carry the flag.
    for (const Json& m : maps) flags << m.value("isCorrect", false);
    return flags;
}
}  // namespace

// How the regular solution report's rows become the review: options, shares, times, the status
// filter and the title; and the textbook references the explanation links to.
class SolutionReportRowsTest : public QObject {
    Q_OBJECT

private slots:
    void durations_data() {
        QTest::addColumn<QString>("text");
        // The column cannot hold an empty optional plainly, so -1 stands for it and durations()
        // turns any negative number into nullopt.
        QTest::addColumn<qint64>("ms");  // -1: none
        QTest::newRow("h:m:s") << "00:01:30" << qint64(90'000);
        QTest::newRow("m:s") << "1:30" << qint64(90'000);
        QTest::newRow("seconds") << "90" << qint64(90'000);
        QTest::newRow("blanks around") << " 45 " << qint64(45'000);
        // 1 hour, 0 for the unreadable minutes and 5 seconds: 3600 + 0 + 5 = 3605 s.
        QTest::newRow("unreadable minutes count 0") << "1:x:5" << qint64(3'605'000);
        QTest::newRow("unreadable two-part minutes") << "x:30" << qint64(30'000);
        QTest::newRow("four parts") << "1:2:3:4" << qint64(-1);
        // A lone part must be a whole number. Unlike an unreadable minutes part, which counts 0,
        // it makes the whole text yield nothing.
        QTest::newRow("fraction") << "12.5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        QCOMPARE(hmsToMs(text), ms < 0 ? std::nullopt : std::optional<qint64>(ms));
        QCOMPARE(hmsToMs(std::nullopt), std::nullopt);
    }

    // Exactly one option is marked correct: by its letter, or by its value when no letter matches.
    void oneCorrectOption() {
        // The third option has no title on purpose, to show what its text falls back to.
        const QList<AnswerOptionWithShare> plain{opt("A", "V1"), opt("B", "V4R"), opt("C", nullptr), opt("D", "aVL")};
        const QList<Json> byKey = optionMaps(plain, QStringLiteral("B"));
        QCOMPARE(correctFlags(byKey), (QList<bool>{false, true, false, false}));
        QCOMPARE(byKey[2].value("text", ""), std::string("C"));  // no title: the value
        QCOMPARE(byKey[3].value("key", ""), std::string("D"));
        // Values that are texts: the option whose value is the key's text.
        const QList<AnswerOptionWithShare> texts{opt("Aspirin", "Aspirin"), opt("Heparin", "Heparin")};
        // "Heparin" is no option letter, so the match falls through to the option values.
        QCOMPARE(correctFlags(optionMaps(texts, QStringLiteral("Heparin"))), (QList<bool>{false, true}));
        // A letter wins over a value that spells another letter.
        const QList<AnswerOptionWithShare> crossed{opt("C", "x"), opt("A", "y"), opt("B", "z")};
        // Letters go by position: the first option is A although its value is "C", and the second
        // one, whose value is "A", stays unmarked.
        QCOMPARE(correctFlags(optionMaps(crossed, QStringLiteral("A"))), (QList<bool>{true, false, false}));
        // An empty key marks no option at all, so "exactly one" holds only for a key that matches.
        QCOMPARE(correctFlags(optionMaps(plain, QString())), (QList<bool>{false, false, false, false}));
    }

    void shares() {
        // Blanks around a number are dropped, but a percent sign makes it unreadable. Unreadable,
        // empty and absent shares get no entry, so a caller can tell them from a real 0.
        const QHash<QString, double> s = optionShares({opt("A", "a", QStringLiteral(" 42.5 ")), opt("B", "b", QStringLiteral("42%")),
                                                       opt("C", "c", QString()), opt("D", "d")});
        QCOMPARE(s.value(QStringLiteral("A")), 42.5);
        QVERIFY(!s.contains(QStringLiteral("B")) && !s.contains(QStringLiteral("C")) && !s.contains(QStringLiteral("D")));
    }

    void statusFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("view all") << "View all" << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("empty is all") << "" << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("correct") << "Correct" << QList<int>{0};
        // Rows 2 to 4 have no isCorrect value and are left out; only an explicit false counts as
        // incorrect.
        QTest::newRow("incorrect needs the flag") << "Incorrect" << QList<int>{1};
        QTest::newRow("skipped") << "Skipped" << QList<int>{2};
        // Row 4 holds a single blank as its guess and is still kept, so the guess is not trimmed
        // before the test.
        QTest::newRow("guessed, blanks count") << "Guessed" << QList<int>{3, 4};
        // A name the filter does not know keeps nothing, rather than falling back to all rows.
        QTest::newRow("unknown filter") << "Marked for review" << QList<int>{};
    }
    void statusFilter() {
        QFETCH(QString, filter);
        QFETCH(QList<int>, kept);
        const QList<Row> rows{row(true), row(false), row(std::nullopt, true), row(std::nullopt, false, QStringLiteral("A")),
                              row(std::nullopt, false, QStringLiteral(" "))};
        QList<int> got;
        for (int i = 0; i < rows.size(); ++i)
            if (matchesFilter(rows[i], filter)) got << i;
        QCOMPARE(got, kept);
        // The list version must agree with the test of single rows.
        QCOMPARE(filtered(rows, filter).size(), kept.size());
    }

    void titleAndBundle() {
        // The first topic that is not blank gives the title, trimmed; the two rows before it are
        // passed over.
        QCOMPARE(bundleTitle({row(true, {}, {}, ""), row(true, {}, {}, "  "), row(true, {}, {}, "  Anatomy ")}), QStringLiteral("Anatomy"));
        QCOMPARE(bundleTitle({row(true, {}, {}, " ")}), QStringLiteral("Practice Exam"));
        Row r = row(false);
        r.questionId = QStringLiteral("q1");
        r.examId = QStringLiteral("exam-1");
        r.correctOption = QStringLiteral("B");
        // The row says isCorrect = false, yet the empty answer decides: the question becomes
        // skipped, not incorrect.
        r.selectedOption = QString();
        r.options = QList<AnswerOptionWithShare>{opt("A", "a", QStringLiteral("30")), opt("B", "b", QStringLiteral("70"))};
        r.timePerQuestion = QStringLiteral("00:00:45");
        r.cohortAvgTimeMs = 20'000;
        r.markedForReview = QStringLiteral("true");
        // Differs from the first row in exam and answer only. The bundle takes its examId from the
        // first row, and the answer "A" against the key "B" gives an incorrect question.
        Row second = r;
        second.examId = QStringLiteral("exam-2");
        second.selectedOption = QStringLiteral("A");
        const SolutionReviewBundle b = reportBundle({r, second});
        QCOMPARE(b.examId, QStringLiteral("exam-1"));
        QCOMPARE(b.examType, SolutionExamType::normal);
        QVERIFY(b.userExamId.isEmpty());
        QCOMPARE(b.questions.size(), 2);
        QCOMPARE(b.questions[0].status, AttemptStatus::skipped);  // an empty answer is no answer
        QVERIFY(!b.questions[0].selectedOption);
        QCOMPARE(b.questions[1].status, AttemptStatus::incorrect);
        // Shares, times and the review mark arrive as text and leave typed: "70" becomes 70.0,
        // "00:00:45" becomes 45'000 ms and "true" becomes a bool.
        QCOMPARE(b.questions[0].options[1].percentage, std::optional<double>(70));
        QCOMPARE(b.questions[0].timeSpentMs, std::optional<qint64>(45'000));
        QCOMPARE(b.questions[0].cohortAvgTimeMs, std::optional<qint64>(20'000));
        QVERIFY(b.questions[0].markedForReview);
    }

    void emptyPageLine() {
        // "View all" has a sentence of its own, as an empty result there means no questions, not a
        // filter that is too narrow.
        QCOMPARE(emptyLine(QStringLiteral("View all")), QStringLiteral("This attempt has no questions to review yet."));
        QCOMPARE(emptyLine(QStringLiteral("Marked for review")),
                 QStringLiteral("No questions match the \"Marked for review\" filter for this attempt."));
    }

    void textbookReferences() {
        // Book page and PDF page differ so that a mix-up shows: the label uses 120, the reader
        // gets 9. With highlight_text and no match_type the reference is a paragraph match.
        TextbookRef a = TextbookRef::fromJson(Json{{"textbook_code", "BL"}, {"chapter_number", 3}, {"book_page", 120}, {"pdf_url", " "},
                                                   {"pdf_page", 9}, {"highlight_text", "RV infarct"}});
        QCOMPARE(a.pageLabel(), QStringLiteral("p.120"));
        QVERIFY(a.isParagraphMatch());
        QCOMPARE(a.titleLine(), QStringLiteral("BL Ch.3"));
        QCOMPARE(a.missingPdfText(), QStringLiteral("PDF not uploaded for BL Ch.3 yet."));
        QCOMPARE(a.readerArguments().value(QStringLiteral("pdfPage")).toInt(), 9);
        const TextbookRef span = TextbookRef::fromJson(Json{{"book_page_start", 118}, {"book_page_end", 124}});
        QCOMPARE(span.pageLabel(), QStringLiteral("p.118–124"));
        // Without any page the label is empty, with no bare "p." left over.
        QCOMPARE(TextbookRef::fromJson(Json::object()).pageLabel(), QString());
        // A figure with a page opens the reader at the figure, with no PDF page, its label highlighted.
        const TextbookRef fig = TextbookRef::fromJson(Json{{"match_type", "figure"}, {"figure_label", "Fig 4.2"}, {"figure_page", 45},
                                                           {"pdf_page", 9}, {"book_page", 40}, {"textbook_edition", "27e"}, {"textbook_code", "BL"}});
        QVERIFY(fig.isFigureMatch());
        const QVariantMap args = fig.readerArguments();
        // figure_page 45 wins over book_page 40, and the given pdf_page 9 is dropped from the
        // arguments.
        QCOMPARE(args.value(QStringLiteral("bookPage")).toInt(), 45);
        QVERIFY(!args.contains(QStringLiteral("pdfPage")));
        QCOMPARE(args.value(QStringLiteral("passage")).toString(), QStringLiteral("Fig 4.2"));
        QCOMPARE(args.value(QStringLiteral("textbookLabel")).toString(), QStringLiteral("BL 27e"));
        QCOMPARE(textbook_ref_text::confidenceTooltip(0.85), QStringLiteral("High confidence (85%)"));
        // The level is chosen from the unrounded value: 0.849 is displayed as 85% but stays below
        // the 0.85 needed for high.
        QCOMPARE(textbook_ref_text::confidenceTooltip(0.849), QStringLiteral("Medium confidence (85%)"));
        QCOMPARE(textbook_ref_text::confidenceTooltip(0.69), QStringLiteral("Low confidence (69%)"));
        // "Table" gets no label of its own here and reads as the general "Figure".
        QCOMPARE(textbook_ref_text::figureTypeLabel(QStringLiteral("Table")), QStringLiteral("Figure"));
        QCOMPARE(textbook_ref_text::figureTypeLabel(QStringLiteral("algorithm")), QStringLiteral("Algorithm"));
    }
};

REGISTER_TEST(SolutionReportRowsTest);
#include "solution_report_rows_test.moc"
