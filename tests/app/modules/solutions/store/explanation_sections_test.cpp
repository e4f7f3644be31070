/*
 * Tests how explanation text is cut into sections and how a section's kind is found from its
 * words. classify() is checked on whole texts, kindFromKeyword() on single phrases, and the label
 * helpers on their own. The results are compared as short "kind|body" strings made by describe(),
 * so a failure shows the kind and the remaining body text together. Several rows exist to show
 * what must not open a section.
 */
#include <QTest>

#include "app/modules/solutions/store/explanation_sections.h"
#include "tests/support/test_registry.h"

namespace {
// "kind|body" per section, kinds without their "SectionKind." prefix.
QStringList describe(const QList<ExplanationSection>& sections) {
    QStringList out;
    for (const ExplanationSection& s : sections)
        out << explanation_sections::kindName(s.kind).mid(12) + QLatin1Char('|') + s.body;
    return out;
}
}  // namespace

// How an explanation splits into coloured parts: headings, emoji and one-word labels open a
// part; bare labels only open it; unmarked text stays whole.
class ExplanationSectionsTest : public QObject {
    Q_OBJECT

private slots:
    void classify_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("blank") << "  \n " << QStringList{};
        // Overview matches no keyword, so the heading opens nothing and the text stays one concept
        // section with its hashes.
        QTest::newRow("no marker, headings kept") << "## Overview\nPlain text" << QStringList{"concept|## Overview\nPlain text"};
        // A heading that is the block's own title opens it and is not read again in its body.
        QTest::newRow("heading that is the block's title")
            << "Intro line\n## Clinical Pearl\nCheck the pulse" << QStringList{"concept|Intro line", "pearl|Check the pulse"};
        QTest::newRow("heading that says more than the title")
            << "## Clinical Pearl in shock\nCheck the pulse" << QStringList{"pearl|Clinical Pearl in shock\nCheck the pulse"};
        // Text is needed to see the effect: each heading picks the kind and is then dropped, since
        // the section is shown under a title that says the same.
        QTest::newRow("bare headings open only") << "## Pearl\nA\n## High-Yield\nB\n## Key Learning Points\nC"
                                                 << QStringList{"pearl|A", "highYield|B", "keyLearning|C"};
        QTest::newRow("source and reference open only") << "## Source\nGuyton\n## Reference\nHarrison"
                                                                   << QStringList{"source|Guyton", "source|Harrison"};
        // The bold marks, the label and its colon all go; just the text after them stays in the
        // body.
        QTest::newRow("bold label") << "**Mnemonic**: ABCDE" << QStringList{"mnemonic|ABCDE"};
        // A plain label followed by a dash is not a marker, unlike the bold label with a colon
        // above.
        QTest::newRow("label with dash") << "Mnemonic \u2014 x" << QStringList{"concept|Mnemonic \u2014 x"};
        // The colon has to be followed by a space, otherwise ordinary text such as "Pearl:text"
        // would be split.
        QTest::newRow("label without space is plain") << "Pearl:text" << QStringList{"concept|Pearl:text"};
        // The emoji picks the kind and is removed, but "Tip:" stays because it is not the title of
        // the pearl section.
        QTest::newRow("emoji with a tip") << "\U0001F4A1 Tip: look at the ECG" << QStringList{"pearl|Tip: look at the ECG"};
        QTest::newRow("warning emoji alone") << "\u26A0\uFE0F Warning\nDo not give nitrates" << QStringList{"warning|Do not give nitrates"};
        // With nothing else on the line the emoji itself is kept as the body, so the section is
        // not lost.
        QTest::newRow("emoji only line") << "\U0001F4A1" << QStringList{"pearl|\U0001F4A1"};
        QTest::newRow("pin is a source") << "\U0001F4CC Bailey & Love ch. 12" << QStringList{"source|Bailey & Love ch. 12"};
        // Clinical Case holds keywords of two kinds and becomes a pearl, since the pearl words are
        // looked at before the example words.
        QTest::newRow("keyword order") << "## Exam Pearls\nx\n## Clinical Case\ny\n## Key Concepts\nz"
                                       << QStringList{"pearl|Exam Pearls\nx", "pearl|Clinical Case\ny", "concept|Key Concepts\nz"};
        // Neighbouring sections of the same kind are not merged.
        QTest::newRow("same kind twice") << "\U0001F4A1 A\n\U0001F4A1 B" << QStringList{"pearl|A", "pearl|B"};
        // Both labels open sections without a body. Rather than show nothing, the whole text comes
        // back unchanged as one concept section.
        QTest::newRow("only bare labels") << "## Pearl\n## Warning" << QStringList{"concept|## Pearl\n## Warning"};
        // Markdown headings have at most six hashes, so this line is plain text even though it
        // holds a keyword.
        QTest::newRow("seven hashes") << "####### Pearl" << QStringList{"concept|####### Pearl"};
        // Windows line ends become plain ones, while the two spaces before the dash survive
        // because they carry the list's nesting.
        QTest::newRow("crlf and indentation") << "## Answer Explanation\r\nB is right\r\n  - because\r\n\u274C A is wrong"
                                              << QStringList{"answer|B is right\n  - because", "incorrect|A is wrong"};
    }
    void classify() {
        QFETCH(QString, text);
        QFETCH(QStringList, sections);
        QCOMPARE(describe(explanation_sections::classify(text)), sections);
    }

    // Every keyword names its kind, and where a text holds keywords of two kinds the earlier row
    // of the table wins ("Clinical case" is a pearl, not an example).
    void keywords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");  // empty: none
        // The rows stand in the order of precedence that the mixed phrases further down rely on.
        const QList<QPair<QString, QStringList>> rows{
            {"pearl", {"pearl", "tip", "clinical"}},
            {"warning", {"warn", "caution", "careful"}},
            {"mnemonic", {"mnemonic", "memory aid"}},
            {"source", {"source", "reference", "refer to"}},
            {"example", {"example", "case", "vignette"}},
            {"concept", {"concept", "summary"}},
            {"highYield", {"high yield", "high-yield", "must know", "must-know", "hot topic"}},
            {"answer", {"answer explanation", "correct answer", "why this is correct"}},
            {"incorrect", {"incorrect options", "wrong option", "why these are incorrect", "why these are wrong"}},
            {"keyLearning", {"key learning", "learning points", "key facts"}},
        };
        // Each word is put in the middle of a phrase, "the tip here" for example, so it has to be
        // found anywhere in the text and not just at its start.
        for (const auto& [kind, words] : rows)
            for (const QString& word : words) QTest::newRow(qPrintable(word)) << QStringLiteral("the ") + word + QStringLiteral(" here") << kind;
        QTest::newRow("clinical case") << "clinical case" << "pearl";
        // Three more mixed phrases, where the order in the text does not decide: "summary" comes
        // first in the last of them and wins only because concept stands above highYield in the
        // table.
        QTest::newRow("careful summary") << "careful summary" << "warning";
        QTest::newRow("case summary") << "case summary" << "example";
        QTest::newRow("summary of must know points") << "summary of must know points" << "concept";
        QTest::newRow("nothing") << "overview" << "";
    }
    void keywords() {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        const std::optional<SectionKind> found = explanation_sections::kindFromKeyword(text);
        QCOMPARE(found ? explanation_sections::kindName(*found).mid(12) : QString(), kind);
    }

    void labelsAndNames() {
        QCOMPARE(explanation_sections::kindName(SectionKind::highYield), QStringLiteral("SectionKind.highYield"));
        QCOMPARE(explanation_sections::heading(SectionKind::pearl), QStringLiteral("Clinical Pearl"));
        QCOMPARE(explanation_sections::heading(SectionKind::source), QStringLiteral("Source"));
        // Concept is also the kind of unmarked text, so it has no heading of its own.
        QVERIFY(explanation_sections::heading(SectionKind::concept_).isEmpty());
        // Hyphen or space, a closing colon and capitals make no difference when a line is compared
        // with its section's title.
        QVERIFY(explanation_sections::isJustTheLabel(QStringLiteral("High-Yield:"), SectionKind::highYield));
        QVERIFY(explanation_sections::isJustTheLabel(QStringLiteral("KEY LEARNING POINTS"), SectionKind::keyLearning));
        QCOMPARE(explanation_sections::stripLabelPrefix(QStringLiteral("High Yield \u2013 ACS"), SectionKind::highYield), QStringLiteral("ACS"));
        // Tip is a keyword for the pearl kind but not its title, so the prefix is part of the text
        // and stays.
        QCOMPARE(explanation_sections::stripLabelPrefix(QStringLiteral("Tip: check the pulse"), SectionKind::pearl),
                 QStringLiteral("Tip: check the pulse"));
    }
};

REGISTER_TEST(ExplanationSectionsTest);
#include "explanation_sections_test.moc"
