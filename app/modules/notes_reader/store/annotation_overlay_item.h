#pragma once
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <optional>

struct AnnotationV2;

// One server annotation drawn over its page: a tinted box for a highlight, a small marker for a
// note, an outlined box for a drawing, or a corner badge when it has no position.
struct AnnotationOverlayItem {
    int pageIndex = 0;           // 0-based
    QString type;                // "highlight", "note", "drawing" or another family
    std::optional<QList<double>> bbox;  // left, top, width, height in PDF points (top-left origin)
    std::optional<QString> color;       // "#RRGGBB", "RRGGBB" or "AARRGGBB"

    // The box when it has at least four numbers (the rest ignored).
    std::optional<QRectF> box() const;

    static AnnotationOverlayItem fromAnnotation(const AnnotationV2& annotation);
    // "#ff0000" → opaque red, "80FF0000" → red at alpha 128; anything else none.
    static std::optional<QColor> parseHex(const QString& text);
    // The record's colour, else the type's: highlight amber, note accent, drawing success, the
    // rest muted (the tokens passed in, resolved for the theme).
    QColor resolveColor(const QColor& accent, const QColor& success, const QColor& muted) const;
    // Where the record is drawn on a page drawn at `scale` (drawn width / width in points);
    // none when it takes the corner badge (no box, or a page without a size).
    std::optional<QRectF> placed(double scale, double pageWidth, double pageHeight) const;
};
