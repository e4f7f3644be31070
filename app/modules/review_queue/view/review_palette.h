#pragma once
#include <QColor>

#include "app/modules/review_queue/store/review_figures.h"

class QObject;

// The review screens' named colours (the Material shades their designs name), one table for all
// of them; in the dark theme each is lifted so it reads on the dark surfaces.
namespace review_palette {

QColor color(review_figures::Tone tone, const QObject* context);
// A light wash of `c` for the panel behind it.
QColor tint(const QColor& c, const QObject* context);

}  // namespace review_palette
