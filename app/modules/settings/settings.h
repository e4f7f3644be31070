#pragma once
// What other modules may use of the settings pages: their route names. Every page opens by
// name (the drawer, the profile and the home reach them so).
#include <QString>

namespace settings {

inline QString hubRoute() { return QStringLiteral("settings"); }
inline QString stemFormattingRoute() { return QStringLiteral("stemformattingsettings"); }
inline QString replayTutorialsRoute() { return QStringLiteral("replaytutorials"); }
inline QString resetProgressRoute() { return QStringLiteral("deleteHistoryScreen"); }
inline QString changeExamTrackRoute() { return QStringLiteral("changeexamtrack"); }
inline QString deleteAccountRoute() { return QStringLiteral("deleteaccount"); }
inline QString notificationPreferencesRoute() { return QStringLiteral("notificationpreferences"); }
inline QString notificationCenterRoute() { return QStringLiteral("notificationcenter"); }
inline QString offlineSettingsRoute() { return QStringLiteral("offlinesettings"); }
inline QString deviceManagementRoute() { return QStringLiteral("devicemanagement"); }
// The profile page (listed in the screen registry).
inline QString profileOverviewRoute() { return QStringLiteral("profileoverview"); }

}  // namespace settings
