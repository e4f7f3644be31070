#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/page_scroll.h"
#include "tests/support/active_window.h"
#include "tests/support/test_registry.h"

namespace {

// A page as the app builds them: a header with a button and a search field that do not scroll,
// over the page scroll, which holds a sideways strip of chips, a list, a slider and a long
// column of rows, each with a button.
struct Page {
    QWidget window;
    QPushButton* header = nullptr;
    QLineEdit* field = nullptr;
    QPushButton* chip = nullptr;
    QListWidget* list = nullptr;
    QSlider* slider = nullptr;
    QPushButton* row = nullptr;
    PageScroll scroll;

    Page() {
        window.resize(480, 400);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* top = new QHBoxLayout;
        header = new QPushButton(QStringLiteral("Back"), &window);
        field = new QLineEdit(QStringLiteral("cardiology"), &window);
        top->addWidget(header);
        top->addWidget(field, 1);
        column->addLayout(top);
        scroll = PageScroll::make(&window, QMargins(8, 8, 8, 8), 4);
        column->addWidget(scroll.area, 1);
        scroll.column->addWidget(chipStrip());
        list = new QListWidget(scroll.body);
        for (int i = 0; i < 30; ++i) list->addItem(QStringLiteral("Item %1").arg(i));
        list->setCurrentRow(0);
        list->setFixedHeight(120);
        scroll.column->addWidget(list);
        slider = new QSlider(Qt::Horizontal, scroll.body);
        slider->setRange(0, 10);
        scroll.column->addWidget(slider);
        for (int i = 0; i < 60; ++i) {
            auto* button = new QPushButton(QStringLiteral("Row %1").arg(i), scroll.body);
            scroll.column->addWidget(button);
            if (i == 30) row = button;
        }
    }

    QWidget* chipStrip() {
        auto* strip = new QScrollArea(scroll.body);
        strip->setWidgetResizable(true);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setFixedHeight(48);
        auto* chips = new QWidget;
        auto* rowOfChips = new QHBoxLayout(chips);
        for (int i = 0; i < 12; ++i) {
            auto* c = new QPushButton(QStringLiteral("Chip %1").arg(i), chips);
            rowOfChips->addWidget(c);
            if (i == 0) chip = c;
        }
        strip->setWidget(chips);
        return strip;
    }

    QScrollBar* bar() const { return scroll.area->verticalScrollBar(); }

    QWidget* holder(const QString& name) const {
        if (name == "header") return header;
        if (name == "field") return field;
        if (name == "chip") return chip;
        if (name == "list") return list;
        if (name == "slider") return slider;
        if (name == "row") return row;
        return nullptr;
    }
};

}  // namespace

// The page keys scroll the page from wherever the focus is, and the controls that use a key
// for themselves keep it.
class PageScrollKeysTest : public QObject {
    Q_OBJECT
private slots:
    void pageKeysScrollThePage_data() {
        QTest::addColumn<QString>("focus");  // the control with the keys; "" for none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");  // the bar's value after the key: page, -page, top, end, same
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Page Down, header button") << "header" << int(Qt::Key_PageDown) << none << "page";
        QTest::newRow("Page Up, header button") << "header" << int(Qt::Key_PageUp) << none << "-page";
        QTest::newRow("Home, header button") << "header" << int(Qt::Key_Home) << none << "top";
        QTest::newRow("End, header button") << "header" << int(Qt::Key_End) << none << "end";
        QTest::newRow("Ctrl+Home, header button") << "header" << int(Qt::Key_Home) << ctrl << "top";
        QTest::newRow("Ctrl+End, header button") << "header" << int(Qt::Key_End) << ctrl << "end";
        QTest::newRow("Page Down, no focus") << "" << int(Qt::Key_PageDown) << none << "page";
        QTest::newRow("Page Up, no focus") << "" << int(Qt::Key_PageUp) << none << "-page";
        QTest::newRow("Ctrl+Home, no focus") << "" << int(Qt::Key_Home) << ctrl << "top";
        QTest::newRow("End, no focus") << "" << int(Qt::Key_End) << none << "end";
        QTest::newRow("Page Down, row button") << "row" << int(Qt::Key_PageDown) << none << "page";
        QTest::newRow("Home, row button") << "row" << int(Qt::Key_Home) << none << "top";
        QTest::newRow("Ctrl+End, row button") << "row" << int(Qt::Key_End) << ctrl << "end";
        QTest::newRow("Page Down, chip in a sideways strip") << "chip" << int(Qt::Key_PageDown) << none << "page";
        QTest::newRow("Page Up, chip in a sideways strip") << "chip" << int(Qt::Key_PageUp) << none << "-page";
        QTest::newRow("Ctrl+End, text field") << "field" << int(Qt::Key_End) << ctrl << "end";
        // The controls' own keys.
        QTest::newRow("Home, text field") << "field" << int(Qt::Key_Home) << none << "same";
        QTest::newRow("End, text field") << "field" << int(Qt::Key_End) << none << "same";
        QTest::newRow("Page Down, list") << "list" << int(Qt::Key_PageDown) << none << "same";
        QTest::newRow("End, list") << "list" << int(Qt::Key_End) << none << "same";
        QTest::newRow("End, slider") << "slider" << int(Qt::Key_End) << none << "same";
        QTest::newRow("Page Up, slider") << "slider" << int(Qt::Key_PageUp) << none << "same";
    }
    void pageKeysScrollThePage() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        Page page;
        QVERIFY(testing_support::showActive(page.window));
        QScrollBar* bar = page.bar();
        QTRY_VERIFY(bar->maximum() > 3 * bar->pageStep());
        const int start = bar->maximum() / 2;
        bar->setValue(start);
        QWidget* holder = page.holder(focus);
        if (holder) {
            holder->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(holder->hasFocus());
        } else if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QVERIFY(holder || !QApplication::focusWidget());
        // Focusing a control inside the page scrolls it into view: the page key moves from there.
        const int before = bar->value();
        const int cursor = 3;  // inside the word: Home and End both move it
        page.field->setCursorPosition(cursor);
        const int listRow = page.list->currentRow();
        const int sliderAt = page.slider->value();
        QTest::keyClick(holder ? holder : &page.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QMap<QString, int> want{{"page", std::min(before + bar->pageStep(), bar->maximum())},
                                      {"-page", std::max(before - bar->pageStep(), 0)},
                                      {"top", 0},
                                      {"end", bar->maximum()},
                                      {"same", before}};
        QCOMPARE(bar->value(), want.value(expected));
        // A control that keeps its key uses it.
        if (expected != "same") return;
        if (holder == page.field) QVERIFY(page.field->cursorPosition() != cursor);
        if (holder == page.list) QVERIFY(page.list->currentRow() != listRow);
        if (holder == page.slider) QVERIFY(page.slider->value() != sliderAt);
    }

    // End reaches the end of a page whose last part comes in as it is reached (a row built once
    // in view): the page follows its end as it grows, for a moment; scrolled away, it stays.
    void endFollowsAPageThatGrowsAtItsEnd_data() {
        QTest::addColumn<bool>("scrolledAway");
        QTest::newRow("left at the end") << false;
        QTest::newRow("scrolled away before it grew") << true;
    }
    void endFollowsAPageThatGrowsAtItsEnd() {
        QFETCH(bool, scrolledAway);
        Page page;
        QVERIFY(testing_support::showActive(page.window));
        QScrollBar* bar = page.bar();
        QTRY_VERIFY(bar->maximum() > 3 * bar->pageStep());
        page.row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page.row, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        if (scrolledAway) bar->setValue(bar->value() - 50);
        const int before = bar->value();
        auto* late = new QWidget(page.scroll.body);
        late->setFixedHeight(300);
        page.scroll.column->addWidget(late);
        QTRY_VERIFY(bar->maximum() > before + 200);
        QTest::qWait(20);
        if (scrolledAway) QCOMPARE(bar->value(), before);
        else QCOMPARE(bar->value(), bar->maximum());
    }

    // A layer over the page (a sheet's dim) takes the page keys away from the page beneath.
    void aCoveredPageDoesNotScroll() {
        Page page;
        QVERIFY(testing_support::showActive(page.window));
        QScrollBar* bar = page.bar();
        QTRY_VERIFY(bar->maximum() > 0);
        auto* cover = new QWidget(&page.window);
        cover->setGeometry(page.window.rect());
        auto* close = new QPushButton(QStringLiteral("Close"), cover);
        cover->show();
        cover->raise();
        close->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(close->hasFocus());
        QTest::keyClick(close, Qt::Key_PageDown);
        QTest::keyClick(close, Qt::Key_End);
        QCOMPARE(bar->value(), 0);
    }
};

REGISTER_TEST(PageScrollKeysTest);
#include "page_scroll_keys_test.moc"
