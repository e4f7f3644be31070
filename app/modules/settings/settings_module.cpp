#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/settings/settings.h"
#include "app/modules/settings/view/change_exam_track_screen.h"
#include "app/modules/settings/view/delete_account_screen.h"
#include "app/modules/settings/view/delete_history_screen.h"
#include "app/modules/settings/view/device_management_screen.h"
#include "app/modules/settings/view/notification_center_screen.h"
#include "app/modules/settings/view/notification_preferences_screen.h"
#include "app/modules/settings/view/offline_settings_screen.h"
#include "app/modules/settings/view/profile_overview_screen.h"
#include "app/modules/settings/view/replay_tutorials_screen.h"
#include "app/modules/settings/view/settings_screen.h"
#include "app/modules/settings/view/stem_formatting_settings_screen.h"

namespace settings_module {

void registerModule(ModuleRegistry& registry) {
    // These pages take no arguments; the maintenance pages a student opens for a moment come in
    // with the platform's own transition, the hub and its preference pages slide in.
    const auto page = [](const QString& name, std::function<QWidget*()> build, RouteTransition transition = RouteTransition::slide) {
        return RouteRow{name, ArgumentShape::any, transition, true, [build](const RouteArgs&) { return build(); }, {}};
    };
    const RouteTransition platform = RouteTransition::platform;
    registry.addRoutes({
        page(settings::hubRoute(), [] { return new SettingsScreen; }),
        page(settings::stemFormattingRoute(), [] { return new StemFormattingSettingsScreen; }),
        page(settings::replayTutorialsRoute(), [] { return new ReplayTutorialsScreen; }, platform),
        page(settings::resetProgressRoute(), [] { return new DeleteHistoryScreen; }, platform),
        page(settings::changeExamTrackRoute(), [] { return new ChangeExamTrackScreen; }),
        page(settings::deleteAccountRoute(), [] { return new DeleteAccountScreen; }, platform),
        page(settings::notificationPreferencesRoute(), [] { return new NotificationPreferencesScreen; }),
        page(settings::notificationCenterRoute(), [] { return new NotificationCenterScreen; }),
        page(settings::offlineSettingsRoute(), [] { return new OfflineSettingsScreen; }, platform),
        page(settings::deviceManagementRoute(), [] { return new DeviceManagementScreen; }),
    });
    // The profile page has no route name of its own in the table the other modules use; it
    // is listed in the screen registry so that the screen catalogue and deep links reach it.
    registry.addRoutes({page(settings::profileOverviewRoute(), [] { return new ProfileOverviewScreen; })});
    registry.addScreens({{settings::profileOverviewRoute(),
                          ScreenRegistryEntry{QStringLiteral("ProfileOverviewScreen"), QStringLiteral("lib/modules/settings/profile_overview_screen"),
                                              QStringLiteral("My profile"), {}, QStringLiteral("Account"),
                                              QStringLiteral("Profile, ordered books and device diagnostics")}}});
}

}  // namespace settings_module
