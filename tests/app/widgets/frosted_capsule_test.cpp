#include <QTest>
#include <memory>

#include "app/widgets/frosted_capsule.h"
#include "tests/support/test_registry.h"

namespace {

QWidget* frostedTestBlock(const QColor& colour, const QRect& box, QWidget* parent) {
    auto* block = new QWidget(parent);
    block->setAutoFillBackground(true);
    QPalette palette = block->palette();
    palette.setColor(QPalette::Window, colour);
    block->setPalette(palette);
    block->setGeometry(box);
    return block;
}

}  // namespace

// The frosted capsule shows what lies beneath it blurred: across a hard red/blue edge under it
// the colours run into each other, far from the edge each stays as it is, and a sibling laid
// over the capsule is no part of its backdrop.
class FrostedCapsuleTest : public QObject {
    Q_OBJECT
private slots:
    void blursWhatLiesBeneath() {
        auto host = std::make_unique<QWidget>();
        host->resize(240, 120);
        frostedTestBlock(Qt::red, QRect(0, 0, 120, 120), host.get());
        frostedTestBlock(Qt::blue, QRect(120, 0, 120, 120), host.get());
        auto* capsule = new FrostedCapsule(host.get());
        capsule->setGeometry(20, 40, 200, 40);
        // Drawn over the capsule: must not be blurred into it.
        frostedTestBlock(Qt::green, QRect(0, 50, 240, 10), host.get());
        host->show();
        const QImage backdrop = capsule->blurredBackdrop();
        QVERIFY(!backdrop.isNull());
        const qreal ratio = backdrop.devicePixelRatio();
        const auto at = [&](int x, int y) { return backdrop.pixelColor(QPoint(qRound(x * ratio), qRound(y * ratio))); };
        // The edge lies at x 100 of the capsule: just either side, both colours show.
        for (int x : {97, 103}) {
            const QColor mixed = at(x, 20);
            QVERIFY2(mixed.red() > 60 && mixed.blue() > 60, qPrintable(mixed.name()));
        }
        QCOMPARE(at(4, 20).rgb(), QColor(Qt::red).rgb());
        QCOMPARE(at(196, 20).rgb(), QColor(Qt::blue).rgb());
        // Right where the strip drawn over the capsule lies.
        QCOMPARE(at(4, 15).rgb(), QColor(Qt::red).rgb());
    }
};

REGISTER_TEST(FrostedCapsuleTest);
#include "frosted_capsule_test.moc"
