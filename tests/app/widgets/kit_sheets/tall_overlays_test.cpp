#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/kit_text.h"
#include "tests/support/cut_text_check.h"
#include "tests/support/test_registry.h"

namespace {

// A sheet's content as most are: a column of wrapping paragraphs and no scroll of its own.
QWidget* paragraphColumn(int count) {
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    for (int i = 0; i < count; ++i)
        col->addWidget(new KitText(QStringLiteral("Paragraph %1: a line long enough to wrap onto a second line inside a sheet of the "
                                                  "usual width, so its height follows the text size.")
                                       .arg(i + 1),
                                   &AppTokens::body, content));
    return content;
}

}  // namespace

// A dialog or sheet whose content needs more height than the window gives it scrolls inside its
// card, in the kit's bar, instead of squeezing its texts; content that fits shows as it is, and
// content with a scroll of its own is given the card's room as before.
class TallOverlaysTest : public QObject {
    Q_OBJECT
private slots:
    void tallContentScrollsInsteadOfBeingSqueezed_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("sheet that fits") << int(OverlayLayer::Kind::sheet) << 1.0 << 3 << false;
        QTest::newRow("sheet at 175 %") << int(OverlayLayer::Kind::sheet) << 1.75 << 12 << true;
        QTest::newRow("dialog at 175 %") << int(OverlayLayer::Kind::dialog) << 1.75 << 12 << true;
    }
    void tallContentScrollsInsteadOfBeingSqueezed() {
        QFETCH(int, kind);
        QFETCH(double, scale);
        QFETCH(int, paragraphs);
        QFETCH(bool, scrolls);
        QWidget window;
        theme_context::setTextScale(&window, scale);
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* content = paragraphColumn(paragraphs);
        auto* layer = new OverlayLayer(&window, content, OverlayLayer::Kind(kind), true);
        layer->setTextScale(scale);
        QTest::qWait(50);
        QCOMPARE(testing_support::cutTexts(content), QStringList());
        auto* column = layer->findChild<FitScrollColumn*>(QStringLiteral("overlayScroll"));
        QVERIFY(column && column->isAncestorOf(content));
        QCOMPARE(column->scrolls(), scrolls);
        // The card stays inside the window whatever its content needs.
        const QRect card(column->mapTo(&window, QPoint()), column->size());
        QVERIFY2(card.top() >= 0 && card.bottom() < window.height(), qPrintable(QStringLiteral("%1..%2").arg(card.top()).arg(card.bottom())));
        // The bar that shows is the kit's, none while everything fits.
        QCOMPARE(column->property(KitScrollBars::kProperty).toString(), QStringLiteral("needed"));
        QCOMPARE(column->verticalScrollBar()->isVisible(), scrolls);
        layer->finish(QVariant());
    }

    void contentWithItsOwnScrollIsLeftAsItIs() {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* content = new QWidget;
        auto* col = new QVBoxLayout(content);
        auto* list = new QListWidget(content);
        for (int i = 0; i < 200; ++i) list->addItem(QStringLiteral("Row %1").arg(i));
        col->addWidget(list);
        auto* layer = new OverlayLayer(&window, content, OverlayLayer::Kind::sheet, true);
        QTest::qWait(20);
        QVERIFY(!layer->findChild<FitScrollColumn*>(QStringLiteral("overlayScroll")));
        layer->finish(QVariant());
    }
};

REGISTER_TEST(TallOverlaysTest);
#include "tall_overlays_test.moc"
