/*
 * Checks the functions that work on highlight ranges: splitting overlaps into segments, rendering
 * them as marks in HTML-like source, anchoring a selection, erasing, making snippets and
 * converting older documents. Most tests are tables, where a "_data" slot supplies the rows and
 * the slot of the same name runs once per row. Offsets count UTF-16 units from the start of the
 * source, and a range's end is exclusive.
 */
#include <QTest>

#include "app/services/annotations/highlight_marks.h"
#include "app/services/annotations/legacy_highlight_migration.h"
#include "tests/support/test_registry.h"

using solution_annotation::HighlightAnnotation;

namespace {
// Builds a range from s up to but not including e; yellow is the default, so expected lists name a
// colour just where it differs.
HighlightAnnotation marksTestHighlight(qint64 s, qint64 e, const char* color = "yellow") {
    HighlightAnnotation h;
    h.startOffset = s;
    h.endOffset = e;
    h.color = QString::fromLatin1(color);
    return h;
}
using MarksList = QList<HighlightAnnotation>;
using SegmentList = QList<highlight_marks::Segment>;
}  // namespace

// QTest columns need registered types. The macro specialises a Qt template, so it stands outside
// the anonymous namespace.
Q_DECLARE_METATYPE(MarksList)
Q_DECLARE_METATYPE(SegmentList)

// Highlights as marks over their source text, anchoring a selection, and the older
// highlighter's documents turned into highlights.
class HighlightMarksTest : public QObject {
    Q_OBJECT

private slots:
    void segmentsOfOverlappingHighlights_data() {
        QTest::addColumn<MarksList>("highlights");
        QTest::addColumn<SegmentList>("segments");
        // The blue range 5 to 8 starts later, so it covers the yellow one, which is split into 0
        // to 5 and 8 to 10.
        QTest::newRow("later start on top") << MarksList{marksTestHighlight(0, 10), marksTestHighlight(5, 8, "blue")}
                                            << SegmentList{{0, 5, "yellow"}, {5, 8, "blue"}, {8, 10, "yellow"}};
        // The first range ends at 4, where the second starts; with exclusive ends they share no
        // unit but leave no gap, so one segment results.
        QTest::newRow("touching same colour join") << MarksList{marksTestHighlight(0, 4), marksTestHighlight(4, 9)}
                                                   << SegmentList{{0, 9, "yellow"}};
        QTest::newRow("equal starts: stored later wins") << MarksList{marksTestHighlight(2, 6, "pink"), marksTestHighlight(2, 6, "green")}
                                                         << SegmentList{{2, 6, "green"}};
        // The source length is 12, so 8 to 40 shrinks to 8 to 12, and 30 to 50 lies wholly past
        // the end and yields nothing.
        QTest::newRow("clamped past the end") << MarksList{marksTestHighlight(8, 40), marksTestHighlight(30, 50)}
                                              << SegmentList{{8, 12, "yellow"}};
        QTest::newRow("empty range") << MarksList{marksTestHighlight(5, 5)} << SegmentList{};
    }
    void segmentsOfOverlappingHighlights() {
        QFETCH(MarksList, highlights);
        QFETCH(SegmentList, segments);
        QCOMPARE(highlight_marks::toNonOverlappingSegments(highlights, 12), segments);
    }

    void rendersMarksWithoutCuttingMarkup_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<MarksList>("highlights");
        QTest::addColumn<QString>("rendered");
        // Expected opening tags for yellow and blue: a highlight stores a colour name, and
        // rendering turns it into a translucent background value.
        const QString y = QStringLiteral("<mark style=\"background-color:#66FFEB3B\">");
        const QString b = QStringLiteral("<mark style=\"background-color:#662196F3\">");
        QTest::newRow("plain") << "abc def" << MarksList{marksTestHighlight(4, 7, "blue")} << "abc " + b + "def</mark>";
        // A mark is closed before each line break and reopened on the next line that has text, so
        // no mark spans lines and the blank line gets none.
        QTest::newRow("two lines, blank line bare")
            << "ab\n\ncd" << MarksList{marksTestHighlight(0, 6)} << y + "ab</mark>\n\n" + y + "cd</mark>";
        // Offset 1 falls inside the opening tag and 9 inside the closing one. Both ends move to
        // the text between them, which leaves just "bold", at 3 to 7, marked.
        QTest::newRow("end inside a tag moves before it")
            << "<b>bold</b> x" << MarksList{marksTestHighlight(1, 9)} << "<b>" + y + "bold</mark></b> x";
        // One highlight over the whole source becomes three marks, because a mark opened before a
        // tag and closed after it would break the nesting.
        QTest::newRow("tags inside stay unmarked")
            << "a <i>b</i> c" << MarksList{marksTestHighlight(0, 12)} << y + "a </mark><i>" + y + "b</mark></i>" + y + " c</mark>";
        // Offset 4 is the "m" of the entity that starts at 2. The start moves back to 2, since a
        // mark in the middle would break the entity apart.
        QTest::newRow("entity taken whole") << "x &amp; y" << MarksList{marksTestHighlight(4, 9)} << "x " + y + "&amp; y</mark>";
        QTest::newRow("no highlights") << "<p>t</p>" << MarksList{} << "<p>t</p>";
    }
    void rendersMarksWithoutCuttingMarkup() {
        QFETCH(QString, source);
        QFETCH(MarksList, highlights);
        QFETCH(QString, rendered);
        QCOMPARE(highlight_marks::renderSource(source, highlights), rendered);
    }

    // A selection maps to its own occurrence, skipping text inside tags.
    void anchorsTheSelectedOccurrence_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<qint64>("start");
        // Occurrences count from 0, so index 1 is the match at offset 7.
        QTest::newRow("first") << "RV and RV" << "RV" << 0 << qint64(0);
        QTest::newRow("second") << "RV and RV" << "RV" << 1 << qint64(7);
        QTest::newRow("past the count falls back to first") << "RV and RV" << "RV" << 5 << qint64(0);
        // The title value holds a match at offset 10, but it is not visible text; the first one
        // that counts is at 14.
        QTest::newRow("attribute text skipped") << "<a title=\"RV\">RV</a>" << "RV" << 0 << qint64(14);
        QTest::newRow("missing") << "abc" << "zz" << 0 << qint64(-1);
    }
    void anchorsTheSelectedOccurrence() {
        QFETCH(QString, source);
        QFETCH(QString, selected);
        QFETCH(int, occurrence);
        QFETCH(qint64, start);
        const auto range = highlight_marks::anchorSelection(source, selected, occurrence);
        // A selection that is not found gives no range, which the table writes as -1.
        QCOMPARE(range ? range->first : -1, start);
        if (range) QCOMPARE(range->second, start + selected.size());
        // The inverse direction: one match lies before offset 7, and 1 is the index that anchors
        // back to 7.
        QCOMPARE(highlight_marks::occurrenceBefore("RV and RV", "RV", 7), 1);
    }

    void erasesEveryOverlappingHighlightWhole() {
        const MarksList all{marksTestHighlight(0, 10), marksTestHighlight(5, 8, "blue"), marksTestHighlight(12, 14)};
        // The erased range 7 to 9 touches the first two highlights only in part, yet both go
        // entirely instead of being trimmed; 12 to 14 does not overlap and stays.
        QCOMPARE(highlight_marks::eraseRange(all, 7, 9), MarksList{marksTestHighlight(12, 14)});
    }

    void snippets_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QString>("expected");
        const QString text = QString(200, QLatin1Char('a'));
        QTest::newRow("beyond the text") << qint64(300) << qint64(310) << "(empty range)";
        // A cut snippet holds 117 units plus the ellipsis, so it is shorter than the 120 units
        // that still pass whole.
        QTest::newRow("130 units cut") << qint64(0) << qint64(130) << QString(117, QLatin1Char('a')) + QStringLiteral("…");
        QTest::newRow("120 units whole") << qint64(0) << qint64(120) << QString(120, QLatin1Char('a'));
    }
    void snippets() {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, expected);
        QCOMPARE(highlight_marks::snippet(QString(200, QLatin1Char('a')), marksTestHighlight(start, end)), expected);
        // A line break becomes a space, which keeps the snippet on one line.
        QCOMPARE(highlight_marks::snippet("one\ntwo", marksTestHighlight(0, 7)), QStringLiteral("one two"));
    }

    void convertsLegacyDocuments_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<MarksList>("highlights");
        // Offsets come from adding up the lengths of the inserted texts: "abcdef" takes 0 to 6, so
        // the seven highlighted letters lie at 6 to 13.
        QTest::newRow("one yellow run")
            << R"({"ops":[{"insert":"abcdef"},{"insert":"ghijklm","attributes":{"background":"#ffeb3b"}},{"insert":"\n"}]})"
            << MarksList{marksTestHighlight(6, 13)};
        QTest::newRow("same colour different case joins")
            << R"({"ops":[{"insert":"ab","attributes":{"background":"#2196F3"}},{"insert":"cd","attributes":{"background":"#2196f3"}}]})"
            << MarksList{marksTestHighlight(0, 4, "blue")};
        QTest::newRow("different colours touch")
            << R"({"ops":[{"insert":"ab","attributes":{"background":"#E91E63"}},{"insert":"cd","attributes":{"background":"#4CAF50"}}]})"
            << MarksList{marksTestHighlight(0, 2, "pink"), marksTestHighlight(2, 4, "green")};
        // An embedded object adds no length, so "cd" starts at 2. Its background is not one of the
        // known colours and falls back to yellow.
        QTest::newRow("embed does not move")
            << "{\"ops\":[{\"insert\":\"ab\"},{\"insert\":{\"image\":\"x\"}},{\"insert\":\"cd\",\"attributes\":{\"background\":\"rgb(1,2,3)\"}}]}"
            << MarksList{marksTestHighlight(2, 4)};
        // The first two inserts give no highlight but still advance the offset by two each, which
        // puts "e" at 4 to 5.
        QTest::newRow("attributes list or empty background only move")
            << R"({"ops":[{"insert":"ab","attributes":[1]},{"insert":"cd","attributes":{"background":""}},{"insert":"e","attributes":{"background":"#FFEB3B66"}}]})"
            << MarksList{marksTestHighlight(4, 5)};
        QTest::newRow("ops missing") << R"({"opz":[]})" << MarksList{};
        QTest::newRow("not an object") << R"([{"insert":"a"}])" << MarksList{};
    }
    void convertsLegacyDocuments() {
        QFETCH(QString, document);
        QFETCH(MarksList, highlights);
        QCOMPARE(legacy_highlight_migration::quillDeltaToPortable(json_kit::parse(document.toStdString())), highlights);
    }

    void migrationAddsOnlyWhatIsNotThere() {
        // The document yields yellow 0 to 4, an unmarked gap 4 to 6, and blue 6 to 8.
        const Json doc = json_kit::parse(std::string("{\"ops\":[{\"insert\":\"abcd\",\"attributes\":{\"background\":\"#FFEB3B\"}},{\"insert\":\"xy\"},{\"insert\":\"zz\",\"attributes\":{\"background\":\"#2196F3\"}}]}"));
        const MarksList existing{marksTestHighlight(1, 3)};
        // The yellow run overlaps a yellow highlight and is skipped; the blue one is added.
        QCOMPARE(legacy_highlight_migration::migrateLegacyToPortable(existing, doc), (MarksList{marksTestHighlight(1, 3), marksTestHighlight(6, 8, "blue")}));
        const MarksList otherColour{marksTestHighlight(1, 3, "pink")};
        // Overlap blocks a run only when the colours match. Against a pink highlight both runs are
        // added, giving three in all.
        QCOMPARE(legacy_highlight_migration::migrateLegacyToPortable(otherColour, doc).size(), 3);
        // No document, or one whose ops are not a list, leaves the existing highlights as they
        // are.
        QCOMPARE(legacy_highlight_migration::migrateLegacyToPortable(existing, std::nullopt), existing);
        QCOMPARE(legacy_highlight_migration::migrateLegacyToPortable(existing, json_kit::parse(std::string("{\"ops\":5}"))), existing);
    }
};

REGISTER_TEST(HighlightMarksTest);
#include "highlight_marks_test.moc"
