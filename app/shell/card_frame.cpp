#include "app/shell/card_frame.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/helpers/decoration_painter.h"

CardFrame::CardFrame(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_TranslucentBackground);
    updateMargins();
}

BoxDecoration CardFrame::decoration() const {
    return kind_ == Kind::card ? AppTokens::cardDecoration(this) : AppTokens::softCard(this);
}

void CardFrame::setPadding(int padding) {
    padding_ = padding;
    updateMargins();
}

void CardFrame::updateMargins() {
    // The shadow reaches mostly downwards; keep a margin on every side so it is never cut.
    shadowMargin_ = int(DecorationPainter::shadowExtent(AppTokens::shadow1(nullptr)));
    if (kind_ == Kind::soft) shadowMargin_ = 0;
    const int m = shadowMargin_ + padding_;
    setContentsMargins(m, m, m, m);
}

QRect CardFrame::boxRect() const {
    return rect().adjusted(shadowMargin_, shadowMargin_, -shadowMargin_, -shadowMargin_);
}

// Sketch: the shadows around the box, then the box's fill and border over them.
// An opaque fill hides whatever shadow lies under its inside, so there the shadow is not
// blended at all (most of a wide card): the pixels come out as they would with it.
void CardFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    BoxDecoration d = decoration();
    const QRect box = boxRect();
    const int edge = int(std::ceil(d.radius + d.borderWidth)) + 1;
    if (d.fill.alpha() < 255 || d.shadows.isEmpty() || box.width() <= 2 * edge || box.height() <= 2 * edge) {
        DecorationPainter::paintBox(p, box, d);
        return;
    }
    // The inside the fill covers for certain: the box less its rounded corners and a pixel
    // more than its border along the edges.
    const int side = int(std::ceil(d.borderWidth)) + 1;
    QRegion outside(rect());
    outside -= QRegion(box.adjusted(side, edge, -side, -edge));
    outside -= QRegion(box.adjusted(edge, side, -edge, -side));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRegion(outside, Qt::IntersectClip);
    DecorationPainter::paintShadows(p, box, d.radius, d.shadows);
    p.restore();
    d.shadows.clear();
    DecorationPainter::paintBox(p, box, d);
}

void CardFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}
