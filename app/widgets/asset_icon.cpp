/*
 * Looks its picture up once, at construction, and on each paint draws it or the fallback icon,
 * asking the colour functions again.
 */
#include "app/widgets/asset_icon.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_image_painter.h"
#include "app/widgets/smart_asset_image.h"

// picture_ must read the member asset_, as the parameter is already moved from; this relies on
// asset_ being declared before picture_.
AssetIcon::AssetIcon(QString asset, QString fallback, int side, ColorFor tint, QWidget* parent)
    : QWidget(parent), asset_(std::move(asset)), fallback_(std::move(fallback)), tint_(tint), side_(side), picture_(SmartAssetImage::shippedImage(asset_)) {
    setFixedSize(side, side);
}

void AssetIcon::setTile(ColorFor fill, int tileSide) {
    tile_ = fill;
    setFixedSize(tileSide, tileSide);
    update();
}

void AssetIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (tile_) {
        p.setPen(Qt::NoPen);
        p.setBrush(tile_(this));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
    }
    // side_ ignores the tile: 24 in a 40 px tile starts at 8.
    const QRectF box((width() - side_) / 2.0, (height() - side_) / 2.0, side_, side_);
    const QColor colour = tint_ ? tint_(this) : QColor();
    if (picture_.isNull()) KitIcon::paint(p, box, fallback_, colour.isValid() ? colour : AppTokens::accent(this), side_);
    else KitImagePainter::paint(p, picture_, box, BoxFit::contain, colour);
}
