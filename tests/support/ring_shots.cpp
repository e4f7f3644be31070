/*
 * Photographs a control unfocused, focused by Tab and focused as by a click, and judges its focus
 * ring from the three pictures. ringShots takes them, and kitRingFault checks the keyed picture
 * against the plain one on each side of the box, then checks that the clicked one hardly differs
 * from the plain. The pixel comparisons rest on apart, the summed difference of the colour
 * channels, which runs from 0 to 765.
 */
#include "tests/support/ring_shots.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace testing_support {

namespace {

int apart(QRgb a, QRgb b) { return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)); }

// The area both pictures cover, `area` within it.
QRect common(const QImage& a, const QImage& b, QRect area) {
    const QRect both = QRect(QPoint(0, 0), a.size()).intersected(QRect(QPoint(0, 0), b.size()));
    // An empty area stands for the whole overlap. One that misses the overlap gives an empty
    // rectangle, so the loops over it do not run and the callers return 0.
    return area.isEmpty() ? both : area.intersected(both);
}

// The pixel `depth` in from one side of `box` on its middle row or column.
QPoint inFrom(const QRect& box, int side, int depth) {
    const QPoint mid = box.center();
    switch (side) {
    case 0: return {box.left() + depth, mid.y()};
    // QRect's right and bottom are the last pixels inside, so depth 0 is the edge pixel on all
    // four sides; a negative depth lies outside the box.
    case 1: return {box.right() - depth, mid.y()};
    case 2: return {mid.x(), box.top() + depth};
    default: return {mid.x(), box.bottom() - depth};
    }
}

const char* sideName(int side) {
    // The order must match the side numbers in inFrom.
    static const char* const names[] = {"left", "right", "top", "bottom"};
    return names[side];
}

// What is wrong on one side of `place`, empty when nothing.
QString sideFault(const RingShots& shots, const RingPlace& place, const QColor& surface, int side) {
    const auto at = [&](const QImage& image, int depth) { return image.pixel(inFrom(place.box, side, depth)); };
    int ring = 0;
    // Takes the strongest change across the ring's depths, so a softened edge pixel does not hide
    // a clear ring.
    for (int d = place.ringFrom; d <= place.ringTo; ++d) ring = std::max(ring, apart(at(shots.keyed, d), at(shots.plain, d)));
    if (ring <= 150) return QStringLiteral("on the %1 side the ring differs from the plain look by %2 only").arg(sideName(side)).arg(ring);
    const int outline = apart(at(shots.keyed, place.outline), at(shots.plain, place.outline));
    if (outline >= 90) return QStringLiteral("on the %1 side the outline changed by %2").arg(sideName(side)).arg(outline);
    // The gap to search lies between outline and ring, whichever is outermost. With the outline at
    // 0 and the ring at 2 to 3 it is depth 1; with the ring at 1 to 2 and the outline at 5 it is
    // depths 3 to 4. If they touch, the range is empty and the side is reported as a fault.
    const bool outside = place.outline < place.ringFrom;
    const int from = outside ? place.outline + 1 : place.ringTo + 1;
    const int to = outside ? place.ringFrom - 1 : place.outline - 1;
    for (int d = from; d <= to; ++d)
        if (apart(at(shots.keyed, d), surface.rgb()) <= 40) return {};
    return QStringLiteral("on the %1 side no line of the surface colour parts the ring from the outline").arg(sideName(side));
}

}  // namespace

QString kitRingFault(const RingShots& shots, const RingPlace& place, const QColor& surface) {
    // Must come first: when Tab failed, the keyed and clicked pictures were never taken.
    if (!shots.fault.isEmpty()) return shots.fault;
    for (int side = 0; side < 4; ++side)
        if (const QString fault = sideFault(shots, place, surface, side); !fault.isEmpty()) return fault;
    const int clicked = mostApart(shots.clicked, shots.plain);
    if (clicked >= 40) return QStringLiteral("a click's focus changed the look by %1").arg(clicked);
    return {};
}

RingShots ringShots(QWidget* control, QWidget* start) {
    RingShots shots;
    // Focus is put elsewhere first, so the plain picture shows the control without it.
    start->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    shots.plain = control->grab().toImage();
    // The limit of 60 presses ends the search when the Tab order never comes to the control.
    for (int i = 0; i < 60 && QApplication::focusWidget() != control; ++i) {
        // Tab goes to whichever widget holds the focus, as real typing would, or to the start if
        // none does.
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        QTest::keyClick(from, Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != control) {
        shots.fault = QStringLiteral("Tab never reached the control");
        return shots;
    }
    shots.keyed = control->grab().toImage();
    // Focus has to leave the control first: setting it on a widget that already has it would not
    // deliver the new reason, and the keyed look would remain.
    start->setFocus(Qt::OtherFocusReason);
    control->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    shots.clicked = control->grab().toImage();
    return shots;
}

int mostApart(const QImage& a, const QImage& b, QRect area) {
    // Pictures without a common pixel also give 0, the same result as equal ones.
    int most = 0;
    const QRect r = common(a, b, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) most = std::max(most, apart(a.pixel(x, y), b.pixel(x, y)));
    return most;
}

int pixelsApart(const QImage& a, const QImage& b, int threshold, QRect area) {
    int count = 0;
    const QRect r = common(a, b, area);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) count += apart(a.pixel(x, y), b.pixel(x, y)) > threshold ? 1 : 0;
    // The threshold itself is not counted: at 40, a difference of 40 is left out and 41 is
    // counted.
    return count;
}

bool saveRingShot(const QImage& shot, const QString& area, const QString& name) {
    const QString folder = build_paths::built(QStringLiteral("screenshots/") + area);
    // Creates missing parent folders too, and does no harm when the folder already exists.
    QDir().mkpath(folder);
    return saveShot(shot, folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace testing_support
