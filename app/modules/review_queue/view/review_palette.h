#pragma once
#include <QColor>
#include <QString>

#include "app/modules/review_queue/store/review_figures.h"

class QObject;

// The review screens' named colours (the Material shades their designs name), one table for all
// of them; in the dark theme each is lifted so it reads on the dark surfaces.
namespace review_palette {

QColor color(review_figures::Tone tone, const QObject* context);
// A light wash of `c` for the panel behind it.
QColor tint(const QColor& c, const QObject* context);

// A sticky note's or bookmark's colour by name ("yellow" for any name it does not know): the
// swatch (dot and outline) and the card's fill, which follows the theme.
QColor noteSwatch(const QString& name);
QColor noteFill(const QString& name, const QObject* context);
// A highlight colour by name; transparent for a name it does not know.
QColor highlight(const QString& name);

}  // namespace review_palette
