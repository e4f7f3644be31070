#include "app/widgets/tappable.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_color.h"

namespace {

// How far inside the control's edge (past a 2 px border and the ring's own surface line) a ring
// that does not fit outside is drawn.
constexpr double kInsideRingGap = 3.5;
// The contrast a control's edge needs against what lies beside it to be seen.
constexpr double kRingLineContrast = 3.0;

bool isPressKey(const QKeyEvent* event) {
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The line the ring lays between its accent and a control's `fill` (a see-through fill as it
// shows on the surface): the surface where it stands out from the fill as a control's edge must
// (3:1), else the ink that reads on that fill.
QColor lineOnFill(const QColor& fill, const QObject* context) {
    const QColor surface = AppTokens::surface(context);
    const double a = fill.alphaF();
    const QColor opaque = QColor::fromRgbF(float(fill.redF() * a + surface.redF() * (1 - a)), float(fill.greenF() * a + surface.greenF() * (1 - a)),
                                           float(fill.blueF() * a + surface.blueF() * (1 - a)));
    if (AppTokens::contrast(surface, opaque) >= kRingLineContrast) return surface;
    return inkOnFill(opaque);
}

}  // namespace

Tappable::Tappable(QWidget* parent) : QAbstractButton(parent) {
    // A button starts with a button's size policy and palette roles; these controls size and
    // paint themselves like the plain widgets they replace.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (tappable()) tap();
    });
    KeyboardFocus::instance();  // in place before the first Tab reaches the control
}

bool Tappable::focusRingShown(const QWidget* widget) {
    const KeyboardFocus* focus = KeyboardFocus::instance();
    return widget && widget->hasFocus() && focus && KeyboardFocus::byKeyboard(focus->lastReason());
}

void Tappable::paintFocusRing(QPainter& painter, const QRectF& box, double radius, const QColor& fill) const {
    paintFocusRingOf(painter, this, box, radius, -1, fill);
}

void Tappable::paintInnerFocusRing(QPainter& painter, const QRectF& box, double radius, double inset, const QColor& fill) const {
    paintFocusRingOf(painter, this, box, radius, inset, fill);
}

void Tappable::paintFocusRingOf(QPainter& painter, const QWidget* control, const QRectF& box, double radius, double inset,
                                const QColor& fill) {
    if (!focusRingShown(control)) return;
    QRectF ringBox = box.adjusted(inset, inset, -inset, -inset);
    // Outside the control's own edge the ring is cut off (a card that fills its whole rect would
    // show none of its accent line): it is drawn inside the edge there instead, a gap in from it,
    // so that it never lies on the border a chosen card or chip draws on its edge (a focused
    // choice shows its border and, inside it, the ring).
    const QRectF edge = QRectF(control->rect()).adjusted(1, 1, -1, -1);
    const bool cutOff = ringBox.left() < edge.left() || ringBox.top() < edge.top() || ringBox.right() > edge.right() ||
                        ringBox.bottom() > edge.bottom();
    const double gap = cutOff ? kInsideRingGap : 0.0;
    const QRectF inside = edge.adjusted(gap, gap, -gap, -gap);
    const double pulledIn = std::max({inside.left() - ringBox.left(), inside.top() - ringBox.top(), ringBox.right() - inside.right(),
                                      ringBox.bottom() - inside.bottom(), 0.0});
    ringBox = ringBox.intersected(inside);
    const double r = std::max(0.0, radius - inset - pulledIn);
    QPainterPath ring;
    ring.addRoundedRect(ringBox, r, r);
    QPainterPath fillShape;
    if (fill.isValid()) fillShape.addRoundedRect(box, radius, radius);
    strokeFocusRing(painter, ring, control, fillShape, fill);
}

void Tappable::strokeFocusRing(QPainter& painter, const QPainterPath& ring, const QObject* context, const QPainterPath& fillShape,
                               const QColor& fill) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.strokePath(ring, QPen(AppTokens::surface(context), 6));
    if (fill.isValid() && !fillShape.isEmpty()) {
        // Over the fill, the line beside the accent is one that stands out from the fill (the
        // surface's white would vanish on a light orange, the accent on an accent fill).
        painter.save();
        painter.setClipPath(fillShape, Qt::IntersectClip);
        painter.strokePath(ring, QPen(lineOnFill(fill, context), 6));
        painter.restore();
    }
    painter.strokePath(ring, QPen(AppTokens::accent(context), 2));
    painter.restore();
}

// The press acts at once (auto-repeat included), as it did on the hand-made controls. Other
// keys, and the press keys while the control does not act (or, where it asks, while its ring is
// hidden), go where a plain widget sends them (to its parent), without the button's arrow-key
// focus moves.
void Tappable::keyPressEvent(QKeyEvent* event) {
    if (isPressKey(event) && tappable() && (!pressKeysNeedRing_ || focusRingShown(this))) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tappable::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }

// Only the left button presses; every press and release stays with the control.
void Tappable::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && tappable()) QAbstractButton::mousePressEvent(event);
    event->accept();
}

void Tappable::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

void Tappable::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Tappable::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Tappable::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
}
