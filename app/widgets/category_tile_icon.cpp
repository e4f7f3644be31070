/*
 * Loads the picture once at construction, strips its backdrop and reduces it to an alpha mask.
 * Each paint draws the rounded square first, then tints a copy of the mask with the current
 * accent, so a changed accent needs only a repaint. A picture that fails to load leaves a null
 * mask, and the plain square is shown.
 */
#include "app/widgets/category_tile_icon.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtMath>

#include "app/helpers/app_tokens.h"

namespace {

// The glyph keeps its place in the picture's own square, which the tile's square replaces.
constexpr int kCategoryGlyphSide = CategoryTileIcon::kSide;

// The picture's source without its backdrop: a rect with no offset as large as the picture.
QByteArray categoryGlyphSource(const QString& asset) {
    QFile file(QStringLiteral(":/") + asset);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString svg = QString::fromUtf8(file.readAll());
    const auto size = QRegularExpression(QStringLiteral(R"re(<svg[^>]*\bwidth="(\d+)"[^>]*\bheight="(\d+)")re")).match(svg);
    if (size.hasMatch()) {
        const QString backdrop = QStringLiteral(R"re(<rect\s+width="%1"\s+height="%2"[^>]*/>)re").arg(size.captured(1), size.captured(2));
        // The pattern needs width and height as the rect's first attributes, in that order: for a
        // 24 by 24 picture, a rect that opens with `x` stays.
        svg.remove(QRegularExpression(backdrop));
    }
    return svg.toUtf8();
}

// Coverage of the glyph: drawn parts opaque, its near-white details cut out.
QImage categoryGlyphShape(const QString& asset, int pixels) {
    QSvgRenderer renderer(categoryGlyphSource(asset));
    if (!renderer.isValid()) return {};
    QImage drawn(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    renderer.render(&p);
    p.end();
    QImage shape(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    for (int y = 0; y < pixels; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(shape.scanLine(y));
        for (int x = 0; x < pixels; ++x) {
            // Unpremultiplied before the lightness test: white at half alpha is stored as mid grey
            // and would otherwise pass as part of the glyph.
            const QColor c = QColor::fromRgba(qUnpremultiply(in[x]));
            const int alpha = c.lightnessF() > 0.9 ? 0 : qAlpha(in[x]);
            out[x] = qPremultiply(qRgba(0, 0, 0, alpha));
        }
    }
    return shape;
}

}  // namespace

CategoryTileIcon::CategoryTileIcon(QWidget* parent) : RoundedBox(&AppTokens::accentSoft, ColorRole(), 10, parent) {
    setObjectName(QStringLiteral("tileIcon"));
    setFixedSize(kSide, kSide);
    const qreal ratio = qApp->devicePixelRatio();
    // Rendered in device pixels to stay sharp: at ratio 1.5 the mask is 66 pixels wide and still
    // covers 44 logical units.
    shape_ = categoryGlyphShape(kAsset, qCeil(kCategoryGlyphSide * ratio));
    shape_.setDevicePixelRatio(ratio);
}

QImage CategoryTileIcon::glyph() const {
    if (shape_.isNull()) return {};
    QImage out = shape_;
    QPainter p(&out);
    // SourceIn keeps the mask's alpha and replaces its colour. Painting detaches `out`, so
    // `shape_` stays untouched for the next call.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRect(QPoint(0, 0), out.size()), AppTokens::accent(this));
    return out;
}

void CategoryTileIcon::paintEvent(QPaintEvent* event) {
    RoundedBox::paintEvent(event);
    const QImage tinted = glyph();
    if (tinted.isNull()) return;
    QPainter p(this);
    const int inset = (kSide - kCategoryGlyphSide) / 2;
    p.drawImage(QRect(inset, inset, kCategoryGlyphSide, kCategoryGlyphSide), tinted);
}
