/*
 * Turns finished pen gestures into strokes and holds the selection, drag and redo state that later
 * edits share. A gesture arrives in layer pixels, is thinned, then kept as fractions of the layer
 * size; hit tests go back through pixels(), so they follow the current size. The selection is a
 * set of indices into strokes_, so taking a stroke out of the middle has to drop it. A lasso
 * gesture runs lassoDown, lassoMove, lassoUp, and whichever of dragStart_ and lassoPath_ is set
 * steers the last two. The pen_ops functions work on a copy of the pen and touch no layer state.
 */
#include "app/services/annotations/ink_annotation_layer_state.h"

#include <QLineF>
#include <cmath>

#include "app/services/annotations/annotations_log.h"

namespace ink {

namespace {

double inkLineDistance(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    // When the ends coincide, as in a closed loop, there is no line to measure from and the
    // division below would be by zero, so the distance to that single point is used.
    if (len == 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::abs(p.x() * (b.y() - a.y()) - p.y() * (b.x() - a.x()) + b.x() * a.y() - b.y() * a.x()) / len;
}

// Keeps the point farthest from the line a-b if it lies more than the tolerance away, then treats
// both halves the same way. For (0,0), (5,2), (10,0) the middle point is 20 / 10 = 2 px off and
// stays; at (5,0.4) it is 0.4 px off and goes.
void inkRdp(const QList<QPointF>& pts, qsizetype a, qsizetype b, QList<bool>& keep) {
    if (b - a < 2) return;
    double best = -1;
    qsizetype at = -1;
    for (qsizetype i = a + 1; i < b; ++i) {
        const double d = inkLineDistance(pts[i], pts[a], pts[b]);
        if (d > best) best = d, at = i;
    }
    if (best > InkAnnotationLayerState::kSimplifyTolerance) {
        keep[at] = true;
        inkRdp(pts, a, at, keep);
        inkRdp(pts, at, b, keep);
    }
}

}  // namespace

std::pair<QList<QPointF>, std::optional<QList<double>>> InkAnnotationLayerState::simplify(
    const QList<QPointF>& points, const std::optional<QList<double>>& pressures) {
    if (points.size() < 3) return {points, pressures};
    QList<bool> keep(points.size(), false);
    // The recursion only ever marks points between its two ends, so the outer ends must be marked
    // here.
    keep.first() = keep.last() = true;
    inkRdp(points, 0, points.size() - 1, keep);
    QList<QPointF> outPoints;
    std::optional<QList<double>> outPressures;
    if (pressures) outPressures = QList<double>();
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!keep[i]) continue;
        outPoints.append(points[i]);
        // A pressure list shorter than the points is accepted; kept points past its end get no
        // pressure.
        if (pressures && i < pressures->size()) outPressures->append(pressures->at(i));
    }
    return {outPoints, outPressures};
}

void InkAnnotationLayerState::loadStored(const QList<Json>& maps, const QList<InkStroke>& local) {
    strokes_.clear();
    unreadable_.clear();
    for (const Json& map : maps) {
        try {
            strokes_.append(InkStroke::fromJson(map));
        } catch (const std::exception& e) {
            qCDebug(lcAnnotations).noquote() << "ink stroke unreadable, kept as stored:" << e.what();
            unreadable_.append(map);
        }
    }
    // Local strokes go last because they are the newest, so undo reaches them first.
    strokes_ += local;
    redo_.clear();
    clearSelection();
}

void InkAnnotationLayerState::reset() {
    strokes_.clear();
    unreadable_.clear();
    redo_.clear();
    clearSelection();
}

QList<Json> InkAnnotationLayerState::storedMaps() const {
    QList<Json> out = unreadable_;
    for (const InkStroke& s : strokes_) out.append(s.toJson());
    return out;
}

QList<QPointF> InkAnnotationLayerState::pixels(const InkStroke& stroke) const {
    return stroke.pixelPoints(size_.width(), size_.height());
}

const InkStroke& InkAnnotationLayerState::commit(const QList<QPointF>& points, const std::optional<QList<double>>& pressures,
                                                 const PenState& pen, qint64 nowMs) {
    // Thinning has to come before the division by the layer size, since its tolerance is in
    // pixels. On a 400 x 200 layer the point (100,50) is then stored as (0.25,0.25). Without a
    // size the points stay in pixels and `normalized` stays unset, which pixelPoints() relies on.
    auto [kept, keptPressures] = simplify(points, pressures);
    InkStroke s;
    if (size_.width() > 0 && size_.height() > 0) {
        for (QPointF& p : kept) p = QPointF(p.x() / size_.width(), p.y() / size_.height());
        s.normalized = true;
    }
    s.points = kept;
    if (keptPressures && !keptPressures->isEmpty()) s.pressures = keptPressures;
    s.color = pen.color;
    s.width = pen.width;
    s.eraser = pen.eraser;
    s.highlight = pen.highlight;
    s.time = nowMs;
    if (!pen.eraser) s.purpose = pen.purpose;
    strokes_.append(s);
    // A new stroke ends the redo line. The returned reference points into strokes_ and holds only
    // until that list next changes.
    redo_.clear();
    return strokes_.last();
}

// The back of redo_ is the next stroke to return, so the limit drops from the front, the oldest.
void InkAnnotationLayerState::pushRedo(const InkStroke& stroke) {
    redo_.append(stroke);
    while (redo_.size() > kRedoLimit) redo_.removeFirst();
}

bool InkAnnotationLayerState::undo() {
    if (strokes_.isEmpty()) return false;
    pushRedo(strokes_.takeLast());
    return true;
}

bool InkAnnotationLayerState::redo() {
    if (redo_.isEmpty()) return false;
    strokes_.append(redo_.takeLast());
    return true;
}

bool InkAnnotationLayerState::clear() {
    if (strokes_.isEmpty()) return false;
    // Keeps the newest strokes only: of 60, mid(10) leaves the last 50. Redo takes from the back,
    // so the stroke drawn last returns first.
    redo_ = strokes_.mid(std::max<qsizetype>(0, strokes_.size() - kRedoLimit));
    strokes_.clear();
    // Redo puts the cleared strokes back one by one at these same indices in another order: a
    // kept selection would then name strokes the student never lassoed.
    clearSelection();
    return true;
}

// Colour follows purpose, so both change together. No index shifts, so the selection can stay.
bool InkAnnotationLayerState::retagStrokeAt(int index, InkPurpose purpose) {
    if (index < 0 || index >= strokes_.size()) return false;
    InkStroke s = strokes_[index];
    s.purpose = purpose;
    s.color = purposeColor(purpose);
    strokes_[index] = s;
    return true;
}

// Unlike the eraser and the lasso delete, this does not put the stroke on the redo stack.
bool InkAnnotationLayerState::removeStrokeAt(int index) {
    if (index < 0 || index >= strokes_.size()) return false;
    strokes_.removeAt(index);
    // Indices after it now name other strokes: a selection would point at the wrong ink.
    clearSelection();
    return true;
}

bool InkAnnotationLayerState::eraseClosestStroke(const QPointF& at) {
    double best = kEraseRadius;
    int choice = -1;
    for (int i = 0; i < strokes_.size(); ++i) {
        for (const QPointF& p : pixels(strokes_[i])) {
            const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
            // The strict comparison leaves out a point exactly 12 px away, and on a tie the
            // earlier stroke wins.
            if (d < best) best = d, choice = i;
        }
    }
    if (choice < 0) return false;
    pushRedo(strokes_.takeAt(choice));
    // Indices after the erased stroke now name other strokes: a kept selection would move or
    // delete the wrong ink.
    clearSelection();
    return true;
}

// Bounds the selected strokes where they are currently shown, drag offset included, plus the
// margin: points spanning (10,10) to (20,30) give a box from (4,4) to (26,36). Indices outside the
// list are skipped, and with no point left there is no box.
std::optional<QRectF> InkAnnotationLayerState::selectionBox() const {
    if (selected_.isEmpty()) return std::nullopt;
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (int i : selected_) {
        if (i < 0 || i >= strokes_.size()) continue;
        for (const QPointF& raw : pixels(strokes_[i])) {
            const QPointF p = raw + dragOffset_;
            if (!any) l = r = p.x(), t = b = p.y(), any = true;
            l = std::min(l, p.x()), r = std::max(r, p.x()), t = std::min(t, p.y()), b = std::max(b, p.y());
        }
    }
    if (!any) return std::nullopt;
    return QRectF(QPointF(l, t), QPointF(r, b)).adjusted(-kSelectionMargin, -kSelectionMargin, kSelectionMargin, kSelectionMargin);
}

void InkAnnotationLayerState::lassoDown(const QPointF& at) {
    const auto box = selectionBox();
    if (box && at.x() >= box->left() && at.x() < box->right() && at.y() >= box->top() && at.y() < box->bottom()) {
        dragStart_ = at;
        dragOffset_ = QPointF();
        return;
    }
    // A press outside the box, or with nothing selected, gives up the old selection before the new
    // path starts.
    selected_.clear();
    lassoPath_ = QList<QPointF>{at};
}

void InkAnnotationLayerState::lassoMove(const QPointF& at) {
    if (dragStart_) {
        // The offset is taken from the press point each time, not added up; the strokes themselves
        // stay put until lassoUp().
        dragOffset_ = at - *dragStart_;
        return;
    }
    if (lassoPath_) {
        QList<QPointF> next = *lassoPath_;
        next.append(at);
        lassoPath_ = next;
    }
}

bool InkAnnotationLayerState::lassoUp() {
    if (dragStart_) return commitSelectionDrag();
    // A path of three points or fewer counts as a tap and selects nothing.
    if (lassoPath_ && lassoPath_->size() > 3) commitLassoSelection();
    else lassoPath_.reset();
    return false;
}

// Selects by the path's bounding rectangle, not its outline: one stroke point inside is enough.
// The right and bottom edges are outside, as in the hit test of lassoDown().
void InkAnnotationLayerState::commitLassoSelection() {
    if (!lassoPath_ || lassoPath_->size() < 3) {
        lassoPath_.reset();
        return;
    }
    double l = lassoPath_->first().x(), r = l, t = lassoPath_->first().y(), b = t;
    for (const QPointF& p : *lassoPath_) l = std::min(l, p.x()), r = std::max(r, p.x()), t = std::min(t, p.y()), b = std::max(b, p.y());
    QSet<int> chosen;
    for (int i = 0; i < strokes_.size(); ++i) {
        for (const QPointF& p : pixels(strokes_[i])) {
            if (p.x() >= l && p.x() < r && p.y() >= t && p.y() < b) {
                chosen.insert(i);
                break;
            }
        }
    }
    selected_ = chosen;
    lassoPath_.reset();
    dragOffset_ = QPointF();
}

bool InkAnnotationLayerState::commitSelectionDrag() {
    const QPointF offset = dragOffset_;
    dragStart_.reset();
    dragOffset_ = QPointF();
    // A press and release without movement changes no stroke, so the caller is told there is
    // nothing to save.
    if (offset.isNull()) return false;
    const bool sized = size_.width() > 0 && size_.height() > 0;
    for (int i : selected_) {
        if (i < 0 || i >= strokes_.size()) continue;
        InkStroke s = strokes_[i];
        // The offset is in pixels, so normalised points need it as a fraction: on a 400 x 200
        // layer a drag of (40,10) adds (0.1,0.05).
        const QPointF by = s.isNormalized() && sized ? QPointF(offset.x() / size_.width(), offset.y() / size_.height()) : offset;
        for (QPointF& p : s.points) p += by;
        strokes_[i] = s;
    }
    return true;
}

bool InkAnnotationLayerState::deleteSelectedStrokes() {
    if (selected_.isEmpty()) return false;
    QList<int> order = selected_.values();
    // Highest index first, so that each removal leaves the indices still to come valid: for {1,3},
    // taking 1 first would turn 3 into 2.
    std::sort(order.begin(), order.end(), std::greater<int>());
    bool removed = false;
    for (int i : order) {
        if (i < 0 || i >= strokes_.size()) continue;
        pushRedo(strokes_.takeAt(i));
        removed = true;
    }
    clearSelection();
    return removed;
}

void InkAnnotationLayerState::clearSelection() {
    selected_.clear();
    lassoPath_.reset();
    dragStart_.reset();
    dragOffset_ = QPointF();
}

namespace pen_ops {

PenState setColor(PenState pen, quint32 argb) {
    pen.color = argb;
    // A colour that belongs to no purpose leaves the earlier purpose in place. Picking a colour,
    // purpose or highlight mode also returns the pen to drawing.
    if (auto p = purposeFromColor(argb)) pen.purpose = *p;
    pen.eraser = pen.lasso = false;
    return pen;
}

PenState setPurpose(PenState pen, InkPurpose purpose) {
    pen.purpose = purpose;
    pen.color = purposeColor(purpose);
    pen.eraser = pen.lasso = false;
    return pen;
}

PenState setHighlight(PenState pen, bool on) {
    pen.highlight = on;
    pen.width = on ? 18.0 : 3.0;
    pen.eraser = pen.lasso = false;
    return pen;
}

PenState setEraserMode(PenState pen, EraserMode mode) {
    pen.eraserMode = mode;
    pen.eraser = true;
    pen.lasso = false;
    return pen;
}

PenState toggleEraser(PenState pen) {
    pen.eraser = !pen.eraser;
    // Eraser and lasso exclude each other: each switch turns the other off.
    pen.lasso = false;
    return pen;
}

PenState toggleLasso(PenState pen) {
    pen.lasso = !pen.lasso;
    pen.eraser = false;
    return pen;
}

PenState setRecentDays(PenState pen, qint64 days) {
    pen.recentDays = std::max<qint64>(0, days);
    return pen;
}

}  // namespace pen_ops

bool passesRecentFilter(const InkStroke& stroke, qint64 recentDays, qint64 nowMs) {
    if (recentDays < 1) return true;
    // The limit itself passes: 2 days is 172,800,000 ms, and a stroke exactly that old still
    // shows. A stroke without a time counts as time 0, so an active filter hides it at any
    // present-day `nowMs`.
    return stroke.time.value_or(0) >= nowMs - recentDays * 86'400'000LL;
}

}  // namespace ink
