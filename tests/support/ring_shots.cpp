#include "tests/support/ring_shots.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace testing_support {

namespace {

int apart(QRgb a, QRgb b) { return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)); }

// The area both pictures cover, `area` within it.
QRect common(const QImage& a, const QImage& b, QRect area) {
    const QRect both = QRect(QPoint(0, 0), a.size()).intersected(QRect(QPoint(0, 0), b.size()));
    return area.isEmpty() ? both : area.intersected(both);
}

}  // namespace

RingShots ringShots(QWidget* control, QWidget* start) {
    RingShots shots;
    start->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    shots.plain = control->grab().toImage();
    for (int i = 0; i < 60 && QApplication::focusWidget() != control; ++i) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        QTest::keyClick(from, Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != control) {
        shots.fault = QStringLiteral("Tab never reached the control");
        return shots;
    }
    shots.keyed = control->grab().toImage();
    start->setFocus(Qt::OtherFocusReason);
    control->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    shots.clicked = control->grab().toImage();
    return shots;
}

int mostApart(const QImage& a, const QImage& b, QRect area) {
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
    return count;
}

bool saveRingShot(const QImage& shot, const QString& area, const QString& name) {
    const QString folder = build_paths::built(QStringLiteral("screenshots/") + area);
    QDir().mkpath(folder);
    return saveShot(shot, folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace testing_support
