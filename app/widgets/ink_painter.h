#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <optional>

#include "app/services/annotations/ink_stroke.h"

class QPainter;

// What one repaint of an ink pane draws.
struct APP_EXPORT InkPaintInput {
    QList<ink::InkStroke> strokes;
    std::optional<QList<QPointF>> currentPoints;
    std::optional<QList<double>> currentPressures;
    ink::PenState pen;
    std::optional<QList<QPointF>> lassoPath;
    QSet<int> selected;
    QPointF dragOffset;
    std::optional<QRectF> selectionBox;
    qint64 nowMs = 0;
    bool operator==(const InkPaintInput&) const = default;
};

// Turns strokes into pixels. The pane is painted into an image of its own, so an eraser stroke
// (clear blending) removes only ink drawn before it and never the content under the layer.
// Highlighter strokes are translucent and at least 16 px wide; pen strokes with one pressure
// per point are drawn segment by segment; three or more points make a Catmull-Rom curve.
namespace ink_painter {

inline constexpr quint32 kSelectionColor = 0xFF1E88E5;

// The whole pane at `size` (device pixel ratio `dpr`).
APP_EXPORT QImage paintPane(const QSize& size, qreal dpr, const InkPaintInput& input);
// One stroke in layer pixels onto `painter` (which paints into the pane's image).
APP_EXPORT void paintStroke(QPainter& painter, const QList<QPointF>& points, quint32 color, bool eraser,
                            std::optional<bool> highlight, double width, const std::optional<QList<double>>& pressures);
// The opacity a stroke is drawn with: 0.3 highlighter, 0.85 pen, 0.55 when the flag is absent.
APP_EXPORT double strokeOpacity(std::optional<bool> highlight);
// One stroke small, centred in `size` (the stroke manager's rows).
APP_EXPORT void paintThumb(QPainter& painter, const QSizeF& size, const ink::InkStroke& stroke);

}  // namespace ink_painter
