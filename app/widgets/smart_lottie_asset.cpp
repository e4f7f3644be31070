/*
 * Fills itself with one LoadingAnimation in a layout without margins; the path is only tested for
 * being blank, and a blank one leaves no child and a 0 by 0 size hint.
 */
#include "app/widgets/smart_lottie_asset.h"

#include <QVBoxLayout>

#include "app/widgets/loading_animation.h"

SmartLottieAsset::SmartLottieAsset(QString assetPath, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SmartLottieAsset"));
    if (assetPath.trimmed().isEmpty()) return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    animation_ = new LoadingAnimation(this);
    layout->addWidget(animation_);
}

QSize SmartLottieAsset::sizeHint() const { return animation_ ? animation_->sizeHint() : QSize(0, 0); }
