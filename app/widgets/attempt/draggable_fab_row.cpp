#include "app/widgets/attempt/draggable_fab_row.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/shadow_underlay.h"

DraggableFabRow::DraggableFabRow(Props props, Preferences& preferences, QWidget* screen)
    : QWidget(screen), props_(std::move(props)), preferences_(preferences), lift_(new QVariantAnimation(this)) {
    setAccessibleName(QStringLiteral("Floating buttons"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s8, Space::s8, Space::s8, Space::s8);
    column->setSpacing(int(props_.gap));
    auto* hint = new KitText(QStringLiteral("Drag me anywhere"), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    hint->setAlignment(Qt::AlignCenter);
    hint->hide();
    hintLabel_ = hint;
    column->addWidget(hint);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(props_.gap));
    column->addLayout(row);
    for (QWidget* button : props_.buttons) {
        button->setParent(this);
        button->installEventFilter(this);
        row->addWidget(button);
    }
    lift_->setDuration(250);
    lift_->setEasingCurve(QEasingCurve::OutCubic);
    connect(lift_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shadow_ = v.toDouble();
        if (underlay_) underlay_->update();
    });
    if (screen) {
        screen->installEventFilter(this);
        underlay_ = new ShadowUnderlay(this, 16, [this](const QObject*) { return shownShadows(); });
    }
    loadFraction();
    adjustSize();
    // After the first frame: measured, then placed.
    QTimer::singleShot(0, this, [this] { place(); });
}

FabRowGeometry DraggableFabRow::geometryModel() const {
    FabRowGeometry g;
    g.screen = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF();
    g.margin = props_.margin;
    g.bottomReserve = props_.bottomReserve;
    g.row = FabRowGeometry::effectiveRowSize(QSizeF(size()));
    return g;
}

void DraggableFabRow::loadFraction() {
    const QString key = props_.storageKey;
    const QString markerKey = key + QStringLiteral("__migration");
    if (preferences_.getString(markerKey).value_or(QString()) != QLatin1String(kMigrationMarker)) {
        // Places saved before the marker existed are dropped once.
        preferences_.remove(key);
        preferences_.setString(markerKey, QString::fromLatin1(kMigrationMarker));
        stored_.reset();
        QTimer::singleShot(0, this, [this] { maybeShowHint(); });
        return;
    }
    const QString stored = preferences_.getString(key).value_or(QString());
    if (stored.isEmpty()) {
        stored_.reset();
        QTimer::singleShot(0, this, [this] { maybeShowHint(); });
        return;
    }
    if (const auto fraction = FabRowGeometry::parseFraction(stored)) stored_ = *fraction;
}

QList<BoxShadow> DraggableFabRow::shownShadows() const {
    // Both sets are always listed (one of them unseen at rest or while dragged), so the room
    // the underlay keeps for them does not change as the row is picked up.
    QList<BoxShadow> shadows;
    const auto add = [&](const QList<BoxShadow>& set, double share) {
        for (BoxShadow s : set) {
            s.color.setAlphaF(s.color.alphaF() * share);
            shadows << s;
        }
    };
    add(AppTokens::shadow1(this), 1.0 - shadow_);
    add(AppTokens::shadow2(this), shadow_);
    return shadows;
}

void DraggableFabRow::maybeShowHint() {
    if (hintShown_) return;
    const QString hint = QStringLiteral("Drag me anywhere");
    if (props_.showHint) {
        hintShown_ = true;
        props_.showHint(hint);
        return;
    }
    hintShown_ = true;
    // On the row, which the screen keeps clear of its content and which grows and is placed
    // again for it, then shrinks back.
    hintLabel_->show();
    place();
    QTimer::singleShot(kHintMs, this, [this] {
        hintLabel_->hide();
        place();
    });
}

void DraggableFabRow::place() {
    if (!parentWidget() || dragging_) return;
    adjustSize();
    const FabRowGeometry g = geometryModel();
    // Every size gets the place a fresh layout at that size would give: the stored fractions of
    // the screen, else the anchor. Keeping the old pixels would leave the row in the middle of a
    // window made wider, over the content it was meant to stand beside.
    const QPointF target = stored_ ? g.clamp(QPointF(stored_->x() * g.screen.width(), stored_->y() * g.screen.height()))
                                   : g.defaultPosition(props_.anchor);
    const QPoint p = clearOfFloaters(target.toPoint(), g);
    if (p != pos()) move(p);
    raise();
    show();
}

// Kept on screen by a smaller window (or given its default place), the row could come to lie
// over another control floating on the screen (a player's round Next at the same corner): it
// stands above each one it would meet instead, as far as the top allows. The row's own drag
// goes where the student takes it.
QPoint DraggableFabRow::clearOfFloaters(QPoint at, const FabRowGeometry& g) const {
    const QRect row = FloatingClearance::liftedAbove(QRect(at, size()), parentWidget(), this);
    return QPoint(at.x(), std::max(row.top(), int(g.top())));
}

bool DraggableFabRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { place(); });
        return false;
    }
    // Presses on the buttons may turn into drags of the row; plain clicks still reach them.
    auto* button = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent*>(event));
        pressed_ = true;
        return false;
    case QEvent::MouseMove:
        if (pressed_) mouseMoveEvent(static_cast<QMouseEvent*>(event));
        return dragging_;
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            mouseReleaseEvent(static_cast<QMouseEvent*>(event));
            if (auto* b = qobject_cast<QAbstractButton*>(button)) b->setDown(false);
            return true;
        }
        pressed_ = false;
        return false;
    default:
        return false;
    }
}

void DraggableFabRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressGlobal_ = event->globalPosition();
    pressTopLeft_ = pos();
    pressed_ = true;
}

void DraggableFabRow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPointF delta = event->globalPosition() - pressGlobal_;
    if (!dragging_ && delta.manhattanLength() < QApplication::startDragDistance()) return;
    if (!dragging_) beginDrag();
    dragTo(pressTopLeft_ + delta);
}

void DraggableFabRow::mouseReleaseEvent(QMouseEvent*) {
    pressed_ = false;
    if (dragging_) endDrag();
}

void DraggableFabRow::dragBy(QPointF delta) {
    pressTopLeft_ = pos();
    beginDrag();
    dragTo(pressTopLeft_ + delta);
    endDrag();
}

void DraggableFabRow::beginDrag() {
    dragging_ = true;
    Haptics::selection();
    lift_->stop();
    lift_->setStartValue(shadow_);
    lift_->setEndValue(1.0);
    lift_->start();
}

void DraggableFabRow::dragTo(QPointF topLeft) { move(geometryModel().clamp(topLeft).toPoint()); }

void DraggableFabRow::endDrag() {
    dragging_ = false;
    const QPointF snapped = geometryModel().snap(pos());
    lift_->stop();
    lift_->setStartValue(shadow_);
    lift_->setEndValue(0.0);
    lift_->start();
    if (snapped.toPoint() != pos()) {
        move(snapped.toPoint());
        Haptics::light();
    }
    persist();
}

void DraggableFabRow::persist() {
    const FabRowGeometry g = geometryModel();
    if (g.screen.width() <= 0 || g.screen.height() <= 0) return;
    stored_ = QPointF(pos().x() / g.screen.width(), pos().y() / g.screen.height());
    preferences_.setString(props_.storageKey, FabRowGeometry::storeFraction(pos(), g.screen));
}

// Sketch: a rounded box (radius 16) on the surface with a border outline; its shadow, cast by
// the underlay beside it, deepens while dragging.
void DraggableFabRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(box, 16, 16);
}
