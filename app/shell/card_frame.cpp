/*
 * Paints a themed box behind its children. The contents margins are the shadow margin plus the
 * padding, so children land inside the box that boxRect() gives back.
 */
#include "app/shell/card_frame.h"

#include <QEvent>
#include <QPainter>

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
    // A soft frame's box fills the widget: at padding 16 its margins are 16, a card's 16 plus the
    // shadow's extent.
    if (kind_ == Kind::soft) shadowMargin_ = 0;
    const int m = shadowMargin_ + padding_;
    setContentsMargins(m, m, m, m);
}

QRect CardFrame::boxRect() const {
    return rect().adjusted(shadowMargin_, shadowMargin_, -shadowMargin_, -shadowMargin_);
}

void CardFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DecorationPainter::paintBox(p, boxRect(), decoration());
}

void CardFrame::changeEvent(QEvent* event) {
    // The decoration is looked up at each paint, so a repaint is enough here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}
