/*
 * Drives the floating annotation dock, its strip and the sheets the strip opens, using widgets in
 * a 1280 by 720 window over a fake transport and a virtual clock. For each test, init builds a new
 * world, service, scope, host and window, and cleanup takes them down with the users first. Layers
 * come from addLayer, strokes go straight into a layer's pointer methods, and gestures on the
 * dock's button are sent as mouse events. Sheets land in the host's list, where a test picks them
 * up and calls their methods. Stored dock places live in Preferences, which init does not reset,
 * so a test that depends on a place sets or removes its key first.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/annotation_legend_sheet.h"
#include "app/shell/overlay_layer.h"
#include "app/widgets/annotation_tool_button.h"
#include "app/widgets/floating_annotation_dock.h"
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_toolbar.h"
#include "app/widgets/ink_purpose_chip.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/stroke_manager_sheet.h"
#include "tests/app/annotation_services/annotation_world.h"
#include "tests/support/test_registry.h"

using annotation_testing::AnnotationWorld;
using Answer = testing_support::FakeTransport::Answer;
using Dock = FloatingAnnotationDock;

namespace {

// Moves virtual time on by 300 ms in 10 ms steps and runs the event loop after each one, so that
// work started by one timer or reply can schedule more within the same call.
void inkDockSettle(VirtualClock& clock) {
    for (int i = 0; i < 30; ++i) {
        clock.advance(10);
        QCoreApplication::processEvents();
    }
}

// The point is in the target's own coordinates and may lie outside it, which is how a drag is
// played. The global position is worked out from where the target stands at that moment. The
// changed button is the left one for each event type; buttons gives what is still held, so a
// release passes Qt::NoButton. sendEvent delivers at once, so the result can be checked on the
// next line.
void inkDockMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &e);
}

// Draws with pointer 0 in the layer's own coordinates, by way of the midpoint: (10, 10) to (80,
// 20) passes through (45, 15). It skips the widget events, so what the stroke does depends on the
// layer's current tool.
void inkDockStroke(InkAnnotationLayer& layer, QPointF from, QPointF to) {
    layer.pointerDown(0, from, InkAnnotationLayer::DeviceKind::mouse, 0);
    layer.pointerMove(0, (from + to) / 2, 0);
    layer.pointerMove(0, to, 0);
    layer.pointerUp(0);
}

// Records what the kit asks to show; sheets stay open until the test closes them.
class InkDockHost : public KitHost {
public:
    // QPointer turns null when a sheet is deleted, so an entry stays in its place and a test can
    // see that its sheet has closed.
    QList<QPointer<QWidget>> shown;
    // A sheet that went with its window, or was closed, has left a null pointer here, and deleting
    // null does nothing. What remains, such as content without a parent, is deleted now.
    ~InkDockHost() override {
        for (const auto& w : shown) delete w.data();
    }
    // Held under the window, as the shell holds its sheets, so the content finds this host.
    QCoro::Task<QVariant> showSheet(QWidget* context, QWidget* content, bool) override {
        // Without a context the content keeps the parent it has, and the destructor deletes it if
        // nothing else has.
        if (context) content->setParent(context->window());
        shown.append(content);
        // The task finishes at once with an invalid QVariant although the sheet is still up, so a
        // caller awaiting it goes on as if no result had been chosen.
        co_return QVariant();
    }
    QCoro::Task<QVariant> showDialog(QWidget*, QWidget* content, bool) override {
        shown.append(content);
        co_return QVariant();
    }
    // Refuses content that was not shown here. Deletion waits for the event loop, so the entry in
    // shown is still set when this returns; tests poll with QTRY_VERIFY for it to turn null.
    bool close(QWidget* content, const QVariant&) override {
        if (!shown.contains(content)) return false;
        content->deleteLater();
        return true;
    }
    // Navigation has no part in these tests: pushes finish at once without a result and maybePop
    // reports that nothing was popped.
    QCoro::Task<QVariant> pushNamed(QWidget*, QString, QVariant) override { co_return QVariant(); }
    bool maybePop(QWidget*) override { return false; }
    QCoro::Task<QVariant> pushPage(QWidget*, QWidget*, QString) override { co_return QVariant(); }
};

}  // namespace

// The floating dock's geometry, stored place and gestures; the dock driving several layers;
// a layer's own dock; the stroke manager and the help sheet the strip opens.
class InkDockTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AnnotationWorld> world_;
    // Handed to the layers as a plain pointer, so it has to outlive window_, which owns them.
    std::unique_ptr<solution_annotation::AnnotationService> service_;
    std::unique_ptr<AppScope> scope_;
    // Made and registered with scope_ in init; kept here so that tests can read its shown list.
    InkDockHost* host_ = nullptr;
    std::unique_ptr<QWidget> window_;

    // Adds a 400 by 100 layer owned by window_, with a label naming its surface as content. Tops
    // of 20, 140 and 260 keep layers apart, since each ends 100 px lower. A layer made with
    // drawing off takes no strokes until setDrawingEnabled(true).
    InkAnnotationLayer* addLayer(const QString& surface, int top, bool drawing = true) {
        auto* layer = new InkAnnotationLayer(service_.get(), {"question", "q1", surface}, new QLabel(surface), drawing, window_.get());
        layer->setGeometry(20, top, 400, 100);
        layer->show();
        // Gives the load at most 50 rounds of 300 ms, 15 s of virtual time. Running out is not
        // reported here; the layer is returned as it is.
        for (int i = 0; i < 50 && !layer->loaded(); ++i) inkDockSettle(world_->clock());
        return layer;
    }

private slots:
    // The replies are set before the service exists, and the scope is attached before any layer or
    // dock is added, so that a widget looking for the KitHost from its first moment finds host_.
    void init() {
        world_ = std::make_unique<AnnotationWorld>();
        // An empty bundle: layers load with no strokes, so the stroke counts in the tests are what
        // the test itself drew.
        world_->net().on("GET", AnnotationWorld::endpoint(), AnnotationWorld::bundleReply(Json::object()));
        world_->net().on("PUT", AnnotationWorld::endpoint(), Answer::json(200, R"({"success":true})"));
        service_ = std::make_unique<solution_annotation::AnnotationService>(PlatformHttp(), world_->outboxPath());
        scope_ = std::make_unique<AppScope>();
        host_ = new InkDockHost;
        scope_->provideInstance<KitHost>(QStringLiteral("KitHost"), host_);
        window_ = std::make_unique<QWidget>();
        AppScope::attach(window_.get(), scope_.get());
        // The expected places below are worked out from this size.
        window_->resize(1280, 720);
        window_->show();
        // The window has to be on screen, since isVisible is false for a child whose window is not
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    // Layers and docks go with the window while the service they point to still exists; the
    // service goes before the world whose outbox path it was given.
    void cleanup() {
        window_.reset();
        scope_.reset();
        service_.reset();
        world_.reset();
    }

    // The button is 56 px wide and keeps 12 px from the edges, so in this window its top left
    // corner reaches at most x = 1280 - 56 - 12 = 1212 and y = 720 - 56 - 12 = 652. The default
    // place is that x with the button centred in height: (720 - 56) / 2 = 332.
    void storedPositions_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QPointF>("shown");
        QTest::newRow("none: right edge, middle") << QString() << QPointF(1212, 332);
        QTest::newRow("far off: bottom right corner") << QStringLiteral("5000.0,9000.0") << QPointF(1212, 652);
        // Text that is not exactly two numbers is dropped whole: the 300 here and the 20 two rows
        // down are not used, and the default place applies.
        QTest::newRow("one part") << QStringLiteral("300.0") << QPointF(1212, 332);
        QTest::newRow("three parts") << QStringLiteral("1,2,3") << QPointF(1212, 332);
        QTest::newRow("not a number") << QStringLiteral("abc,20") << QPointF(1212, 332);
        QTest::newRow("a place inside") << QStringLiteral("100.5,200.0") << QPointF(100.5, 200);
    }
    // The stored place is read once; a far one is pulled in without changing what is stored.
    void storedPositions() {
        QFETCH(QString, stored);
        QFETCH(QPointF, shown);
        const QString key = Dock::prefsKey(QStringLiteral("question:question_stem"));
        // The stored key is a fixed prefix followed by the position key. Changing the prefix would
        // lose the places already stored.
        QCOMPARE(key, QStringLiteral("anno_dock_fab_question:question_stem"));
        // Preferences is shared by the rows, so the row without a place must remove what an
        // earlier row left.
        if (stored.isEmpty()) Preferences::instance().remove(key);
        else Preferences::instance().setString(key, stored);
        Dock dock(new QWidget, window_.get());
        Dock::Inputs in;
        in.positionKey = QStringLiteral("question:question_stem");
        // The key has to arrive before the dock is shown, as it decides which stored place is
        // read.
        dock.setInputs(in);
        dock.show();
        QCOMPARE(dock.shownFabPos(), shown);
        // Pulling a place in is for display alone: "5000.0,9000.0" shows at (1212, 652) and stays
        // stored as it was.
        if (!stored.isEmpty()) QCOMPARE(Preferences::instance().getString(key).value_or(QString()), stored);
    }

    // Checks the dock's static functions, which need no widget: the text form of a place, badge,
    // icon and colour choice, and the geometry of the fan and the strip.
    void pureRules() {
        // One decimal is written even for whole numbers, and parsePos reads the same text back to
        // the same point.
        QCOMPARE(Dock::formatPos(QPointF(1212, 334.5)), QStringLiteral("1212.0,334.5"));
        QCOMPARE(Dock::parsePos(QStringLiteral("1212.0,334.5")).value_or(QPointF()), QPointF(1212, 334.5));
        // Zero strokes give no badge text at all, 99 is the last exact count, and 100 is cut to
        // "99+".
        QCOMPARE(Dock::badgeText(0), QString());
        QCOMPARE(Dock::badgeText(99), QStringLiteral("99"));
        QCOMPARE(Dock::badgeText(100), QStringLiteral("99+"));
        QCOMPARE(Dock::activeIcon(true, true, true), QStringLiteral("cleaning_services"));
        // The first flag outranks the second: with both set its colour is returned. With the first
        // off, the second still overrides the colour given when both are off.
        QCOMPARE(Dock::fabColor(ink::InkPurpose::mnemonic, true, true), 0xFF424242u);
        QCOMPARE(Dock::fabColor(ink::InkPurpose::mnemonic, false, true), 0xFF1E88E5u);
        QCOMPARE(Dock::fabColor(ink::InkPurpose::mnemonic, false, false), 0xFF43A047u);
        // At the default place the fan opens to the left, Highlight highest.
        const QSizeF screen(1280, 720);
        const QPointF fab = Dock::defaultPos(screen);
        // The default place is (1212, 332), and half of the 56 px button makes its centre (1240,
        // 360).
        const QPointF c = fab + QPointF(28, 28);
        const QList<QPointF> fan = Dock::fanTopLefts(fab, screen);
        // Offsets from the button's centre on a circle of radius 76, 30 degrees apart, from 45
        // degrees above the leftward line to 45 below it: 76 * cos 45 = 53.74, 76 * cos 15 =
        // 73.41, 76 * sin 15 = 19.67. Negative y is upwards.
        const QList<QPointF> centres{{-53.74, -53.74}, {-73.41, -19.67}, {-73.41, 19.67}, {-53.74, 53.74}};
        for (int i = 0; i < 4; ++i) {
            // A fan button is 44 px wide, so adding 22 turns its top left corner into its centre.
            // The tolerance covers the two decimals in the table.
            const QPointF d = fan[i] + QPointF(22, 22) - c;
            QVERIFY2(std::abs(d.x() - centres[i].x()) < 0.01 && std::abs(d.y() - centres[i].y()) < 0.01, qPrintable(QString::number(i)));
        }
        // Upper left quarter: to the right, Highlight highest; lower right: Highlight lowest.
        const QList<QPointF> upperLeft = Dock::fanTopLefts(QPointF(40, 40), screen);
        // Near the left edge the fan has to open to the right, or its buttons would fall outside
        // the screen. Entry 0 is Highlight and entry 3 the last button, so the comparison of y
        // gives the vertical order.
        QVERIFY(upperLeft[0].x() > 40 && upperLeft[0].y() < upperLeft[3].y());
        const QList<QPointF> lowerRight = Dock::fanTopLefts(QPointF(1100, 600), screen);
        QVERIFY(lowerRight[0].x() < 1100 && lowerRight[0].y() > lowerRight[3].y());
        // A strip dragged past the right edge is shown at the edge.
        QCOMPARE(Dock::clampedStripPos(QPointF(5000, 300), screen).x(), 1220.0);
    }

    // A drag past the left edge stops at 12 and stores 12; a long press opens the fan, and
    // releasing over "Eraser" picks it; releasing elsewhere changes nothing.
    void buttonGestures() {
        // A place left under this key would move the button away from the right edge, where the
        // drag starts.
        Preferences::instance().remove(Dock::prefsKey(QStringLiteral("k")));
        Dock dock(new QWidget, window_.get());
        QStringList picks;
        int opens = 0;
        Dock::Inputs in;
        in.positionKey = QStringLiteral("k");
        in.onOpen = [&] { ++opens; };
        in.onPickHighlight = [&] { picks << "highlight"; };
        in.onPickDraw = [&] { picks << "draw"; };
        in.onPickEraser = [&] { picks << "eraser"; };
        in.onPickLasso = [&] { picks << "lasso"; };
        dock.setInputs(in);
        dock.show();
        QWidget* fab = dock.fab();
        const QPoint centre = fab->rect().center();
        inkDockMouse(fab, QEvent::MouseButtonPress, centre, Qt::LeftButton);
        // The first move brings the button from x = 1212 to 512. The next one is given relative to
        // the button again and points far past the left edge, so the limit of 12 has to hold.
        inkDockMouse(fab, QEvent::MouseMove, centre - QPoint(700, 0), Qt::LeftButton);
        inkDockMouse(fab, QEvent::MouseMove, centre - QPoint(2000, 0), Qt::LeftButton);
        inkDockMouse(fab, QEvent::MouseButtonRelease, centre - QPoint(2000, 0), Qt::NoButton);
        QCOMPARE(dock.shownFabPos().x(), 12.0);
        // Releasing after a drag is not a tap, so the strip must not open.
        QCOMPARE(opens, 0);
        QCOMPARE(Dock::parsePos(Preferences::instance().getString(Dock::prefsKey("k")).value_or(QString()))->x(), 12.0);
        QTest::mouseClick(dock.fab(), Qt::LeftButton);
        QCOMPARE(opens, 1);
        // Hold: the fan opens; release over the third button.
        inkDockMouse(dock.fab(), QEvent::MouseButtonPress, dock.fab()->rect().center(), Qt::LeftButton);
        // The wait is in real time, as the long press does not run on the test's virtual clock. It
        // has to be longer than the hold the dock asks for.
        QTest::qWait(600);
        QVERIFY(dock.fanOpen());
        // An empty region means no mask: the whole dock takes input while the fan is open, not
        // just the button.
        QCOMPARE(dock.mask(), QRegion());
        // Index 2 is "Eraser". The geometry is in the dock's coordinates, while the release goes
        // to the button that took the press, so the point is mapped into the button's coordinates
        // first.
        const QPoint eraser = dock.fanButtons()[2]->geometry().center();
        inkDockMouse(dock.fab(), QEvent::MouseButtonRelease, dock.fab()->mapFrom(&dock, eraser), Qt::NoButton);
        QVERIFY(!dock.fanOpen());
        QCOMPARE(picks, QStringList{"eraser"});
        // The button now stands at the left edge with its centre at (40, 360). The fan stays
        // within about 100 px of that, so (600, 600) is over none of its buttons.
        inkDockMouse(dock.fab(), QEvent::MouseButtonPress, dock.fab()->rect().center(), Qt::LeftButton);
        QTest::qWait(600);
        inkDockMouse(dock.fab(), QEvent::MouseButtonRelease, dock.fab()->mapFrom(&dock, QPoint(600, 600)), Qt::NoButton);
        QVERIFY(!dock.fanOpen());
        QCOMPARE(picks, QStringList{"eraser"});
        // Neither long press was counted as a tap; the one open comes from the click above.
        QCOMPARE(opens, 1);
        // Only the button takes input while collapsed.
        QVERIFY(dock.mask().contains(dock.fab()->geometry().center()));
        // The mask lets clicks elsewhere through to the page beneath the collapsed dock.
        QVERIFY(!dock.mask().contains(QPoint(600, 600)));
    }

    // The screen-level dock: the count of every driven layer, the open action brings erasers
    // back to drawing, the radial eraser leaves a layer already erasing alone, "Done" folds.
    void dockDrivesEveryLayer() {
        InkAnnotationLayer* stem = addLayer("question_stem", 20);
        InkAnnotationLayer* options = addLayer("options", 140);
        inkDockStroke(*stem, {10, 10}, {80, 20});
        inkDockStroke(*options, {10, 10}, {80, 20});
        inkDockStroke(*options, {10, 40}, {80, 60});
        // stem is the primary layer and options an extra one. The object lives on the stack and is
        // gone before cleanup resets the window it is parented to.
        InkAnnotationDock tools(stem, {options}, window_.get(), InkAnnotationDock::Options::screen(stem));
        // The screen's dock has "floating:" before its key, so its place is stored apart from that
        // of the stem's own dock.
        QCOMPARE(tools.dock()->inputs().positionKey, QStringLiteral("floating:question:question_stem"));
        QCOMPARE(tools.dock()->inputs().strokeCount, 3);
        // Puts the two layers out of step on purpose. If the fan's eraser merely toggled each
        // layer, options would return to drawing while stem started erasing.
        options->toggleEraser();
        QVERIFY(options->pen().eraser && !stem->pen().eraser);
        tools.dock()->pickFan(2);
        QVERIFY(options->pen().eraser && stem->pen().eraser);
        QCOMPARE(tools.dock()->inputs().eraser, true);
        // The button is a control of its own: Enter opens the strip, as a tap does.
        QCOMPARE(tools.dock()->fab()->accessibleName(), QStringLiteral("Annotation tools"));
        QCOMPARE(tools.dock()->fab()->focusPolicy(), Qt::StrongFocus);
        // This order gives pickFan its indexes, so 2 is the eraser.
        QStringList fanNames;
        for (QWidget* b : tools.dock()->fanButtons()) fanNames << b->accessibleName();
        QCOMPARE(fanNames, (QStringList{"Highlight", "Draw", "Eraser", "Lasso"}));
        // Opening the strip is also what ends the eraser on both layers.
        QTest::keyClick(tools.dock()->fab(), Qt::Key_Return);
        QVERIFY(tools.expanded());
        QVERIFY(!options->pen().eraser && !stem->pen().eraser);
        QVERIFY(tools.dock()->stripHolder()->isVisible());
        QVERIFY(!tools.dock()->fab()->isVisible());
        // Undo takes the last stroke of each layer at once; "Done" folds the strip.
        tools.toolbar()->undo();
        // Three strokes less one from each layer: stem goes from 1 to 0 and options from 2 to 1.
        QCOMPARE(stem->strokeCount() + options->strokeCount(), 1);
        // The key goes to a button inside the strip, not to the strip itself, and must still fold
        // it.
        QTest::keyClick(tools.toolbar()->button(QStringLiteral("Undo")), Qt::Key_Escape);
        QVERIFY(!tools.expanded());
        tools.open();
        QVERIFY(tools.expanded());
        QTest::mouseClick(tools.toolbar()->button(QStringLiteral("Done")), Qt::LeftButton);
        QVERIFY(!tools.expanded());
        QVERIFY(tools.dock()->fab()->isVisible());
        // The collapsed button's count has followed the undo made in the strip.
        QCOMPARE(tools.dock()->inputs().strokeCount, 1);
    }

    // The strip's controls follow the primary pen and every choice reaches each driven layer:
    // Clear is usable exactly when Undo is, a purpose picked while erasing ends the eraser on
    // both layers and marks its dot, the eraser's row shows its two modes and no purpose chip,
    // and "All time" clears the filter everywhere.
    void toolbarControlsFollowThePen() {
        InkAnnotationLayer* stem = addLayer("question_stem", 20);
        InkAnnotationLayer* options = addLayer("options", 140);
        InkAnnotationToolbar bar(stem, {options}, [] {}, window_.get());
        bar.show();
        // Buttons are looked up by label at each call, so the answer describes the strip as it is
        // now.
        auto usable = [&bar](const char* label) { return bar.button(QString::fromLatin1(label))->tappable(); };
        auto active = [&bar](const char* label) { return bar.button(QString::fromLatin1(label))->active(); };
        QVERIFY(!usable("Undo") && !usable("Clear all") && !usable("Redo"));
        // A new layer starts with the highlighter chosen.
        QVERIFY(active("Highlight") && !active("Draw"));
        // The stroke is on the extra layer alone, so Undo becoming usable shows that the strip
        // looks past the primary one.
        inkDockStroke(*options, {10, 10}, {80, 20});
        bar.setHighlight(true);  // any choice redraws the strip
        QVERIFY(usable("Undo") && usable("Clear all") && !usable("Redo"));
        bar.undo();
        // Clear all goes off with the last stroke, while Redo comes on because the undone stroke
        // can return.
        QVERIFY(!usable("Undo") && !usable("Clear all") && usable("Redo"));

        bar.toggleEraser();
        QVERIFY(stem->pen().eraser && options->pen().eraser);
        QVERIFY(active("Eraser") && !active("Highlight") && !active("Draw"));
        QVERIFY(bar.eraserModeRow()->isVisible());
        bar.pickEraserMode(ink::EraserMode::stroke);
        // Checked on the extra layer, which the strip reaches through its list and not as the
        // primary pen.
        QCOMPARE(options->pen().eraserMode, ink::EraserMode::stroke);
        bar.pickPurpose(ink::InkPurpose::mistake);
        for (InkAnnotationLayer* l : {stem, options}) {
            QVERIFY(!l->pen().eraser && !l->pen().lasso);
            QCOMPARE(l->pen().color, ink::purposeColor(ink::InkPurpose::mistake));
        }
        // Purposes are buttons too, found under their own names, and picking one leaves the eraser
        // button unmarked.
        QVERIFY(active("Mistake") && !active("Eraser"));
        QVERIFY(!bar.eraserModeRow()->isVisible());
        // The chosen dot glows; the second row's chip names the purpose on its own tint.
        QVERIFY(bar.button(QStringLiteral("Mistake"))->glowsWhenActive());
        QVERIFY(bar.purposeChip()->isVisible());
        QCOMPARE(bar.purposeChip()->text(), QStringLiteral("Mistake"));
        QCOMPARE(bar.purposeChip()->fill(), kit_color::at(QColor::fromRgba(ink::purposeColor(ink::InkPurpose::mistake)), 0.18));
        // Highlighter and pen share one group.
        QCOMPARE(bar.button(QStringLiteral("Highlight"))->parentWidget(), bar.findChild<QWidget*>(QStringLiteral("inkPenSegments")));
        QCOMPARE(bar.button(QStringLiteral("Draw"))->parentWidget(), bar.findChild<QWidget*>(QStringLiteral("inkPenSegments")));

        // A filter in force is named on the chip and gives it an outline. Zero days means no
        // filter: the chip goes back to the ghost style and "All", and both pens hold 0.
        bar.setRecentDays(7);
        QCOMPARE(bar.timeFilterLabel(), QStringLiteral("7d"));
        QCOMPARE(bar.timeFilterChip()->kind(), sheet_parts::CtaButton::Kind::outline);
        bar.setRecentDays(0);
        QCOMPARE(bar.timeFilterChip()->kind(), sheet_parts::CtaButton::Kind::ghost);
        QCOMPARE(stem->pen().recentDays, 0);
        QCOMPARE(options->pen().recentDays, 0);
        QCOMPARE(bar.timeFilterLabel(), QStringLiteral("All"));
        // A single day is written in hours, longer spans in days.
        QCOMPARE(InkAnnotationToolbar::recentDaysChip(1), QStringLiteral("24h"));
        QCOMPARE(InkAnnotationToolbar::recentDaysChip(30), QStringLiteral("30d"));
        // No "Manage highlights" unless the host gives one.
        QVERIFY(!bar.button(QStringLiteral("Manage highlights"))->isVisible());
    }

    // With no layer to drive, the strip shows as it is (no button) and "Done" ends annotating.
    void inertStrip() {
        int closes = 0;
        // A null primary layer and no extras. The second argument of screen is what "Done" runs
        // when there is no button to fold back to.
        InkAnnotationDock tools(nullptr, {}, window_.get(), InkAnnotationDock::Options::screen(nullptr, [&] { ++closes; }));
        QVERIFY(tools.dock()->stripHolder()->isVisible());
        QVERIFY(!tools.dock()->fab()->isVisible());
        // With no pen to read, the strip still marks the highlighter, while tools that would need
        // a layer are off.
        QVERIFY(tools.toolbar()->button(QStringLiteral("Highlight"))->active());
        QVERIFY(!tools.toolbar()->button(QStringLiteral("Lasso select"))->tappable());
        QVERIFY(!tools.toolbar()->button(QStringLiteral("Manage strokes"))->tappable());
        QTest::mouseClick(tools.toolbar()->button(QStringLiteral("Done")), Qt::LeftButton);
        QCOMPARE(closes, 1);
    }

    // A layer's own dock follows drawing mode, keeps its expanded flag across, shows "Delete
    // selection" only for its own selection and keys its place by its surface.
    void layersOwnDock() {
        InkAnnotationLayer* stem = addLayer("question_stem", 20);
        // Made with drawing off, so it has no dock of its own yet.
        InkAnnotationLayer* explanation = addLayer("explanation:original", 140, false);
        InkAnnotationLayer* concise = addLayer("explanation:concise", 260, false);
        explanation->setExtraLayers({stem});
        int manage = 0;
        // Giving the layer this handler is what makes "Manage highlights" appear in its strip;
        // without one the button stays hidden.
        explanation->setOnManageHighlights([&](QWidget*) { ++manage; });
        explanation->setHideFloatingDock(false);
        // Allowing the dock is not enough: it comes with drawing mode, on the next call.
        QVERIFY(!explanation->ownDock());
        explanation->setDrawingEnabled(true);
        QVERIFY(explanation->ownDock());
        InkAnnotationDock* own = explanation->ownDock();
        // Type and surface make the key, so two versions of one explanation store separate places.
        QCOMPARE(own->dock()->inputs().positionKey, QStringLiteral("question:explanation:original"));
        QVERIFY(!own->toolbar()->button(QStringLiteral("Manage strokes"))->tappable());
        // Asked with isHidden because the strip is still folded: isVisible would be false for
        // anything inside it, whatever the button's own state.
        QVERIFY(!own->toolbar()->button(QStringLiteral("Manage highlights"))->isHidden());
        QTest::mouseClick(own->toolbar()->button(QStringLiteral("Manage highlights")), Qt::LeftButton);
        QCOMPARE(manage, 1);
        own->open();
        // The flag is kept on the layer, not on the dock, so it outlives the dock that is dropped
        // next.
        QVERIFY(explanation->dockExpanded());
        explanation->setDrawingEnabled(false);
        // The pointer own is not used from here on. Drawing mode makes another dock, which is
        // fetched through ownDock again.
        QVERIFY(!explanation->ownDock());
        explanation->setDrawingEnabled(true);
        QVERIFY(explanation->ownDock()->expanded());
        // A selection on the extra layer alone: no "Delete selection".
        inkDockStroke(*stem, {10, 10}, {60, 10});
        inkDockStroke(*explanation, {10, 10}, {60, 10});
        InkAnnotationToolbar* bar = explanation->ownDock()->toolbar();
        bar->toggleLasso();
        // Traces the box (2, 2) to (90, 40), which encloses a stroke from (10, 10) to (60, 10).
        auto lassoAll = [](InkAnnotationLayer& l) {
            l.pointerDown(0, {2, 2}, InkAnnotationLayer::DeviceKind::mouse, 0);
            for (const QPointF p : {QPointF(90, 2), QPointF(90, 40), QPointF(2, 40)}) l.pointerMove(0, p, 0);
            l.pointerUp(0);
        };
        lassoAll(*stem);
        QCOMPARE(stem->selectedCount(), 1);
        // The strip belongs to explanation, so a selection on stem does not bring the button out.
        QVERIFY(bar->deleteSelectionButton()->isHidden());
        lassoAll(*explanation);
        QVERIFY(!bar->deleteSelectionButton()->isHidden());
        // The button depends on one layer, but the deletion covers both: stem's selection is still
        // there and goes too, which leaves 0 strokes in all.
        bar->deleteSelection();
        QCOMPARE(stem->strokeCount() + explanation->strokeCount(), 0);
        // The other version keeps a dock and a place of its own.
        concise->setHideFloatingDock(false);
        concise->setDrawingEnabled(true);
        QVERIFY(concise->ownDock() && concise->ownDock() != explanation->ownDock());
        QCOMPARE(concise->ownDock()->dock()->inputs().positionKey, QStringLiteral("question:explanation:concise"));
        delete explanation;
        // Deletions put off with deleteLater wait for the event loop, so they are run now; a dock
        // still queued would be counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dock left is that of concise; the one belonging to explanation has gone with its
        // layer.
        QCOMPARE(window_->findChildren<FloatingAnnotationDock*>().size(), 1);
    }

    // An extra layer out of sight is left out of the dock's counts and of every action, of the
    // dock and of its strip, until it shows again.
    void anExtraLayerOutOfSightIsLeftAlone() {
        InkAnnotationLayer* explanation = addLayer("explanation:original", 20);
        InkAnnotationLayer* stem = addLayer("question_stem", 140);
        explanation->setExtraLayers({stem});
        explanation->setHideFloatingDock(false);
        // Waits for the dock, which need not exist yet when setHideFloatingDock returns.
        QTRY_VERIFY(explanation->ownDock());
        inkDockStroke(*stem, {10, 10}, {60, 10});
        inkDockStroke(*explanation, {10, 10}, {60, 10});
        InkAnnotationDock* own = explanation->ownDock();
        QCOMPARE(own->strokeCount(), 2);
        stem->hide();
        // The count drops as soon as the layer is hidden, with no event handling in between.
        QCOMPARE(own->strokeCount(), 1);
        own->dock()->pickFan(2);  // the eraser
        QVERIFY(explanation->pen().eraser);
        QVERIFY(!stem->pen().eraser);
        own->open();  // back to drawing: the eraser ends on the driven layers
        own->toolbar()->undo();
        QCOMPARE(explanation->strokeCount(), 0);
        // The hidden layer keeps its stroke, and Undo is off although that stroke could be undone.
        QCOMPARE(stem->strokeCount(), 1);
        QVERIFY(!own->toolbar()->button(QStringLiteral("Undo"))->tappable());
        stem->show();
        inkDockStroke(*stem, {10, 40}, {60, 40});
        // The stem's old stroke and the new one make 2; explanation has none since the undo.
        QCOMPARE(own->strokeCount(), 2);
        QVERIFY(own->toolbar()->button(QStringLiteral("Undo"))->tappable());
    }

    void ageLabels_data() {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<QString>("label");
        // Ages count in whole units: under an hour is "just now", then hours, days up to 29, and
        // months of 30 days, so 65 days gives 65 / 30 = 2. A time ahead of the clock reads "just
        // now" and no negative age appears.
        const qint64 h = 3'600'000, d = 24 * h;
        QTest::newRow("30 min") << 30 * 60'000LL << QStringLiteral("just now");
        QTest::newRow("5 h") << 5 * h << QStringLiteral("5h ago");
        QTest::newRow("3 d") << 3 * d << QStringLiteral("3d ago");
        QTest::newRow("29 d") << 29 * d << QStringLiteral("29d ago");
        QTest::newRow("30 d") << 30 * d << QStringLiteral("1mo ago");
        QTest::newRow("65 d") << 65 * d << QStringLiteral("2mo ago");
        QTest::newRow("future") << -5 * h << QStringLiteral("just now");
    }
    void ageLabels() {
        QFETCH(qint64, agoMs);
        QFETCH(QString, label);
        // A fixed present, so the labels do not depend on when the test runs.
        const qint64 now = 1'800'000'000'000LL;
        ink::InkStroke s;
        s.points = QList<QPointF>(12, QPointF(1, 1));
        s.time = now - agoMs;
        QCOMPARE(StrokeManagerSheet::ageLabel(s, now), label);
        QCOMPARE(StrokeManagerSheet::detailLine(s, now), label + QStringLiteral(" · 12 pts"));
        // Without a time there is no age to show, and the line spells out "points" instead of
        // "pts".
        s.time.reset();
        QCOMPARE(StrokeManagerSheet::detailLine(s, now), QStringLiteral("12 points"));
    }

    // Kinds, retag in place, a delete that renumbers and cannot be redone, and "Clear all" over
    // the extra layers, opened from the strip's "Manage strokes".
    void strokeManager() {
        InkAnnotationLayer* stem = addLayer("question_stem", 20);
        InkAnnotationLayer* options = addLayer("options", 140);
        InkAnnotationToolbar bar(stem, {options}, [] {}, window_.get());
        bar.show();
        QTest::mouseClick(bar.button(QStringLiteral("Manage strokes")), Qt::LeftButton);
        // The sheet may arrive after the click has returned, so the list is polled.
        QTRY_COMPARE(host_->shown.size(), 1);
        auto* sheet = qobject_cast<StrokeManagerSheet*>(host_->shown.last().data());
        QVERIFY(sheet);
        QCOMPARE(sheet->titleText(), QStringLiteral("Manage strokes · 0"));
        // With nothing to clear, the action is not offered.
        QVERIFY(!sheet->clearAllShown());
        stem->setHighlight(false);
        inkDockStroke(*stem, {10, 10}, {80, 10});
        stem->setHighlight(true);
        inkDockStroke(*stem, {10, 30}, {80, 30});
        // While erasing in the default mode a drag is kept as a stroke, so it gets a row of its
        // own.
        stem->toggleEraser();
        inkDockStroke(*stem, {10, 50}, {80, 50});
        stem->toggleEraser();
        inkDockStroke(*options, {10, 10}, {80, 10});
        // The open sheet follows the drawing. Its rows cover the stem alone; the stroke on options
        // is not listed, although "Clear all" removes it as well.
        QCOMPARE(sheet->rowCount(), 3);
        QCOMPARE(sheet->rowTitle(0), QStringLiteral("#1 · Draw"));
        QCOMPARE(sheet->rowTitle(1), QStringLiteral("#2 · Highlight"));
        QCOMPARE(sheet->rowTitle(2), QStringLiteral("#3 · Eraser"));
        // A stroke that carries nothing about its tool gets the general label.
        ink::InkStroke old;
        old.points = {QPointF(0, 0)};
        QCOMPARE(StrokeManagerSheet::kindLabel(old), QStringLiteral("Stroke"));
        // Indexes start at 0 and titles at 1. A retag changes the colour and leaves the kind in
        // the title.
        sheet->retagAt(0, ink::InkPurpose::concept_);
        QCOMPARE(stem->strokes()[0].color, ink::purposeColor(ink::InkPurpose::concept_));
        QCOMPARE(sheet->rowTitle(0), QStringLiteral("#1 · Draw"));
        // Takes out "#2 · Highlight"; the eraser stroke moves from #3 to #2.
        sheet->deleteAt(1);
        QCOMPARE(sheet->rowCount(), 2);
        QCOMPARE(sheet->rowTitle(1), QStringLiteral("#2 · Eraser"));
        QVERIFY(!stem->redo());
        sheet->clearAll();
        QCOMPARE(stem->strokeCount(), 0);
        QCOMPARE(options->strokeCount(), 0);
        // Clearing also closes the sheet; its entry turns null once the deferred deletion has run.
        QTRY_VERIFY(!host_->shown.last());
        // Unlike a single delete, clearing leaves the stroke available to redo.
        QVERIFY(options->redo());
    }

    // The flag chooses which manager is opened; the ceiling is that sheet's largest share of the
    // window height.
    void managerSheetsStayUnderTheirCeiling_data() {
        QTest::addColumn<bool>("strokes");
        QTest::addColumn<double>("ceiling");
        QTest::newRow("stroke manager") << true << 0.82;
        QTest::newRow("highlight manager") << false << 0.78;
    }
    // However many rows a manager lists, its sheet stays within its share of the window, also
    // after the window is made shorter, and the list scrolls for the rest; a short list opens
    // lower than that.
    void managerSheetsStayUnderTheirCeiling() {
        QFETCH(bool, strokes);
        QFETCH(double, ceiling);
        InkAnnotationLayer* stem = addLayer("question_stem", 20);
        QList<solution_annotation::HighlightAnnotation> marks;
        // Opens the chosen manager anew. The highlight source reads marks through a reference, so
        // the second call lists what was added after the first.
        const auto open = [&] {
            if (strokes) {
                StrokeManagerSheet::open(window_.get(), stem, {});
                return;
            }
            HighlightManagerSource source;
            source.sourceText = QString(400, QLatin1Char('a'));
            source.emptyText = QStringLiteral("No highlights yet on this question.");
            source.list = [&marks] { return marks; };
            HighlightManagerSheet::openInView(window_.get(), source);
        };
        open();
        QTRY_COMPARE(host_->shown.size(), 1);
        // The list is still empty, so the sheet asks for less than its ceiling.
        QVERIFY(host_->shown.last()->property(kit_host::kSheetHeightProperty).toDouble() < ceiling);
        for (int i = 0; i < 40; ++i) {
            if (strokes) {
                inkDockStroke(*stem, {10, 5.0 + 2 * i}, {80, 5.0 + 2 * i});
                continue;
            }
            solution_annotation::HighlightAnnotation mark;
            mark.startOffset = i;
            mark.endOffset = i + 5;
            marks << mark;
        }
        open();
        // The first sheet is still open, so the second is the next entry.
        QTRY_COMPARE(host_->shown.size(), 2);
        QWidget* sheet = host_->shown.last();
        QCOMPARE(sheet->property(kit_host::kSheetMaxHeightProperty).toDouble(), ceiling);
        // The test's host merely records sheets. Wrapping this one in an OverlayLayer gives it a
        // real card, whose height can be measured.
        auto* layer = new OverlayLayer(window_.get(), sheet, OverlayLayer::Kind::sheet, true);
        for (const int height : {720, 480}) {
            window_->resize(1280, height);
            QCoreApplication::processEvents();
            QWidget* card = sheet->parentWidget();
            // The share is rounded to whole pixels: 0.82 of 720 is 590.4, so at most 590, and 0.82
            // of 480 is 393.6, so at most 394.
            QVERIFY2(card->height() <= int(height * ceiling + 0.5), qPrintable(QString::number(card->height())));
            auto* list = sheet->findChild<QScrollArea*>();
            // A scroll range above 0 shows that the rows do not fit and can still be reached.
            QVERIFY(list && list->verticalScrollBar()->maximum() > 0);
        }
        layer->finish(QVariant());
    }

    // "How annotations work" opens from the strip and holds the five sections.
    void helpSheet() {
        InkAnnotationLayer* stem = addLayer("question_stem", 20);
        InkAnnotationToolbar bar(stem, {}, [] {}, window_.get());
        bar.show();
        QTest::mouseClick(bar.button(QStringLiteral("How annotations work")), Qt::LeftButton);
        QTRY_COMPARE(host_->shown.size(), 1);
        QVERIFY(qobject_cast<AnnotationLegendSheet*>(host_->shown.last().data()));
        // It takes 82 % of the window at most, however long its sections run.
        QObject* sheet = host_->shown.last().data();
        QCOMPARE(sheet->property(kit_host::kSheetHeightProperty).toDouble(), 0.82);
        QVERIFY(sheet->property(kit_host::kSheetMaxHeightProperty).toDouble() <= 0.82);
        // A minimum height on the sheet could push it past its share in a short window.
        QCOMPARE(qobject_cast<QWidget*>(sheet)->minimumHeight(), 0);
        QStringList headers;
        QList<int> rows;
        // Collects titles and row counts in step, so a section added, dropped or moved fails one
        // of the comparisons.
        for (const auto& s : AnnotationLegendSheet::sections()) headers << s.header, rows << int(s.rows.size());
        QCOMPARE(headers, (QStringList{"TOOLS", "COLOURS — each is a purpose tag", "SMART RENDERING", "TEXT HIGHLIGHTER", "HIDDEN GESTURES"}));
        QCOMPARE(rows, (QList<int>{5, 6, 4, 2, 6}));
        QVERIFY(bar.button(QStringLiteral("Manage highlights"))->isHidden());
    }
};

// The moc include below is needed because the class with Q_OBJECT is defined in a source file.
REGISTER_TEST(InkDockTest);
#include "ink_dock_test.moc"
