#include <QAbstractButton>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/overlays.h"
#include "app/shell/typed_input_watch.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/fit_scroll_column.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/kit_text.h"
#include "tests/support/build_paths.h"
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
    // The app's own fonts: a dialog's lines wrap where the student sees them wrap.
    void initTestCase() { AppFonts::load({build_paths::appFonts()}); }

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

    // The app's dialogs open from a page under the root that carries the student's text size
    // (not the window): the card grows to its content at that size, whole, with no scrolling,
    // while the window has the room.
    void kitDialogGrowsToItsContentAtTheTextSize_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("texts");  // 0 the discard question, 1 the pause question, 2 the pause limit
        QTest::newRow("discard 820 175 %") << 820 << 1.75 << 0;
        QTest::newRow("discard 1280 175 %") << 1280 << 1.75 << 0;
        QTest::newRow("discard 1280 200 %") << 1280 << 2.0 << 0;
        QTest::newRow("pause 820 175 %") << 820 << 1.75 << 1;
        QTest::newRow("pause limit 1280 150 %") << 1280 << 1.5 << 2;
        QTest::newRow("discard 820 100 %") << 820 << 1.0 << 0;
    }
    void kitDialogGrowsToItsContentAtTheTextSize() {
        QFETCH(int, width);
        QFETCH(double, scale);
        QFETCH(int, texts);
        QWidget window;
        window.resize(width, 720);
        auto* root = new QWidget(&window);
        root->setGeometry(window.rect());
        theme_context::setTextScale(root, scale);
        auto* page = new QWidget(root);
        page->setGeometry(root->rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* content = texts == 0 ? TypedInputWatch::discardQuestion()
                                      : new ExitConfirmDialog(texts == 1 ? ExitConfirmDialog::pauseTexts() : ExitConfirmDialog::pauseLimitTexts(3, 3));
        auto shown = Overlays::showDialog(page, content);
        QTest::qWait(50);
        auto* layer = window.findChild<OverlayLayer*>();
        QVERIFY(layer);
        QCOMPARE(testing_support::cutTexts(content), QStringList());
        auto* column = layer->findChild<FitScrollColumn*>(QStringLiteral("overlayScroll"));
        QVERIFY(column);
        QVERIFY2(!column->scrolls(), qPrintable(QStringLiteral("view %1 of content %2").arg(column->viewport()->height()).arg(content->height())));
        // Every button shows whole inside the card's view.
        for (auto* button : content->findChildren<QAbstractButton*>()) {
            const QRect at(button->mapTo(column->viewport(), QPoint()), button->size());
            QVERIFY2(column->viewport()->rect().contains(at), qPrintable(button->accessibleName()));
        }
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
