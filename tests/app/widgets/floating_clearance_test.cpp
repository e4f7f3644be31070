#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/widgets/floating_clearance.h"
#include "tests/support/floating_cover_check.h"
#include "tests/support/test_registry.h"

namespace {

// A screen as the app's pages are: a page scroll of rows, each a text across the row and a
// chevron button at its right end, under a header that does not scroll.
struct Page {
    QWidget screen;
    QScrollArea* scroll = nullptr;
    QWidget* content = nullptr;

    // `columnSides`: the page lays its header and its scroll in a column that far from its sides.
    explicit Page(QSize size, int ownRightPadding = 0, int columnSides = 0) {
        screen.resize(size);
        auto* column = new QVBoxLayout(&screen);
        column->setContentsMargins(columnSides, 0, columnSides, 0);
        column->addWidget(new QLabel(QStringLiteral("Header")));
        scroll = new QScrollArea(&screen);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, ownRightPadding, 0);
        for (int i = 0; i < 40; ++i) {
            auto* row = new QHBoxLayout;
            auto* text = new QLabel(QStringLiteral("Row %1 with a line of text across the whole row").arg(i));
            text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            row->addWidget(text, 1);
            row->addWidget(new QPushButton(QStringLiteral(">")));
            rows->addLayout(row);
        }
        scroll->setWidget(content);
        column->addWidget(scroll, 1);
    }
    QStringList hiddenBy(const QWidget* floater) {
        return testing_support::hiddenUnder(&screen, floater->geometry(), {floater});
    }
    void scrollTo(int value) {
        scroll->verticalScrollBar()->setValue(value);
        QTest::qWait(10);
    }
};

QWidget* floatingOver(QWidget* screen, const QRect& at) {
    auto* floater = new QWidget(screen);
    floater->setGeometry(at);
    floater->show();
    floater->raise();
    return floater;
}

}  // namespace

// The room a page keeps for what floats over it: a narrow control at a side gets a column the
// page never lays anything into; a wide one, or one carried into the middle, gets room below the
// content so whatever it covers scrolls up clear of it.
class FloatingClearanceTest : public QObject {
    Q_OBJECT
private slots:
    void nothingStaysUnderIt_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("at");
        QTest::addColumn<bool>("column");
        QTest::addColumn<bool>("clearWhereverScrolled");
        QTest::newRow("round button at the right, wide window") << QSize(1280, 720) << QRect(1280 - 16 - 52, 720 - 130 - 52, 52, 52) << true << true;
        QTest::newRow("round button at the right, narrow window") << QSize(480, 420) << QRect(480 - 16 - 52, 420 - 110 - 52, 52, 52) << true << true;
        QTest::newRow("round button at the left") << QSize(800, 600) << QRect(16, 600 - 16 - 56, 56, 56) << true << true;
        QTest::newRow("wide bar at the bottom right") << QSize(800, 600) << QRect(800 - 16 - 140, 600 - 96 - 64, 140, 64) << false << false;
        QTest::newRow("round button carried into the middle") << QSize(800, 600) << QRect(374, 300, 52, 52) << true << false;
    }
    void nothingStaysUnderIt() {
        QFETCH(QSize, size);
        QFETCH(QRect, at);
        QFETCH(bool, column);
        QFETCH(bool, clearWhereverScrolled);
        Page page(size);
        page.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.screen));
        QWidget* floater = floatingOver(&page.screen, at);
        QVERIFY2(!page.hiddenBy(floater).isEmpty(), "the fixture's rows run under the control");
        FloatingClearance::track(floater, column ? FloatingClearance::Room::column : FloatingClearance::Room::below);
        QTest::qWait(20);
        const QScrollBar* bar = page.scroll->verticalScrollBar();
        QList<int> stops{bar->maximum()};
        if (clearWhereverScrolled) stops << 0 << bar->maximum() / 2;
        for (int stop : stops) {
            page.scrollTo(stop);
            const QStringList hidden = page.hiddenBy(floater);
            QVERIFY2(hidden.isEmpty(), qPrintable(QStringLiteral("scrolled to %1: %2").arg(stop).arg(hidden.join(QStringLiteral("; ")))));
        }
        const QMargins room = FloatingClearance::reservedIn(page.content);
        QCOMPARE(room.bottom() > 0, !clearWhereverScrolled);
        QCOMPARE(room.left() > 0 || room.right() > 0, clearWhereverScrolled);
    }

    // The page's own padding (here its layout's) counts towards the column; the control hidden, then gone, gives the
    // page its own margins back; a control over no page scroll asks for nothing.
    void thePageKeepsItsOwnMargins() {
        Page page(QSize(800, 600), 100);
        page.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.screen));
        QWidget* floater = floatingOver(&page.screen, QRect(800 - 16 - 52, 400, 52, 52));
        FloatingClearance::track(floater, FloatingClearance::Room::column);
        QTest::qWait(20);
        QVERIFY(FloatingClearance::reservedIn(page.content).right() > 0);
        QCOMPARE(page.content->contentsMargins(), QMargins());

        Page tight(QSize(800, 600));
        tight.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tight.screen));
        QWidget* button = floatingOver(&tight.screen, QRect(800 - 16 - 52, 400, 52, 52));
        FloatingClearance::track(button, FloatingClearance::Room::column);
        QTest::qWait(20);
        const int besideTheBar = tight.screen.width() - tight.scroll->viewport()->width();
        QCOMPARE(tight.content->contentsMargins().right(), 16 + 52 + FloatingClearance::kGap - besideTheBar);
        button->hide();
        QTest::qWait(20);
        QCOMPARE(tight.content->contentsMargins(), QMargins());
        button->show();
        QTest::qWait(20);
        QVERIFY(tight.content->contentsMargins().right() > 0);
        delete button;
        QTest::qWait(20);
        QCOMPARE(tight.content->contentsMargins(), QMargins());

        QWidget* overHeader = floatingOver(&tight.screen, QRect(800 - 16 - 52, 0, 52, 10));
        FloatingClearance::track(overHeader, FloatingClearance::Room::column);
        QTest::qWait(20);
        QCOMPARE(FloatingClearance::reservedIn(tight.content), QMargins());
    }

    // A page scroll across the whole screen grows at both sides, so what it centres stays
    // centred on the window; a scroll inside the page's column, under a header that starts where
    // it starts, grows at the control's side only and keeps the column's edge.
    // A page that insets its scrolls alike at both sides and marks itself centred grows at both
    // sides as well, so its column stands where a page across the screen keeps it.
    void aColumnInsideThePageKeepsItsEdge_data() {
        QTest::addColumn<int>("columnSides");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("bothSides");
        QTest::newRow("scroll across the screen") << 0 << false << true;
        QTest::newRow("scroll inside a column") << 16 << false << false;
        QTest::newRow("inset scroll of a centred page") << 20 << true << true;
    }
    void aColumnInsideThePageKeepsItsEdge() {
        QFETCH(int, columnSides);
        QFETCH(bool, centred);
        QFETCH(bool, bothSides);
        Page page(QSize(800, 600), 0, columnSides);
        if (centred) FloatingClearance::keepCentred(&page.screen);
        page.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.screen));
        QWidget* floater = floatingOver(&page.screen, QRect(800 - 16 - 52, 400, 52, 52));
        FloatingClearance::track(floater, FloatingClearance::Room::column);
        QTest::qWait(20);
        const QMargins margins = page.content->contentsMargins();
        QVERIFY(margins.right() > 0);
        QCOMPARE(margins.left(), bothSides ? margins.right() : 0);
        QVERIFY2(page.hiddenBy(floater).isEmpty(), qPrintable(page.hiddenBy(floater).join(QStringLiteral("; "))));
    }

    // Whether a page has the width to grow at both sides is judged by its content alone, not by
    // the room it already keeps: sized again (a redraw, a toast, a reload), the page stays as it
    // was instead of jumping between centred and pushed aside.
    void theChoiceHoldsWhenSizedAgain_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("contentMinimum");
        QTest::addColumn<bool>("bothSides");
        QTest::newRow("fits with room at both sides") << 800 << 560 << true;
        QTest::newRow("too wide for room at both sides") << 800 << 700 << false;
        QTest::newRow("a narrow window keeps the column readable") << 560 << 100 << false;
    }
    void theChoiceHoldsWhenSizedAgain() {
        QFETCH(int, windowWidth);
        QFETCH(int, contentMinimum);
        QFETCH(bool, bothSides);
        Page page(QSize(windowWidth, 600));
        auto* wide = new QWidget(page.content);
        wide->setMinimumWidth(contentMinimum);
        wide->setFixedHeight(10);
        page.content->layout()->addWidget(wide);
        page.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.screen));
        QWidget* floater = floatingOver(&page.screen, QRect(windowWidth - 16 - 52, 400, 52, 52));
        FloatingClearance::track(floater, FloatingClearance::Room::column);
        for (int round = 0; round < 3; ++round) {
            FloatingClearance::refresh(&page.screen);
            QTest::qWait(20);
            const QMargins margins = page.content->contentsMargins();
            QVERIFY(margins.right() > 0);
            QCOMPARE(margins.left(), bothSides ? margins.right() : 0);
        }
    }

    // A window made smaller moves the control with it: the page's room follows.
    void followsTheWindow() {
        Page page(QSize(1280, 720));
        page.screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.screen));
        QWidget* floater = floatingOver(&page.screen, QRect(1280 - 16 - 52, 720 - 130 - 52, 52, 52));
        FloatingClearance::track(floater, FloatingClearance::Room::column);
        page.screen.resize(640, 480);
        floater->move(640 - 16 - 52, 480 - 130 - 52);
        QTest::qWait(30);
        page.scrollTo(0);
        QVERIFY2(page.hiddenBy(floater).isEmpty(), qPrintable(page.hiddenBy(floater).join(QStringLiteral("; "))));
    }
};

REGISTER_TEST(FloatingClearanceTest);
#include "floating_clearance_test.moc"
