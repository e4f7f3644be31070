#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app/widgets/growing_column.h"
#include "tests/support/test_registry.h"

namespace {

constexpr int kGrowingRowHeight = 40;

// A column of `count` fixed-height buttons named "row <index>", counting the rows it was asked for.
struct GrowingColumnFixture {
    int asked = 0;
    std::unique_ptr<GrowingColumn> column;
    GrowingColumnFixture(int count, int height) {
        column = std::make_unique<GrowingColumn>(
            count,
            [this](int index, QWidget* parent) {
                ++asked;
                auto* row = new QPushButton(QStringLiteral("row %1").arg(index), parent);
                row->setObjectName(QStringLiteral("row %1").arg(index));
                row->setFixedHeight(kGrowingRowHeight);
                return row;
            },
            QMargins(0, 0, 0, 0), 0);
        column->resize(300, height);
        column->show();
    }
    QWidget* row(int index) const { return column->findChild<QWidget*>(QStringLiteral("row %1").arg(index)); }
};

}  // namespace

// The rows of a long list are made as the scroll comes near them: the column opens with a few
// windows' worth, every row is reached by scrolling or by Tab, in order, each made once.
class GrowingColumnTest : public QObject {
    Q_OBJECT
private slots:
    // A short list is made whole; a long one only as far as a few windows' height.
    void opensWithAFewWindowsOfRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("whole");
        QTest::newRow("none") << 0 << 400 << true;
        QTest::newRow("fewer than a window") << 5 << 400 << true;
        QTest::newRow("a thousand") << 1000 << 400 << false;
        QTest::newRow("a thousand in a tall window") << 1000 << 1200 << false;
    }
    void opensWithAFewWindowsOfRows() {
        QFETCH(int, count);
        QFETCH(int, height);
        QFETCH(bool, whole);
        GrowingColumnFixture f(count, height);
        QVERIFY(QTest::qWaitForWindowExposed(f.column.get()));
        QCoreApplication::processEvents();
        QCOMPARE(f.column->count(), count);
        QCOMPARE(f.asked, f.column->madeCount());
        if (whole) {
            QCOMPARE(f.column->madeCount(), count);
            return;
        }
        // At least the window filled, at most a few windows and a batch beyond.
        QVERIFY2(f.column->madeCount() * kGrowingRowHeight >= height, qPrintable(QString::number(f.column->madeCount())));
        QVERIFY2(f.column->madeCount() * kGrowingRowHeight <= 4 * height + GrowingColumn::kBatch * kGrowingRowHeight,
                 qPrintable(QString::number(f.column->madeCount())));
    }

    // Scrolling to the end, step by step as a wheel does, makes every row once and in order.
    void scrollingReachesEveryRow() {
        GrowingColumnFixture f(300, 400);
        QVERIFY(QTest::qWaitForWindowExposed(f.column.get()));
        QScrollBar* bar = f.column->verticalScrollBar();
        for (int guard = 0; guard < 2000 && f.column->madeCount() < 300; ++guard) {
            bar->setValue(bar->value() + 120);
            QCoreApplication::processEvents();
        }
        QCOMPARE(f.column->madeCount(), 300);
        QCOMPARE(f.asked, 300);
        for (int i : {0, 1, 150, 299}) QVERIFY2(f.row(i), qPrintable(QString::number(i)));
        // In order: each row sits below the one before it.
        QVERIFY(f.row(299)->y() > f.row(298)->y());
        QVERIFY(f.row(1)->y() > f.row(0)->y());
    }

    // Tab from the last row made moves on to the next row rather than out of the list.
    void tabGoesOnPastTheRowsMade() {
        GrowingColumnFixture f(200, 300);
        QVERIFY(QTest::qWaitForWindowExposed(f.column.get()));
        f.column->activateWindow();
        const int made = f.column->madeCount();
        QVERIFY(made < 200);
        f.row(made - 1)->setFocus();
        QTest::keyClick(f.row(made - 1), Qt::Key_Tab);
        QVERIFY(f.column->madeCount() > made);
        QCOMPARE(QApplication::focusWidget(), f.row(made));
    }

    // A caller that moves to a row further down gets it made, and the rows before it.
    void makeUpToMakesTheRowsBefore() {
        GrowingColumnFixture f(500, 300);
        f.column->makeUpTo(420);
        QVERIFY(f.column->madeCount() > 420);
        QVERIFY(f.row(420));
        QVERIFY(f.row(419));
        QCOMPARE(f.asked, f.column->madeCount());
        f.column->makeUpTo(10000);
        QCOMPARE(f.column->madeCount(), 500);
    }
};

REGISTER_TEST(GrowingColumnTest);
#include "growing_column_test.moc"
