#include "app/widgets/ink_annotation_layer.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QPointerEvent>
#include <QResizeEvent>
#include <QTabletEvent>
#include <QTimer>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/ink_annotation_dock.h"

// The pane over the child: paints the ink picture and turns mouse, tablet and touch events
// into the layer's pointer calls.
class InkPane : public QWidget {
public:
    explicit InkPane(InkAnnotationLayer* layer) : QWidget(layer), layer_(layer) {
        setAttribute(Qt::WA_AcceptTouchEvents);
        setAttribute(Qt::WA_TabletTracking);
        setAccessibleName(QStringLiteral("Ink layer"));
    }
    // The picture is kept while what it shows is unchanged (the repaint rule).
    void paintEvent(QPaintEvent*) override {
        const InkPaintInput input = layer_->paintInput();
        if (!lastInput_ || !(*lastInput_ == input) || picture_.size() != size() * devicePixelRatioF()) {
            picture_ = ink_painter::paintPane(size(), devicePixelRatioF(), input);
            lastInput_ = input;
        }
        QPainter p(this);
        p.drawImage(QPointF(0, 0), picture_);
    }
    bool event(QEvent* e) override;

private:
    // Hands a copy of an event at `at` (pane pixels) to the content under it, then to each of
    // its parents up to the content itself, until one takes it.
    bool offerToContent(const QPointF& at, const std::function<bool(QWidget*, const QPointF&)>& deliver);
    static InkAnnotationLayer::DeviceKind kindOf(const QPointerEvent* e) {
        const QInputDevice::DeviceType type = e->device() ? e->device()->type() : QInputDevice::DeviceType::Mouse;
        if (type == QInputDevice::DeviceType::Mouse) return InkAnnotationLayer::DeviceKind::mouse;
        if (type == QInputDevice::DeviceType::Stylus || type == QInputDevice::DeviceType::Airbrush || type == QInputDevice::DeviceType::Puck)
            return InkAnnotationLayer::DeviceKind::stylus;
        return InkAnnotationLayer::DeviceKind::touch;
    }
    InkAnnotationLayer* layer_;
    QImage picture_;
    std::optional<InkPaintInput> lastInput_;
};

bool InkPane::offerToContent(const QPointF& at, const std::function<bool(QWidget*, const QPointF&)>& deliver) {
    QWidget* content = layer_->child();
    if (!content || !content->isVisible()) return false;
    // The pane and the content are siblings: positions go through the layer, their parent.
    const QPointF inLayer = mapTo(layer_, at);
    QWidget* target = content->childAt(content->mapFrom(layer_, inLayer.toPoint()));
    for (QWidget* w = target ? target : content; w; w = w == content ? nullptr : w->parentWidget()) {
        if (!w->isEnabled()) continue;
        if (deliver(w, w->mapFrom(layer_, inLayer))) return true;
    }
    return false;
}

// While drawing, the pane keeps the presses, moves and releases of the stroke: a press that
// also reached the content would pick the option or follow the link under the pen, and the
// content's mouse grab would take the rest of the stroke away. What draws nothing goes on to
// the content beneath: the wheel scrolls it and a right click opens its menu (the layer ignores
// buttons other than the primary one).
bool InkPane::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(e);
        const bool taken = offerToContent(w->position(), [w](QWidget* target, const QPointF& local) {
            QWheelEvent copy(local, w->globalPosition(), w->pixelDelta(), w->angleDelta(), w->buttons(), w->modifiers(), w->phase(),
                             w->inverted(), w->source(), w->pointingDevice());
            copy.ignore();
            QCoreApplication::sendEvent(target, &copy);
            return copy.isAccepted();
        });
        // Not taken: the layer's own parents (the page's scroll area) get it next.
        e->setAccepted(taken);
        return taken;
    }
    case QEvent::ContextMenu: {
        auto* c = static_cast<QContextMenuEvent*>(e);
        const bool taken = offerToContent(c->pos(), [c](QWidget* target, const QPointF& local) {
            QContextMenuEvent copy(c->reason(), local.toPoint(), c->globalPos(), c->modifiers());
            copy.ignore();
            QCoreApplication::sendEvent(target, &copy);
            return copy.isAccepted();
        });
        e->setAccepted(taken);
        return taken;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // Tablet and touch input arrives as its own events; the mouse copies Qt makes are skipped.
        if (m->source() != Qt::MouseEventNotSynthesized) return true;
        const int id = 0;
        if (e->type() == QEvent::MouseButtonPress)
            layer_->pointerDown(id, m->position(), InkAnnotationLayer::DeviceKind::mouse, 0, m->buttons() == Qt::LeftButton);
        else if (e->type() == QEvent::MouseMove) layer_->pointerMove(id, m->position(), 0);
        else layer_->pointerUp(id);
        return true;
    }
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease: {
        auto* t = static_cast<QTabletEvent*>(e);
        const int id = 1;
        if (e->type() == QEvent::TabletPress) layer_->pointerDown(id, t->position(), kindOf(t), t->pressure());
        else if (e->type() == QEvent::TabletMove) layer_->pointerMove(id, t->position(), t->pressure());
        else layer_->pointerUp(id);
        t->accept();
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* t = static_cast<QTouchEvent*>(e);
        for (const QEventPoint& p : t->points()) {
            const int id = 100 + p.id();
            if (e->type() == QEvent::TouchCancel) layer_->pointerCancel(id);
            else if (p.state() == QEventPoint::Pressed) layer_->pointerDown(id, p.position(), kindOf(t), p.pressure());
            else if (p.state() == QEventPoint::Updated) layer_->pointerMove(id, p.position(), p.pressure());
            else if (p.state() == QEventPoint::Released) layer_->pointerUp(id);
        }
        // A touch judged a scroll is left to the content beneath.
        e->setAccepted(!layer_->passingThrough());
        return !layer_->passingThrough();
    }
    default:
        return QWidget::event(e);
    }
}

InkAnnotationLayer::InkAnnotationLayer(solution_annotation::AnnotationService* service, Address address, QWidget* child,
                                       bool enabled, QWidget* parent)
    : QWidget(parent), service_(service), address_(std::move(address)), child_(child), enabled_(enabled) {
    if (child_) {
        // Laid out, so the layer takes the content's size (and its changes: a card that opens).
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(child_);
    }
    pane_ = new InkPane(this);
    pane_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled_);
    pane_->raise();
    setAccessibleName(QStringLiteral("Annotated content"));
}

InkAnnotationLayer::~InkAnnotationLayer() { delete dock_.data(); }

void InkAnnotationLayer::setExtraLayers(const QList<InkAnnotationLayer*>& extras) {
    extras_.clear();
    for (InkAnnotationLayer* l : extras)
        if (l && l != this) extras_.append(l);
    // A dock made for the old list is made again for the new one.
    delete dock_.data();
    syncDockOverlayVisibility();
}

QList<InkAnnotationLayer*> InkAnnotationLayer::extraLayers() const {
    QList<InkAnnotationLayer*> out;
    for (const auto& l : extras_)
        if (l) out.append(l);
    return out;
}

void InkAnnotationLayer::setHideFloatingDock(bool hide) {
    if (hide == hideDock_) return;
    hideDock_ = hide;
    syncDockOverlayVisibility();
}

void InkAnnotationLayer::setOnManageHighlights(std::function<void(QWidget*)> action) {
    onManageHighlights_ = std::move(action);
    delete dock_.data();
    syncDockOverlayVisibility();
}

void InkAnnotationLayer::setDockExpanded(bool on) { dockExpanded_ = on; }

InkAnnotationDock* InkAnnotationLayer::ownDock() const { return dock_; }

// The dock follows drawing mode and the host's choice; it lives over the layer's window, so
// it floats above the scrolling content, and goes with the layer.
void InkAnnotationLayer::syncDockOverlayVisibility() {
    if (!isVisible()) return;
    if (enabled_ && !hideDock_) {
        if (dock_) return dock_->refresh();
        QWidget* over = window();
        if (!over || over == this) return;
        dock_ = new InkAnnotationDock(this, extraLayers(), over, InkAnnotationDock::Options::ownDock(this), this);
        return;
    }
    delete dock_.data();
}

QWidget* InkAnnotationLayer::pane() const { return pane_; }

void InkAnnotationLayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutPane();
    // One turn later, so a host that finds the service in its own show can hand it over first.
    if (!loadStarted_) {
        loadStarted_ = true;
        QTimer::singleShot(0, this, [this] { load(); });
    }
    QTimer::singleShot(0, this, [this] { syncDockOverlayVisibility(); });
}

// A layer on a page that went out of sight takes its dock along; showing it brings it back.
void InkAnnotationLayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    delete dock_.data();
}

void InkAnnotationLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPane();
}

void InkAnnotationLayer::layoutPane() {
    pane_->setGeometry(rect());
    pane_->raise();
    state_.setLayerSize(size().isEmpty() ? QSizeF() : QSizeF(size()));
}

void InkAnnotationLayer::load() {
    loadStarted_ = true;
    if (!service_) return;
    const int generation = loadGeneration_;
    QPointer<InkAnnotationLayer> self(this);
    auto service = service_;
    const Address a = address_;
    startTask(QStringLiteral("ink layer load"), [self, service, a, generation]() -> QCoro::Task<void> {
        auto fetch = service->fetch(a.collection, a.questionId, a.surface);
        const auto bundle = co_await std::move(fetch);
        if (!self || self->loadGeneration_ != generation || !bundle) co_return;
        // A layer that left the screen meanwhile (its page went away) loads again when it is
        // shown again, so what it shows then is fresh and nothing drawn later is saved without it.
        if (!self->isVisible()) {
            self->loadStarted_ = false;
            co_return;
        }
        // Strokes drawn while the load ran follow the stored ones and are saved with them.
        const QList<ink::InkStroke> local = self->state_.strokes();
        const bool save = !local.isEmpty() || self->saveAfterLoad_;
        self->saveAfterLoad_ = false;
        self->state_.loadStored(bundle->inks, local);
        self->loaded_ = true;
        self->syncFlags();
        if (save) self->persist();
        self->changed(false);
        emit self->loadedChanged();
    });
}

void InkAnnotationLayer::setAddress(const Address& address) {
    if (address == address_) return;
    address_ = address;
    state_.reset();
    currentPoints_.reset();
    currentPressures_.reset();
    loaded_ = false;
    saveAfterLoad_ = false;
    releasePointer();
    ++loadGeneration_;
    changed(false);
    syncFlags();
    load();
    // The dock's place is kept per collection and surface.
    delete dock_.data();
    syncDockOverlayVisibility();
}

void InkAnnotationLayer::setDrawingEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    pane_->setAttribute(Qt::WA_TransparentForMouseEvents, !on);
    if (!on) releasePointer(), currentPoints_.reset();
    pane_->update();
    syncDockOverlayVisibility();
}

void InkAnnotationLayer::persist() {
    if (!service_) return;
    // Before the stored strokes arrive the layer holds only what was drawn meanwhile: saving that
    // would put it in the service's copy in place of the stored list, which the load would then
    // hand back as if stored. The load saves the stored and the new strokes together instead.
    if (!loaded_) {
        saveAfterLoad_ = true;
        return;
    }
    const QList<Json> maps = state_.storedMaps();
    service_->mutateAndSave(address_.collection, [maps](solution_annotation::AnnotationBundle& b) { b.inks = maps; },
                            address_.questionId, address_.surface);
}

void InkAnnotationLayer::changed(bool save) {
    if (save) persist();
    pane_->update();
    emit strokesChanged();
}

void InkAnnotationLayer::syncFlags() {
    const bool has = !state_.strokes().isEmpty();
    if (pen_.hasStrokes == has) return;
    pen_.hasStrokes = has;
    emit penChanged();
}

void InkAnnotationLayer::setPen(const ink::PenState& pen) {
    if (pen == pen_) return;
    const bool filterChanged = pen.recentDays != pen_.recentDays;
    const bool lassoOff = pen_.lasso && !pen.lasso;
    pen_ = pen;
    if (lassoOff) {
        state_.clearSelection();
        emit strokesChanged();
    }
    if (filterChanged || lassoOff) pane_->update();
    emit penChanged();
}

void InkAnnotationLayer::setColor(quint32 argb) { setPen(ink::pen_ops::setColor(pen_, argb)); }
void InkAnnotationLayer::setPurpose(ink::InkPurpose purpose) { setPen(ink::pen_ops::setPurpose(pen_, purpose)); }
void InkAnnotationLayer::setHighlight(bool on) { setPen(ink::pen_ops::setHighlight(pen_, on)); }
void InkAnnotationLayer::setEraserMode(ink::EraserMode mode) { setPen(ink::pen_ops::setEraserMode(pen_, mode)); }
void InkAnnotationLayer::toggleEraser() { setPen(ink::pen_ops::toggleEraser(pen_)); }
void InkAnnotationLayer::toggleLasso() { setPen(ink::pen_ops::toggleLasso(pen_)); }
void InkAnnotationLayer::setRecentDays(qint64 days) { setPen(ink::pen_ops::setRecentDays(pen_, days)); }

bool InkAnnotationLayer::undo() {
    if (!state_.undo()) return false;
    changed(true), syncFlags();
    return true;
}
bool InkAnnotationLayer::redo() {
    if (!state_.redo()) return false;
    changed(true), syncFlags();
    return true;
}
bool InkAnnotationLayer::clear() {
    if (!state_.clear()) return false;
    changed(true), syncFlags();
    return true;
}
bool InkAnnotationLayer::deleteSelectedStrokes() {
    if (!state_.deleteSelectedStrokes()) return false;
    changed(true), syncFlags();
    return true;
}
bool InkAnnotationLayer::retagStrokeAt(int index, ink::InkPurpose purpose) {
    if (!state_.retagStrokeAt(index, purpose)) return false;
    changed(true);
    return true;
}
bool InkAnnotationLayer::removeStrokeAt(int index) {
    if (!state_.removeStrokeAt(index)) return false;
    changed(true), syncFlags();
    return true;
}

InkPaintInput InkAnnotationLayer::paintInput() const {
    InkPaintInput in;
    in.strokes = state_.strokes();
    in.currentPoints = currentPoints_;
    in.currentPressures = currentPressures_;
    in.pen = pen_;
    in.pen.hasStrokes = false;
    in.lassoPath = state_.lassoPath();
    in.selected = state_.selected();
    in.dragOffset = state_.dragOffset();
    in.selectionBox = state_.selectionBox();
    // The filter's cutoff moves by whole days; the picture need not change every millisecond.
    in.nowMs = pen_.recentDays > 0 ? Clock::nowMs() / 60'000 * 60'000 : 0;
    return in;
}

double InkAnnotationLayer::pressureFor(DeviceKind kind, double reported) const {
    if (kind != DeviceKind::stylus) return 0.5;
    if (!std::isfinite(reported) || reported <= 0) return 0.5;
    return std::clamp(reported, 0.2, 1.5);
}

void InkAnnotationLayer::releasePointer() {
    activePointer_.reset();
    passThrough_ = false;
}

void InkAnnotationLayer::pointerDown(int id, const QPointF& at, DeviceKind kind, double pressure, bool primaryButtonOnly) {
    if (!enabled_) return;
    if (kind == DeviceKind::mouse && !primaryButtonOnly) return;
    const qint64 now = Clock::nowMs();
    if (kind == DeviceKind::stylus) {
        // A quick double tap of the pen switches the eraser.
        if (lastStylusDown_ && now - lastStylusDownTime_ < 300 && QLineF(*lastStylusDown_, at).length() < 60) {
            lastStylusDown_.reset();
            toggleEraser();
            return;
        }
        lastStylusDown_ = at;
        lastStylusDownTime_ = now;
    }
    if (activePointer_) {
        // A second pointer abandons the gesture: nothing is committed.
        releasePointer();
        currentPoints_.reset();
        currentPressures_.reset();
        pane_->update();
        return;
    }
    activePointer_ = id;
    downPosition_ = at;
    downTime_ = now;
    downKind_ = kind;
    passThrough_ = false;
    if (pen_.lasso) {
        state_.lassoDown(at);
        changed(false);
        return;
    }
    currentPoints_ = QList<QPointF>{at};
    currentPressures_ = QList<double>{pressureFor(kind, pressure)};
    pane_->update();
}

void InkAnnotationLayer::pointerMove(int id, const QPointF& at, double pressure) {
    if (!activePointer_ || *activePointer_ != id || passThrough_) return;
    if (pen_.lasso) {
        state_.lassoMove(at);
        pane_->update();
        return;
    }
    if (downKind_ == DeviceKind::touch && currentPoints_ && currentPoints_->size() <= 5) {
        const double elapsedMs = double(Clock::nowMs() - downTime_);
        const double dx = at.x() - downPosition_.x(), dy = at.y() - downPosition_.y();
        const double speed = elapsedMs > 0 ? std::abs(dy) / (elapsedMs / 1000.0) : 0;
        if (elapsedMs < 110 && std::hypot(dx, dy) > 6 && std::abs(dy) > 1.8 * std::abs(dx) && speed > 600) {
            passThrough_ = true;
            currentPoints_.reset();
            currentPressures_.reset();
            pane_->update();
            return;
        }
    }
    if (!currentPoints_) return;
    QList<QPointF> points = *currentPoints_;
    points.append(at);
    currentPoints_ = points;
    QList<double> pressures = currentPressures_.value_or(QList<double>());
    pressures.append(pressureFor(downKind_, pressure));
    currentPressures_ = pressures;
    pane_->update();
}

void InkAnnotationLayer::pointerUp(int id) {
    if (!activePointer_ || *activePointer_ != id) return;
    if (pen_.lasso) {
        const bool moved = state_.lassoUp();
        releasePointer();
        changed(moved);
        return;
    }
    if (pen_.eraser && pen_.eraserMode == ink::EraserMode::stroke && currentPoints_ && !currentPoints_->isEmpty()) {
        const QPointF last = currentPoints_->last();
        currentPoints_.reset();
        currentPressures_.reset();
        releasePointer();
        if (state_.eraseClosestStroke(last)) changed(true), syncFlags();
        else pane_->update();
        return;
    }
    if (currentPoints_ && !currentPoints_->isEmpty()) {
        state_.commit(*currentPoints_, currentPressures_, pen_, Clock::nowMs());
        persist();
        if (loaded_) syncFlags();
        emit strokesChanged();
    }
    currentPoints_.reset();
    currentPressures_.reset();
    releasePointer();
    pane_->update();
}

void InkAnnotationLayer::pointerCancel(int id) {
    if (!activePointer_ || *activePointer_ != id) return;
    currentPoints_.reset();
    currentPressures_.reset();
    releasePointer();
    pane_->update();
}

void InkAnnotationLayer::setService(solution_annotation::AnnotationService* service) { service_ = service; }
