/*
 * Exercises ink strokes from their stored JSON through a layer's editing operations to the pen
 * settings. Strokes enter a layer by loading stored maps or by committing drawn points, and leave
 * it by undo, clear, erasing or deletion. Several of these removals feed a redo history that the
 * tests read back by replaying it. Coordinates are pixels unless a stroke is flagged as
 * normalised, in which case they are fractions of the layer size.
 */
#include <QTest>

#include "app/services/annotations/ink_annotation_layer_state.h"
#include "tests/support/test_registry.h"

using namespace ink;

namespace {
// Leaving the flag unset gives a stroke in pixels, the form that a layer without a size also
// produces.
InkStroke inkTestStroke(QList<QPointF> pts, std::optional<bool> normalized = std::nullopt) {
    InkStroke s;
    s.points = std::move(pts);
    s.normalized = normalized;
    return s;
}

// Stroke i has its single point at (i, i), so its x coordinate still tells which one it was after
// strokes are removed or reordered.
QList<Json> inkTestMaps(int n) {
    QList<Json> out;
    for (int i = 0; i < n; ++i) out.append(inkTestStroke({QPointF(i, i)}).toJson());
    return out;
}

// Needs a stroke with at least one point, still at its loaded pixel position.
int inkTestId(const InkStroke& s) { return int(s.points.first().x()); }
}  // namespace

// The stroke's stored form, simplification and normalising at commit, and the edits on a
// layer's strokes: history, both erasers, lasso selection, drag, retag and removal.
class InkLayerStateTest : public QObject {
    Q_OBJECT

private slots:
    void readsStoredStrokes_data() {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("points");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("eraser");
        QTest::addColumn<QString>("purpose");
        // In this table -1 means that the stroke has no pressure list, as opposed to an empty one.
        // For rows marked unreadable the remaining columns are not compared.
        QTest::addColumn<int>("pressures");
        // A point with one coordinate and a text entry are skipped, while a third number in a
        // point is ignored, so two of four entries survive. The missing colour takes the default
        // yellow.
        QTest::newRow("odd points skipped") << R"({"pts":[[0.1,0.2],[5],"x",[0.3,0.4,9]]})" << true << 2 << 0xFFFFEB3Bu << false << "" << -1;
        // Colours are stored as unsigned decimal ARGB: 4293212469 is 0xFFE53935.
        QTest::newRow("red") << R"({"c":4293212469})" << true << 0 << 0xFFE53935u << false << "" << -1;
        // The eraser flag tolerates a wrong type and reads as false, unlike the flag in the last
        // row, where a number makes the whole stroke unreadable.
        QTest::newRow("eraser as text is a pen") << R"({"e":"true"})" << true << 0 << 0xFFFFEB3Bu << false << "" << -1;
        QTest::newRow("purpose lower-cased") << R"({"e":true,"p":"Mistake"})" << true << 0 << 0xFFFFEB3Bu << true << "mistake" << -1;
        QTest::newRow("unknown purpose") << R"({"p":"note"})" << true << 0 << 0xFFFFEB3Bu << false << "" << -1;
        QTest::newRow("pressure non-numbers dropped") << R"({"pr":[0.5,"a",0.7]})" << true << 0 << 0xFFFFEB3Bu << false << "" << 2;
        // A wrong type here makes reading throw instead of falling back to a default, which is how
        // a layer can tell that a stroke must be kept in its raw form.
        QTest::newRow("width text fails") << R"({"w":"3"})" << false << 0 << 0u << false << "" << -1;
        QTest::newRow("coordinate text fails") << R"({"pts":[["a",1]]})" << false << 0 << 0u << false << "" << -1;
        QTest::newRow("flag number fails") << R"({"h":1})" << false << 0 << 0u << false << "" << -1;
    }
    void readsStoredStrokes() {
        QFETCH(QString, map);
        QFETCH(bool, readable);
        QFETCH(int, points);
        QFETCH(quint32, color);
        QFETCH(bool, eraser);
        QFETCH(QString, purpose);
        QFETCH(int, pressures);
        try {
            const InkStroke s = InkStroke::fromJson(json_kit::parse(map.toStdString()));
            // Reached only when reading did not throw, so a row that should fail but is accepted
            // is caught here.
            QVERIFY(readable);
            QCOMPARE(s.points.size(), points);
            QCOMPARE(s.color, color);
            QCOMPARE(s.eraser, eraser);
            QCOMPARE(s.purpose ? purposeName(*s.purpose) : QString(), purpose);
            QCOMPARE(s.pressures ? int(s.pressures->size()) : -1, pressures);
        } catch (const std::exception&) {
            QVERIFY(!readable);
        }
    }

    // Stored names are the value names ("concept" without the C++ suffix); printed forms lead
    // with the enumeration's name.
    void printedNames() {
        QCOMPARE(purposeName(ink::InkPurpose::concept_), QString("concept"));
        QCOMPARE(ink::printedName(ink::InkPurpose::concept_), QString("InkPurpose.concept"));
        QCOMPARE(ink::printedName(ink::InkPurpose::ask), QString("InkPurpose.ask"));
        QCOMPARE(ink::printedName(ink::EraserMode::area), QString("EraserMode.area"));
        QCOMPARE(ink::printedName(ink::EraserMode::stroke), QString("EraserMode.stroke"));
    }

    void writesStrokesRoundTrip() {
        InkStroke bare = inkTestStroke({QPointF(1, 2)});
        // The comparison is textual, so key order and number format matter too. Fields that are
        // unset, such as time, pressures and purpose, are left out instead of being written as
        // null.
        QCOMPARE(QString::fromStdString(bare.toJson().dump()), QStringLiteral(R"({"pts":[[1.0,2.0]],"c":4294961979,"w":3.0,"e":false})"));
        InkStroke full = inkTestStroke({QPointF(0.25, 0.5), QPointF(0.75, 1)}, true);
        full.highlight = false;
        full.pressures = QList<double>{0.5, 1.2};
        full.time = 1'700'000'000'123;
        full.purpose = InkPurpose::concept_;
        full.color = purposeColor(InkPurpose::concept_);
        // Every optional field set above has to survive writing and reading for the two strokes to
        // be equal.
        QCOMPARE(InkStroke::fromJson(full.toJson()), full);
        // The colour of a purpose maps back to that purpose; a colour that belongs to none gives
        // no value, not a default.
        QCOMPARE(purposeFromColor(0xFF1E88E5), std::optional<InkPurpose>(InkPurpose::concept_));
        QVERIFY(!purposeFromColor(0xFF000000));
    }

    // An unreadable stored map is kept and written back unchanged, ahead of the others.
    void keepsUnreadableStoredStrokes() {
        InkAnnotationLayerState state;
        // Points given as text make the map unreadable, so it is counted apart and does not appear
        // among the strokes.
        const Json odd = json_kit::parse(std::string(R"({"pts":"broken","c":1})"));
        state.loadStored({odd, inkTestStroke({QPointF(1, 1)}).toJson()});
        QCOMPARE(state.strokes().size(), 1);
        QCOMPARE(state.unreadableCount(), 1);
        state.commit({QPointF(3, 3)}, std::nullopt, PenState{}, 5);
        const QList<Json> maps = state.storedMaps();
        // Three maps are written: the unreadable one, the loaded stroke and the newly committed
        // one. Dropping the first would lose stored data on the next save.
        QCOMPARE(maps.size(), 3);
        QVERIFY(maps.first() == odd);
    }

    void simplifiesAndNormalisesAtCommit() {
        QList<QPointF> line;
        for (int i = 0; i < 100; ++i) line.append(QPointF(i, 2 * i));
        // All 100 points lie on one straight line, so just the two ends remain.
        QCOMPARE(InkAnnotationLayerState::simplify(line, std::nullopt).first, (QList<QPointF>{QPointF(0, 0), QPointF(99, 198)}));
        const QList<QPointF> two{QPointF(1, 1), QPointF(4, 4)};
        // With two points there is nothing to drop, and the pressures pass through unchanged.
        QCOMPARE(InkAnnotationLayerState::simplify(two, QList<double>{0.4, 0.6}).second.value(), (QList<double>{0.4, 0.6}));
        const QList<QPointF> bent{QPointF(0, 0), QPointF(5, 0.2), QPointF(10, 0), QPointF(20, 5)};
        // The point (5, 0.2) lies 0.2 px off the line between its neighbours and goes, and its
        // pressure 2 goes with it, so that pressures and points stay paired.
        QCOMPARE(InkAnnotationLayerState::simplify(bent, QList<double>{1, 2, 3, 4}).second.value(), (QList<double>{1, 3, 4}));
        // The tolerance is half a pixel: a bend of 0.6 px stays, one of 0.4 px goes.
        const QList<QPointF> kept{QPointF(0, 0), QPointF(5, 0.6), QPointF(10, 0)};
        QCOMPARE(InkAnnotationLayerState::simplify(kept, std::nullopt).first, kept);
        const QList<QPointF> dropped{QPointF(0, 0), QPointF(5, 0.4), QPointF(10, 0)};
        QCOMPARE(InkAnnotationLayerState::simplify(dropped, std::nullopt).first, (QList<QPointF>{QPointF(0, 0), QPointF(10, 0)}));

        InkAnnotationLayerState unsized;
        PenState pen;
        pen.eraser = true;
        // Without a layer size there is nothing to divide by, so the points stay in pixels and the
        // flag stays unset. An eraser stroke carries no purpose.
        const InkStroke& pixel = unsized.commit(two, std::nullopt, pen, 42);
        QVERIFY(!pixel.normalized);
        QVERIFY(!pixel.purpose);
        QCOMPARE(pixel.points, two);
        InkAnnotationLayerState sized;
        sized.setLayerSize(QSizeF(200, 100));
        const InkStroke& fraction = sized.commit(two, std::nullopt, PenState{}, 42);
        QCOMPARE(fraction.normalized, std::optional<bool>(true));
        // The last point (4, 4) is divided by the 200 by 100 layer: 4/200 is 0.02 and 4/100 is
        // 0.04.
        QCOMPARE(fraction.points.last(), QPointF(0.02, 0.04));
        QCOMPARE(fraction.purpose, std::optional<InkPurpose>(InkPurpose::highlight));
        QCOMPARE(fraction.time, std::optional<qint64>(42));
    }

    void undoRedoAndClearHistory() {
        InkAnnotationLayerState state;
        // With nothing to act on, each operation reports false.
        QVERIFY(!state.undo());
        QVERIFY(!state.redo());
        QVERIFY(!state.clear());
        state.loadStored(inkTestMaps(60));
        // Undo takes the last stroke first, so ids leave in the order 59 down to 0, and redo
        // returns them from 0 upwards.
        for (int i = 0; i < 60; ++i) QVERIFY(state.undo());
        int redone = 0;
        while (state.redo()) ++redone;
        // The 50 most recently undone come back (0 to 49); the first ten undone are gone.
        QCOMPARE(redone, 50);
        QCOMPARE(inkTestId(state.strokes().first()), 0);
        QCOMPARE(inkTestId(state.strokes().last()), 49);

        state.loadStored(inkTestMaps(70));
        // Clearing feeds the same limited history. Redo starts with the last stroke, 69, and stops
        // after 50 at 20; strokes 19 to 0 cannot be brought back.
        QVERIFY(state.clear());
        QList<int> back;
        while (state.redo()) back.append(inkTestId(state.strokes().last()));
        QCOMPARE(back.size(), 50);
        QCOMPARE(back.first(), 69);
        QCOMPARE(back.last(), 20);

        // The undo puts one stroke in the redo history, and the commit must discard it, since a
        // new stroke starts a new line of edits.
        state.undo();
        state.commit({QPointF(1, 1)}, std::nullopt, PenState{}, 1);
        QVERIFY(!state.redo());
    }

    void strokeEraserTakesTheNearestWithinTwelvePixels_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("erased");
        QTest::newRow("13 px") << 13.0 << false;
        QTest::newRow("11 px") << 11.0 << true;
    }
    void strokeEraserTakesTheNearestWithinTwelvePixels() {
        QFETCH(double, distance);
        QFETCH(bool, erased);
        InkAnnotationLayerState state;
        state.loadStored({inkTestStroke({QPointF(100, 100)}).toJson(), inkTestStroke({QPointF(200, 200)}).toJson()});
        // The pointer is offset from the first stroke along x alone, so the offset is the
        // distance; the second stroke is far out of reach in both rows.
        QCOMPARE(state.eraseClosestStroke(QPointF(100 + distance, 100)), erased);
        QCOMPARE(state.strokes().size(), erased ? 1 : 2);
        if (erased) {
            QVERIFY(state.redo());
            // Redo appends the erased stroke at the end, although it was first in the list before.
            QCOMPARE(state.strokes().last().points.first(), QPointF(100, 100));
        }
        // A tie keeps the earlier stroke.
        InkAnnotationLayerState tie;
        tie.loadStored({inkTestStroke({QPointF(0, 5)}).toJson(), inkTestStroke({QPointF(0, -5)}).toJson()});
        // Both strokes are 5 px away. The one stored first, (0, 5), is erased, which leaves (0,
        // -5).
        QVERIFY(tie.eraseClosestStroke(QPointF(0, 0)));
        QCOMPARE(tie.strokes().first().points.first(), QPointF(0, -5));
    }

    // The lasso selects by its bounding box, a tap selects nothing, and a drag moves pixel
    // strokes by pixels and normalised ones by fractions.
    void lassoSelectsAndDragsMove() {
        InkAnnotationLayerState state;
        // On this 300 by 100 layer the normalised stroke at (0.2, 0.5) sits at pixel (60, 50),
        // beside the pixel stroke at (50, 50).
        state.setLayerSize(QSizeF(300, 100));
        state.loadStored({inkTestStroke({QPointF(0.2, 0.5)}, true).toJson(), inkTestStroke({QPointF(50, 50)}).toJson(),
                          inkTestStroke({QPointF(290, 90)}).toJson()});
        // A C-shaped path around (50,50) and (60,50) but its box also covers them.
        state.lassoDown(QPointF(100, 20));
        for (const QPointF p : {QPointF(40, 20), QPointF(40, 80), QPointF(100, 80)}) state.lassoMove(p);
        // Releasing reports whether strokes were moved, so finishing a selection returns false.
        QVERIFY(!state.lassoUp());
        QCOMPARE(state.selected(), (QSet<int>{0, 1}));
        QVERIFY(!state.lassoPath());
        // A tap inside the box changes nothing and keeps the selection.
        state.lassoDown(QPointF(55, 50));
        // Pressing inside the selection box starts a drag instead of a new lasso.
        QVERIFY(state.dragging());
        QVERIFY(!state.lassoUp());
        QCOMPARE(state.selected().size(), 2);
        state.lassoDown(QPointF(55, 50));
        state.lassoMove(QPointF(85, 50));
        QVERIFY(state.lassoUp());
        // The drag is 30 px to the right: 30/300 adds 0.1 to the fraction, while the pixel stroke
        // goes from 50 to 80.
        QCOMPARE(state.strokes()[0].points.first().x(), 0.3);
        QCOMPARE(state.strokes()[1].points.first(), QPointF(80, 50));
        // The leftmost selected point is now at 80, and the box reaches 6 px beyond it.
        QCOMPARE(state.selectionBox()->left(), 74.0);
        // A short lasso selects nothing and leaves no path.
        state.lassoDown(QPointF(250, 10));
        state.lassoMove(QPointF(251, 11));
        state.lassoUp();
        QVERIFY(state.selected().isEmpty());
        QVERIFY(!state.lassoPath());
    }

    void deleteSelectionThenRedoInOrder() {
        InkAnnotationLayerState state;
        state.loadStored(inkTestMaps(3));
        state.lassoDown(QPointF(-1, -1));
        // The box spans y from -1 to 0.5, so it takes in stroke 0 at (0, 0) but not stroke 1 at
        // (1, 1).
        for (const QPointF p : {QPointF(1, -1), QPointF(1, 0.5), QPointF(-1, 0.5)}) state.lassoMove(p);
        state.lassoUp();
        QCOMPARE(state.selected(), QSet<int>{0});
        QVERIFY(state.deleteSelectedStrokes());
        // Deleting also empties the selection, so a second call finds nothing to delete and
        // reports false.
        QVERIFY(!state.deleteSelectedStrokes());
        QCOMPARE(state.strokes().size(), 2);

        InkAnnotationLayerState two;
        two.loadStored(inkTestMaps(3));
        two.lassoDown(QPointF(-1, -1));
        for (const QPointF p : {QPointF(3, -1), QPointF(3, 3), QPointF(-1, 3)}) two.lassoMove(p);
        two.lassoUp();
        QCOMPARE(two.selected().size(), 3);

        // The selection {0, 2} of three strokes: the middle one stays, and redo brings the
        // deleted ones back lowest old index first. The lasso box spans the outer strokes only.
        InkAnnotationLayerState outer;
        outer.loadStored({inkTestStroke({QPointF(0, 0)}).toJson(), inkTestStroke({QPointF(1, 50)}).toJson(),
                          inkTestStroke({QPointF(2, 0)}).toJson()});
        outer.lassoDown(QPointF(-1, -1));
        for (const QPointF p : {QPointF(3, -1), QPointF(3, 1), QPointF(-1, 1)}) outer.lassoMove(p);
        outer.lassoUp();
        QCOMPARE(outer.selected(), (QSet<int>{0, 2}));
        QVERIFY(outer.deleteSelectedStrokes());
        QCOMPARE(outer.strokes().size(), 1);
        QCOMPARE(inkTestId(outer.strokes()[0]), 1);
        QVERIFY(outer.selected().isEmpty());
        QVERIFY(outer.redo());
        QVERIFY(outer.redo());
        QVERIFY(!outer.redo());
        QList<int> order;
        for (const InkStroke& s : outer.strokes()) order.append(inkTestId(s));
        // Redone strokes are appended, not put back at their old indices, so the stroke that
        // stayed comes first.
        QCOMPARE(order, (QList<int>{1, 0, 2}));
    }

    void retagAndRemoveIgnoreBadIndices_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("valid");
        QTest::newRow("-1") << -1 << false;
        // The layer holds two strokes, so index 2 is the first one past the end.
        QTest::newRow("count") << 2 << false;
        QTest::newRow("last") << 1 << true;
    }
    void retagAndRemoveIgnoreBadIndices() {
        QFETCH(int, index);
        QFETCH(bool, valid);
        InkAnnotationLayerState state;
        InkStroke eraser = inkTestStroke({QPointF(1, 1)});
        eraser.eraser = true;
        state.loadStored({inkTestStroke({QPointF(0, 0)}).toJson(), eraser.toJson()});
        QCOMPARE(state.retagStrokeAt(index, InkPurpose::mnemonic), valid);
        if (valid) {
            QCOMPARE(state.strokes()[index].color, purposeColor(InkPurpose::mnemonic));
            // Retagging changes the colour to that of the new purpose but must not turn an eraser
            // stroke into a pen stroke.
            QVERIFY(state.strokes()[index].eraser);
        }
        QCOMPARE(state.removeStrokeAt(index), valid);
        QCOMPARE(state.strokes().size(), valid ? 1 : 2);
        // Removal by index leaves no redo entry, unlike the stroke eraser and the deletion of a
        // selection.
        QVERIFY(state.redoStack().isEmpty());
    }

    void penOperations() {
        PenState pen;
        // A negative number of days is raised to 0, which means no filter.
        QCOMPARE(pen_ops::setRecentDays(pen, -3).recentDays, 0);
        // Picking a colour that belongs to a purpose selects that purpose as well; the unrelated
        // colour below leaves the chosen purpose alone.
        QCOMPARE(pen_ops::setColor(pen, 0xFF43A047).purpose, InkPurpose::mnemonic);
        PenState core = pen_ops::setPurpose(pen, InkPurpose::core);
        QCOMPARE(pen_ops::setColor(core, 0xFF000000).purpose, InkPurpose::core);
        QCOMPARE(pen_ops::setHighlight(pen, false).width, 3.0);
        QCOMPARE(pen_ops::setHighlight(pen, true).width, 18.0);
        // Eraser and lasso exclude each other: choosing an eraser mode turns the lasso off, and
        // switching the lasso on turns the eraser off.
        PenState erasing = pen_ops::setEraserMode(pen_ops::toggleLasso(pen), EraserMode::stroke);
        QVERIFY(erasing.eraser && !erasing.lasso);
        QVERIFY(!pen_ops::toggleLasso(erasing).eraser);
        InkStroke old = inkTestStroke({QPointF(1, 1)});
        old.time = 0;
        // "Now" is ten days after time 0, so the stroke is too old for a seven-day filter, while
        // one drawn a day ago passes.
        const qint64 now = 10 * 86'400'000LL;
        QVERIFY(!passesRecentFilter(old, 7, now));
        // A stroke without a time cannot be shown to be recent, so an active filter hides it; with
        // 0 days it passes.
        QVERIFY(!passesRecentFilter(inkTestStroke({QPointF(1, 1)}), 7, now));
        old.time = now - 86'400'000LL;
        QVERIFY(passesRecentFilter(old, 7, now));
        QVERIFY(passesRecentFilter(inkTestStroke({}), 0, now));
    }
};

REGISTER_TEST(InkLayerStateTest);
#include "ink_layer_state_test.moc"
