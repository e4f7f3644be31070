#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/keyboard_focus.h"
#include "tests/support/test_registry.h"

// A control that Tab reaches from outside its scroll area (a bar beside the page, as the exam's
// palette stands beside its question) is scrolled into view, forward and backward.
class KeyboardFocusTest : public QObject {
    Q_OBJECT
private slots:
    void tabIntoAScrollAreaShowsTheControl_data() {
        QTest::addColumn<bool>("backward");
        QTest::newRow("Tab from the bar above") << false;
        QTest::newRow("Shift+Tab from the bar below") << true;
    }
    void tabIntoAScrollAreaShowsTheControl() {
        QFETCH(bool, backward);
        KeyboardFocus::instance();
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* above = new QPushButton(QStringLiteral("above"));
        auto* area = new QScrollArea;
        auto* page = new QWidget;
        auto* pageColumn = new QVBoxLayout(page);
        auto* filler = new QWidget;
        filler->setFixedHeight(600);
        auto* option = new QPushButton(QStringLiteral("option"));
        pageColumn->addWidget(filler);
        pageColumn->addWidget(option);
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);
        auto* below = new QPushButton(QStringLiteral("below"));
        column->addWidget(above);
        column->addWidget(area);
        column->addWidget(below);
        window.resize(300, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QWidget* start = backward ? below : above;
        start->setFocus(Qt::OtherFocusReason);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        QTest::keyClick(start, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(option));
        const QRect shown = QRect(option->mapTo(area->viewport(), QPoint(0, 0)), option->size());
        QVERIFY2(area->viewport()->rect().contains(shown), "the control took the keys out of sight");
    }
};

REGISTER_TEST(KeyboardFocusTest);
#include "keyboard_focus_test.moc"
