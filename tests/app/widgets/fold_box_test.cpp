#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/widgets/fold_box.h"
#include "tests/support/test_registry.h"

namespace {

// An open box in a window, its content a column of fixed-height rows.
struct FoldBoxFixture {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* content = new QWidget;
    QVBoxLayout* rows = new QVBoxLayout(content);
    FoldBox* box = nullptr;
    explicit FoldBoxFixture(bool followsContent) {
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        addRow(40);
        auto* page = new QVBoxLayout(window.get());
        page->setContentsMargins(0, 0, 0, 0);
        box = new FoldBox(content, true, {220, QEasingCurve::OutCubic, false, followsContent}, window.get());
        page->addWidget(box);
        page->addStretch(1);
        window->resize(300, 400);
        window->show();
    }
    void addRow(int height) {
        auto* row = new QWidget(content);
        row->setFixedHeight(height);
        rows->addWidget(row);
    }
};

}  // namespace

// An open box whose rows change: with `followsContent` it moves to the new height over its
// time, from the height it showed (also when the rows shrink); without it, it takes the new
// height at once.
class FoldBoxTest : public QObject {
    Q_OBJECT
private slots:
    void followsItsContent_data() {
        QTest::addColumn<bool>("follows");
        QTest::addColumn<int>("added");
        QTest::newRow("grows with motion") << true << 80;
        QTest::newRow("grows at once") << false << 80;
    }
    void followsItsContent() {
        QFETCH(bool, follows);
        QFETCH(int, added);
        FoldBoxFixture f(follows);
        QTRY_COMPARE(f.box->height(), 40);
        f.addRow(added);
        QTRY_VERIFY(f.box->following() || f.box->height() == 40 + added);
        QCOMPARE(f.box->following(), follows);
        if (follows) {
            QCOMPARE(f.box->sizeHint().height() < 40 + added, true);  // not there yet
            QTRY_VERIFY(!f.box->following());
        }
        QTRY_COMPARE(f.box->height(), 40 + added);
        // Shrinking back follows the same way.
        delete f.rows->itemAt(1)->widget();
        QTRY_VERIFY(f.box->following() || f.box->height() == 40);
        QCOMPARE(f.box->following(), follows);
        QTRY_VERIFY(!f.box->following());
        QTRY_COMPARE(f.box->height(), 40);
    }

    // A fold (closing) is not a content change: it never starts a follow.
    void foldingIsNoFollow() {
        FoldBoxFixture f(true);
        QTRY_COMPARE(f.box->height(), 40);
        f.box->setOpen(false, true);
        QVERIFY(f.box->folding());
        f.addRow(30);
        QCoreApplication::processEvents();
        QVERIFY(!f.box->following());
        QTRY_VERIFY(!f.box->folding());
        QVERIFY(!f.box->isVisible());
    }
};

REGISTER_TEST(FoldBoxTest);
#include "fold_box_test.moc"
