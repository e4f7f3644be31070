#pragma once
#include "app/core/app_export.h"
#include <QColor>

// The colour for text and icons drawn on a solid `fill`: white where it reads at 4.5:1 or
// better, else the deepest ink where that reads (a light fill, such as the dark theme's blue
// accent, on which white would not read), else black (the few mid tones between the two).
APP_EXPORT QColor inkOnFill(const QColor& fill);
// `wanted` where it reads at 4.5:1 on the solid `fill`, else `inkOnFill(fill)`: a label keeps its
// caller's colour only while it can be read (white on the dark theme's light green could not).
// On a see-through fill, whose backdrop is unknown here, `wanted` stays.
APP_EXPORT QColor readableInkOn(const QColor& wanted, const QColor& fill);
