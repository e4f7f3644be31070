#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/keyboard_focus.h"
#include "tests/support/test_registry.h"

namespace {

// Whether `widget` lies wholly inside `area`'s view.
bool inView(const QScrollArea* area, const QWidget* widget) {
    return area->viewport()->rect().contains(QRect(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()));
}

// A frameless scroll area that takes no stop of its own, as the app's pages are.
QScrollArea* areaOf(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    return area;
}

}  // namespace

// Tab reaching a control from outside its scroll area: a page (an area that scrolls up and
// down) shows it, as it would a control reached from within; a sideways strip keeps the place
// it was scrolled to.
class KeyboardFocusTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KeyboardFocus::instance(); }

    // The page's control below (or above) the fold, reached from a bar above or below the page,
    // as the exam's palette stands beside its question.
    void tabIntoAPageShowsTheControl_data() {
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab from the bar above") << false;
        QTest::newRow("Shift+Tab from the bar below") << true;
    }
    void tabIntoAPageShowsTheControl() {
        QFETCH(bool, backward);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* above = new QPushButton(QStringLiteral("above"));
        auto* page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        auto* filler = new QWidget;
        filler->setFixedHeight(600);
        auto* option = new QPushButton(QStringLiteral("option"));
        pageColumn->addWidget(filler);
        pageColumn->addWidget(option);
        QScrollArea* area = areaOf(page);
        auto* below = new QPushButton(QStringLiteral("below"));
        column->addWidget(above);
        column->addWidget(area);
        column->addWidget(below);
        window.resize(300, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QWidget* start = backward ? below : above;
        start->setFocus(Qt::OtherFocusReason);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QTest::keyClick(start, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(option));
        QVERIFY2(inView(area, option), "the control took the keys out of sight");
    }

    // A strip of chips scrolled to its end by its arrow: the arrow hides there, and the focus it
    // had goes on, by Tab, to the strip's first chip. The strip stays at its end (snapped back,
    // it would show the arrow again and undo the student's scroll).
    void aSidewaysStripKeepsItsPlace() {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* more = new QPushButton(QStringLiteral("more"));
        auto* chips = new QWidget;
        auto* chipRow = new QHBoxLayout(chips);
        QScrollArea* strip = areaOf(chips);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        row->addWidget(strip, 1);
        row->addWidget(more);
        QList<QPushButton*> tabs;
        for (int i = 0; i < 8; ++i) {
            tabs << new QPushButton(QStringLiteral("tool %1").arg(i));
            tabs.last()->setFixedWidth(90);
            chipRow->addWidget(tabs.last());
        }
        window.resize(300, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QScrollBar* along = strip->horizontalScrollBar();
        QVERIFY(along->maximum() > 0);
        along->setValue(along->maximum());
        more->setFocus(Qt::MouseFocusReason);
        more->hide();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs.first()));
        QCOMPARE(KeyboardFocus::instance()->lastReason(), Qt::TabFocusReason);
        QCOMPARE(along->value(), along->maximum());
    }
};

REGISTER_TEST(KeyboardFocusTest);
#include "keyboard_focus_test.moc"
