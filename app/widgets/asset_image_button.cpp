/*
 * Turns the asset into a QImage once, at construction, and scales and tints that image on each
 * paint. A picture that can't be loaded stays null: the button then shows no image but still draws
 * its hover square and focus ring and takes taps.
 */
#include "app/widgets/asset_image_button.h"

#include <QPainter>
#include <QSvgRenderer>

#include "app/widgets/kit_color.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/smart_asset_image.h"

namespace {

// SVGs are drawn once at twice the size they are shown, so they stay sharp on a 2x screen.
QImage assetButtonPicture(const QString& assetPath, int width) {
    if (!assetPath.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return SmartAssetImage::shippedImage(assetPath);
    QSvgRenderer svg(QStringLiteral(":/") + assetPath);
    if (!svg.isValid()) return {};
    // An SVG without a usable size counts as square, which also avoids a division by zero below.
    // For width 22 and a natural 24 x 12 the image becomes 44 x 22.
    const QSizeF natural = svg.defaultSize().isEmpty() ? QSizeF(24, 24) : QSizeF(svg.defaultSize());
    QImage out(QSize(width * 2, int(width * 2 * natural.height() / natural.width())), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before the SVG is drawn over it.
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    return out;
}

}  // namespace

AssetImageButton::AssetImageButton(Look look, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), look_(std::move(look)), picture_(assetButtonPicture(look_.assetPath, look_.imageWidth)), onTap_(std::move(onTap)) {
    setFixedSize(look_.side, look_.side);
    setCursor(Qt::PointingHandCursor);
}

// ┌──────┐  the backdrop (if any) a rounded square, lighter under the pointer;
// │  ◀   │  the picture `imageWidth` wide in the middle, tinted when a tint is given
// └──────┘
void AssetImageButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (look_.backdrop.isValid() || hovered()) {
        p.setPen(look_.edge.isValid() ? QPen(look_.edge, 1) : QPen(Qt::NoPen));
        QColor fill = look_.backdrop.isValid() ? look_.backdrop : kit_color::at(QColor(Qt::gray), 0.15);
        // Hover raises the alpha by 1.4, so 0.5 becomes 0.7, while 0.8 would give 1.12 and is
        // capped at 1.0.
        if (hovered() && look_.backdrop.isValid()) fill.setAlphaF(std::min(1.0, fill.alphaF() * 1.4));
        p.setBrush(fill);
        p.drawRoundedRect(box, 10, 10);
    }
    if (!picture_.isNull()) {
        const QColor tint = look_.tint ? look_.tint(this) : QColor();
        const QImage shown = tint.isValid() ? KitImagePainter::tinted(picture_, tint) : picture_;
        // Keeps the picture's proportions: a 44 x 22 image shown 22 wide is 11 high.
        const double h = look_.imageWidth * double(shown.height()) / std::max(1, shown.width());
        const QRectF at(box.center() - QPointF(look_.imageWidth / 2.0, h / 2), QSizeF(look_.imageWidth, h));
        p.drawImage(at, shown);
    }
    paintFocusRing(p, box, 10);
}
