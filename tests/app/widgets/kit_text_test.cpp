#include <QTest>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {
KitText* bodyText(const QString& value, QWidget* parent) {
    return new KitText(value, [](const QObject* c) { return AppTokens::body(c); }, parent);
}
}  // namespace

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
        QWidget* card = content->parentWidget();
        QCOMPARE(card->width(), 720);
        QCOMPARE(content->width(), expectedWidth);
        QCOMPARE(content->x(), card->width() - content->geometry().right() - 1);
        window.resize(600, 700);
        QCoreApplication::processEvents();
        QCOMPARE(content->width(), std::min(expectedWidth, 560));
        QCOMPARE(content->x(), card->width() - content->geometry().right() - 1);
        layer->finish(QVariant());
    }
};

REGISTER_TEST(KitTextTest);
#include "kit_text_test.moc"
