/*
 * Sends mouse, touch and pen input to one ink layer and checks the strokes it keeps and the ink it
 * saves through the annotation service. Time is virtual: gesture limits and delayed replies depend
 * on how far a test moves the clock. makeLayer waits until the layer has loaded, while
 * showUnloaded returns with the request still out, for tests about loading order. flushedInks
 * forces the pending save and returns what the last PUT carried. Layers are 300 px wide and mostly
 * 120 high, and strokes are stored as fractions, so x = 30 is saved as 0.1.
 */
#include <QContextMenuEvent>
#include <QPoint>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>

#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_toolbar.h"
#include "tests/app/annotation_services/annotation_world.h"
#include "tests/support/test_registry.h"

using annotation_testing::AnnotationWorld;
using Answer = testing_support::FakeTransport::Answer;

namespace {

// Runs the event loop without moving the clock. Several passes let a chain of queued steps finish,
// while a reply set for later stays out.
void inkInputSettle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

// One pen device, made on first use and kept for the whole run, so that all tablet events come
// from the same device.
QPointingDevice* inkInputStylus() {
    static QPointingDevice* device = [] {
        auto* d = new QPointingDevice(QStringLiteral("test pen"), 4242, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
                                      QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
        return d;
    }();
    return device;
}

// A release reports no button, neither changed nor held; presses and moves report the left one.
// Pressure is passed on as given, even outside 0 to 1.
void inkInputTablet(QWidget* target, QEvent::Type type, QPointF at, double pressure) {
    QTabletEvent e(type, inkInputStylus(), at, target->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                   type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(target, &e);
}

}  // namespace

// The ink layer driven by synthetic input of each device kind, and what it stores through the
// annotation service.
class InkLayerInputTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AnnotationWorld> world_;
    // Outlives layer_, which keeps a plain pointer to it.
    std::unique_ptr<solution_annotation::AnnotationService> service_;
    std::unique_ptr<InkAnnotationLayer> layer_;

    // Shows a 300 by 120 layer and gives its load up to 500 ms of virtual time. The replies must
    // be set before the call, since the layer asks for its ink during it.
    void makeLayer(bool drawing = true) {
        auto* content = new QLabel(QStringLiteral("Which lead shows right ventricular involvement?"));
        layer_ = std::make_unique<InkAnnotationLayer>(service_.get(), InkAnnotationLayer::Address{"question", "q1", "question_stem"}, content, drawing);
        layer_->resize(300, 120);
        layer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(layer_.get()));
        for (int i = 0; i < 50 && !layer_->loaded(); ++i) {
            world_->clock().advance(10);
            inkInputSettle();
        }
        QVERIFY(layer_->loaded());
    }
    // Moves the virtual clock in small steps, letting the answers due meanwhile arrive.
    void runFor(int ms) {
        // Time moves in whole steps of 10 ms, so a value in between is rounded up.
        for (int t = 0; t < ms; t += 10) {
            world_->clock().advance(10);
            inkInputSettle();
        }
    }
    // The clock stands still here: the request has gone out when this returns, but an answer with
    // a delay has not arrived.
    void showUnloaded(const InkAnnotationLayer::Address& address) {
        layer_ = std::make_unique<InkAnnotationLayer>(service_.get(), address, new QLabel(QStringLiteral("Stem")), true);
        layer_->resize(300, 120);
        layer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(layer_.get()));
        inkInputSettle();
    }
    // Two points, put in through the layer's own pointer methods and not through widget events.
    void drawLine(QPointF a, QPointF b) {
        layer_->pointerDown(0, a, InkAnnotationLayer::DeviceKind::mouse, 0);
        layer_->pointerMove(0, b, 0);
        layer_->pointerUp(0);
    }
    // A vertical line at x, from 0.1 to 0.9 of the height. Its x serves as a mark that tells one
    // reply's stroke from another's.
    static Json storedLine(double x) { return Json{{"pts", Json::array({Json::array({x, 0.1}), Json::array({x, 0.9})})}, {"c", 4278190335}, {"w", 3.0}, {"n", true}}; }
    // The delay counts on the virtual clock, so the order of answers is set by the test.
    static Answer inksReply(const QList<double>& xs, int afterMs) {
        Json inks = Json::array();
        for (double x : xs) inks.push_back(storedLine(x));
        return AnnotationWorld::bundleReply(Json{{"inks", inks}}).after(afterMs);
    }
    // The first x of each stroke, in drawing order, is enough to tell which strokes are shown and
    // in what order.
    QList<double> shownXs() const {
        QList<double> xs;
        for (const ink::InkStroke& s : layer_->strokes()) xs << s.points.first().x();
        return xs;
    }
    // Lets the clock run by itself while the flush is awaited, as nothing else would move it on,
    // then hands it back to the test. Returns an empty array when no PUT was made, so a size of 0
    // can mean either an empty save or no save.
    Json flushedInks() {
        world_->clock().setAutoAdvance(true);
        testing_support::awaitTask(service_->flushPending());
        world_->clock().setAutoAdvance(false);
        const int n = world_->puts();
        return n ? world_->putBundle(n - 1).at("inks") : Json::array();
    }

private slots:
    void init() {
        world_ = std::make_unique<AnnotationWorld>();
        // Replies for the plain case: no stored ink, and each save accepted. Tests about stored
        // ink replace the GET reply before they create their layer.
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(Json::object()));
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":true})"));
        service_ = std::make_unique<solution_annotation::AnnotationService>(PlatformHttp(), world_->outboxPath());
    }
    void cleanup() {
        // The layer goes first because it points to the service.
        layer_.reset();
        service_.reset();
        world_.reset();
    }

    void mouseButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("strokes");
        QTest::newRow("primary draws") << int(Qt::LeftButton) << 1;
        QTest::newRow("secondary draws nothing") << int(Qt::RightButton) << 0;
    }
    void mouseButtons() {
        QFETCH(int, button);
        QFETCH(int, strokes);
        // Left at the defaults, so the layer draws with the highlighter and its purpose.
        makeLayer();
        QWidget* pane = layer_->pane();
        QTest::mousePress(pane, Qt::MouseButton(button), {}, QPoint(20, 20));
        QTest::mouseMove(pane, QPoint(60, 40));
        QTest::mouseMove(pane, QPoint(120, 30));
        QTest::mouseRelease(pane, Qt::MouseButton(button), {}, QPoint(120, 30));
        QCOMPARE(layer_->strokeCount(), strokes);
        if (strokes) {
            // Stored as fractions of the layer, with the pen's purpose and the highlighter look.
            const Json inks = flushedInks();
            // The drag of several points is saved as one stroke.
            QCOMPARE(inks.size(), 1u);
            QCOMPARE(inks[0].value("n", false), true);
            QCOMPARE(inks[0].value("p", std::string()), std::string("highlight"));
            // A press at x = 20 on a layer 300 wide is stored as about 0.067; a pixel value would
            // be 20.
            QVERIFY(inks[0].at("pts")[0][0].get<double>() < 1.0);
        }
    }

    // A quick vertical flick of a finger scrolls the content; the same flick of a mouse draws.
    void touchFlickScrollsMouseDraws() {
        makeLayer();
        QPointingDevice* touch = QTest::createTouchDevice();
        QWidget* pane = layer_->pane();
        QTest::touchEvent(pane, touch).press(0, QPoint(50, 10), pane);
        // 40 px in 20 ms is 2000 px/s straight down, well inside the limits for a scroll.
        world_->clock().advance(20);
        QTest::touchEvent(pane, touch).move(0, QPoint(50, 50), pane);
        // The choice falls on the move itself, before the finger lifts, so the content can scroll
        // under it.
        QVERIFY(layer_->passingThrough());
        QTest::touchEvent(pane, touch).release(0, QPoint(50, 50), pane);
        QCOMPARE(layer_->strokeCount(), 0);
        // The release ends the passing through, so the next press starts afresh.
        QVERIFY(!layer_->passingThrough());
        // The same path at the same speed: the device kind alone makes the difference.
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(50, 10));
        world_->clock().advance(20);
        QTest::mouseMove(pane, QPoint(50, 50));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(layer_->strokeCount(), 1);
    }

    // A touch is a scroll only when it moves more than 6 px, mostly downwards (|dy| > 1.8 |dx|),
    // within 110 ms and faster than 600 px/s; any other touch draws.
    void touchScrollNeedsEveryCondition_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("scrolls");
        // 40 px in 50 ms is 800 px/s, and there is no sideways movement.
        QTest::newRow("40 px down in 50 ms") << 50 << QPoint(0, 40) << true;
        QTest::newRow("100 ms, still fast") << 100 << QPoint(0, 80) << true;
        // 100 px in 120 ms is 833 px/s, fast enough, so the time limit alone rejects it.
        QTest::newRow("too late: 120 ms") << 120 << QPoint(0, 100) << false;
        // 55 px in 100 ms is within the time but below 600 px/s.
        QTest::newRow("too slow: 550 px/s") << 100 << QPoint(0, 55) << false;
        // Going 30 px sideways would need more than 1.8 * 30 = 54 px downwards, and the move has
        // 40.
        QTest::newRow("too sideways") << 50 << QPoint(30, 40) << false;
        // 6 px in 5 ms is 1200 px/s, but the distance has to be more than 6.
        QTest::newRow("too short: 6 px") << 5 << QPoint(0, 6) << false;
    }
    void touchScrollNeedsEveryCondition() {
        QFETCH(int, ms);
        QFETCH(QPoint, move);
        QFETCH(bool, scrolls);
        makeLayer();
        QPointingDevice* touch = QTest::createTouchDevice();
        QWidget* pane = layer_->pane();
        const QPoint down(60, 20);
        QTest::touchEvent(pane, touch).press(0, down, pane);
        world_->clock().advance(ms);
        QTest::touchEvent(pane, touch).move(0, down + move, pane);
        QCOMPARE(layer_->passingThrough(), scrolls);
        QTest::touchEvent(pane, touch).release(0, down + move, pane);
        // A touch that is not a scroll leaves exactly one stroke, even when it moved just 6 px.
        QCOMPARE(layer_->strokeCount(), scrolls ? 0 : 1);
    }

    // A second finger landing during a stroke drops that stroke, and the layer must be ready to
    // draw again once both fingers are up.
    void secondFingerAbandonsTheStroke() {
        makeLayer();
        QPointingDevice* touch = QTest::createTouchDevice();
        QWidget* pane = layer_->pane();
        world_->clock().advance(500);
        QTest::touchEvent(pane, touch).press(0, QPoint(20, 20), pane);
        // Past the 110 ms limit the first finger can no longer be taken for a scroll, so it is
        // drawing when the second one lands.
        world_->clock().advance(200);
        // One touch event carries both the first finger's move and the second finger's press.
        QTest::touchEvent(pane, touch).move(0, QPoint(40, 22), pane).press(1, QPoint(200, 60), pane);
        QTest::touchEvent(pane, touch).release(0, QPoint(40, 22), pane).release(1, QPoint(200, 60), pane);
        QCOMPARE(layer_->strokeCount(), 0);
        world_->clock().advance(500);
        // A new finger with another id draws as usual, so no state of the dropped gesture is left.
        QTest::touchEvent(pane, touch).press(2, QPoint(20, 80), pane);
        world_->clock().advance(200);
        QTest::touchEvent(pane, touch).move(2, QPoint(80, 82), pane);
        QTest::touchEvent(pane, touch).release(2, QPoint(80, 82), pane);
        QCOMPARE(layer_->strokeCount(), 1);
    }

    // Two pen taps less than 300 ms and 60 px apart switch the eraser; 350 ms apart do not.
    void stylusDoubleTapTogglesEraser_data() {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("eraser");
        QTest::newRow("250 ms") << 250 << true;
        QTest::newRow("350 ms") << 350 << false;
    }
    void stylusDoubleTapTogglesEraser() {
        QFETCH(int, gapMs);
        QFETCH(bool, eraser);
        makeLayer();
        QWidget* pane = layer_->pane();
        // The taps are at x = 30 and x = 70, 40 px apart and so within the 60 px; the gap in time
        // is what decides. The clock moves between the first release and the second press and at
        // no other point.
        inkInputTablet(pane, QEvent::TabletPress, QPointF(30, 30), 0.8);
        inkInputTablet(pane, QEvent::TabletRelease, QPointF(30, 30), 0);
        world_->clock().advance(gapMs);
        inkInputTablet(pane, QEvent::TabletPress, QPointF(70, 30), 0.8);
        inkInputTablet(pane, QEvent::TabletRelease, QPointF(70, 30), 0);
        QCOMPARE(layer_->pen().eraser, eraser);
        // A tap leaves a stroke of its own, and the one from the first tap stays even when the
        // second turns the eraser on.
        QVERIFY(layer_->strokeCount() >= 1);
    }

    // Pen pressure is kept per point, clamped to 0.2 to 1.5.
    void stylusPressureIsClamped() {
        makeLayer();
        QWidget* pane = layer_->pane();
        layer_->setHighlight(false);
        // Below, inside and above the range: 0.05 is kept as 0.2, 1.0 as it is, and 3.0 as 1.5.
        inkInputTablet(pane, QEvent::TabletPress, QPointF(10, 10), 0.05);
        inkInputTablet(pane, QEvent::TabletMove, QPointF(60, 80), 1.0);
        inkInputTablet(pane, QEvent::TabletMove, QPointF(150, 20), 3.0);
        inkInputTablet(pane, QEvent::TabletRelease, QPointF(150, 20), 0);
        QCOMPARE(layer_->strokeCount(), 1);
        // Three values for one press and two moves: the release, with pressure 0, adds no point.
        QCOMPARE(layer_->strokes().first().pressures.value(), (QList<double>{0.2, 1.0, 1.5}));
    }

    // Two things hold while drawing is off: the pane lets mouse events through to the content, and
    // the layer itself ignores a pointerDown made directly.
    void drawingOffLetsInputThrough() {
        makeLayer(false);
        QVERIFY(layer_->pane()->testAttribute(Qt::WA_TransparentForMouseEvents));
        layer_->pointerDown(0, QPointF(5, 5), InkAnnotationLayer::DeviceKind::mouse, 0);
        layer_->pointerUp(0);
        QCOMPARE(layer_->strokeCount(), 0);
    }

    // A stored stroke this client cannot read is written back unchanged with the new ink.
    void unreadableStoredInkSurvivesAnEdit() {
        Json stored = Json::object();
        stored["inks"] = Json::array({Json{{"pts", "corrupt"}, {"c", 5}}});
        // Replaces the empty reply from init, and has to come before makeLayer, which loads.
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(stored));
        makeLayer();
        // The unreadable entry is not shown and not counted.
        QCOMPARE(layer_->strokeCount(), 0);
        layer_->pointerDown(0, QPointF(5, 5), InkAnnotationLayer::DeviceKind::mouse, 0);
        layer_->pointerMove(0, QPointF(50, 50), 0);
        layer_->pointerUp(0);
        const Json inks = flushedInks();
        QCOMPARE(inks.size(), 2u);
        // It keeps its place ahead of the new stroke and matches the stored entry in full.
        QVERIFY(inks[0] == stored["inks"][0]);
    }

    // The stem's load is still out when the layer is moved to the options: the options' strokes
    // are shown, the stem's late answer is dropped, and the next save holds no stem stroke.
    void aStaleLoadIsDropped() {
        // Answers are used in order: the first request gets 0.25 after 300 ms, the second 0.75
        // after 50 ms, so the later request is answered first.
        world_->net().on("GET", AnnotationWorld::endpoint(), QList<Answer>{inksReply({0.25}, 300), inksReply({0.75}, 50)});
        showUnloaded({"question", "q1", "question_stem"});
        QCOMPARE(world_->gets(), 1);
        layer_->setAddress({"question", "q1", "options"});
        // Lets the second request go out without moving the clock, so the first is still waiting.
        inkInputSettle();
        QCOMPARE(world_->gets(), 2);
        runFor(100);
        QVERIFY(layer_->loaded());
        QCOMPARE(shownXs(), QList<double>{0.75});
        // By now 500 ms have gone by, so the answer due at 300 has arrived and must have changed
        // nothing.
        runFor(400);
        QCOMPARE(shownXs(), QList<double>{0.75});
        drawLine(QPointF(30, 30), QPointF(60, 30));
        const Json inks = flushedInks();
        // The options' stored stroke and the one just drawn; a third would be the stem's.
        QCOMPARE(inks.size(), 2u);
        QCOMPARE(inks[0].at("pts")[0][0].get<double>(), 0.75);
        QCOMPARE(inks[1].at("pts")[0][0].get<double>(), 0.1);
    }

    // A stroke drawn before the stored ones arrive ends up after them, and both are saved.
    void aStrokeDrawnWhileLoadingFollowsTheStoredOnes() {
        world_->net().on("GET", AnnotationWorld::endpoint(), inksReply({0.5}, 200));
        showUnloaded({"question", "q1", "question_stem"});
        drawLine(QPointF(30, 30), QPointF(60, 30));
        QVERIFY(!layer_->loaded());
        // The new stroke shows at once, without waiting for the load.
        QCOMPARE(layer_->strokeCount(), 1);
        runFor(300);
        QVERIFY(layer_->loaded());
        // 0.5 is the stored stroke and 0.1 the drawn one, 30 / 300. The load goes in front of what
        // is there and does not replace it.
        QCOMPARE(shownXs(), (QList<double>{0.5, 0.1}));
        QVERIFY(layer_->pen().hasStrokes);
        const Json inks = flushedInks();
        QCOMPARE(inks.size(), 2u);
        QCOMPARE(inks[0].at("pts")[0][0].get<double>(), 0.5);
        QCOMPARE(inks[1].at("pts")[0][0].get<double>(), 0.1);
    }

    // A load that lands after the layer left the screen is not taken; the layer loads afresh
    // when it is shown again.
    void aLoadLandingOffScreenIsRedoneOnShow() {
        world_->net().on("GET", AnnotationWorld::endpoint(), inksReply({0.25}, 100));
        showUnloaded({"question", "q1", "question_stem"});
        // Hidden with the answer still 100 ms away, so it lands while the layer is out of sight.
        layer_->hide();
        runFor(200);
        QVERIFY(!layer_->loaded());
        QCOMPARE(layer_->strokeCount(), 0);
        // Showing the layer sends a new request, and its answer again takes 100 ms.
        layer_->show();
        runFor(100);
        QVERIFY(layer_->loaded());
        QCOMPARE(shownXs(), QList<double>{0.25});
    }

    // While drawing, what draws nothing reaches the content beneath: the wheel scrolls it and a
    // right click asks it for its menu. A left press stays the layer's (a stroke).
    void wheelAndMenuReachTheContent() {
        auto* scroll = new QScrollArea;
        auto* text = new QLabel(QStringLiteral("Long explanation"));
        // Taller than the 200 px layer, so there is something to scroll.
        text->setMinimumHeight(1000);
        // With this policy a menu request reaching the label becomes a signal, which the test can
        // count.
        text->setContextMenuPolicy(Qt::CustomContextMenu);
        int menus = 0;
        connect(text, &QWidget::customContextMenuRequested, this, [&menus] { ++menus; });
        scroll->setWidget(text);
        layer_ = std::make_unique<InkAnnotationLayer>(service_.get(), InkAnnotationLayer::Address{"question", "q1", "explanation"}, scroll, true);
        layer_->resize(300, 200);
        layer_->show();
        QVERIFY(QTest::qWaitForWindowExposed(layer_.get()));
        QWidget* pane = layer_->pane();
        const QPointF at(100, 100);
        // An angle of -120 is one notch of a common wheel, turned to scroll down.
        QWheelEvent wheel(at, pane->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent to the pane lying over the content, so the scroll bar moves only if the layer
        // passes the event on.
        QCoreApplication::sendEvent(pane, &wheel);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at.toPoint(), pane->mapToGlobal(at.toPoint()));
        QCoreApplication::sendEvent(pane, &menu);
        QCOMPARE(menus, 1);
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(pane, QPoint(80, 40));
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(80, 40));
        QCOMPARE(layer_->strokeCount(), 1);
    }

    // Lasso, drag, erasers and history through the layer's own pointer handling.
    void lassoDragEraseUndoRedo() {
        makeLayer();
        layer_->setHighlight(false);
        auto draw = [this](QPointF a, QPointF b) {
            layer_->pointerDown(0, a, InkAnnotationLayer::DeviceKind::mouse, 0);
            layer_->pointerMove(0, b, 0);
            layer_->pointerUp(0);
        };
        draw(QPointF(20, 20), QPointF(40, 20));
        draw(QPointF(200, 90), QPointF(220, 90));
        QCOMPARE(layer_->strokeCount(), 2);
        layer_->toggleLasso();
        // The loop from (10, 10) to (50, 30) encloses the first stroke and stays far from the
        // second at x = 200.
        layer_->pointerDown(0, QPointF(10, 10), InkAnnotationLayer::DeviceKind::mouse, 0);
        for (const QPointF p : {QPointF(50, 10), QPointF(50, 30), QPointF(10, 30)}) layer_->pointerMove(0, p, 0);
        layer_->pointerUp(0);
        QCOMPARE(layer_->selectedCount(), 1);
        // A press inside the selection drags it and starts no new loop. The move from (30, 20) to
        // (60, 50) shifts by (30, 30), so the stroke's first point goes from (20, 20) to (50, 50).
        layer_->pointerDown(0, QPointF(30, 20), InkAnnotationLayer::DeviceKind::mouse, 0);
        layer_->pointerMove(0, QPointF(60, 50), 0);
        layer_->pointerUp(0);
        QCOMPARE(layer_->strokes().first().pixelPoints(300, 120).first(), QPointF(50, 50));
        // Leaving the lasso also drops the selection.
        layer_->toggleLasso();
        QCOMPARE(layer_->selectedCount(), 0);
        // In this mode a touch takes out a whole stroke. The path passes 2 to 5 px above the
        // second stroke at y = 90, which is near enough.
        layer_->setEraserMode(ink::EraserMode::stroke);
        layer_->pointerDown(0, QPointF(215, 85), InkAnnotationLayer::DeviceKind::mouse, 0);
        layer_->pointerMove(0, QPointF(219, 88), 0);
        layer_->pointerUp(0);
        QCOMPARE(layer_->strokeCount(), 1);
        // An erased stroke can be brought back with redo, as an undone one can.
        QVERIFY(layer_->redo());
        QCOMPARE(layer_->strokeCount(), 2);
        // Two undos empty the layer, one for each stroke, so the drag did not take an undo step of
        // its own.
        QVERIFY(layer_->undo());
        QVERIFY(layer_->undo());
        QVERIFY(!layer_->pen().hasStrokes);
        QCOMPARE(flushedInks().size(), 0u);
    }

    // One strip drives both layers; the time filter is set from "All time" and "Delete
    // selection" shows while the extra layer holds a selection.
    void toolbarDrivesEveryLayer() {
        makeLayer();
        auto* optionsContent = new QLabel(QStringLiteral("A  V1\nB  V4R"));
        InkAnnotationLayer options(service_.get(), {"question", "q1", "options"}, optionsContent, true);
        options.resize(300, 80);
        options.show();
        // Declared after options and so destroyed before it; layer_ lives until cleanup. The strip
        // therefore does not outlast the layers it points to.
        InkAnnotationToolbar bar(layer_.get(), {&options}, [] {});
        bar.show();
        QCOMPARE(bar.timeFilterLabel(), QStringLiteral("All"));
        bar.setRecentDays(7);
        QCOMPARE(layer_->pen().recentDays, 7);
        QCOMPARE(options.pen().recentDays, 7);
        QCOMPARE(bar.timeFilterLabel(), QStringLiteral("7d"));
        bar.pickPurpose(ink::InkPurpose::mistake);
        QCOMPARE(options.pen().color, ink::purposeColor(ink::InkPurpose::mistake));
        // The stroke is on the extra layer alone, so what the strip reports below comes from that
        // layer.
        options.pointerDown(0, QPointF(20, 20), InkAnnotationLayer::DeviceKind::mouse, 0);
        options.pointerMove(0, QPointF(40, 20), 0);
        options.pointerUp(0);
        QVERIFY(bar.deleteSelectionButton()->isHidden());
        bar.toggleLasso();
        options.pointerDown(0, QPointF(10, 10), InkAnnotationLayer::DeviceKind::mouse, 0);
        for (const QPointF p : {QPointF(50, 10), QPointF(50, 30), QPointF(10, 30)}) options.pointerMove(0, p, 0);
        options.pointerUp(0);
        // A strip built directly, as here, counts an extra layer's selection; the strip in a
        // layer's own dock looks at its own layer.
        QVERIFY(!bar.deleteSelectionButton()->isHidden());
        bar.deleteSelection();
        QCOMPARE(options.strokeCount(), 0);
        QVERIFY(bar.deleteSelectionButton()->isHidden());
        // Deleting a selection can be redone, and the strip reports so for an extra layer too.
        QVERIFY(bar.canRedo());
    }
};

// The include below brings in the moc output, needed because the Q_OBJECT class is defined in this
// source file.
REGISTER_TEST(InkLayerInputTest);
#include "ink_layer_input_test.moc"
