/*
 * Works out where an annotation is drawn on its page and in which colour. Both answers have a
 * fallback: resolveColor goes from the item's own colour to one chosen by type, and placed returns
 * none when there is no usable box or page size.
 */
#include "app/modules/notes_reader/store/annotation_overlay_item.h"

#include <QRegularExpression>

#include "app/services/annotations/annotation_records.h"

std::optional<QRectF> AnnotationOverlayItem::box() const {
    if (!bbox || bbox->size() < 4) return std::nullopt;
    return QRectF((*bbox)[0], (*bbox)[1], (*bbox)[2], (*bbox)[3]);
}

AnnotationOverlayItem AnnotationOverlayItem::fromAnnotation(const AnnotationV2& a) {
    AnnotationOverlayItem item;
    item.pageIndex = int(a.pageIndex);
    item.type = a.typeSimple;
    if (!a.bbox.isEmpty()) item.bbox = a.bbox;
    if (!a.color.isEmpty()) item.color = a.color;
    return item;
}

std::optional<QColor> AnnotationOverlayItem::parseHex(const QString& text) {
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    hex = hex.trimmed();
    // Six digits carry no alpha, so full opacity is put in front.
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.size() != 8) return std::nullopt;
    // Hex digits only: the number parser would also take a "0x" or a sign in front of them, and
    // "0x00FF00" would then become a fully transparent green instead of no colour.
    static const QRegularExpression hexDigitsOnly(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!hexDigitsOnly.match(hex).hasMatch()) return std::nullopt;
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(argb);
}

QColor AnnotationOverlayItem::resolveColor(const QColor& accent, const QColor& success, const QColor& muted) const {
    // A colour that does not parse falls through to the type's colour, just like a missing one.
    if (color && !color->isEmpty())
        if (const auto parsed = parseHex(*color)) return *parsed;
    if (type == QLatin1String("highlight")) return QColor::fromRgba(0xFFE89B20);
    if (type == QLatin1String("note")) return accent;
    if (type == QLatin1String("drawing")) return success;
    return muted;
}

std::optional<QRectF> AnnotationOverlayItem::placed(double scale, double pageWidth, double pageHeight) const {
    const auto b = box();
    if (!b || pageWidth <= 0 || pageHeight <= 0) return std::nullopt;
    // A note takes only its position from the box; its marker stays 18 by 18 at every scale. At
    // scale 1.5 a box of 100, 200, 40, 20 gives 150, 300, 60, 30 for a highlight but 150, 300, 18,
    // 18 for a note.
    if (type == QLatin1String("note")) return QRectF(b->x() * scale, b->y() * scale, 18, 18);
    return QRectF(b->x() * scale, b->y() * scale, b->width() * scale, b->height() * scale);
}
