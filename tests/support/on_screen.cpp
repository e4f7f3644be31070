/*
 * Compares what the window system displays with what the widgets paint, and measures how much of a
 * displayed area is drawn on. Both measures read the screen through onScreenShown and weigh
 * colours with onScreenChannelGap; a failed read gives a null image, which becomes -1 in one and 0
 * in the other.
 */
#include "tests/support/on_screen.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

namespace testing_support {

namespace {

QImage onScreenShown(QWidget* window, const QRect& area) {
    QScreen* screen = window->screen();
    // Without a native window there is nothing to read back, and winId below would create one as a
    // side effect.
    if (!screen || !window->windowHandle()) return {};
    return screen->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int onScreenChannelGap(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

double onScreenDifference(QWidget* window, const QRect& area) {
    const QImage shown = onScreenShown(window, area);
    const QImage painted = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    // The pixel loop reads both images at the same coordinates, so their sizes must agree.
    if (shown.isNull() || shown.size() != painted.size() || shown.width() == 0 || shown.height() == 0) return -1;
    double sum = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) sum += onScreenChannelGap(shown.pixel(x, y), painted.pixel(x, y));
    // The gap sums three channels, hence the 3: if every pixel is off by 30 in red alone, the
    // result is 10.
    return sum / (3.0 * shown.width() * shown.height());
}

double onScreenDifference(QWidget* window) { return onScreenDifference(window, window->rect()); }

double shownInkShare(QWidget* window, const QRect& area) {
    const QImage shown = onScreenShown(window, area);
    if (shown.isNull() || shown.width() == 0 || shown.height() == 0) return 0;
    QHash<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) ++counts[shown.pixel(x, y)];
    QRgb common = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            common = it.key();
        }
    int ink = 0;
    // The gap must exceed 60 over the three channels together, so a grey 20 levels away from the
    // background, exactly 60, is not ink.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) ink += onScreenChannelGap(shown.pixel(x, y), common) > 60;
    return double(ink) / (shown.width() * shown.height());
}

}  // namespace testing_support
