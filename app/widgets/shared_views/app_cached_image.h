#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <optional>

#include "app/services/device/performance_tier.h"
#include "app/widgets/kit_image_painter.h"

// The size class of a remote picture, which decides how wide it is decoded.
enum class AppImageKind { thumbnail, banner, full };

// Decode widths by kind and tier; none for `full` (the picture's own size).
APP_EXPORT std::optional<int> appImageDecodeWidth(AppImageKind kind, PerformanceTier tier);
// The device's tier in force (low-tier machines keep pictures small in memory).
APP_EXPORT PerformanceTier currentPerformanceTier();

// A remote picture through the app's image cache, decoded at the width of its kind, fading in
// as it arrives, with a surface2 box while it loads and a broken-image box when it fails or has
// no address, all within its rounded corners.
class APP_EXPORT AppCachedImage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeInMs = 200;

    AppCachedImage(QString url, double width, double height, BoxFit fit, double radius, AppImageKind kind,
                   QWidget* parent = nullptr);
    std::optional<int> decodeWidth() const { return decodeWidth_; }
    QWidget* image() const { return image_; }

private:
    std::optional<int> decodeWidth_;
    QWidget* image_;
};

// A plain remote picture decoded at the banner width of the tier, or the thumbnail width.
APP_EXPORT QWidget* perfImage(const QString& url, BoxFit fit = BoxFit::cover, bool isBanner = false, QWidget* parent = nullptr);
