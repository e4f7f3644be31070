/*
 * Puts the content widgets into real windows and checks what a reader would meet: heights,
 * selection, links, tables, pictures and the zoom viewer. Most tests build a widget on the heap,
 * hand it to a SmartContentStage, which shows it at a chosen width, then send it events and read
 * its state back. Pictures come from a fake loader that answers on a later turn of the event loop,
 * so tests wait for them with the QTRY macros. Tests on formatting levels open the shared
 * Preferences on a temporary file. Loaders and services are declared before the stage, since the
 * views keep using them until the stage is destroyed.
 */
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QSignalSpy>
#include <QTextLayout>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/services/settings/stem_formatting_service.h"
#include "app/services/storage/preferences.h"
#include "app/helpers/theme_context.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/appended_table_view.h"
#include "app/widgets/smart_content/content_format.h"
#include "app/widgets/smart_content/image_lightbox.h"
#include "app/widgets/smart_content/responsive_table.h"
#include "app/widgets/smart_content/rich_text_view.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/smart_content/smart_image.h"
#include "app/widgets/smart_content/smart_question_content.h"
#include "app/widgets/smart_content/table_grid.h"
#include "app/widgets/smart_content/zoomable_exam_image.h"
#include "tests/app/widgets/fake_image_loader.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

// Lets the image source enum be a column of the imageSources table, whose values pass through Qt's
// meta-type system.
Q_DECLARE_METATYPE(SmartImage::Source)

namespace {

// A window of `width` holding `content` at full width.
struct SmartContentStage {
    // The layout makes the content a child of this window, so the content is deleted with the
    // stage and must be created with new.
    QWidget window;
    explicit SmartContentStage(QWidget* content, int width = 800, int height = 900) {
        auto* column = new QVBoxLayout(&window);
        // Without margins the content gets exactly the window's width, which the tests at the 600
        // and 599 boundary rely on.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(content);
        // The stretch takes up the spare height, so the content keeps the height it asks for
        // instead of being pulled to fill the window.
        column->addStretch();
        window.resize(width, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Makes a view without a parent and with an empty environment, so there is no image loader or
// formatting service; the caller has to place it in a layout, which then owns it.
SmartContent* content(const QString& text, bool selectable = true) {
    SmartContent::Props props;
    props.text = text;
    props.selectable = selectable;
    props.primaryInk = true;
    return new SmartContent(props, {});
}

}  // namespace

// The content views on screen: selection and copy, links, tables by width, images and the
// zoom viewer.
class SmartContentViewsTest : public QObject {
    Q_OBJECT
private slots:
    // The tests click at fixed points and compare heights, so the app's fonts have to be in place
    // before a view is laid out.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

    // In a page's scrolling column, beside a mark in a row (as a card lays out a prompt or a
    // beat), a wrapped text takes the height of all its lines at the width it is given, also
    // when the window was first shown wider or narrower.
    void wrappedTextIsWholeInAScrollingColumn_data() {
        QTest::addColumn<int>("shownAt");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 260 << 260;
        // The window is first laid out at 800 and then cut to 220, so a height remembered from the
        // wide layout would be too small for the wrapped lines.
        QTest::newRow("narrowed") << 800 << 220;
        QTest::newRow("widened") << 180 << 420;
    }
    void wrappedTextIsWholeInAScrollingColumn() {
        QFETCH(int, shownAt);
        QFETCH(int, width);
        QWidget window;
        auto* outer = new QVBoxLayout(&window);
        PageScroll page = PageScroll::make(&window, {18, 16, 18, 16}, 10);
        outer->addWidget(page.area);
        // Long enough to wrap even at the widest row, 420, which the check on one and a half lines
        // below depends on.
        auto* text = content(QStringLiteral("Why do the four pillars of heart failure therapy lower mortality, and in which order are they started?"), false);
        auto* row = new QHBoxLayout;
        auto* mark = new QWidget;
        mark->setFixedSize(6, 6);
        row->addWidget(mark, 0, Qt::AlignTop);
        // The stretch factor gives the text the rest of the row beside the fixed mark, so its
        // width is settled by the row layout and not by the text.
        row->addWidget(text, 1);
        page.column->addLayout(row);
        page.column->addStretch(1);
        window.resize(shownAt, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(width, 300);
        // Lets the layout requests caused by the second resize run before the heights are read.
        QCoreApplication::processEvents();
        // value(0) gives a null pointer for an empty list, where first() would assert, so a
        // missing view shows up as a failed check.
        RichTextView* view = text->textViews().value(0);
        QVERIFY(view);
        const QFontMetricsF metrics(view->document()->defaultFont());
        QVERIFY2(view->height() > 1.5 * metrics.lineSpacing(), qPrintable(QString::number(view->height())));  // it wraps
        // The height actually given is compared with the height needed at the width actually
        // given; anything less would cut off the last line.
        QVERIFY2(view->height() >= view->heightForWidth(view->width()),
                 qPrintable(QStringLiteral("%1 high for %2 at %3 wide").arg(view->height()).arg(view->heightForWidth(view->width())).arg(view->width())));
        QVERIFY(text->height() >= text->heightForWidth(text->width()));
        // The text's rectangle is mapped into the scrolled body: the body itself must have grown
        // with the text, or the end could not be scrolled to.
        QVERIFY(page.body->rect().contains(QRect(text->mapTo(page.body, QPoint(0, 0)), text->size())));
    }

    void blankTextDrawsNothing() {
        SmartContent* blank = content(QStringLiteral("  \n "));
        SmartContentStage stage(blank);
        // Blank text must cost no room in three ways: it reports itself empty, it is hidden so
        // that a layout skips it, and it asks for a height of 0.
        QVERIFY(blank->isEmptyContent());
        QVERIFY(blank->isHidden());
        QCOMPARE(blank->heightForWidth(800), 0);
    }

    // Drag-selecting across the words of a stem and pressing Ctrl+C puts exactly those words on
    // the clipboard; double-click selects a word; Ctrl+A takes everything.
    void selectAndCopy() {
        SmartContent* stem = content(QStringLiteral("<p>Serum <b>potassium</b> is 6.8 mmol/L.</p><p>Next line</p>"));
        SmartContentStage stage(stem);
        // Both paragraphs live in one view, which is what lets a selection or Ctrl+A run across
        // them.
        QCOMPARE(stem->textViews().size(), 1);
        RichTextView* view = stem->textViews().first();
        QVERIFY(view->height() > 0);
        QCOMPARE(view->plainText(), QStringLiteral("Serum potassium is 6.8 mmol/L.\nNext line"));
        // Positions count characters and the end is exclusive: "Serum " takes 0 to 5, and the nine
        // letters of "potassium" take 6 to 14.
        view->select(6, 15);
        QCOMPARE(view->selectedText(), QStringLiteral("potassium"));
        // Emptied first, so that a word left from earlier cannot make the copy look successful.
        QApplication::clipboard()->clear();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("potassium"));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        // Select all is compared with plainText, so the break between the paragraphs has to be the
        // same in both.
        QCOMPARE(view->selectedText(), view->plainText());
        // A mouse drag from the left edge of the first line to the right selects from its start.
        view->clearSelection();
        // Near the top of the view, so the pointer stays on the first line for the drag and the
        // double-click.
        const int y = 8;
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(1, y));
        // Built by hand to carry a held button: a move event has no button of its own, so button()
        // is NoButton while buttons() holds the left one.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, y), view->mapToGlobal(QPointF(60, y)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(60, y));
        // How many letters fit in 60 pixels depends on the font, so just the beginning is checked.
        QVERIFY(view->selectedText().startsWith(QStringLiteral("Ser")));
        QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(4, y));
        QCOMPARE(view->selectedText(), QStringLiteral("Serum"));
    }

    void notSelectableWhenAsked() {
        SmartContent* text = content(QStringLiteral("plain words"), false);
        SmartContentStage stage(text);
        RichTextView* view = text->textViews().first();
        // Selecting from code is refused as well as with the mouse, so nothing can be copied from
        // a view made this way.
        view->selectAll();
        QCOMPARE(view->selectedText(), QString());
    }

    // Only safe schemes are handed to the launcher; a javascript: link is ignored.
    void linkClicks_data() {
        // The second column is the flag the view reports along with the address: true when the
        // link was handed on, false when it was refused.
        QTest::addColumn<QString>("href");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://example.org") << true;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("data html") << QStringLiteral("data:text/html,hi") << false;
    }
    void linkClicks() {
        QFETCH(QString, href);
        QFETCH(bool, opened);
        // The link text is long so that the fixed click point below falls on it.
        SmartContent* text = content(QStringLiteral("<p><a href=\"%1\">LINKLINKLINKLINK</a></p>").arg(href));
        SmartContentStage stage(text);
        QSignalSpy clicked(text, &SmartContent::linkClicked);
        RichTextView* view = text->textViews().first();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 8));
        // The signal also comes for a refused link, with the address unchanged and false as its
        // second argument, so a listener must look at the flag.
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().at(0).toString(), href);
        QCOMPARE(clicked.first().at(1).toBool(), opened);
    }

    void primaryInkAndListColours() {
        SmartContent* text = content(QStringLiteral("<p>para</p><ul><li>item</li></ul>"));
        SmartContentStage stage(text);
        QTextDocument* doc = text->textViews().first()->document();
        // The first begin() is the first block of the document, the second its first run of
        // equally formatted text, whose colour is what gets painted.
        const QColor para = doc->begin().begin().fragment().charFormat().foreground().color();
        const QColor item = doc->begin().next().begin().fragment().charFormat().foreground().color();
        QCOMPARE(para, AppTokens::ink(text));
        QCOMPARE(item, AppTokens::ink2(text));  // list text is ink2 whatever primaryInk says
    }

    // The responsive table switches at exactly 600 and picks the comparison look by its rule.
    void responsiveTable_data() {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("comparison");
        // The header has two cells and the body labels are short and filled in; the rows that
        // follow break one of these conditions at a time.
        QTest::newRow("short labels") << QList<QStringList>{{"Drug", "Dose"}, {"Aspirin", "300 mg"}, {"Clopidogrel", "600 mg"}} << true;
        QTest::newRow("five header cells") << QList<QStringList>{{"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"}} << false;
        // A label of spaces counts as blank, so the label is trimmed before it is judged.
        QTest::newRow("blank first cell") << QList<QStringList>{{"a", "b"}, {"  ", "2"}} << false;
        // With the next row this fixes the limit for a label: 30 characters still pass and 31 do
        // not.
        QTest::newRow("31-character label") << QList<QStringList>{{"a", "b"}, {QString(31, QLatin1Char('x')), "2"}} << false;
        QTest::newRow("30-character label") << QList<QStringList>{{"a", "b"}, {QString(30, QLatin1Char('x')), "2"}} << true;
        // With no body row there is nothing to compare, so the answer is false although the header
        // alone would qualify.
        QTest::newRow("header only") << QList<QStringList>{{"a", "b"}} << false;
    }
    void responsiveTable() {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, comparison);
        QCOMPARE(ResponsiveTable::looksLikeComparison(rows), comparison);
        auto* table = new ResponsiveTable(rows);
        // The stage has no margins, so the table is exactly 600 wide, the smallest width that
        // still shows the grid.
        SmartContentStage stage(table, 600);
        QVERIFY(table->grid()->isVisible());
        QVERIFY(!table->cards()->isVisible());
        // One pixel narrower has to swap the two: the grid goes and the cards come.
        stage.window.resize(599, 900);
        // Gives the event loop time to pass the new width to the table before its parts are
        // checked.
        QTest::qWait(20);
        QVERIFY(!table->grid()->isVisible());
        QVERIFY(table->cards()->isVisible());
        // Cards are made from body rows, so a table with just a header has none and needs no
        // height, even though the cards widget counts as visible.
        if (rows.size() == 1) QCOMPARE(table->heightForWidth(599), 0);  // narrow header-only: empty
        else QVERIFY(table->heightForWidth(599) > 0);
    }

    void cardsShowOnlyTheCellsARowHas() {
        TableCards cards({{"Name", "Age", "Sex"}, {"Ravi", "45"}, {"Asha", "30", "F", "extra"}}, false);
        // Rows are counted without the header: 0 is Ravi, whose two cells give two lines and no
        // empty line for Sex.
        QCOMPARE(cards.linesOf(0).size(), 2);
        QCOMPARE(cards.linesOf(1).size(), 3);  // the cell past the header never shows
        // The grid differs from the cards here: its columns must line up, so a short row is filled
        // with empty cells up to the header's length.
        TableGrid grid({{"Name", "Age"}, {"Ravi"}}, TableGrid::Look{});
        QCOMPARE(grid.rows()[1], (QStringList{"Ravi", ""}));  // wide: padded with an empty cell
    }

    void appendedTables() {
        // The arguments are the column count and the screen width. The result is the width less
        // 64, held between 280 and 1200: 800 gives 736, 300 gives 236 and is raised to 280, and
        // 2000 gives 1936 and is cut to 1200. Six columns get no minimum at all.
        QCOMPARE(AppendedTableView::minTableWidth(1, 800), 736.0);
        QCOMPARE(AppendedTableView::minTableWidth(3, 300), 280.0);
        QCOMPARE(AppendedTableView::minTableWidth(3, 2000), 1200.0);
        QCOMPARE(AppendedTableView::minTableWidth(6, 800), 0.0);
        auto* view = new AppendedTableView(QStringLiteral("Intro\n| a | b |\n|---|---|\n| 1 | 2 |\n\n| x | y | z |\n|--|--|--|\n| 1 | 2 | 3 |"), {});
        SmartContentStage stage(view, 800);
        const QList<TableGrid*> grids = view->grids();
        QCOMPARE(grids.size(), 2);
        const QList<double> two = grids[0]->columnWidths(700);
        // Two columns share the width at 1 : 2.5, so 700 would split into 200 and 500.
        QCOMPARE(two[1] / two[0], 2.5);
        QVERIFY(grids[1]->width() >= 736);  // the screen less 64
    }

    // A two-column grid too narrow for its first column's word at 1 : 2.5 gives that column the
    // word's width; narrower than any word fits, the word wraps inside its cell: no cell's text is
    // cut, at any width.
    void gridCellsKeepTheirText_data() {
        QTest::addColumn<int>("width");
        // Says whether the columns are expected to stand at 1 : 2.5 at this width.
        QTest::addColumn<bool>("shares");
        QTest::newRow("room for 1 : 2.5") << 700 << true;
        // A first column at 1 : 2.5 gets about 74 of some 260 pixels, too little for
        // "Pathophysiologically", so the column widens and the ratio is given up.
        QTest::newRow("the word takes its width") << 260 << false;
        // Here the word cannot be shown in one piece at all, so there is no point in widening: the
        // ratio comes back and the word wraps in its cell.
        QTest::newRow("narrower than the word") << 150 << true;
    }
    void gridCellsKeepTheirText() {
        QFETCH(int, width);
        QFETCH(bool, shares);
        auto* view = new AppendedTableView(QStringLiteral("| Mechanism | Effect |\n|---|---|\n| Pathophysiologically | Preload falls and the output with it |"), {});
        SmartContentStage stage(view, width);
        TableGrid* grid = view->grids().value(0);
        QVERIFY(grid);
        // Comes back with a description for each text found cut; they are joined into the failure
        // message so that a failing width names its cells.
        const QStringList cuts = testing_support::cutTexts(&stage.window);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        const QList<double> widths = grid->columnWidths(grid->width() - 2);
        // The ratio is compared with a tolerance of 0.01, and the result must equal the flag, so
        // the middle row fails if the ratio does hold.
        QCOMPARE(std::abs(widths[1] / widths[0] - 2.5) < 0.01, shares);
    }

    void tablesBlock() {
        // Three cases in one list: a blank title falls back to a default, a record with blank
        // markdown is dropped although it has a title, and a flag given as the text "true" is not
        // taken as true.
        QList<Json> records{Json{{"markdown", "| a | b |\n|---|---|\n| 1 | 2 |"}, {"title", "  "}, {"ai_completed", true}},
                            Json{{"markdown", "   "}, {"title", "skipped"}},
                            Json{{"markdown", "| c | d |\n|---|---|"}, {"title", "Labs"}, {"ai_completed", "true"}}};
        QuestionTablesBlock question(records, {});
        // The expected list stands in its own parentheses because the preprocessor would otherwise
        // split it into several macro arguments at the commas.
        QCOMPARE(question.cards(), (QList<QPair<QString, bool>>{{"Data from question", true}, {"Labs", false}}));
        // The explanation block falls back to its own title; a number 1 is no AI flag either.
        ExplanationTablesBlock explanation({Json{{"markdown", "| c | d |\n|---|---|"}, {"ai_completed", 1}}}, {});
        QCOMPARE(explanation.cards(), (QList<QPair<QString, bool>>{{"Table", false}}));
        ExplanationTablesBlock blank({Json{{"markdown", " "}}}, {});
        // A block whose records all drop out reports itself empty and takes no height, so the page
        // shows no gap.
        QVERIFY(blank.isEmptyBlock());
        QCOMPARE(blank.heightForWidth(500), 0);
    }

    void questionContentShapes_data() {
        QTest::addColumn<QString>("text");
        // The shape is carried as an int, which spares a meta-type declaration for the enum.
        QTest::addColumn<int>("shape");
        QTest::newRow("only a media marker") << QStringLiteral("<----media/a.png---->") << int(SmartQuestionContent::Shape::nothing);
        // The @@ marks win over the table: the text is a marked stem and is not cut into pieces,
        // although it holds a table too.
        QTest::newRow("marked stem with a table") << QStringLiteral("@@man@@\n| a | b |\n|---|---|") << int(SmartQuestionContent::Shape::markedStem);
        QTest::newRow("text table text") << QStringLiteral("Before\n| a | b |\n|---|---|\nAfter") << int(SmartQuestionContent::Shape::pieces);
        // A table alone is still treated as pieces, with a single piece, since the single shape is
        // kept for one stretch of text.
        QTest::newRow("only a table") << QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |") << int(SmartQuestionContent::Shape::pieces);
        QTest::newRow("html stem") << QStringLiteral("<p>stem</p>") << int(SmartQuestionContent::Shape::single);
    }
    void questionContentShapes() {
        QFETCH(QString, text);
        QFETCH(int, shape);
        SmartQuestionContent view(text, 15, {});
        QCOMPARE(int(view.shape()), shape);
        // Made before its screen, as lists do: it opens no window of its own and shows once placed.
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        auto* placed = new SmartQuestionContent(text, 15, {});
        // The second showing of a text (from what the first one kept) draws the same.
        QCOMPARE(int(placed->shape()), shape);
        QCOMPARE(placed->plainText(), view.plainText());
        // A widget with no parent would open as its own window if it showed itself, so it has to
        // stay invisible until the layout has taken it in and the screen is shown.
        QVERIFY(!placed->isVisible());
        column->addWidget(placed);
        screen.show();
        // After the screen is shown, the content is visible unless there is nothing to draw, in
        // which case it keeps itself hidden.
        QCOMPARE(placed->isVisible(), shape != int(SmartQuestionContent::Shape::nothing));
    }

    // A question text of megabytes does not hold the window: it is shown cut, with a closing
    // line that says so, for a stem, an option and an explanation alike, in every format.
    void textTooLongToLayOutIsShownCut_data() {
        QTest::addColumn<QString>("text");
        // The sentence has 42 characters with its closing space, so 125,000 copies make 5,250,000,
        // above the five million the test asks for before it starts.
        const QString words = QStringLiteral("A patient presents with fever and rigors. ").repeated(125'000);  // about 5 MB
        QTest::newRow("plain") << words;
        QTest::newRow("html") << QStringLiteral("<p>") + words + QStringLiteral("</p>");
        QTest::newRow("markdown") << QStringLiteral("**Stem** ") + words;
    }
    void textTooLongToLayOutIsShownCut() {
        QFETCH(QString, text);
        QVERIFY(text.size() > 5'000'000);
        QElapsedTimer clock;
        // Started before the views are built, so parsing, cutting and layout of both views count,
        // not just the painting.
        clock.start();
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        auto* stem = new SmartQuestionContent(text, 15, {});
        SmartContent* explanation = content(text);
        column->addWidget(stem);
        column->addWidget(explanation);
        screen.resize(700, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms to show").arg(clock.elapsed())));
        for (const QString& shown : {stem->plainText(), explanation->plainText()}) {
            // Far below the input's size, which shows that the text itself was cut and not merely
            // clipped on screen.
            QVERIFY(shown.size() < 100'000);
            QVERIFY2(shown.contains(QStringLiteral("too long to show in full")), qPrintable(shown.right(200)));
            // The beginning must survive the cut. The markdown row starts with "Stem", its
            // asterisks already gone; the other two start with the sentence itself.
            QVERIFY(shown.startsWith(QStringLiteral("Stem")) || shown.startsWith(QStringLiteral("A patient")));
        }
        // A short text is shown whole, with no such line.
        stem->setText(QStringLiteral("A short stem"));
        QCOMPARE(stem->plainText(), QStringLiteral("A short stem"));
    }

    // One stretch of text is drawn by the question view itself (no child views), selectable
    // and copyable like any text view, and drawn again in the new colours after a theme change.
    void singleTextIsDrawnByTheQuestionView() {
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        // One stretch of text next to one with a table: the first draws itself, the second needs
        // child views, and the checks below set the two against each other.
        auto* option = new SmartQuestionContent(QStringLiteral("<p>Start <b>IV</b> fluids</p>"), 15, {});
        auto* table = new SmartQuestionContent(QStringLiteral("Before\n| a | b |\n|---|---|\nAfter"), 15, {});
        column->addWidget(option);
        column->addWidget(table);
        screen.resize(500, 300);
        screen.show();
        QCOMPARE(option->shape(), SmartQuestionContent::Shape::single);
        QVERIFY(option->findChildren<QWidget*>().isEmpty());
        QVERIFY(option->height() >= option->heightForWidth(option->width()));
        // With no child to speak for it, the view has to give its own words to assistive tools.
        QCOMPARE(QAccessible::queryAccessibleInterface(option)->text(QAccessible::Name), QStringLiteral("Start IV fluids"));
        option->selectAll();
        QCOMPARE(option->selectedText(), QStringLiteral("Start IV fluids"));
        QVERIFY(!table->findChildren<RichTextView*>().isEmpty());
        // The text around the table is joined by a line feed; the table's cells are not part of
        // plainText.
        QCOMPARE(table->plainText(), QStringLiteral("Before\nAfter"));

        // The ink is read from the document, where the colours are written into the text formats,
        // so a theme change has to write them anew.
        const QColor lightInk = option->document()->begin().begin().fragment().charFormat().foreground().color();
        theme_context::setDark(&screen, !theme_context::isDark(&screen));
        screen.setPalette(QPalette(Qt::black));  // a theme switch reaches views as a palette change
        // Polled, because the recolouring need not have happened by the time setPalette returns.
        QTRY_VERIFY(option->document()->begin().begin().fragment().charFormat().foreground().color() != lightInk);
        QVERIFY(option->findChildren<QWidget*>().isEmpty());
    }

    // A short option keeps the layout it was measured with only while that is where its text
    // stands at the real width: right-to-left text moves to the right edge.
    void shortTextStandsWhereItsDirectionPutsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromRight");
        QTest::newRow("left to right") << QStringLiteral("Ivabradine") << false;
        // The Arabic letters run from right to left, so the text takes its direction from its own
        // characters and no setting is needed.
        QTest::newRow("right to left") << QStringLiteral("\u062D\u0645\u0649 \u0627\u0644\u0636\u0646\u0643") << true;
    }
    void shortTextStandsWhereItsDirectionPutsIt() {
        QFETCH(QString, text);
        QFETCH(bool, fromRight);
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        column->addWidget(new SmartQuestionContent(text, 15, {}));
        screen.resize(400, 120);
        screen.show();
        auto* view = screen.findChild<RichTextView*>();
        QVERIFY(view);
        // naturalTextRect covers just the part of the line that the words fill, while the full
        // line rectangle would span the view in both directions and prove nothing.
        const QRectF line = view->document()->begin().layout()->lineAt(0).naturalTextRect();
        // Right-to-left text must end within two pixels of the right edge; left-to-right text must
        // start within two pixels of the left one.
        if (fromRight) QVERIFY2(line.right() > view->width() - 2, qPrintable(QString::number(line.right())));
        else QVERIFY(line.left() < 2);
    }

    void levelChangeRestylesStemsOnScreen() {
        Preferences& prefs = Preferences::instance();
        QTemporaryDir dir;
        // The preferences are one shared instance, so they are pointed at a file in a temporary
        // folder, which is removed again when the test ends.
        prefs.open(dir.filePath(QStringLiteral("p.json")));
        StemFormattingService service(prefs);
        // There is no image loader here; the environment just passes on the service, through which
        // the view learns of a change of level.
        ContentEnv env{nullptr, &service};
        auto* stem = new SmartQuestionContent(QStringLiteral("<b>Fever</b> with Na <130 and **rash** after ~2 days~"), 15, env);
        SmartContentStage stage(stem);
        QVERIFY(service.isLoaded());
        // This text mixes a tag, asterisks, tildes and a clinical "<130", and at the level in
        // force here it is shown as a marked stem.
        QCOMPARE(stem->shape(), SmartQuestionContent::Shape::markedStem);
        // The view is already on screen, so the change has to reach it through the service; no new
        // text is set.
        service.setLevel(StemFormattingLevel::off);
        QCOMPARE(stem->shape(), SmartQuestionContent::Shape::plainWords);
        // With formatting off the tag, the asterisks and the tildes are removed but their words
        // stay, and "<130" is not mistaken for a tag.
        QCOMPARE(stem->plainText(), QStringLiteral("Fever with Na <130 and rash after 2 days"));
        // The new level is also saved at once, by its name and under this key, so renaming either
        // would lose the stored choice.
        QCOMPARE(prefs.getString(QStringLiteral("stem_formatting_level_v1")), QStringLiteral("off"));
    }

    // Question text comes HTML-escaped; a student reads the characters, decoded exactly once,
    // whichever path the text takes (plain option, HTML stem, Markdown, formatting off).
    void entitiesAreDecodedOnceInStemsAndOptions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("formattingOff");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain option") << QStringLiteral("Valve area &lt;1.0 cm², mean gradient &gt;40 mmHg") << false
                                      << QStringLiteral("Valve area <1.0 cm², mean gradient >40 mmHg");
        QTest::newRow("html stem") << QStringLiteral("<p>Immediate (&lt;2 h) angiography</p>") << false
                                   << QStringLiteral("Immediate (<2 h) angiography");
        QTest::newRow("markdown") << QStringLiteral("**Severe** if area &lt;1.0 cm²") << false << QStringLiteral("Severe if area <1.0 cm²");
        // One pass turns "&amp;lt;" into "&lt;" and stops. A second pass would show "Tom & Jerry
        // <b>", and the last part could even be taken for a tag.
        QTest::newRow("escaped ampersand once") << QStringLiteral("Tom &amp;amp; Jerry &amp;lt;b&amp;gt;") << false
                                                << QStringLiteral("Tom &amp; Jerry &lt;b&gt;");
        // Both number forms are covered: decimal 8805 is ≥ and hexadecimal 2264 is ≤.
        QTest::newRow("numeric and quotes") << QStringLiteral("&#8805;3 &#x2264;5 &quot;q&quot; &#39;s&#39;") << false
                                            << QStringLiteral("≥3 ≤5 \"q\" 's'");
        // A name that is not known keeps its ampersand and semicolon, so no text is lost.
        QTest::newRow("unknown name stays") << QStringLiteral("A &foo; B") << false << QStringLiteral("A &foo; B");
        // The real tags go while the escaped < and > come out as characters. Decoding before the
        // tags are removed would leave the two kinds hard to tell apart.
        QTest::newRow("formatting off") << QStringLiteral("<p>Area &lt;1.0 and <b>gradient</b> &gt;40</p>") << true
                                        << QStringLiteral("Area <1.0 and gradient >40");
    }
    void entitiesAreDecodedOnceInStemsAndOptions() {
        QFETCH(QString, text);
        QFETCH(bool, formattingOff);
        QFETCH(QString, shown);
        Preferences& prefs = Preferences::instance();
        QTemporaryDir dir;
        prefs.open(dir.filePath(QStringLiteral("p.json")));
        StemFormattingService service(prefs);
        ContentEnv env{nullptr, &service};
        auto* view = new SmartQuestionContent(text, 15, env);
        SmartContentStage stage(view);
        // Switched after the view is shown, so this row also goes through the restyling of an
        // existing view.
        if (formattingOff) service.setLevel(StemFormattingLevel::off);
        QCOMPARE(view->plainText().trimmed(), shown);
        // The decoder on its own keeps to the single pass too, whatever the row.
        QCOMPARE(decodeHtmlEntities(QStringLiteral("&amp;lt;")), QStringLiteral("&lt;"));
    }

    void imageSources_data() {
        QTest::addColumn<QString>("src");
        QTest::addColumn<SmartImage::Source>("source");
        const QString longBase64 = QString(201, QLatin1Char('A'));
        QTest::newRow("empty") << QString() << SmartImage::Source::invalid;
        // The blanks around the address are ignored when it is classified.
        QTest::newRow("https") << QStringLiteral(" https://x/y.png ") << SmartImage::Source::network;
        // The scheme is matched as written, in lower case, so a capitalised HTTPS is not taken for
        // a network address.
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://x/y.png") << SmartImage::Source::invalid;
        QTest::newRow("data uri") << QStringLiteral("data:image/png;base64,AAAA") << SmartImage::Source::dataUri;
        QTest::newRow("prefixed base64") << QStringLiteral("base64://AAAA") << SmartImage::Source::base64;
        QTest::newRow("file") << QStringLiteral("file:///x.png") << SmartImage::Source::file;
        QTest::newRow("asset") << QStringLiteral("assets/icons/a.png") << SmartImage::Source::asset;
        // Text without a prefix counts as base64 just when it is longer than 200 characters; this
        // row has exactly 200 and the next one 201.
        QTest::newRow("short text") << QString(200, QLatin1Char('A')) << SmartImage::Source::invalid;
        QTest::newRow("201 base64 letters") << longBase64 << SmartImage::Source::base64;
        // At 211 characters this is long enough, but a space is no base64 letter, so length alone
        // does not decide.
        QTest::newRow("long text with a space") << QString(QString(150, QLatin1Char('A')) + QStringLiteral(" ") + QString(60, QLatin1Char('A')))
                                                << SmartImage::Source::invalid;
    }
    void imageSources() {
        QFETCH(QString, src);
        QFETCH(SmartImage::Source, source);
        // Classifying needs neither a widget nor a loader, since it looks at the text alone.
        QCOMPARE(SmartImage::classify(src), source);
    }

    void widthCapAndDecodeWidth() {
        // The first number is the room available, the second the window's width. A wide window
        // gives 70 percent up to 900: 1000 gives 700, and 1400 would give 980 and is cut to 900.
        // At 800 the share is 85 percent, which is 680, and at 600 it is 95 percent, which is 570.
        QCOMPARE(SmartImage::resolvedWidthCap(1000, 1400), 700.0);
        QCOMPARE(SmartImage::resolvedWidthCap(1400, 1400), 900.0);
        QCOMPARE(SmartImage::resolvedWidthCap(800, 800), 680.0);
        QCOMPARE(SmartImage::resolvedWidthCap(600, 600), 570.0);
        // The window widths where the share and the clamp change: 1280 and 720 belong above.
        QCOMPARE(SmartImage::resolvedWidthCap(1000, 1280), 700.0);
        // One pixel below 1280 the share is 85 percent, so 1000 would give 850, and the limit of
        // 720 for this range takes over.
        QCOMPARE(SmartImage::resolvedWidthCap(1000, 1279), 720.0);
        QCOMPARE(SmartImage::resolvedWidthCap(700, 720), 595.0);
        // Below 720 the share rises to 95 percent, so the picture gets wider, 665 against 595,
        // although the window is a pixel narrower.
        QCOMPARE(SmartImage::resolvedWidthCap(700, 719), 665.0);
        // The decoded width is the shown width times the pixel ratio, limited by the device tier:
        // 300 at 2.0 is 600 and is held to 400 on a low tier, while a medium tier holds 1000 to
        // 800.
        QCOMPARE(SmartImage::decodeWidth(300, 2.0, PerformanceTier::low), 400);
        QCOMPARE(SmartImage::decodeWidth(300, 1.0, PerformanceTier::high), 300);
        QCOMPARE(SmartImage::decodeWidth(1000, 1.0, PerformanceTier::medium), 800);
    }

    void base64Pictures() {
        QImage png(40, 20, QImage::Format_ARGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) png.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y * 7) % 256, (y * 53) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
        const QString bare = QString::fromLatin1(bytes.toBase64());
        QVERIFY(bare.size() > 200);
        SmartImage decoded(bare, 480, QStringLiteral("strip"), {});
        // Embedded data needs no loader and no waiting: the picture is there as soon as the
        // constructor returns.
        QVERIFY(decoded.hasImage());
        QCOMPARE(decoded.accessibleName(), QStringLiteral("strip"));
        // Valid base64 of bytes that are no picture: nothing drawn.
        SmartImage junk(QString::fromLatin1(QByteArray(300, 'x').toBase64()), 480, {}, {});
        QVERIFY(!junk.hasImage());
        QVERIFY(junk.isHidden());
    }

    void networkImageAndViewer() {
        FakeImageLoader loader;
        // The environment holds a bare pointer to the loader, which is declared before the stage
        // and so outlives the view.
        auto* image = new SmartImage(QStringLiteral("https://cdn.example.org/ecg.png"), 480, {}, ContentEnv{&loader, nullptr});
        QVERIFY(image->isLoading());
        // A fixed height is reserved while loading.
        QCOMPARE(image->heightForWidth(800), 180);  // the placeholder until the picture arrives
        QVERIFY(loader.requests.isEmpty());         // loaded on first show
        SmartContentStage stage(image, 800);
        QTRY_VERIFY(image->hasImage());
        // 680 is 85 percent of the stage's 800. The request is scaled by the real pixel ratio and
        // device tier of the machine, so the expected value is computed instead of written out.
        QCOMPARE(loader.requests.first().decodeWidth, SmartImage::decodeWidth(680, image->devicePixelRatioF(), DevicePerformance::tier()));
        QVERIFY(image->imageRect().width() <= 680);
        QTest::mouseClick(image, Qt::LeftButton, {}, image->imageRect().center().toPoint());
        auto* viewer = stage.window.findChild<ImageLightbox*>();
        QVERIFY(viewer);
        // The viewer opens at once, but its picture may need another turn of the event loop.
        QTRY_VERIFY(viewer->hasImage());
        const double before = viewer->imageRect().width();
        QTest::keyClick(viewer, Qt::Key_Plus);
        QVERIFY(viewer->imageRect().width() > before);
        // An angle of 120 is one notch of an ordinary mouse wheel, turned away from the user,
        // which zooms in.
        QWheelEvent wheel(QPointF(100, 100), viewer->mapToGlobal(QPointF(100, 100)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer, &wheel);
        // Measured after one key press and one wheel notch, so the two ways of zooming add up in
        // the same factor.
        QVERIFY(viewer->zoom() > 1.25);
        // Many more presses than are needed, to run into the upper limit and show that it holds.
        for (int i = 0; i < 40; ++i) QTest::keyClick(viewer, Qt::Key_Plus);
        QCOMPARE(viewer->zoom(), 5.0);  // five times the fitted size at most
        QTest::keyClick(viewer, Qt::Key_Escape);
        // The viewer is not gone as soon as Escape is handled, so its removal is awaited.
        QTRY_VERIFY(!stage.window.findChild<ImageLightbox*>());
    }

    void failedNetworkImageLeavesNoGap() {
        FakeImageLoader loader;
        // The fake loader now answers with a null image, which is how a failed load reaches the
        // view.
        loader.fail = true;
        auto* image = new SmartImage(QStringLiteral("https://cdn.example.org/missing.png"), 480, {}, ContentEnv{&loader, nullptr});
        SmartContentStage stage(image, 800);
        // The placeholder height is given up once the answer is in: the view hides and asks for 0,
        // so the text below moves up.
        QTRY_VERIFY(image->isHidden());
        QCOMPARE(image->heightForWidth(800), 0);
    }

    // A screen may build its question's pictures before they join the window (a card made on
    // its own, then put in place), when no loader can be found for them: once shown in a window
    // that provides one, they load through it instead of showing the broken picture.
    void picturesBuiltBeforeTheWindowLoadThroughItsLoader_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("exam image") << QStringLiteral("zoomable");
        QTest::newRow("content image") << QStringLiteral("smart");
    }
    void picturesBuiltBeforeTheWindowLoadThroughItsLoader() {
        QFETCH(QString, view);
        QObject owner;
        auto* loader = new FakeImageLoader;
        // The loader belongs to owner, which is declared before the window and so is destroyed
        // after it.
        loader->setParent(&owner);
        AppScope scope;
        // The views look the loader up in the scope by type and name, so both must agree with what
        // they ask for.
        scope.provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), loader);
        const QString url = QStringLiteral("https://cdn.example.org/ecg-strip.png");
        // Built with no parent and no loader handed in.
        ZoomableExamImage* zoomable = nullptr;
        SmartImage* smart = nullptr;
        QWidget* built = nullptr;
        // The exam image gets a null loader and the content image an empty environment, so at this
        // point neither has a way to load.
        if (view == QLatin1String("zoomable")) built = zoomable = new ZoomableExamImage(url, 220, QStringLiteral("q1-0"), nullptr);
        else built = smart = new SmartImage(url, 480, {}, ContentEnv{});
        QWidget window;
        // The scope is attached before the picture joins the window, so the lookup finds it when
        // the picture is first shown.
        AppScope::attach(&window, &scope);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(built);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(zoomable ? zoomable->isLoaded() : smart->hasImage());
        // Exactly one request: showing the picture triggers the load, and the resizing and layout
        // around it do not repeat it.
        QCOMPARE(loader->requests.size(), 1);
        QCOMPARE(loader->requests.first().url, QUrl(url));
        // The time spent without a loader must not have been recorded as a failed load.
        if (zoomable) QVERIFY(!zoomable->hasFailed());
    }

    void zoomableExamImage() {
        FakeImageLoader loader;
        loader.fail = true;
        {
            // An empty address leaves no gap in the question: in a shown page it takes no room.
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            auto* empty = new ZoomableExamImage(QString(), 220, QStringLiteral("q1-0"), &loader, page);
            auto* after = new QLabel(QStringLiteral("Which of the following"), page);
            column->addWidget(empty);
            column->addWidget(after);
            // Shown in a scope of its own, so this window is gone before the next stage opens.
            SmartContentStage emptyStage(page, 600);
            QVERIFY(!empty->isVisible());
            // With margins and spacing at zero, a label at y 0 proves that the empty image takes
            // no room at all.
            QCOMPARE(after->y(), 0);
            QVERIFY(loader.requests.isEmpty());
        }
        auto* image = new ZoomableExamImage(QStringLiteral("https://cdn.example.org/x.png"), 220, QStringLiteral("q1-0"), &loader);
        SmartContentStage stage(image, 600);
        // The loader still has fail set from the top of the test, so this image has an address but
        // gets no picture.
        QTRY_VERIFY(image->hasFailed());
        // This is unlike SmartImage, which hides after a failed load; the exam image keeps its
        // height.
        QCOMPARE(image->height(), 220);  // the box stays, with the broken-image glyph
        image->setFocus();
        // The keyboard opens the viewer as a click does, and it opens even without a picture to
        // show.
        QTest::keyClick(image, Qt::Key_Space);
        auto* viewer = stage.window.findChild<ImageLightbox*>();
        QVERIFY(viewer);
        QVERIFY(!viewer->hasImage());
        // A click outside the picture closes the lightbox.
        QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!stage.window.findChild<ImageLightbox*>());
    }

    // The picture flies from its own box on the page into the viewer as the barrier darkens, and
    // back to that box before the viewer goes; two images of a question fly from their own boxes.
    void lightboxFlight() {
        FakeImageLoader loader;
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        // The two boxes differ in height, so a flight that started from the wrong one would show
        // up in the rectangles compared below.
        auto* first = new ZoomableExamImage(QStringLiteral("https://cdn.example.org/a.png"), 220, QStringLiteral("q1-0"), &loader);
        auto* second = new ZoomableExamImage(QStringLiteral("https://cdn.example.org/b.png"), 260, QStringLiteral("q1-1"), &loader);
        column->addWidget(first);
        column->addWidget(second);
        SmartContentStage stage(page, 600);
        // Both pictures must be there first, since the start of a flight is compared with the
        // picture as drawn on the page.
        QTRY_VERIFY(first->isLoaded() && second->isLoaded());
        for (ZoomableExamImage* image : {first, second}) {
            // The picture as the box draws it, fitted and centred, in the window's coordinates.
            const QSizeF fitted = QSizeF(loader.pictureSize).scaled(QSizeF(image->size()), Qt::KeepAspectRatio);
            const QRectF onPage = QRectF(QPointF((image->width() - fitted.width()) / 2, (image->height() - fitted.height()) / 2), fitted)
                                      .translated(image->mapTo(&stage.window, QPoint(0, 0)));
            image->setFocus();
            QTest::mouseClick(image, Qt::LeftButton);
            auto* viewer = stage.window.findChild<ImageLightbox*>();
            QVERIFY(viewer);
            // Read straight after the click, before the event loop has turned, so the flight is
            // still at its start and the picture lies exactly over the one on the page.
            QCOMPARE(viewer->flight(), 0.0);
            QCOMPARE(viewer->drawnRect(), onPage);
            // While the viewer has the picture, the image on the page is marked as lent out; the
            // mark is cleared when the viewer is gone.
            QVERIFY(image->isLentOut());
            QTRY_COMPARE(viewer->flight(), 1.0);
            // At the end of the flight the drawn rectangle is the viewer's own resting one, so
            // there is no jump when the animation stops.
            QCOMPARE(viewer->drawnRect(), viewer->imageRect());
            QVERIFY(viewer->imageRect().width() > onPage.width());
            QTest::keyClick(viewer, Qt::Key_Escape);
            // Still there, on its way back; then gone, the focus on the image again.
            QVERIFY(viewer->isClosing() && viewer->isVisible());
            // The viewer must be gone before the next turn of the loop, or findChild could return
            // the old one for the second image.
            QTRY_VERIFY(!stage.window.findChild<ImageLightbox*>());
            QCOMPARE(QApplication::focusWidget(), image);
            QVERIFY(!image->isLentOut());
        }
    }

    // Each way out of the lightbox leaves the page as it was, with the image it opened from
    // holding the focus again.
    void lightboxWaysOut_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("close button") << QStringLiteral("button");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("dark area") << QStringLiteral("outside");
    }
    void lightboxWaysOut() {
        QFETCH(QString, way);
        FakeImageLoader loader;
        auto* image = new ZoomableExamImage(QStringLiteral("https://cdn.example.org/x.png"), 260, QStringLiteral("q1-1"), &loader);
        SmartContentStage stage(image, 600);
        QTRY_VERIFY(image->isLoaded());
        // Gives the image the focus first, so that the check at the end is about getting it back.
        image->setFocus();
        QTest::mouseClick(image, Qt::LeftButton);
        auto* viewer = stage.window.findChild<ImageLightbox*>();
        QVERIFY(viewer);
        // The picture has to be in place, so that the click on the dark area below can be told
        // from a click on the picture.
        QTRY_VERIFY(viewer->hasImage());
        if (way == QLatin1String("button")) {
            QToolButton* close = nullptr;
            for (QToolButton* b : viewer->findChildren<QToolButton*>())
                if (b->toolTip() == QLatin1String("Close")) close = b;
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton);
        } else if (way == QLatin1String("escape")) {
            QTest::keyClick(viewer, Qt::Key_Escape);
        } else {
            // Three pixels from the left edge at half height, beside the picture and not on it.
            QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(3, viewer->height() / 2));
        }
        QTRY_VERIFY(!stage.window.findChild<ImageLightbox*>());
        // The focus goes back to the image that opened the viewer, so a keyboard user carries on
        // from the same place.
        QCOMPARE(QApplication::focusWidget(), image);
        QVERIFY(image->isVisible());
    }
};

REGISTER_TEST(SmartContentViewsTest);
#include "smart_content_views_test.moc"
