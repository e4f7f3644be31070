#pragma once
#include <QColor>
#include <QImage>


class QPainter;
class QRect;
class QWidget;

// The quiz's blue: a top-to-bottom gradient (deeper in the dark theme) with the quiz's
// background picture over it. The quiz home fills the screen with it, the result summary its
// banner; both are posters of their own, the same in both themes but for the gradient's depth.
namespace quiz_backdrop {
// How the picture lies on the gradient: covering the area from its centre, or as wide as the
// area from its top (a banner, its foot clipped).
enum class Placing { cover, widthFromTop };
// `picture` is read on first use and kept by the caller.
void paint(QPainter& painter, const QRect& area, const QWidget* context, QImage& picture, Placing placing);
// White at `alpha`, the texts and veils on the blue.
QColor onBlue(double alpha = 1.0);
// The gradient's top colour (the upcoming pill's text).
QColor top();
}  // namespace quiz_backdrop
