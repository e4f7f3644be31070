#pragma once
#include "app/core/app_export.h"
#include <QImage>

// A Gaussian blur of a picture, for the kit's frosted and hidden surfaces.
namespace kit_blur {
// `image` blurred by `sigma` pixels (three box passes approaching a Gaussian), its edges carried
// on outwards so that a uniform tint stays uniform up to the edge.
APP_EXPORT QImage gaussian(const QImage& image, double sigma);
}  // namespace kit_blur
