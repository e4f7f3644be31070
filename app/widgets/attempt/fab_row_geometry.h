#pragma once
#include "app/core/app_export.h"
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

// Where the draggable floating button row may sit, and where it snaps. Pure.
struct APP_EXPORT FabRowGeometry {
    enum class Anchor { topLeft, topCenter, topRight, centerLeft, center, centerRight, bottomLeft, bottomCenter, bottomRight };

    QSizeF screen;     // W × H
    QMarginsF safe;    // safe-area insets
    QMarginsF margin;  // distance from the edges
    double bottomReserve = 0;
    QSizeF row;        // w × h (168 × 56 until measured)

    static constexpr double kSnapDistance = 40;
    static QSizeF effectiveRowSize(QSizeF measured);

    double left() const;
    double right() const;
    double top() const;
    double snapBottom() const;
    double dragBottom() const;

    QPointF defaultPosition(Anchor anchor) const;
    QPointF clamp(QPointF p) const;
    // Snaps to an edge closer than 40 (left before right, top before bottom).
    QPointF snap(QPointF p) const;

    // The stored form "x,y" of fractions of the screen (clamped to 0 … 1).
    static QString storeFraction(QPointF position, QSizeF screen);
    // Two real numbers separated by ","; anything else is no stored place.
    static std::optional<QPointF> parseFraction(const QString& stored);
};
