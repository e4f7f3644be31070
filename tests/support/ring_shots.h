#pragma once
// Pictures of one control for checks of its focus ring: with the focus elsewhere, reached by the
// Tab key, and focused the way a click focuses it. A ring drawn for the keys shows in the second
// picture alone; the first and the third look alike.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace testing_support {

struct RingShots {
    QImage plain;    // the focus on another widget
    QImage keyed;    // the focus moved onto the control by Tab presses
    QImage clicked;  // the focus given as a mouse press gives it
    QString fault;   // empty when each picture could be taken
};

// Takes the three pictures of `control`, in its window already on show. The focus starts on
// `start` (set without a key) and Tab is pressed until it reaches `control`.
RingShots ringShots(QWidget* control, QWidget* start);

// The larger of the channel differences (red + green + blue) between `a` and `b` over `area`
// (the whole picture when `area` is empty).
int mostApart(const QImage& a, const QImage& b, QRect area = QRect());

// How many pixels of `area` (all when empty) differ by more than `threshold` between `a` and `b`.
int pixelsApart(const QImage& a, const QImage& b, int threshold, QRect area = QRect());

// Where a control's ring is looked for, along the middle row and the middle column of `box` (in
// the control's pixels): `ringFrom` to `ringTo` pixels in from each of the box's sides, and the
// control's own outline (or edge) `outline` pixels in.
struct RingPlace {
    QRect box;
    int outline = 0;
    int ringFrom = 3;
    int ringTo = 6;
};

// What is wrong with the kit's ring in `shots`, empty when nothing: reached by Tab, the control
// shows the ring on each of the four sides of `place`; the outline keeps its look; a line of the
// `surface` colour lies between the ring and the outline, so the ring never merges with what
// the control draws on its edge (a chosen state's fill or border); focused by a click it looks
// as it does without the focus.
QString kitRingFault(const RingShots& shots, const RingPlace& place, const QColor& surface);

// Saves `shot` as screenshots/<area>/<name>.png under the build tree, to look at.
bool saveRingShot(const QImage& shot, const QString& area, const QString& name);

}  // namespace testing_support
