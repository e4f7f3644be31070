/*
 * Shows remote pictures at a decode width chosen from the picture's kind and the device tier.
 * AppCachedImage is a fixed-size frame whose zero-margin layout holds one child, either the image
 * view or a fallback box; perfImage returns the image view without a frame.
 */
#include "app/widgets/shared_views/app_cached_image.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"

namespace {

// A surface2 box with the picture's corners, with the broken-image icon when the picture is
// missing.
class FallbackBox : public QWidget {
public:
    // One class serves two states: `broken` false is the plain box while loading, true adds the
    // icon.
    FallbackBox(bool broken, double radius, QWidget* parent = nullptr) : QWidget(parent), broken_(broken), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
        if (broken_) KitIcon::paint(p, QRectF(rect()), QStringLiteral("broken_image"), AppTokens::muted(this), 24);
    }

private:
    bool broken_;
    double radius_;
};

}  // namespace

std::optional<int> appImageDecodeWidth(AppImageKind kind, PerformanceTier tier) {
    switch (kind) {
    case AppImageKind::thumbnail: return pickByTier(tier, 80, 150, 300);
    case AppImageKind::banner: return pickByTier(tier, 400, 800, 1200);
    case AppImageKind::full: return std::nullopt;
    }
    // Reached only by a value outside the enumerators; it too means no decode limit.
    return std::nullopt;
}

PerformanceTier currentPerformanceTier() { return DevicePerformance::tier(); }

// The tier is read once, here, so a later tier change does not alter the decode width of an
// existing picture.
AppCachedImage::AppCachedImage(QString url, double width, double height, BoxFit fit, double radius, AppImageKind kind,
                               QWidget* parent)
    : QWidget(parent), decodeWidth_(appImageDecodeWidth(kind, currentPerformanceTier())) {
    // Fractions are cut off: a width of 99.6 gives a 99-pixel widget.
    setFixedSize(int(width), int(height));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    if (url.isEmpty()) {
        // No address: the fallback at once, and no request.
        image_ = new FallbackBox(true, radius, this);
    } else {
        MorventaImage::Props props;
        props.url = url;
        props.fit = fit;
        props.width = width;
        props.height = height;
        props.borderRadius = radius;
        props.cacheWidth = decodeWidth_;
        // Square corners, as the image view does the rounding; the box for an empty address has no
        // such view around it and takes the radius itself.
        props.placeholder = new FallbackBox(false, 0);
        props.errorWidget = new FallbackBox(true, 0);  // clipped to the corners by the image view
        props.fadeInMs = kFadeInMs;
        image_ = new MorventaImage(props, this);
    }
    col->addWidget(image_);
}

QWidget* perfImage(const QString& url, BoxFit fit, bool isBanner, QWidget* parent) {
    MorventaImage::Props props;
    props.url = url;
    props.fit = fit;
    props.cacheWidth = appImageDecodeWidth(isBanner ? AppImageKind::banner : AppImageKind::thumbnail, currentPerformanceTier());
    return new MorventaImage(props, parent);
}
