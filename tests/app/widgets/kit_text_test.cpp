#include <QTest>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/kit_text.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

namespace {
KitText* bodyText(const QString& value, QWidget* parent) {
    return new KitText(value, [](const QObject* c) { return AppTokens::body(c); }, parent);
}

// What may change under a text after it was measured.
enum class Change { longerText, shorterText, textScaleAbove, largerStyle, maxLines, singleLine };

const QString kLongText = QStringLiteral("Revise the marked questions before the mock test starts, then review the answers "
                                         "you got wrong and the explanations of the ones you guessed.");

void applyChange(KitText* text, Change change, QWidget* host) {
    switch (change) {
    case Change::longerText: text->setText(kLongText + QStringLiteral(" Finish with the flagged topics of the week.")); break;
    case Change::shorterText: text->setText(QStringLiteral("Revise")); break;
    // No event tells a text that the scale above it changed: only its next measure can.
    case Change::textScaleAbove: theme_context::setTextScale(host, 1.6); break;
    case Change::largerStyle: text->setStyleFor([](const QObject* c) { return AppTokens::titleLg(c); }); break;
    case Change::maxLines: text->setMaxLines(2); break;
    case Change::singleLine: text->setSingleLine(); break;
    }
}

// Every size a layout reads, at the widths it asks for.
QList<int> measures(const KitText* text) {
    QList<int> out{text->sizeHint().width(), text->sizeHint().height(), text->minimumSizeHint().height()};
    for (int width : {90, 180, 320, 640, QWIDGETSIZE_MAX}) out << text->heightForWidth(width);
    return out;
}
}  // namespace

Q_DECLARE_METATYPE(Change)

// How kit texts size themselves inside ordinary layouts, and how a sheet places capped content.
class KitTextTest : public QObject {
    Q_OBJECT
private slots:
    // A page that fits its scroll area shows no scroll bar, however its texts would wrap at a
    // narrow width; a page that does not fit still scrolls.
    void resizableScrollAreaScrollsOnlyLongPages_data() {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("two short paragraphs") << 2 << false;
        QTest::newRow("a long page") << 40 << true;
    }
    void resizableScrollAreaScrollsOnlyLongPages() {
        QFETCH(int, paragraphs);
        QFETCH(bool, scrolls);
        QScrollArea scroll;
        scroll.setWidgetResizable(true);
        scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        for (int i = 0; i < paragraphs; ++i) {
            col->addWidget(bodyText(QStringLiteral("Revise the marked questions before the mock test starts, "
                                                   "then review the answers you got wrong."),
                                    body));
        }
        col->addStretch();
        scroll.setWidget(body);
        scroll.resize(400, 500);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QCoreApplication::processEvents();
        QCOMPARE(scroll.verticalScrollBar()->isVisible(), scrolls);
        if (!scrolls) QCOMPARE(body->height(), scroll.viewport()->height());
    }

    // A text that wraps in its column gets the height of all its lines, here and after the
    // column narrows; none is cut to the single line its size hint guessed.
    // The tests' check for cut texts: a wrapped text kept at one line's height is cut (the
    // fault of a text centred in a column), the same text with its lines' height is whole, and a
    // text made single-line or capped elides by design; a plain label wider than its box is cut.
    void cutTextCheckFindsCutLines_data() {
        QTest::addColumn<QString>("kind");  // "wrapped", "single", "capped", "label", "marked"
        QTest::addColumn<bool>("fullHeight");
        QTest::addColumn<bool>("cut");
        QTest::newRow("wrapped, one line high") << "wrapped" << false << true;
        QTest::newRow("wrapped, all lines") << "wrapped" << true << false;
        QTest::newRow("single line, elided") << "single" << false << false;
        QTest::newRow("two lines at most") << "capped" << true << false;
        QTest::newRow("label too narrow") << "label" << false << true;
        QTest::newRow("marked as a deliberate cut") << "marked" << false << false;
    }
    void cutTextCheckFindsCutLines() {
        QFETCH(QString, kind);
        QFETCH(bool, fullHeight);
        QFETCH(bool, cut);
        const QString sentence = QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on 01-Mar-2026 at 10:30 AM.");
        QWidget root;  // never shown: the check reads the boxes the widgets were given
        root.resize(400, 400);
        if (kind == QLatin1String("label")) {
            auto* label = new QLabel(sentence, &root);
            label->setGeometry(0, 0, 120, 30);
        } else {
            auto* text = new KitText(sentence, &AppTokens::body, &root);
            if (kind == QLatin1String("single")) text->setSingleLine();
            if (kind == QLatin1String("capped")) text->setMaxLines(2);
            if (kind == QLatin1String("marked")) text->setProperty("textMayBeCut", true);
            const int oneLine = text->heightForWidth(QWIDGETSIZE_MAX);
            text->setGeometry(0, 0, 200, fullHeight ? text->heightForWidth(200) : oneLine);
        }
        const QStringList found = testing_support::cutTexts(&root);
        QCOMPARE(found.size(), cut ? 1 : 0);
        if (cut) QVERIFY2(found.first().contains(QStringLiteral("Your Responses")), qPrintable(found.first()));
    }

    // Whether a text says it is cut at a width: only where it gives up words for an ellipsis (a
    // capped text past its lines, a single line past its width), never where it merely wraps.
    void elidedAtSaysWhereTheTextIsCut_data() {
        QTest::addColumn<QString>("kind");  // "wrapped", "capped", "single"
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        QTest::newRow("wrapped, wide") << "wrapped" << 2000 << false;
        QTest::newRow("wrapped onto many lines") << "wrapped" << 120 << false;
        QTest::newRow("two lines at most, held in two") << "capped" << 900 << false;
        QTest::newRow("two lines at most, more needed") << "capped" << 160 << true;
        QTest::newRow("single line, wide") << "single" << 2000 << false;
        QTest::newRow("single line, too narrow") << "single" << 160 << true;
    }
    void elidedAtSaysWhereTheTextIsCut() {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(bool, elided);
        QWidget root;
        KitText* text = bodyText(kLongText, &root);
        if (kind == QLatin1String("capped")) text->setMaxLines(2);
        if (kind == QLatin1String("single")) text->setSingleLine();
        QCOMPARE(text->elidedAt(width), elided);
        text->setGeometry(0, 0, width, text->heightForWidth(width));
        QCOMPARE(text->elided(), elided);
    }

    void wrappedTextGetsTheHeightOfItsLines() {
        QWidget column;
        auto* col = new QVBoxLayout(&column);
        col->setContentsMargins(0, 0, 0, 0);
        auto* text = bodyText(QStringLiteral("Renal physiology and acid–base balance"), &column);
        col->addWidget(text);
        col->addStretch();
        column.resize(150, 300);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QTRY_COMPARE(text->height(), text->heightForWidth(text->width()));
        QVERIFY(text->height() > text->heightForWidth(QWIDGETSIZE_MAX));
        column.resize(90, 300);
        QTRY_COMPARE(text->height(), text->heightForWidth(90));
    }

    // A text left shorter than its lines (placed by a layout that kept its unwrapped one-line
    // maximum, or whose request to measure again was lost while the page was hidden) asks its
    // layout again at once and gets its lines back, instead of staying cut until something else
    // moves.
    void textPlacedShorterThanItsLinesAsksAgain() {
        QWidget column;
        auto* col = new QVBoxLayout(&column);
        col->setContentsMargins(0, 0, 0, 0);
        auto* text = bodyText(kLongText, &column);
        col->addWidget(text);
        col->addStretch();
        column.resize(200, 400);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QTRY_COMPARE(text->height(), text->heightForWidth(text->width()));
        const int lines = text->height();
        const int oneLine = text->heightForWidth(QWIDGETSIZE_MAX);
        QVERIFY(lines > oneLine);
        text->resize(text->width(), oneLine);
        QTRY_COMPARE_WITH_TIMEOUT(text->height(), lines, 1000);
        QVERIFY(testing_support::cutTexts(&column).isEmpty());
    }

    // A one-line caption next to a greedy neighbour keeps its text's width, and gives it up for
    // an ellipsis only when the row is narrower than both.
    void singleLineKeepsItsTextWidthInARow() {
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* caption = bodyText(QStringLiteral("Attempted 12 of 40"), &row);
        caption->setSingleLine();
        auto* filler = new QWidget(&row);
        filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(caption);
        layout->addWidget(filler);
        const double textWidth = QFontMetricsF(AppTokens::body(caption).font).horizontalAdvance(caption->text());
        row.resize(row.sizeHint());
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(caption->width() >= textWidth);
        QVERIFY(caption->height() > 0);
        row.resize(500, row.height());
        QCoreApplication::processEvents();
        QVERIFY(caption->width() >= textWidth);
        row.resize(30, row.height());
        QCoreApplication::processEvents();
        QVERIFY(caption->width() < textWidth);
        QVERIFY(caption->width() > 0);
    }

    // The lines kept from an earlier measure never answer for a text, style, scale or setting
    // that changed since: every size and the drawn picture equal those of a text made afresh.
    void keptLinesNeverOutliveAChange_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("longer text") << Change::longerText;
        QTest::newRow("shorter text") << Change::shorterText;
        QTest::newRow("text scale set above") << Change::textScaleAbove;
        QTest::newRow("larger style") << Change::largerStyle;
        QTest::newRow("two lines at most") << Change::maxLines;
        QTest::newRow("single line") << Change::singleLine;
    }
    void keptLinesNeverOutliveAChange() {
        QFETCH(Change, change);
        QWidget host;
        KitText* text = bodyText(kLongText, &host);
        const QList<int> before = measures(text);
        (void)text->grab(QRect(0, 0, 180, text->heightForWidth(180)));
        applyChange(text, change, &host);

        // A new text with the same history of placement (the width it was last given), which
        // never saw the state before the change.
        KitText* fresh = bodyText(kLongText, &host);
        applyChange(fresh, change, &host);
        fresh->resize(text->size());
        (void)fresh->grab();
        QCOMPARE(measures(text), measures(fresh));
        QVERIFY(measures(text) != before);
        for (int width : {180, 320}) {
            text->resize(width, text->heightForWidth(width));
            fresh->resize(width, fresh->heightForWidth(width));
            QCOMPARE(text->grab().toImage(), fresh->grab().toImage());
        }
    }

    // Layouts ask the same few widths again and again; the text is broken into lines once per
    // width, and again only after a change.
    void measuresReuseTheLinesOfAWidth() {
        QWidget column;
        auto* col = new QVBoxLayout(&column);
        KitText* text = bodyText(kLongText, &column);
        col->addWidget(text);
        col->addStretch();
        column.resize(320, 400);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QCoreApplication::processEvents();
        const int settled = text->shapingCount();
        QVERIFY(settled > 0);
        for (int i = 0; i < 5; ++i) {
            (void)text->heightForWidth(text->width());
            (void)text->sizeHint();
            (void)text->minimumSizeHint();
            text->repaint();
        }
        QCOMPARE(text->shapingCount(), settled);
        // A width never asked before is broken once, then kept.
        const int atNew = text->heightForWidth(211);
        QCOMPARE(text->shapingCount(), settled + 1);
        QCOMPARE(text->heightForWidth(211), atNew);
        QCOMPARE(text->shapingCount(), settled + 1);
        // A new text scale above it is seen at the next measure.
        const int height = text->heightForWidth(text->width());
        theme_context::setTextScale(&column, 1.5);
        QVERIFY(text->heightForWidth(text->width()) > height);
    }

    // A sheet is up to 720 wide; content that caps its width sits in the middle of it, and
    // content without a cap fills it.
    void sheetCentresCappedContent_data() {
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("expectedWidth");
        QTest::newRow("capped at 480") << 480 << 480;
        QTest::newRow("no cap") << QWIDGETSIZE_MAX << 680;
    }
    void sheetCentresCappedContent() {
        QFETCH(int, cap);
        QFETCH(int, expectedWidth);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        col->addWidget(bodyText(QStringLiteral("Change your mobile number"), content));
        content->setMaximumWidth(cap);
        auto* layer = new OverlayLayer(&window, content, OverlayLayer::Kind::sheet, true);
        QCoreApplication::processEvents();
        // The card is the layer's own child that holds the content (a scrolling column may lie between).
        QWidget* card = content;
        while (card->parentWidget() && card->parentWidget() != layer) card = card->parentWidget();
        QCOMPARE(card->parentWidget(), static_cast<QWidget*>(layer));
        const auto leftGap = [&] { return content->mapTo(card, QPoint()).x(); };
        const auto rightGap = [&] { return card->width() - leftGap() - content->width(); };
        QCOMPARE(card->width(), 720);
        QCOMPARE(content->width(), expectedWidth);
        QCOMPARE(leftGap(), rightGap());
        window.resize(600, 700);
        QCoreApplication::processEvents();
        QCOMPARE(content->width(), std::min(expectedWidth, 560));
        QCOMPARE(leftGap(), rightGap());
        layer->finish(QVariant());
    }
};

REGISTER_TEST(KitTextTest);
#include "kit_text_test.moc"
