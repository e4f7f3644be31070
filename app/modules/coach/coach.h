#pragma once
#include <QString>

// The study coach: its home opens by route name without arguments; the other coach screens it
// leads to open by their own route names.
namespace coach {
inline QString homeRoute() { return QStringLiteral("brainhome"); }
inline QString smartPlannerRoute() { return QStringLiteral("brainsmartplanner"); }
inline QString techniquesRoute() { return QStringLiteral("braintechniques"); }
inline QString projectionsRoute() { return QStringLiteral("brainprojections"); }
inline QString weeklyDigestRoute() { return QStringLiteral("brainweeklydigest"); }
inline QString quickLaunchRoute() { return QStringLiteral("brainquicklaunch"); }
// The Lite today screen, which takes the home's place for a student in the standalone mode.
inline QString liteTodayRoute() { return QStringLiteral("brainlitetoday"); }
}  // namespace coach
