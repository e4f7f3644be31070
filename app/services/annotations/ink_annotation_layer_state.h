#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <optional>

#include "app/services/annotations/ink_stroke.h"

namespace ink {

// The strokes of one ink layer and the edits on them: commit, the lasso selection and its
// drag, the two erasers, retag and removal, and a stroke-level undo history (undo takes the
// last stroke away, redo puts the last taken-away one back at the end). Each operation says
// whether it changed the strokes, so the layer knows to repaint and save. No widgets: the
// layer feeds it points in layer pixels.
//
// Stored maps this client cannot read are kept as they came and written back unchanged, so no
// stored ink is lost because of one odd record.
class APP_EXPORT InkAnnotationLayerState {
public:
    static constexpr int kRedoLimit = 50;
    static constexpr double kEraseRadius = 12.0;
    static constexpr double kSelectionMargin = 6.0;
    static constexpr double kSimplifyTolerance = 0.5;

    // The layer's current size; empty while it has none.
    void setLayerSize(const QSizeF& size) { size_ = size; }
    QSizeF layerSize() const { return size_; }

    // Replaces the strokes with the stored maps (readable ones read, the rest kept as they are)
    // followed by `local` (strokes committed while the load ran). Clears history and selection.
    void loadStored(const QList<Json>& maps, const QList<InkStroke>& local = {});
    // Forgets everything (another question or surface).
    void reset();
    // The ink list to store: the unreadable maps as they came, then every stroke's map.
    QList<Json> storedMaps() const;

    const QList<InkStroke>& strokes() const { return strokes_; }
    const QList<InkStroke>& redoStack() const { return redo_; }
    int unreadableCount() const { return int(unreadable_.size()); }

    // Builds the stroke of a finished gesture (points in layer pixels): simplified, normalised
    // when the size is known, stamped `nowMs`, with the pen's look; appends it and empties redo.
    const InkStroke& commit(const QList<QPointF>& points, const std::optional<QList<double>>& pressures,
                            const PenState& pen, qint64 nowMs);

    bool undo();
    bool redo();
    bool clear();
    bool retagStrokeAt(int index, InkPurpose purpose);
    bool removeStrokeAt(int index);
    // The stroke with a point nearest `at` within 12 px goes onto the redo stack.
    bool eraseClosestStroke(const QPointF& at);

    // Lasso and selection.
    const std::optional<QList<QPointF>>& lassoPath() const { return lassoPath_; }
    const QSet<int>& selected() const { return selected_; }
    QPointF dragOffset() const { return dragOffset_; }
    bool dragging() const { return dragStart_.has_value(); }
    // Down with the lasso on: starts a drag inside the selection box, else a new lasso path.
    void lassoDown(const QPointF& at);
    void lassoMove(const QPointF& at);
    // Up: commits the drag (true when strokes moved) or the lasso path.
    bool lassoUp();
    void commitLassoSelection();
    bool commitSelectionDrag();
    bool deleteSelectedStrokes();
    void clearSelection();
    std::optional<QRectF> selectionBox() const;

    // Ramer-Douglas-Peucker at 0.5 px, pressures kept at the kept indices.
    static std::pair<QList<QPointF>, std::optional<QList<double>>> simplify(const QList<QPointF>& points,
                                                                             const std::optional<QList<double>>& pressures);

private:
    void pushRedo(const InkStroke& stroke);
    QList<QPointF> pixels(const InkStroke& stroke) const;

    QSizeF size_;
    QList<InkStroke> strokes_;
    QList<Json> unreadable_;
    QList<InkStroke> redo_;
    std::optional<QList<QPointF>> lassoPath_;
    QSet<int> selected_;
    std::optional<QPointF> dragStart_;
    QPointF dragOffset_;
};

// Pen operations: each returns the new pen.
namespace pen_ops {
APP_EXPORT PenState setColor(PenState pen, quint32 argb);
APP_EXPORT PenState setPurpose(PenState pen, InkPurpose purpose);
APP_EXPORT PenState setHighlight(PenState pen, bool on);
APP_EXPORT PenState setEraserMode(PenState pen, EraserMode mode);
APP_EXPORT PenState toggleEraser(PenState pen);
APP_EXPORT PenState toggleLasso(PenState pen);
APP_EXPORT PenState setRecentDays(PenState pen, qint64 days);
}  // namespace pen_ops

// Whether a committed stroke passes the recent-days filter at `nowMs` (0 days: all pass).
APP_EXPORT bool passesRecentFilter(const InkStroke& stroke, qint64 recentDays, qint64 nowMs);

}  // namespace ink
