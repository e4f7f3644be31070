/*
 * Checks how HTML and Markdown text becomes content blocks and then a styled QTextDocument, and
 * how link targets, image sources, span colours and kept parses behave. Most tests are tables: a
 * slot ending in _data fills rows, and the slot of the same name runs once for each row and
 * fetches the columns by name. Structure tests read the parser's blocks directly, while look tests
 * build a document from the first block's paragraphs, find a fragment by its text and turn its
 * colours back into theme names. The parse cache is reached through static calls and outlives a
 * row, so its test clears it at both ends.
 */
#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include "app/widgets/smart_content/content_links.h"
#include "app/widgets/smart_content/html_content_parser.h"
#include "app/widgets/smart_content/inline_style_marks.h"
#include "app/widgets/smart_content/markdown_content_parser.h"
#include "app/widgets/smart_content/parsed_content_cache.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/text_document_builder.h"
#include "tests/support/test_registry.h"

namespace {

// Flattens the runs of all paragraphs in document order. Only paragraphs are walked: the cell
// strings in a block's rows and an image's alt text are not searched, so runWith cannot find words
// there.
QList<InlineRun> runsOf(const ContentBlocks& blocks) {
    QList<InlineRun> runs;
    for (const ContentBlock& b : blocks)
        for (const TextBlock& p : b.paragraphs) runs += p.runs;
    return runs;
}

// The first run whose text contains `needle`.
InlineRun runWith(const ContentBlocks& blocks, const QString& needle) {
    // runsOf returns a temporary list that lives only as long as this loop, so the match must be
    // returned by value. A reference to it would dangle.
    for (const InlineRun& run : runsOf(blocks))
        if (run.text.contains(needle)) return run;
    // A miss gives a default-built run, not an error. A row that expects no styling could then
    // pass for a word that is not there, which is why inlineMarks checks the run's text before it
    // compares the style.
    return {};
}

QStringList kinds(const ContentBlocks& blocks) {
    QStringList out;
    for (const ContentBlock& b : blocks) {
        // Whatever is neither text nor table is named image, so a new ContentBlock kind needs its
        // own branch here or the layout checks will take it for a picture.
        out.append(b.kind == ContentBlock::Kind::text ? QStringLiteral("text") : b.kind == ContentBlock::Kind::table ? QStringLiteral("table") : QStringLiteral("image"));
    }
    return out;
}

// A Markdown theme whose colours are all different, so a look names the colour it uses.
ContentTheme markdownTheme() {
    ContentTheme t;
    // The path picks the table of looks the builder uses. The HTML tests start from this same
    // theme and switch the path, so a change to the values here moves the expectations of both
    // tables.
    t.path = ContentTheme::Path::markdown;
    t.fontSize = 15;
    t.lineHeight = 1.55;
    t.ink = QColor(0x10, 0x10, 0x10);
    t.ink2 = QColor(0x20, 0x20, 0x20);
    // The body colour is the one value shared with another role. Markdown body text is therefore
    // reported as primary by roleOf, although it is drawn in ink2.
    t.primary = t.ink2;
    t.muted = QColor(0x30, 0x30, 0x30);
    t.accent = QColor(0x00, 0x00, 0xC0);
    t.surface = QColor(0xFF, 0xFF, 0xFF);
    t.surface2 = QColor(0xEE, 0xEE, 0xEE);
    t.border = QColor(0xCC, 0xCC, 0xCC);
    return t;
}

// Names a colour by its role so that the tables need no hex values for theme colours. A colour
// that matches none of the five roles comes back as alpha-first hex, such as #ffe53935 for a
// span's red, and an invalid colour as an empty string.
QString roleOf(const QColor& c, const ContentTheme& t) {
    if (c == t.ink) return QStringLiteral("ink");
    if (c == t.ink2) return QStringLiteral("primary");
    if (c == t.muted) return QStringLiteral("muted");
    if (c == t.accent) return QStringLiteral("accent");
    if (c == t.surface2) return QStringLiteral("surface2");
    return c.isValid() ? c.name(QColor::HexArgb) : QString();
}

// The text block and character format of the first fragment of `doc` that holds `needle`.
std::pair<QTextBlock, QTextCharFormat> fragmentWith(const QTextDocument& doc, const QString& needle) {
    // Stepping with next() also enters blocks that lie in child frames, so code blocks are found
    // too. A fragment is a stretch of text in one character format, so a needle that spans two
    // formats is never found. The returned block is a handle into the document, which must stay
    // alive while the block is used.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(needle)) return {b, it.fragment().charFormat()};
    // The block of this default pair is invalid, and the look tests check that before they read
    // any format.
    return {};
}

}  // namespace

// The HTML and Markdown paths from text to blocks, hostile input, and the inline styling
// elements of Markdown content.
class ContentParsersTest : public QObject {
    Q_OBJECT
private slots:
    void htmlStructure() {
        const ContentBlocks blocks = html_content_parser::parse(QStringLiteral(
            "<p>A <b>bold</b> and <i>slanted</i> word.</p><p><img src=\"https://x/y.png\" alt=\"ECG\"></p>"
            "<table><tr><th>Stage</th><th>Finding</th></tr><tr><td> 1 </td><td>ST depression</td></tr></table>"
            "<ol start=\"5\"><li>one</li><li>two</li></ol>"));
        // The picture ends the first text block even though it stands in a paragraph of its own,
        // and the table ends there too. The list after it opens a new text block, which gives the
        // four entries that the indexes below rely on.
        QCOMPARE(kinds(blocks), (QStringList{"text", "image", "table", "text"}));
        QCOMPARE(blocks[1].src, QStringLiteral("https://x/y.png"));
        QCOMPARE(blocks[1].alt, QStringLiteral("ECG"));
        // Cell text is trimmed, so " 1 " arrives as "1". Header cells get no special place: their
        // row is simply the first one.
        QCOMPARE(blocks[2].rows, (QList<QStringList>{{"Stage", "Finding"}, {"1", "ST depression"}}));
        const auto& list = blocks[3].paragraphs;
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].marker, QStringLiteral("1."));  // numbered by position, not by start
        // plainText() puts the marker and a space before the item's words, so the second item
        // reads "2. two" although the list starts at 5.
        QCOMPARE(list[1].plainText(), QStringLiteral("2. two"));
        // Bold weighs 800 from HTML and 700 from Markdown, as markdownStructure checks. The two
        // paths keep separate weights, so aligning one with the other breaks a test.
        QCOMPARE(runWith(blocks, QStringLiteral("bold")).style.weight, 800);
        QVERIFY(runWith(blocks, QStringLiteral("slanted")).style.italic);
        QCOMPARE(blocks[0].paragraphs[0].plainText(), QStringLiteral("A bold and slanted word."));
    }

    void htmlTables_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("header cells only") << QStringLiteral("<table><tr><th>a</th></tr><tr><th>b</th></tr></table>")
                                           << QList<QStringList>{{"a"}, {"b"}};
        // A row without cells is dropped, so two empty rows give an empty list and not a list of
        // two empty rows.
        QTest::newRow("rows without cells") << QStringLiteral("<table><tr></tr><tr></tr></table>") << QList<QStringList>{};
        // The outer cell's text takes in the nested cell's, "x" plus "in". The outer row then also
        // counts the nested cell as one of its own, which makes {"xin", "in"}, and the inner row
        // is listed once more by itself as {"in"}.
        QTest::newRow("nested table rows join the outer table")
            << QStringLiteral("<table><tr><td>x<table><tr><td>in</td></tr></table></td></tr></table>")
            << QList<QStringList>{{"xin", "in"}, {"in"}};
    }
    void htmlTables() {
        QFETCH(QString, html);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(html_content_parser::parseTableRows(html), rows);
    }

    // Markup that must never run, load or hide the words around it.
    void hostileHtml_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("script") << QStringLiteral("<p>ok<script>alert(1)</script></p>") << QStringLiteral("ok");
        QTest::newRow("style") << QStringLiteral("<style>p{display:none}</style><p>ok</p>") << QStringLiteral("ok");
        QTest::newRow("event attributes") << QStringLiteral("<p onclick=\"steal()\" onmouseover=\"x()\">ok</p>") << QStringLiteral("ok");
        // The words between the tags go as well: the "no" inside each element must not show up as
        // content.
        QTest::newRow("iframe and object") << QStringLiteral("<p>ok</p><iframe src=\"http://evil\">no</iframe><object>no</object>")
                                           << QStringLiteral("ok");
        QTest::newRow("style attribute with a url") << QStringLiteral("<p><span style=\"background:url(file:///etc/passwd)\">ok</span></p>")
                                                    << QStringLiteral("ok");
        // A < opens a tag only when a tag can follow it. Here it is followed by a digit in "<3.5"
        // and by a space in "< b", so both stay as text. Reading them as markup would swallow lab
        // limits.
        QTest::newRow("clinical values survive") << QStringLiteral("<p>K <3.5 and Na >145; a < b > c</p>")
                                                 << QStringLiteral("K <3.5 and Na >145; a < b > c");
    }
    void hostileHtml() {
        QFETCH(QString, html);
        QFETCH(QString, text);
        const ContentBlocks blocks = html_content_parser::parse(html);
        // The whole text is compared, so one leftover word from a dropped element fails the row.
        QCOMPARE(plainTextOf(blocks), text);
        // No background at all is fine, but one that is set must hold a real colour. The row with
        // a url() in its style would show an invalid QColor here if the value were taken over
        // unread.
        for (const InlineRun& run : runsOf(blocks)) QVERIFY(!run.style.background || run.style.background->isValid());
    }

    // The schemes that open are http, https, mailto and tel, in either letter case. The other
    // schemes in the table are refused, and so is a target without a scheme.
    void linksAndImageSources_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://example.org/a?b=1") << true;
        QTest::newRow("http upper case scheme") << QStringLiteral("HTTP://example.org") << true;
        QTest::newRow("mailto") << QStringLiteral("mailto:help@example.org") << true;
        QTest::newRow("tel") << QStringLiteral("tel:+911234567890") << true;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("data html") << QStringLiteral("data:text/html,<script>alert(1)</script>") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.org/x") << false;
        QTest::newRow("no scheme") << QStringLiteral("/relative/path") << false;
        // The scheme is accepted, but the space in the host makes the target malformed, so looking
        // at the scheme alone would not be enough.
        QTest::newRow("not a URI") << QStringLiteral("http://exa mple.org") << false;
    }
    void linksAndImageSources() {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        // A refusal is reported through the result itself, as an invalid value, so a caller has to
        // ask isValid() before it opens anything.
        QCOMPARE(content_links::openable(target).isValid(), opens);
    }

    void imagesNeverFromThisMachine_data() {
        QTest::addColumn<QString>("src");
        QTest::newRow("file url") << QStringLiteral("file:///home/user/secret.png");
        QTest::newRow("UNC path") << QStringLiteral("\\\\server\\share\\x.png");
        QTest::newRow("absolute path") << QStringLiteral("/etc/passwd");
        QTest::newRow("windows path") << QStringLiteral("C:\\Users\\x\\a.png");
        // A data address is refused here for its type: it holds HTML, not a picture.
        QTest::newRow("data html") << QStringLiteral("data:text/html;base64,PHNjcmlwdD4=");
    }
    void imagesNeverFromThisMachine() {
        QFETCH(QString, src);
        SmartImage image(src, 480, {}, {});
        // The state is read straight after the constructor, with no turn of the event loop
        // between, so a source of this kind must not even start to load.
        QVERIFY(!image.hasImage());
        QVERIFY(!image.isLoading());
        QVERIFY(image.isHidden());
        // In content, such an image leaves nothing behind.
        SmartContent::Props props;
        props.text = QStringLiteral("<p>before</p><img src=\"%1\"><p>after</p>").arg(src);
        SmartContent content(props, {});
        // findChildren searches the whole widget tree, so this proves that no image widget was
        // made at any depth, which is stricter than finding a hidden one.
        QVERIFY(content.findChildren<SmartImage*>().isEmpty());
    }

    // Ten megabytes of markup and a thousand nested elements parse in bounded time, keep the
    // words near the start, and do not exhaust the stack.
    void oversizedInput() {
        QString huge = QStringLiteral("<p>start</p>");
        // The count comes to 262,144 copies of a paragraph of 39 characters, or about 10.2 million
        // characters.
        huge += QStringLiteral("<p>filler text for a very long stem</p>").repeated(10 * 1024 * 1024 / 40);
        QElapsedTimer timer;
        timer.start();
        const ContentBlocks big = html_content_parser::parse(huge);
        // Only the beginning is compared, so the parser is free to stop reading somewhere in the
        // filler.
        QVERIFY(plainTextOf(big).startsWith(QStringLiteral("start")));
        QString nested;
        // Each round opens two elements, so the words end up 2000 levels down. The loop after them
        // closes the pairs in reverse order, span before div, so the markup is well formed and
        // depth is the only strain.
        for (int i = 0; i < 1000; ++i) nested += QStringLiteral("<div><span>");
        nested += QStringLiteral("deep words");
        for (int i = 0; i < 1000; ++i) nested += QStringLiteral("</span></div>");
        QCOMPARE(plainTextOf(html_content_parser::parse(nested)), QStringLiteral("deep words"));
        QString quotes = QStringLiteral(">").repeated(1000) + QStringLiteral(" deep quote");
        // contains() leaves open how many of the thousand markers are read as quote levels. What
        // counts is that the words after them survive.
        QVERIFY(plainTextOf(markdown_content_parser::parse(quotes)).contains(QStringLiteral("deep quote")));
        // One timer covers all three parses, and the filler string is built before it starts. Ten
        // seconds is a loose ceiling that catches time growing out of proportion to the input, not
        // a measure of speed, and a failure prints the milliseconds used.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    void markdownStructure() {
        const ContentBlocks blocks = markdown_content_parser::parse(QStringLiteral(
            "# Title\n\nA **bold** and `code` with [a link](https://x.org).\n\n5. five\n6. six\n\n"
            "| a | b |\n|---|---|\n| 1 | 2 |\n\n![chest](https://x/c.png)\n\n> quoted"));
        // The title, the sentence and both list items share the first text block. The pipe table
        // gives no block and does not split the text, the picture ends it, and the quote opens the
        // last one.
        QCOMPARE(kinds(blocks), (QStringList{"text", "image", "text"}));
        const auto& p = blocks[0].paragraphs;
        QCOMPARE(p[0].kind, TextBlock::Kind::heading);
        // The source counts from 5, yet the markers run from 1, the same numbering by position as
        // in the HTML list.
        QCOMPARE(p[2].marker, QStringLiteral("1."));
        QCOMPARE(p[3].marker, QStringLiteral("2."));
        QCOMPARE(p.size(), 4);  // the pipe table leaves nothing
        QCOMPARE(blocks[1].alt, QStringLiteral("chest"));
        QCOMPARE(blocks[2].paragraphs[0].kind, TextBlock::Kind::quote);
        QCOMPARE(runWith(blocks, QStringLiteral("bold")).style.weight, 700);
        QVERIFY(runWith(blocks, QStringLiteral("code")).style.code);
        QCOMPARE(runWith(blocks, QStringLiteral("a link")).style.link, QStringLiteral("https://x.org"));
    }

    void inlineMarks_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("background");  // "" when none
        QTest::addColumn<QString>("color");       // "" when none
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("strike");
        QTest::addColumn<int>("weight");          // 0 when unset
        // Colours are written alpha first. 40% of 255 is 102, which is 66 in hex, so the yellow
        // ffeb3b becomes #66ffeb3b.
        QTest::newRow("plain mark is yellow at 40%") << "a <mark>hi</mark>" << "hi" << "#66ffeb3b" << "" << false << false << 0;
        QTest::newRow("six-digit background") << "a <mark style=\"background-color: #00ff00\">hi</mark>" << "hi" << "#ff00ff00" << "" << false << false << 0;
        QTest::newRow("eight digits are alpha first") << "a <mark style=\"background-color:#80112233\">hi</mark>" << "hi" << "#80112233" << "" << false << false << 0;
        // A background the mark cannot use falls back to the default yellow rather than to no
        // highlight. The single-quoted style in the next row ends the same way.
        QTest::newRow("three-digit background keeps yellow") << "a <mark style=\"background-color:#abc\">hi</mark>" << "hi" << "#66ffeb3b" << "" << false << false << 0;
        QTest::newRow("single-quoted style ignored") << "a <mark style='background-color:#00ff00'>hi</mark>" << "hi" << "#66ffeb3b" << "" << false << false << 0;
        // Markdown inside the element is still read, so one run carries both the mark's background
        // and the bold weight.
        QTest::newRow("bold inside a mark") << "a <mark>**hi**</mark>" << "hi" << "#66ffeb3b" << "" << false << false << 700;
        QTest::newRow("colour RED by name") << "a <span style=\"color: RED\">hi</span>" << "hi" << "" << "#ffe53935" << false << false << 0;
        // A font colour, unlike a mark's background, may have three digits. Each is doubled, so
        // 1a2 becomes 11aa22 with full alpha in front, while the four digits of the next row give
        // no colour.
        QTest::newRow("three-digit font colour doubled") << "a <font color=\"#1a2\">hi</font>" << "hi" << "" << "#ff11aa22" << false << false << 0;
        QTest::newRow("four-digit font colour ignored") << "a <font color=\"#1a2b\">hi</font>" << "hi" << "" << "" << false << false << 0;
        QTest::newRow("both decorations") << "a <span style=\"text-decoration: underline line-through\">hi</span>" << "hi" << "" << "" << true << true << 0;
        QTest::newRow("span closed by font") << "a <span style=\"color:blue\">hi there</font> end" << "hi there" << "" << "#ff1976d2" << false << false << 0;
        QTest::newRow("underline element") << "a <u>hi</u>" << "hi" << "" << "" << true << false << 0;
        // These three rows settle which style wins when elements nest. A span inside a link brings
        // its own decoration, a link inside a styled span takes neither its colour nor its strike,
        // and an underline inside a struck span adds nothing.
        QTest::newRow("struck span inside a link is struck only") << "[a <span style=\"text-decoration: line-through\">hi</span>](https://x.org)" << "hi" << "" << "" << false << true << 0;
        QTest::newRow("link inside a struck red span is left as a link") << "a <span style=\"color:red; text-decoration: line-through\">[hi](https://x.org)</span>" << "hi" << "" << "" << false << false << 0;
        QTest::newRow("u inside a struck span stays struck only") << "a <span style=\"text-decoration: line-through\"><u>hi</u></span>" << "hi" << "" << "" << false << true << 0;
        // The first "color:" in the style text wins, and "background-color:" ends in those very
        // letters. The run therefore gets #ff000000 and not the named red, and no background is
        // set.
        QTest::newRow("colour found inside background-color first") << "a <span style=\"background-color:#000000; color: red\">hi</span>" << "hi" << "" << "#ff000000" << false << false << 0;
    }
    void inlineMarks() {
        QFETCH(QString, markdown);
        QFETCH(QString, word);
        QFETCH(QString, background);
        QFETCH(QString, color);
        QFETCH(bool, underline);
        QFETCH(bool, strike);
        QFETCH(int, weight);
        // Unstyled words merge with the plain text around them.
        const InlineRun run = runWith(markdown_content_parser::parse(markdown), word);
        // The run may be longer than the word, so only containment can be asked.
        QVERIFY(run.text.contains(word));
        QCOMPARE(run.style.background ? run.style.background->name(QColor::HexArgb) : QString(), background);
        QCOMPARE(run.style.color ? run.style.color->name(QColor::HexArgb) : QString(), color);
        QCOMPARE(run.style.underline, underline);
        QCOMPARE(run.style.strike, strike);
        // Unset optional values are mapped to 0 here and to an empty string above, so one plain
        // column can state both a value and its absence.
        QCOMPARE(run.style.weight.value_or(0), weight);
    }


    // The element table of Markdown content at F = 15 with ink2 as the body colour.
    void markdownElementLooks_data() {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("lineHeight");  // of the font size
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("below");
        QTest::newRow("heading 1") << "# Head" << "Head" << 19 << 800 << 1.3 << "ink" << "" << false << 0.0 << 8.0;
        QTest::newRow("heading 2") << "## Head" << "Head" << 18 << 800 << 1.3 << "ink" << "" << false << 0.0 << 8.0;
        QTest::newRow("heading 3") << "### Head" << "Head" << 17 << 700 << 1.35 << "ink" << "" << false << 0.0 << 8.0;
        QTest::newRow("heading 4") << "#### Head" << "Head" << 16 << 700 << 1.4 << "ink" << "" << false << 0.0 << 8.0;
        // Levels 5 and 6 have no row of their own: the renderer's default heading.
        QTest::newRow("heading 5") << "##### Head" << "Head" << 15 << 700 << 1.5 << "ink" << "" << false << 0.0 << 8.0;
        QTest::newRow("heading 6") << "###### Head" << "Head" << 15 << 700 << 1.5 << "ink" << "" << false << 0.0 << 8.0;
        QTest::newRow("paragraph") << "Body text" << "Body" << 15 << 400 << 1.55 << "primary" << "" << false << 0.0 << 8.0;
        QTest::newRow("inline code") << "a `dose` b" << "dose" << 14 << 400 << 1.55 << "ink" << "surface2" << false << 0.0 << 8.0;
        // The block itself has no space below it because the frame around it carries the margins,
        // which codeBlockAndQuoteDecorations checks.
        QTest::newRow("code block") << "```\nrate = 60\n```" << "rate" << 14 << 400 << 1.4 << "ink" << "" << false << 0.0 << 0.0;
        QTest::newRow("list item") << "- first" << "first" << 15 << 400 << 1.55 << "primary" << "" << false << 32.0 << 4.0;
        // The marker is a fragment of its own in the item's block. It shares the indent and line
        // height with the words but has its own weight and colour.
        QTest::newRow("list marker") << "- first" << "\u2022" << 15 << 700 << 1.55 << "muted" << "" << false << 32.0 << 4.0;
        QTest::newRow("ordered marker") << "7. first" << "1." << 15 << 700 << 1.55 << "muted" << "" << false << 32.0 << 4.0;
        QTest::newRow("block quote") << "> aside" << "aside" << 15 << 400 << 1.55 << "muted" << "" << false << 20.0 << 8.0;
        QTest::newRow("link") << "see [guide](https://x.org)" << "guide" << 15 << 400 << 1.55 << "accent" << "" << true << 0.0 << 8.0;
        QTest::newRow("mark under inline code keeps the code background")
            << "<mark>`dose`</mark>" << "dose" << 14 << 400 << 1.55 << "ink" << "surface2" << false << 0.0 << 8.0;
        // These three rows follow the nesting rules of inlineMarks into the drawn text. Inside a
        // link a span's colour replaces the accent and keeps the underline, a decoration of its
        // own replaces the underline, and a link inside a styled span looks like a plain link.
        QTest::newRow("coloured span inside a link keeps the underline")
            << "see [the <span style=\"color: red\">red</span> guide](https://x.org)" << "red" << 15 << 400 << 1.55
            << "#ffe53935" << "" << true << 0.0 << 8.0;
        QTest::newRow("struck span inside a link replaces the underline")
            << "see [the <span style=\"text-decoration: line-through\">old</span> guide](https://x.org)" << "old" << 15 << 400
            << 1.55 << "accent" << "" << false << 0.0 << 8.0;
        QTest::newRow("link inside a coloured span keeps its own look")
            << "a <span style=\"color: red; text-decoration: line-through\">see [guide](https://x.org) now</span>" << "guide"
            << 15 << 400 << 1.55 << "accent" << "" << true << 0.0 << 8.0;
        QTest::newRow("red span in a paragraph") << "a <span style=\"color: RED\">hot</span>" << "hot" << 15 << 400 << 1.55
                                                 << "#ffe53935" << "" << false << 0.0 << 8.0;
    }
    void markdownElementLooks() {
        QFETCH(QString, markdown);
        QFETCH(QString, needle);
        QFETCH(int, pixels);
        QFETCH(int, weight);
        QFETCH(double, lineHeight);
        QFETCH(QString, color);
        QFETCH(QString, background);
        QFETCH(bool, underline);
        QFETCH(double, left);
        QFETCH(double, below);
        const ContentTheme theme = markdownTheme();
        // value(0) gives an empty block when the parse yields none, so such a failure shows up
        // below as a needle that was not found instead of an access out of range.
        const std::unique_ptr<QTextDocument> doc(text_document_builder::build(
            markdown_content_parser::parse(markdown).value(0).paragraphs, theme));
        const auto [block, format] = fragmentWith(*doc, needle);
        QVERIFY2(block.isValid(), qPrintable(needle));
        // A fragment's format holds only what was set on it. resolve() fills the gaps from the
        // document's default font, so size and weight are those the reader sees.
        const QFont font = format.font().resolve(doc->defaultFont());
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.weight(), weight);
        QCOMPARE(roleOf(format.foreground().color(), theme), color);
        // hasProperty is asked first because a missing background still returns a brush, and its
        // colour is black. Without the check, plain text would report #ff000000.
        QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush) ? roleOf(format.background().color(), theme) : QString(), background);
        QCOMPARE(format.fontUnderline(), underline);
        // Line heights belong to the block: an inline run keeps its paragraph's.
        const bool inlineRun = QTest::currentDataTag() == QLatin1String("inline code") ||
                               QTest::currentDataTag() == QLatin1String("mark under inline code keeps the code background");
        // Heading 1 gives 1.3 × 19 = 24.7, rounded to 25. Inline code is 14 pixels high in a 15
        // pixel paragraph, so it expects 1.55 × 15 = 23.25, rounded to 23, where its own size
        // would give 22. The inline rows are picked by row name, so a renamed row must be renamed
        // above as well.
        QCOMPARE(block.blockFormat().lineHeight(), std::round(lineHeight * (inlineRun ? theme.fontSize : pixels)));
        QCOMPARE(block.blockFormat().leftMargin(), left);
        QCOMPARE(block.blockFormat().bottomMargin(), below);
    }

    void codeBlockAndQuoteDecorations() {
        const ContentTheme theme = markdownTheme();
        const std::unique_ptr<QTextDocument> code(text_document_builder::build(
            markdown_content_parser::parse(QStringLiteral("```\nx = 1\n```")).value(0).paragraphs, theme));
        const auto [codeBlock, codeFormat] = fragmentWith(*code, QStringLiteral("x = 1"));
        const QTextFrameFormat frame = codeBlock.document()->rootFrame()->childFrames().value(0)->frameFormat();
        QCOMPARE(frame.padding(), 10.0);
        QCOMPARE(frame.topMargin(), 8.0);
        QCOMPARE(frame.bottomMargin(), 8.0);
        // The property's value is the radius itself: 8 for Markdown code, 0 for an HTML pre.
        QCOMPARE(frame.property(text_document_builder::kCodeFrameProperty).toInt(), 8);  // corner radius
        const std::unique_ptr<QTextDocument> quote(text_document_builder::build(
            markdown_content_parser::parse(QStringLiteral("> aside")).value(0).paragraphs, theme));
        // The value is the bar's width, 4 here against 3 in an HTML quote.
        QCOMPARE(fragmentWith(*quote, QStringLiteral("aside")).first.blockFormat().property(text_document_builder::kQuoteBarProperty).toInt(), 4);
    }

    // The element table of HTML content at F = 15 drawn with ink as the body colour: list text
    // stays ink2 whatever the body colour is.
    void htmlElementLooks_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("lineHeight");  // of the block's font size
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("background");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<double>("above");
        QTest::addColumn<double>("below");
        QTest::addColumn<double>("left");
        // At 1.5 the heading's line comes to 28.5, and std::round takes halves away from zero, so
        // the document must hold 29. The h3 row does the same, from 25.5 to 26.
        QTest::newRow("h1") << "<h1>Head</h1>" << "Head" << 19 << 800 << 1.5 << "ink" << "" << false << false << 12.0 << 6.0 << 0.0;
        QTest::newRow("h2") << "<h2>Head</h2>" << "Head" << 18 << 800 << 1.5 << "ink" << "" << false << false << 12.0 << 6.0 << 0.0;
        QTest::newRow("h3") << "<h3>Head</h3>" << "Head" << 17 << 700 << 1.5 << "ink" << "" << false << false << 10.0 << 4.0 << 0.0;
        QTest::newRow("h4") << "<h4>Head</h4>" << "Head" << 16 << 700 << 1.5 << "ink" << "" << false << false << 8.0 << 4.0 << 0.0;
        QTest::newRow("p") << "<p>Body text</p>" << "Body" << 15 << 400 << 1.55 << "ink" << "" << false << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("strong") << "<p>a <strong>dose</strong></p>" << "dose" << 15 << 800 << 1.55 << "ink" << "" << false << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("b") << "<p>a <b>dose</b></p>" << "dose" << 15 << 800 << 1.55 << "ink" << "" << false << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("em") << "<p>a <em>dose</em></p>" << "dose" << 15 << 400 << 1.55 << "ink" << "" << false << true << 0.0 << 8.0 << 0.0;
        QTest::newRow("i") << "<p>a <i>dose</i></p>" << "dose" << 15 << 400 << 1.55 << "ink" << "" << false << true << 0.0 << 8.0 << 0.0;
        QTest::newRow("u") << "<p>a <u>dose</u></p>" << "dose" << 15 << 400 << 1.55 << "ink" << "" << true << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("mark, yellow at 40 %") << "<p>a <mark>dose</mark></p>" << "dose" << 15 << 400 << 1.55 << "ink" << "#66ffeb3b" << false << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("a") << "<p>see <a href=\"https://x.org\">guide</a></p>" << "guide" << 15 << 400 << 1.55 << "accent" << "" << true << false << 0.0 << 8.0 << 0.0;
        QTest::newRow("code") << "<p>a <code>dose</code> b</p>" << "dose" << 14 << 400 << 1.55 << "ink" << "surface2" << false << false << 0.0 << 8.0 << 0.0;
        // List text is indented by 24 here, against 32 in Markdown content, so the two tables
        // cannot share their numbers.
        QTest::newRow("li is ink2") << "<ul><li>first</li></ul>" << "first" << 15 << 400 << 1.55 << "ink2" << "" << false << false << 0.0 << 4.0 << 24.0;
        // The bar (3) and the inset beside it (12).
        QTest::newRow("blockquote") << "<blockquote>aside</blockquote>" << "aside" << 15 << 400 << 1.5 << "muted" << "" << false << false << 8.0 << 8.0 << 15.0;
        // A rule has no text, so "rule" is only a label and the zeros and empty strings are never
        // compared. The test handles this row apart and reads just the two margins.
        QTest::newRow("hr") << "<p>a</p><hr><p>b</p>" << "rule" << 0 << 0 << 0.0 << "" << "" << false << false << 12.0 << 12.0 << 0.0;
    }
    void htmlElementLooks() {
        QFETCH(QString, html);
        QFETCH(QString, needle);
        QFETCH(int, pixels);
        QFETCH(int, weight);
        QFETCH(double, lineHeight);
        QFETCH(QString, color);
        QFETCH(QString, background);
        QFETCH(bool, underline);
        QFETCH(bool, italic);
        QFETCH(double, above);
        QFETCH(double, below);
        QFETCH(double, left);
        ContentTheme theme = markdownTheme();
        theme.path = ContentTheme::Path::html;
        // The theme's line height is kept apart from the 1.55 that the p and li rows expect, so
        // those rows show that their figure does not come from the theme.
        theme.lineHeight = 1.5;
        // With the body in ink, list text that stays ink2 can be told from text that merely
        // follows the body colour.
        theme.primary = theme.ink;
        // roleOf calls ink2 primary, which is wrong once primary is ink, so ink2 is named here
        // before the rest is passed on.
        const auto role = [&theme](const QColor& c) { return c == theme.ink2 ? QStringLiteral("ink2") : roleOf(c, theme); };
        const std::unique_ptr<QTextDocument> doc(text_document_builder::build(html_content_parser::parse(html).value(0).paragraphs, theme));
        if (QTest::currentDataTag() == QLatin1String("hr")) {
            // The rule is found by its block property. If no block carries it, the walk runs off
            // the end and leaves an invalid block, which the next check reports.
            QTextBlock rule = doc->begin();
            while (rule.isValid() && !rule.blockFormat().hasProperty(text_document_builder::kRuleProperty)) rule = rule.next();
            QVERIFY(rule.isValid());
            QCOMPARE(rule.blockFormat().topMargin(), above);
            QCOMPARE(rule.blockFormat().bottomMargin(), below);
            return;
        }
        const auto [block, format] = fragmentWith(*doc, needle);
        QVERIFY2(block.isValid(), qPrintable(needle));
        const QFont font = format.font().resolve(doc->defaultFont());
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.weight(), weight);
        QCOMPARE(font.italic(), italic);
        QCOMPARE(role(format.foreground().color()), color);
        QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush) ? role(format.background().color()) : QString(), background);
        QCOMPARE(format.fontUnderline(), underline);
        const bool inlineRun = QTest::currentDataTag() == QLatin1String("code");
        // The code row is measured against the paragraph's 15 pixels: 1.55 × 15 = 23.25, rounded
        // to 23. The other rows use their own size.
        QCOMPARE(block.blockFormat().lineHeight(), std::round(lineHeight * (inlineRun ? theme.fontSize : pixels)));
        QCOMPARE(block.blockFormat().topMargin(), above);
        QCOMPARE(block.blockFormat().bottomMargin(), below);
        QCOMPARE(block.blockFormat().leftMargin(), left);
    }

    // A <pre> stands in a frame of its own: 10 inside on every side, 8 clear above and below,
    // on surface2 with square corners; the quote's bar is 3 wide.
    void htmlPreAndQuoteDecorations() {
        ContentTheme theme = markdownTheme();
        theme.path = ContentTheme::Path::html;
        const std::unique_ptr<QTextDocument> doc(text_document_builder::build(
            html_content_parser::parse(QStringLiteral("<p>before</p><pre>rate = 60</pre><p>after</p>")).value(0).paragraphs, theme));
        const QList<QTextFrame*> frames = doc->rootFrame()->childFrames();
        // The pre is the only child frame, so the paragraphs before and after it stay in the root
        // frame and get none of its padding.
        QCOMPARE(frames.size(), 1);
        const QTextFrameFormat frame = frames.first()->frameFormat();
        QCOMPARE(frame.padding(), 10.0);
        QCOMPARE(frame.topMargin(), 8.0);
        QCOMPARE(frame.bottomMargin(), 8.0);
        QCOMPARE(frame.property(text_document_builder::kCodeFrameProperty).toInt(), 0);  // square corners
        // A cursor made from a frame stands at the frame's first position, so its block is the
        // first line inside the pre. This proves that the code is in the frame and not beside it.
        QTextCursor inFrame(frames.first());
        QVERIFY(inFrame.block().text().contains(QStringLiteral("rate = 60")));
        QVERIFY(fragmentWith(*doc, QStringLiteral("after")).first.isValid());
        const std::unique_ptr<QTextDocument> quote(text_document_builder::build(
            html_content_parser::parse(QStringLiteral("<blockquote>aside</blockquote>")).value(0).paragraphs, theme));
        QCOMPARE(fragmentWith(*quote, QStringLiteral("aside")).first.blockFormat().property(text_document_builder::kQuoteBarProperty).toInt(), 3);
    }

    // Every row of the named colours, and the hex forms around them.
    void spanColours_data() {
        // A QString column cannot hold a missing value, so "-" stands for an absent attribute.
        // That keeps it distinct from one that is present but empty.
        QTest::addColumn<QString>("style");  // "-" when absent
        QTest::addColumn<QString>("color");  // "-" when absent
        QTest::addColumn<QString>("expected");  // "" when no colour
        const QList<std::pair<const char*, const char*>> named{
            {"red", "#ffe53935"},    {"crimson", "#ffdc143c"}, {"pink", "#ffe91e63"}, {"orange", "#fffb8c00"},
            {"amber", "#ffffc107"},  {"yellow", "#fffbc02d"},  {"green", "#ff2e7d32"}, {"black", "#ff000000"},
            {"teal", "#ff00897b"},   {"blue", "#ff1976d2"},    {"navy", "#ff0d47a1"}, {"purple", "#ff6a1b9a"},
            {"brown", "#ff6d4c41"},  {"grey", "#ff616161"},    {"gray", "#ff616161"}, {"white", "#ffffffff"},
        };
        // Each name goes in through the attribute in capitals, so the whole table also proves that
        // case does not matter.
        for (const auto& [name, argb] : named)
            QTest::newRow(name) << QStringLiteral("-") << QString::fromLatin1(name).toUpper() << QString::fromLatin1(argb);
        QTest::newRow("style wins over the attribute") << "color: teal" << "red" << "#ff00897b";
        // A style without a colour does not block the attribute, and the spaces around the name
        // are trimmed.
        QTest::newRow("style without colour falls back") << "font-weight: bold" << " navy " << "#ff0d47a1";
        QTest::newRow("six hex digits") << "color:#123456" << "-" << "#ff123456";
        // The # is optional, here in a style and in the next row in an attribute. Eight digits
        // start with the alpha, so 80 is the opacity and 123456 the colour.
        QTest::newRow("eight are alpha first") << "color: 80123456" << "-" << "#80123456";
        QTest::newRow("three doubled") << "-" << "abc" << "#ffaabbcc";
        // Only three, six and eight digits make a colour. Four, five and seven are refused
        // outright rather than cut or padded.
        QTest::newRow("four digits") << "-" << "#abcd" << "";
        QTest::newRow("five digits") << "-" << "#abcde" << "";
        QTest::newRow("seven digits") << "-" << "#abcdef1" << "";
        // Only the names listed above are known, so another name that CSS would accept still gives
        // no colour.
        QTest::newRow("unknown name") << "-" << "salmon" << "";
        QTest::newRow("empty value") << "color: ;" << "-" << "";
        QTest::newRow("nothing") << "-" << "-" << "";
    }
    void spanColours() {
        QFETCH(QString, style);
        QFETCH(QString, color);
        QFETCH(QString, expected);
        // Turns "-" back into a missing optional and passes any other text through, an empty one
        // included.
        const auto given = [](const QString& v) { return v == QLatin1String("-") ? std::nullopt : std::optional<QString>(v); };
        const std::optional<QColor> found = inline_style_marks::colorFromAttrs(given(style), given(color));
        QCOMPARE(found ? found->name(QColor::HexArgb) : QString(), expected);
    }

    void marksInsideCodeStayLiteral() {
        // The backticks win over the element: the tags come out as visible text and underline
        // nothing.
        const ContentBlocks blocks = markdown_content_parser::parse(QStringLiteral("use `<u>x</u>` here"));
        QCOMPARE(plainTextOf(blocks), QStringLiteral("use <u>x</u> here"));
    }

    // blocksFor takes the format as a request. A forced one is obeyed whatever the text looks
    // like, while automatic decides from the text, and single asterisks are not enough for it to
    // choose Markdown.
    void contentPipeline() {
        // A pipe table in Markdown content leaves no visible output.
        QCOMPARE(plainTextOf(SmartContent::blocksFor(QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"), ContentFormat::markdown)),
                 QString());
        // A forced Markdown format reads a p element as raw HTML text.
        QCOMPARE(plainTextOf(SmartContent::blocksFor(QStringLiteral("<p>para</p>"), ContentFormat::markdown)), QStringLiteral("para"));
        // The plain path interprets nothing.
        QCOMPARE(plainTextOf(SmartContent::blocksFor(QStringLiteral("a *b* c"), ContentFormat::automatic)), QStringLiteral("a *b* c"));
    }

    // A kept parse answers exactly what parsing the text again would, for the format it was asked
    // in: the same text asked in another format is parsed in that one, never taken from the first.
    void keptParseMatchesAFreshOne_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("html stem") << QStringLiteral("<p>Na <b>&lt;130</b> and <i>rash</i></p><img src=\"https://x.test/a.png\">");
        QTest::newRow("markdown with a list") << QStringLiteral("**Bold** start\n- one\n- two");
        QTest::newRow("plain option") << QStringLiteral("V4R");
        QTest::newRow("clinical plain") << QStringLiteral("a < b > c, Platelets <50");
        QTest::newRow("pipe table") << QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |");
        // The tags add 7 characters to a body that already has the full allowed length, so this
        // text is just over the limit and must never be stored.
        QTest::newRow("too long to keep") << QStringLiteral("<p>%1</p>").arg(QString(ParsedContentCache::kMaxKeptChars, u'x'));
    }
    void keptParseMatchesAFreshOne() {
        QFETCH(QString, text);
        // Entries left by an earlier row or test would spoil the count at the end.
        ParsedContentCache::clear();
        const QList<ContentFormat> formats{ContentFormat::automatic, ContentFormat::html, ContentFormat::markdown, ContentFormat::plain};
        // The first round fills the cache and the second is answered from it, and both must equal
        // a parse that bypasses it. As the formats take turns on one text, a cache keyed by the
        // text alone would hand the automatic result to the html request.
        for (int round = 0; round < 2; ++round) {
            for (ContentFormat format : formats) {
                const ParsedContentCache::Parsed kept = ParsedContentCache::parse(text, format);
                const ParsedContentCache::Parsed fresh = ParsedContentCache::parseUncached(text, format);
                QCOMPARE(int(kept.format), int(fresh.format));
                QCOMPARE(kept.blocks, fresh.blocks);
            }
        }
        const bool keepable = text.size() <= ParsedContentCache::kMaxKeptChars;
        // There is one entry for each format asked for, even where automatic settles on the same
        // format as another request. A short text therefore leaves 4 after both rounds, since the
        // second adds none, and a text over the limit leaves 0.
        QCOMPARE(ParsedContentCache::size(), keepable ? int(formats.size()) : 0);
        ParsedContentCache::clear();
        QCOMPARE(ParsedContentCache::size(), 0);
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so its moc output has to be included
// after the class, as done below, or the slots would have no meta-object code.
REGISTER_TEST(ContentParsersTest);
#include "content_parsers_test.moc"
