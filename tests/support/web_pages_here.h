#pragma once
// Whether the real web engine can show pages on this test run's platform: on a window system
// (ctest runs the web classes again on a virtual X display) but not on the offscreen platform,
// where its scene has no window surface to draw into.
#include <QGuiApplication>
#include <QString>

namespace test_support {

inline bool webPagesDrawHere() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

}  // namespace test_support
