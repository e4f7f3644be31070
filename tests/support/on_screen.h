#pragma once
#include <QRect>

class QWidget;

namespace testing_support {

// How far what the window system shows of `area` of the top-level `window` (its own coordinates)
// is from what its widgets paint there: the mean difference of the pixels' colour channels,
// 0 (the same) to 255. The shown picture is read back from the window system, so it tells a
// window whose composition broke (a page stacked over a dialog, a surface that no longer takes
// frames) from one that shows its widgets; on the offscreen platform both are the widgets' own.
// -1 when the window cannot be read back.
double onScreenDifference(QWidget* window, const QRect& area);
// The same over the whole window.
double onScreenDifference(QWidget* window);

// The share (0 to 1) of the pixels in `area` of what the window system shows that differ
// clearly from the area's most common colour: near 0 for an empty box, well above for a drawing.
double shownInkShare(QWidget* window, const QRect& area);

}  // namespace testing_support
