#include "app/widgets/shared_views/app_cached_image.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"

namespace {

// A surface2 box, with the broken-image icon when the picture is missing.
class FallbackBox : public QWidget {
public:
    FallbackBox(bool broken, QWidget* parent = nullptr) : QWidget(parent), broken_(broken) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), AppTokens::surface2(this));
        if (broken_) KitIcon::paint(p, QRectF(rect()), QStringLiteral("broken_image"), AppTokens::muted(this), 24);
    }

private:
    bool broken_;
};

}  // namespace

std::optional<int> appImageDecodeWidth(AppImageKind kind, PerformanceTier tier) {
    switch (kind) {
    case AppImageKind::thumbnail: return pickByTier(tier, 80, 150, 300);
    case AppImageKind::banner: return pickByTier(tier, 400, 800, 1200);
    case AppImageKind::full: return std::nullopt;
    }
    return std::nullopt;
}

PerformanceTier currentPerformanceTier() { return DevicePerformance::tier(); }

AppCachedImage::AppCachedImage(QString url, double width, double height, BoxFit fit, double radius, AppImageKind kind,
                               QWidget* parent)
    : QWidget(parent), decodeWidth_(appImageDecodeWidth(kind, currentPerformanceTier())) {
    setFixedSize(int(width), int(height));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    if (url.isEmpty()) {
        // No address: the fallback at once, and no request.
        image_ = new FallbackBox(true, this);
    } else {
        MorventaImage::Props props;
        props.url = url;
        props.fit = fit;
        props.width = width;
        props.height = height;
        props.borderRadius = radius;
        props.cacheWidth = decodeWidth_;
        props.placeholder = new FallbackBox(false);
        props.errorWidget = new FallbackBox(true);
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
