#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include "app/widgets/attempt/palette_drawer.h"
#include "tests/support/test_registry.h"

namespace {

// The smallest palette: a 200-wide panel with one cell that jumps to position 3.
class OneCellDrawer : public PaletteDrawer {
public:
    OneCellDrawer(int slideMs, std::function<void(int)> onJump, QWidget* parent)
        : PaletteDrawer(Look{nullptr, slideMs}, std::move(onJump), parent) {
        auto* panel = new QWidget(this);
        cell = new QWidget(panel);
        cell->setGeometry(10, 10, 40, 40);
        setPanel(panel);
    }
    void tapCell() { jumpTo(3); }
    QWidget* cell = nullptr;
    int openings = 0;

protected:
    int panelWidth() const override { return 200; }
    void opened() override { ++openings; }
};

}  // namespace

// The kit's drawer every attempt palette comes in: it covers its host, puts the panel at the left
// edge (sliding in or at once), and closes on Escape, on a press over the dimmed part and on a
// cell, whose position reaches the host only after the drawer has closed.
class PaletteDrawerTest : public QObject {
    Q_OBJECT

private slots:
    void closes_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("jumped");
        QTest::newRow("Escape") << "escape" << true << -1;
        QTest::newRow("press on the dimmed part") << "dimmed" << true << -1;
        QTest::newRow("press on the panel") << "panel" << false << -1;
        QTest::newRow("another key") << "key" << false << -1;
        QTest::newRow("a cell") << "cell" << true << 3;
    }
    void closes() {
        QFETCH(QString, how);
        QFETCH(bool, closed);
        QFETCH(int, jumped);
        QWidget host;
        host.resize(800, 600);
        host.show();
        int position = -1;
        bool openWhenJumped = true;
        OneCellDrawer* drawer = nullptr;
        drawer = new OneCellDrawer(0, [&](int p) {
            position = p;
            openWhenJumped = drawer->isVisible();
        }, &host);
        QSignalSpy closings(drawer, &PaletteDrawer::closed);
        drawer->open();
        QCOMPARE(drawer->geometry(), host.rect());
        QCOMPARE(drawer->openings, 1);
        if (how == "escape") QTest::keyClick(drawer, Qt::Key_Escape);
        else if (how == "key") QTest::keyClick(drawer, Qt::Key_A);
        else if (how == "dimmed") QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(500, 300));
        else if (how == "panel") QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(150, 300));
        else drawer->tapCell();
        QCOMPARE(closings.size(), closed ? 1 : 0);
        QCOMPARE(drawer->isVisible(), !closed);
        QCOMPARE(position, jumped);
        if (jumped >= 0) QVERIFY(!openWhenJumped);
    }

    // A drawer that slides starts its panel off the left edge and ends it at the edge; one that
    // does not puts it there at once. Either way the panel fills the height at its own width.
    void panelPlace_data() {
        QTest::addColumn<int>("slideMs");
        QTest::newRow("in place") << 0;
        QTest::newRow("sliding") << 60;
    }
    void panelPlace() {
        QFETCH(int, slideMs);
        QWidget host;
        host.resize(800, 600);
        host.show();
        auto* drawer = new OneCellDrawer(slideMs, {}, &host);
        drawer->open();
        if (slideMs > 0) QVERIFY(drawer->panel()->x() < 0);
        QTRY_COMPARE(drawer->panel()->geometry(), QRect(0, 0, 200, 600));
        drawer->resize(900, 500);
        QCOMPARE(drawer->panel()->geometry(), QRect(0, 0, 200, 500));
    }
};

REGISTER_TEST(PaletteDrawerTest);
#include "palette_drawer_test.moc"
