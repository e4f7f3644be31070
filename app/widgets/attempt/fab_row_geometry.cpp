/*
 * Works out the limits for the top-left corner of the row, not its centre, from the screen,
 * insets, margins and row size. Resting places keep clear of bottomReserve, while a drag may go
 * down into it. Positions are in screen units, except the stored form, which holds fractions so
 * that it can be applied to another screen size.
 */
#include "app/widgets/attempt/fab_row_geometry.h"

#include <QStringList>
#include <algorithm>

QSizeF FabRowGeometry::effectiveRowSize(QSizeF measured) {
    if (measured.width() <= 0 || measured.height() <= 0) return {168, 56};
    return measured;
}

double FabRowGeometry::left() const { return margin.left() + safe.left(); }
double FabRowGeometry::right() const { return screen.width() - row.width() - margin.right() - safe.right(); }
double FabRowGeometry::top() const { return safe.top() + margin.top(); }
// With a height of 800, a row of 56, an inset of 20, a reserve of 80 and a margin of 16, this is
// 628; dragBottom is 708.
double FabRowGeometry::snapBottom() const {
    return screen.height() - row.height() - safe.bottom() - bottomReserve - margin.bottom();
}
double FabRowGeometry::dragBottom() const { return screen.height() - row.height() - safe.bottom() - margin.bottom(); }

QPointF FabRowGeometry::defaultPosition(Anchor anchor) const {
    // Centres the row between the top inset and the reserve; the margins play no part.
    const double middle = ((screen.height() - safe.bottom() - bottomReserve) + safe.top()) / 2 - row.height() / 2;
    switch (anchor) {
    case Anchor::centerLeft: return {left(), middle};
    case Anchor::centerRight: return {right(), middle};
    case Anchor::bottomLeft: return {left(), snapBottom()};
    case Anchor::bottomCenter: return {(screen.width() - row.width()) / 2, snapBottom()};
    case Anchor::topRight: return {right(), top()};
    case Anchor::topLeft: return {left(), top()};
    default: return {right(), snapBottom()};
    }
}

QPointF FabRowGeometry::clamp(QPointF p) const {
    // std::clamp needs its upper limit at or above the lower. On a screen too narrow for the row,
    // right() falls below left(), and the row then stays at left().
    return {std::clamp(p.x(), left(), std::max(left(), right())), std::clamp(p.y(), top(), std::max(top(), dragBottom()))};
}

QPointF FabRowGeometry::snap(QPointF p) const {
    double x = p.x();
    double y = p.y();
    // With left() at 16, an x of 50 is 34 away and snaps; 56 is exactly 40 away and stays.
    if (std::abs(x - left()) < kSnapDistance) x = left();
    else if (std::abs(x - right()) < kSnapDistance) x = right();
    if (std::abs(y - top()) < kSnapDistance) y = top();
    else if (std::abs(y - snapBottom()) < kSnapDistance) y = snapBottom();
    return {x, y};
}

QString FabRowGeometry::storeFraction(QPointF position, QSizeF screen) {
    const double fx = std::clamp(position.x() / screen.width(), 0.0, 1.0);
    const double fy = std::clamp(position.y() / screen.height(), 0.0, 1.0);
    // QString::number writes a point for decimals in any locale, so the comma can only be the
    // separator.
    return QString::number(fx) + QLatin1Char(',') + QString::number(fy);
}

std::optional<QPointF> FabRowGeometry::parseFraction(const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char(','));
    if (parts.size() != 2) return std::nullopt;
    bool okX = false, okY = false;
    const double x = parts[0].trimmed().toDouble(&okX);
    const double y = parts[1].trimmed().toDouble(&okY);
    if (!okX || !okY) return std::nullopt;
    // Still fractions: "0.5,0.25" gives (0.5, 0.25), to be multiplied by the screen size before
    // use.
    return QPointF(x, y);
}
