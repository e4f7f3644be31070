#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

#include "app/shell/embedded_route_view.h"
#include "app/shell/first_in_view.h"
#include "app/shell/overlay_layer.h"
#include "app/shell/routes.h"
#include "app/widgets/keyboard_focus.h"
#include "tests/support/test_registry.h"

namespace {

// A 400 x 300 window scrolling a column: a block `above` high, then `place`, then 2000 more.
struct LongPage {
    QScrollArea area;
    QWidget* body = new QWidget;
    explicit LongPage(int above, QWidget* place) {
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* block = new QWidget;
        block->setFixedHeight(above);
        col->addWidget(block);
        col->addWidget(place);
        auto* rest = new QWidget;
        rest->setFixedHeight(2000);
        col->addWidget(rest);
        area.setWidgetResizable(true);
        area.setWidget(body);
        area.resize(400, 300);
    }
};

}  // namespace

// A widget's first showing inside what its window shows: at once when it starts in view, else
// once scrolled (or resized) into view, and only once.
class FirstInViewTest : public QObject {
    Q_OBJECT
    enum Where { onPage, overPage, besidePage, inDialog };
private slots:
    void cleanup() { Routes::resetForTests(); }

    void runsOnceWhenFirstInView_data() {
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("on the first screen") << 100 << 40 << true;
        QTest::newRow("empty place at the fold") << 290 << 0 << true;
        QTest::newRow("empty place just below") << 320 << 0 << false;
        QTest::newRow("far below") << 1200 << 40 << false;
        QTest::newRow("empty place in an empty box, below") << 600 << -1 << false;
    }
    void runsOnceWhenFirstInView() {
        QFETCH(int, above);
        QFETCH(int, height);
        QFETCH(bool, atOnce);
        // -1: an empty place inside a box that is empty too (a width limit around it).
        auto* place = new QWidget;
        place->setFixedHeight(std::max(0, height));
        QWidget* placed = place;
        if (height < 0) {
            placed = new QWidget;
            auto* box = new QHBoxLayout(placed);
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(place);
        }
        LongPage page(above, placed);
        int runs = 0;
        FirstInView::watch(place, [&runs] { ++runs; });
        page.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.area));
        QTest::qWait(20);
        QCOMPARE(runs, atOnce ? 1 : 0);
        page.area.ensureWidgetVisible(place);
        QTRY_COMPARE(runs, 1);
        page.area.verticalScrollBar()->setValue(0);
        page.area.ensureWidgetVisible(place);
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    // The keys moving among the page's controls, or onto a control floating over the page (a
    // button over its corner, where Shift+Tab from the page's start goes first), bring what
    // waits far below the fold, so that Tab and Shift+Tab find its controls; a click on a control
    // there does not, nor the keys on a control of the window beside the page.
    void theKeysOnThePageBringThePlace_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("where");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << int(onPage) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << int(onPage) << true;
        QTest::newRow("a click") << int(Qt::MouseFocusReason) << int(onPage) << false;
        QTest::newRow("Shift+Tab onto a button over the page") << int(Qt::BacktabFocusReason) << int(overPage) << true;
        QTest::newRow("a click on a button over the page") << int(Qt::MouseFocusReason) << int(overPage) << false;
        QTest::newRow("Tab beside the page") << int(Qt::TabFocusReason) << int(besidePage) << false;
        QTest::newRow("a dialog's button over the page taking the keys") << int(Qt::TabFocusReason) << int(inDialog) << false;
    }
    void theKeysOnThePageBringThePlace() {
        QFETCH(int, reason);
        QFETCH(int, where);
        QFETCH(bool, runs);
        KeyboardFocus::instance();
        auto* place = new QWidget;
        place->setFixedHeight(40);
        // The page in a window with room beside it, as a screen with its bar holds it (the page
        // goes before the window).
        QWidget window;
        window.resize(400, 400);
        LongPage page(1200, place);
        page.area.setParent(&window);
        page.area.setGeometry(0, 0, 400, 300);
        auto* onThePage = new QPushButton(QStringLiteral("first"), page.body);
        onThePage->move(10, 10);
        auto* over = new QPushButton(QStringLiteral("over"), &window);
        over->setGeometry(300, 240, 80, 40);
        auto* beside = new QPushButton(QStringLiteral("beside"), &window);
        beside->setGeometry(10, 340, 80, 40);
        auto* inADialog = new QPushButton(QStringLiteral("Not now"));
        auto* dialog = new OverlayLayer(&window, inADialog, OverlayLayer::Kind::dialog, true);
        dialog->setVisible(where == inDialog);
        QPushButton* control = where == onPage ? onThePage : where == overPage ? over : where == besidePage ? beside : inADialog;
        int ran = 0;
        FirstInView::watch(place, [&ran] { ++ran; });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::qWait(20);
        if (QApplication::focusWidget()) QApplication::focusWidget()->clearFocus();  // the window's activation gave one the focus; the keys come next
        QCOMPARE(ran, 0);
        control->setFocus(Qt::FocusReason(reason));
        QTest::qWait(20);
        QCOMPARE(ran, runs ? 1 : 0);
        QCOMPARE(page.area.verticalScrollBar()->value(), 0);  // nothing scrolled for it
    }

    // A window grown to show more of the page shows the place too.
    void aTallerWindowBringsThePlaceIntoView() {
        auto* place = new QLabel(QStringLiteral("below"));
        LongPage page(500, place);
        int runs = 0;
        FirstInView::watch(place, [&runs] { ++runs; });
        page.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.area));
        QTest::qWait(20);
        QCOMPARE(runs, 0);
        page.area.resize(400, 700);
        QTRY_COMPARE(runs, 1);
    }

    // An embedded view that waits for its place to be in view loads nothing before.
    void anEmbeddedViewBelowTheFoldIsBuiltWhenScrolledTo() {
        int built = 0;
        Routes::addRows({RouteRow{QStringLiteral("lowerCard"), ArgumentShape::any, RouteTransition::instant, true,
                                  [&built](const RouteArgs&) -> QWidget* {
                                      ++built;
                                      return new QLabel(QStringLiteral("lower card"));
                                  },
                                  {}}});
        auto* place = new EmbeddedRouteView(QStringLiteral("lowerCard"), {});
        place->setBuildWhenInView(true);
        LongPage page(900, place);
        page.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.area));
        QTest::qWait(20);
        QCOMPARE(built, 0);
        QVERIFY(!place->view());
        page.area.ensureWidgetVisible(place);
        QTRY_VERIFY(place->view());
        QCOMPARE(built, 1);
    }
};

REGISTER_TEST(FirstInViewTest);
#include "first_in_view_test.moc"
