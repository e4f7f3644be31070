/*
 * Runs the plain text functions behind the content widgets against tables of inputs and expected
 * results, with no window on screen. A pattern is compiled by ecma::regex and tried on a subject,
 * a raw string goes through sanitizeMcqContent, a text gets its format from resolveContentFormat,
 * and a text is cut into chunks by MarkdownChunker::split. The slots ending in _data fill a table
 * and QTest then runs the slot of the same name once per row, so a new case is usually a new row.
 * The rows share no state and may run in any order.
 */
#include <QRegularExpression>
#include <QTest>

#include "app/widgets/smart_content/content_format.h"
#include "app/widgets/smart_content/ecma_regex.h"
#include "app/widgets/smart_content/markdown_chunker.h"
#include "tests/support/test_registry.h"

// The enum is stored as a table column further down, and addColumn and QFETCH carry their values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(ContentFormat)

// The text rules of the renderer: the JavaScript-style patterns as PCRE2 runs them, the
// sanitiser, format detection and the pipe-table chunker.
class ContentRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Where PCRE2 and JavaScript differ on the same pattern text, the translated pattern must
    // answer as JavaScript does.
    void ecmaPatterns_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("matches");
        // In PCRE2 without Unicode properties \s covers just ASCII white space, while JavaScript
        // also counts U+00A0 and U+2028, so the translation has to widen it.
        QTest::newRow("\\s takes a no-break space") << "a\\sb" << QStringLiteral("a\u00A0b") << true;
        QTest::newRow("\\s takes a line separator") << "a\\sb" << QStringLiteral("a\u2028b") << true;
        // The widened \s must also hold inside a negated class: the no-break space between x and y
        // is then excluded, and the anchored pattern fails on the whole subject.
        QTest::newRow("\\s inside a class") << "^[^\\s<>]+$" << QStringLiteral("x\u00A0y") << false;
        // JavaScript's dot refuses a carriage return as well as a line feed.
        QTest::newRow("dot stops at a carriage return") << "^a.b$" << QStringLiteral("a\rb") << false;
        QTest::newRow("dot takes an ordinary character") << "^a.b$" << QStringLiteral("a-b") << true;
        // Plain PCRE2 lets $ match just before a closing line feed, which would make this row
        // true; JavaScript without the m flag does not.
        QTest::newRow("$ is the very end, not before a final line feed") << "end$" << QStringLiteral("the end\n") << false;
        QTest::newRow("$ at the end") << "end$" << QStringLiteral("the end") << true;
        // Widening \s by turning on Unicode properties for the whole pattern would also let \w
        // take the é, and this row would then match.
        QTest::newRow("\\w stays ASCII") << "^\\w+$" << QStringLiteral("caf\u00E9") << false;
        // The dot's translation has to skip an escaped dot, or x would be accepted here.
        QTest::newRow("escaped dot stays literal") << "a\\.b" << QStringLiteral("axb") << false;
    }
    void ecmaPatterns() {
        QFETCH(QString, pattern);
        QFETCH(QString, subject);
        QFETCH(bool, matches);
        const QRegularExpression re = ecma::regex(pattern);
        // An invalid pattern matches nothing, so without this check the rows that expect false
        // would pass on a broken translation.
        QVERIFY2(re.isValid(), qPrintable(re.errorString()));
        QCOMPARE(re.match(subject).hasMatch(), matches);
    }

    void sanitiser_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("clean");
        QTest::newRow("empty stays empty") << QString() << QString();
        // The marker, its description and the line feed that ends it go together, so "Look " is
        // joined directly to "next".
        QTest::newRow("alt text marker with its description and line feed")
            << QStringLiteral("Look ---- Image alt text ---->an ECG strip\nnext") << QStringLiteral("Look next");
        // This row fixes the order of the rules. The alt text rule goes first and swallows "chest
        // film<----", so what is left of the media marker is no longer recognised and stays as
        // text. With the media rule first, "media/x.png----" would be gone as well.
        QTest::newRow("alt text marker eats the opening of a media marker")
            << QStringLiteral("A----Image alt text---->chest film<----media/x.png----B") << QStringLiteral("Amedia/x.png----B");
        // The media marker ends with its four dashes; the > after them is not part of it and
        // stays, which gives "x > y".
        QTest::newRow("media marker in any case") << QStringLiteral("x <---- MEDIA/img_1.png ----> y") << QStringLiteral("x > y");
        // The space before the removed sentence goes too, so the answer does not end in a blank.
        QTest::newRow("disclaimer in any case") << QStringLiteral("Answer B. ai-generated content MAY be incorrect.")
                                                << QStringLiteral("Answer B.");
        QTest::newRow("disclaimer without its full stop stays")
            << QStringLiteral("AI-generated content may be incorrect") << QStringLiteral("AI-generated content may be incorrect");
        // Both spaces after the dashes collapse into the single one a bullet needs.
        QTest::newRow("double-dash line becomes a bullet") << QStringLiteral("Signs:\n--  Fever") << QStringLiteral("Signs:\n- Fever");
        QTest::newRow("double dash mid-line untouched") << QStringLiteral("a -- b") << QStringLiteral("a -- b");
        QTest::newRow("four line feeds become one blank line") << QStringLiteral("a\n\n\n\nb") << QStringLiteral("a\n\nb");
        // The plain copy in front of the element is dropped and the element is kept, because it
        // carries the formatting.
        QTest::newRow("doubled run keeps only the element")
            << QStringLiteral("Rule of 9s<u>Rule of 9s</u>") << QStringLiteral("<u>Rule of 9s</u>");
        // When the two copies differ in case, the words come from the plain copy and the tag from
        // the element: "LDH level" ends up inside the SPAN with its style.
        QTest::newRow("doubled run compared without case, tag spelt as written")
            << QStringLiteral("LDH level<SPAN style=\"color:red\">ldh level</SPAN>")
            << QStringLiteral("<SPAN style=\"color:red\">LDH level</SPAN>");
        // There is a minimum length for a doubled run: two characters are below it, while the nine
        // of "LDH level" are enough.
        QTest::newRow("two-character run is not a doubled run") << QStringLiteral("ab<u>ab</u>") << QStringLiteral("ab<u>ab</u>");
        // The marker is recognised without a closing >. QString compares a null and an empty
        // string as equal, so either result passes.
        QTest::newRow("only a media marker sanitises to nothing") << QStringLiteral("<----media/a.png----") << QString();
    }
    void sanitiser() {
        QFETCH(QString, raw);
        QFETCH(QString, clean);
        QCOMPARE(sanitizeMcqContent(raw), clean);
    }

    void detection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<ContentFormat>("format");
        const auto md = ContentFormat::markdown;
        const auto html = ContentFormat::html;
        const auto plain = ContentFormat::plain;
        QTest::newRow("blank is plain") << QStringLiteral("   ") << plain;
        QTest::newRow("starts with a bold element") << QStringLiteral("<b>Fever</b> for two days") << html;
        QTest::newRow("line break in the middle") << QStringLiteral("first<br>second") << html;
        // The tag name has to be compared whole: a test for "<p" alone would take <pre> for a
        // paragraph and answer html.
        QTest::newRow("pre alone is not a p") << QStringLiteral("see <pre>code</pre> here") << plain;
        // The same span gives markdown inside a sentence and html at the start of the text, as the
        // next row shows, so position decides here.
        QTest::newRow("styled span in a sentence") << QStringLiteral("a <span style=\"color:red\">red</span> word") << md;
        QTest::newRow("styled span at the start") << QStringLiteral("<span style=\"color:red\">red</span> word") << html;
        QTest::newRow("heading") << QStringLiteral("intro\n## Causes") << md;
        QTest::newRow("three asterisks are not bold") << QStringLiteral("a *** b") << plain;
        QTest::newRow("bold") << QStringLiteral("a **key** b") << md;
        QTest::newRow("image") << QStringLiteral("see ![x](http://a/b.png)") << md;
        QTest::newRow("pipe row") << QStringLiteral("| a | b |") << md;
        QTest::newRow("code fence") << QStringLiteral("x\n```\ncode\n```") << md;
        QTest::newRow("bullet") << QStringLiteral("Causes:\n  - sepsis") << md;
        // A < followed by a digit opens no tag, and a lone > in the middle of a line is no markup
        // either.
        QTest::newRow("clinical less-than is plain") << QStringLiteral("Platelets <50 and INR > 1.5") << plain;
        // The 398 letters fill units 0 to 397, the line feed is unit 398 and # is unit 399. The
        // first 400 units thus end on the #, without the space that would make it a heading.
        QTest::newRow("heading only after code unit 400 is plain")
            << QString(QString(398, QLatin1Char('x')) + QStringLiteral("\n# Late heading")) << plain;
        // 200 emoji fill exactly 400 code units: the heading after them is never examined.
        QTest::newRow("emoji count two code units each")
            << QString(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(200) + QStringLiteral("\n# H")) << plain;
    }
    void detection() {
        QFETCH(QString, text);
        QFETCH(ContentFormat, format);
        QCOMPARE(resolveContentFormat(text), format);
    }

    void forcedFormatWins() {
        // A format given by the caller skips detection, so even text that is plainly HTML comes
        // back as markdown.
        QCOMPARE(resolveContentFormat(QStringLiteral("<p>para</p>"), ContentFormat::markdown), ContentFormat::markdown);
        // The name ends in "auto" although the enumerator is called automatic, since auto is a
        // reserved word in C++.
        QCOMPARE(contentFormatName(ContentFormat::automatic), QStringLiteral("ContentFormat.auto"));
    }

    void chunker_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shape");  // "md:<text>" or "table:<rows joined by ;>"
        // The separator line yields no row, the short row "| 3 |" keeps its single cell instead of
        // being padded, and the line feeds beside the table belong to neither text chunk.
        QTest::newRow("text, table, text")
            << QStringLiteral("Before\n| A | B |\n|---|:-:|\n| 1 | 2 |\n| 3 |\nAfter")
            << QStringList{QStringLiteral("md:Before"), QStringLiteral("table:A,B;1,2;3"), QStringLiteral("md:After")};
        // A line of blanks is accepted as the separator below a pipe line.
        QTest::newRow("separator of blanks gives a header-only table")
            << QStringLiteral("| H1 | H2 |\n   ") << QStringList{QStringLiteral("table:H1,H2")};
        QTest::newRow("pipe line before ordinary text is text")
            << QStringLiteral("| a | b |\nplain") << QStringList{QStringLiteral("md:| a | b |\nplain")};
        // The outer pipes make no cells, but the empty space between two inner pipes does, so the
        // columns stay in step.
        QTest::newRow("empty cells stay") << QStringLiteral("| a || c |\n|--|--|--|")
                                          << QStringList{QStringLiteral("table:a,,c")};
        // The carriage returns must be gone from both the text and the last cell of a row, or the
        // comparison would fail.
        QTest::newRow("windows line ends") << QStringLiteral("x\r\n|a|b|\r\n|-|-|\r\n|1|2|")
                                           << QStringList{QStringLiteral("md:x"), QStringLiteral("table:a,b;1,2")};
    }
    void chunker() {
        QFETCH(QString, text);
        QFETCH(QStringList, shape);
        QStringList got;
        for (const MarkdownChunk& chunk : MarkdownChunker::split(text)) {
            if (!chunk.isTable()) {
                got.append(QStringLiteral("md:") + chunk.text);
                continue;
            }
            QStringList rows;
            // Joining with commas and semicolons keeps the expected shapes readable; it stays
            // unambiguous as long as no cell in the table above contains one of them.
            for (const QStringList& row : chunk.rows) rows.append(row.join(QLatin1Char(',')));
            got.append(QStringLiteral("table:") + rows.join(QLatin1Char(';')));
        }
        QCOMPARE(got, shape);
    }

    void tableChunkWrittenBack() {
        const MarkdownChunk chunk{MarkdownChunk::Kind::table, {}, {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), QStringLiteral("2")}}};
        // The first row is written as the header, followed by a separator with one "---" per
        // column, and the last line ends in a line feed too.
        QCOMPARE(MarkdownChunker::renderTableChunk(chunk), QStringLiteral("| a | b |\n| --- | --- |\n| 1 | 2 |\n"));
        // Without rows there is no header to write, so the result is empty rather than a bare
        // separator.
        QCOMPARE(MarkdownChunker::renderTableChunk(MarkdownChunk{MarkdownChunk::Kind::table, {}, {}}), QString());
        // Written back and split again, the rows come out as they went in.
        QCOMPARE(MarkdownChunker::split(MarkdownChunker::renderTableChunk(chunk)).first().rows, chunk.rows);
    }
};

// The moc file is included below because a class with Q_OBJECT declared in a .cpp file needs its
// generated code in the same translation unit.
REGISTER_TEST(ContentRulesTest);
#include "content_rules_test.moc"
