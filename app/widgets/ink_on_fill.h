#pragma once
#include "app/core/app_export.h"
#include <QColor>

// The colour for text and icons drawn on a solid `fill`: white where it reads at 4.5:1 or
// better, else the deepest ink where that reads better (a light fill, such as the dark theme's
// blue accent, on which white would not read).
APP_EXPORT QColor inkOnFill(const QColor& fill);
