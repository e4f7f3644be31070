/*
 * Paints a one-pixel horizontal line, asking the theme for its colour at each repaint.
 */
#include "app/widgets/border_line.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

BorderLine::BorderLine(QWidget* parent, int indent) : QWidget(parent), indent_(indent) { setFixedHeight(1); }

void BorderLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(indent_, 0, width() - 2 * indent_, 1), AppTokens::border(this));
}
