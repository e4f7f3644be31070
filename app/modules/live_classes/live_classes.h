#pragma once
#include <QString>

// The live classes as other modules reach them: by route name, and through the app-wide
// "MeetingStore" (its scheduled classes feed the home's row).
namespace live_classes {

inline QString mainRoute() { return QStringLiteral("liveclassmainscreen"); }
inline QString detailRoute() { return QStringLiteral("liveClassDetail"); }
// The home's row of scheduled classes, placed by route name.
inline QString scheduledRowRoute() { return QStringLiteral("homeScheduledClasses"); }

}  // namespace live_classes
