/*
 * Lays a gradient over one end of a row: cover() sets the place and the solid width, which
 * painting turns into a gradient stop.
 */
#include "app/modules/home_cards/view/rail_edge_fade.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/helpers/app_tokens.h"

RailEdgeFade::RailEdgeFade(Edge edge, QWidget* parent) : QWidget(parent), edge_(edge) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void RailEdgeFade::cover(const QRect& row, int solid, int fade) {
    solid_ = solid;
    const int width = solid + fade;
    // QRect::right() is the last pixel, hence the + 1: for a row from 0, 400 wide, a width of 60
    // starts at 340.
    setGeometry(edge_ == Edge::start ? QRect(row.left(), row.top(), width, row.height())
                                     : QRect(row.right() + 1 - width, row.top(), width, row.height()));
    // A new split with the same total leaves the geometry unchanged, so the repaint is requested
    // here.
    update();
}

QRect RailEdgeFade::solidPart() const {
    return edge_ == Edge::start ? QRect(x(), y(), solid_, height()) : QRect(x() + width() - solid_, y(), solid_, height());
}

void RailEdgeFade::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The home paints its page in the scaffold colour; the fade ends in it.
    const QColor page = AppTokens::scaffold(this);
    QColor clear = page;
    clear.setAlpha(0);
    const bool start = edge_ == Edge::start;
    const double solidAt = width() > 0 ? double(solid_) / width() : 1.0;
    // Runs from the outer edge inwards, so the same stops serve both ends.
    QLinearGradient g(start ? QPointF(0, 0) : QPointF(width(), 0), start ? QPointF(width(), 0) : QPointF(0, 0));
    g.setColorAt(0, page);
    g.setColorAt(solidAt, page);
    g.setColorAt(1, clear);
    p.fillRect(rect(), g);
}
