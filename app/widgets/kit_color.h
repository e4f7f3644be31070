#pragma once
#include <QColor>
#include <QObject>
#include <functional>

// A colour that follows the theme: a token (read at every paint from the widget it paints) or a
// fixed colour. Kit views take colours this way so that a theme switch repaints them right.
using ColorRole = std::function<QColor(const QObject* context)>;

namespace kit_color {
inline ColorRole fixed(const QColor& c) {
    return [c](const QObject*) { return c; };
}
// `role` at `opacity` times its own alpha.
inline QColor at(const QColor& c, double opacity) {
    QColor out = c;
    out.setAlphaF(c.alphaF() * opacity);
    return out;
}
}  // namespace kit_color
