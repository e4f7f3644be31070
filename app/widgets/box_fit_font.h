#pragma once
#include "app/core/app_export.h"
#include <QFont>
#include <QSizeF>
#include <QString>

// A short text drawn inside a box of fixed size (the initials of an avatar, the figure in a
// ring): the text follows the text size until it would fill the box, then stops growing, so it
// never runs to or past the box's edge.
namespace box_fit_font {

// `font` as it is when `text` (its advance, its ink's height) fits within `room`, else shrunk
// until it does.
APP_EXPORT QFont within(QFont font, const QString& text, const QSizeF& room);

}  // namespace box_fit_font
