/*
 * Opens the loading box over a page and checks its size, barrier colour and accessible name, and
 * that outside input leaves it open until kit_host::close is called. Both tests build their own
 * world, show a page first, then wait for the box to become visible before reading anything from
 * it. The overlay found by climbing from the box supplies the barrier colour and receives the
 * click and Escape.
 */
#include <QPointer>
#include <QTest>

#include "app/shell/overlay_layer.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/loading_box.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;

namespace {
// Starts at the widget itself and climbs its parents; gives null when no OverlayLayer is found or
// the widget is null.
OverlayLayer* layerOf(QWidget* w) {
    while (w && !qobject_cast<OverlayLayer*>(w)) w = w->parentWidget();
    return qobject_cast<OverlayLayer*>(w);
}
}  // namespace

// The modal wait other screens show: a small box on a light barrier that only its caller closes.
class LoadingBoxTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheCallerClosesIt_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void onlyTheCallerClosesIt() {
        QFETCH(bool, dark);
        AttemptViewsWorld world(dark);
        auto* page = new QWidget;
        world.showPage(page);
        // QPointer turns null if the box is deleted, so the later checks can test it without a
        // dangling pointer.
        QPointer<QWidget> box = showLoadingDialog(page);
        QVERIFY(QTest::qWaitFor([&] { return box && box->isVisible(); }));
        QCOMPARE(box->size(), QSize(84, 84));
        OverlayLayer* layer = layerOf(box);
        QVERIFY(layer);
        // Centred in the window, on black at a fifth in either theme.
        QCOMPARE(box->mapTo(world.window(), box->rect().center()), world.window()->rect().center());
        QCOMPARE(layer->backdropColor(), QColor(0, 0, 0, 51));
        QVERIFY(world.shot(dark ? QStringLiteral("loading_box_dark") : QStringLiteral("loading_box_light")));

        // A point near the layer's corner, away from the centred 84 x 84 box, so the click lands
        // on the barrier.
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClick(layer, Qt::Key_Escape);
        // Leaves time for a delayed or animated dismissal to show; checking at once could pass too
        // early.
        QTest::qWait(300);
        QVERIFY(box && box->isVisible());

        QVERIFY(kit_host::close(box));
        // Deleted or merely hidden both count as closed.
        QVERIFY(QTest::qWaitFor([&] { return !box || !box->isVisible(); }));
    }

    // The submission's wait keeps its message and the same barrier.
    void theMessageBoxSaysWhatItWaitsFor() {
        AttemptViewsWorld world;
        auto* page = new QWidget;
        world.showPage(page);
        QPointer<QWidget> box = showLoadingDialog(page, QStringLiteral("Submitting your test…"));
        QVERIFY(QTest::qWaitFor([&] { return box && box->isVisible(); }));
        QCOMPARE(box->accessibleName(), QStringLiteral("Submitting your test…"));
        QCOMPARE(layerOf(box)->backdropColor().alpha(), 51);
        QVERIFY(kit_host::close(box));
    }
};

REGISTER_TEST(LoadingBoxTest);
#include "loading_box_test.moc"
