#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class LoadingAnimation;

// The app's loading animation named by its asset path ("assets/image/loading.json"). The
// animation is painted by the app itself (LoadingAnimation), so no animation document is
// fetched or interpreted, whether the path is shipped or configured for the CDN; an empty
// path gives an empty box.
class APP_EXPORT SmartLottieAsset : public QWidget {
    Q_OBJECT
public:
    explicit SmartLottieAsset(QString assetPath, QWidget* parent = nullptr);
    LoadingAnimation* animation() const { return animation_; }
    QSize sizeHint() const override;

private:
    LoadingAnimation* animation_ = nullptr;
};
