/*
 * Registers the live class stores and pages with the app, so that they are reached by store name
 * or route name and not by their classes. Each route row joins a name with the shape of its
 * arguments, a transition, a function that builds the page and, for pages that take arguments, a
 * function that checks them. A check and its builder read the same map keys, so the two have to be
 * changed together.
 */
#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/live_classes/live_classes.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/live_class_detail_screen.h"
#include "app/modules/live_classes/view/live_class_lists.h"
#include "app/modules/live_classes/view/live_class_main_screen.h"
#include "app/modules/live_classes/view/scheduled_classes_row.h"
#include "app/modules/live_classes/view/zoom_meeting_screen.h"
#include "app/services/cache/account_reset.h"
#include "app/services/live_class/live_class_service.h"
#include "app/services/live_class/zoom_launcher.h"

namespace live_classes_module_detail {

// Row for a page that takes no arguments: whatever arrives is ignored. build is copied into the
// inner lambda because the row is used after this call has returned.
RouteRow liveClassRow(const QString& name, std::function<QWidget*()> build) {
    return RouteRow{name, ArgumentShape::none, RouteTransition::slide, false, [build](const RouteArgs&) -> QWidget* { return build(); }, {}};
}

// The detail's arguments: the class id and, from a card, the class itself.
QWidget* liveClassDetailFrom(const QVariantMap& args) {
    std::optional<ZoomLiveModel> meeting;
    const QVariant value = args.value(QStringLiteral("meeting"));
    // The type must match exactly and nothing is converted, so a missing key or a value of another
    // type leaves meeting empty. A map with only a meetingId of "42" opens the page with that id
    // and no class; without the id the page gets an empty string.
    if (value.metaType() == QMetaType::fromType<ZoomLiveModel>()) meeting = value.value<ZoomLiveModel>();
    return new LiveClassDetailScreen(args.value(QStringLiteral("meetingId")).toString(), meeting);
}

// The meeting page cannot join without its class; the texts, when given, must be texts.
void zoomMeetingKeys(const RouteArgs& a) {
    // The values read here are dropped: the calls are made for their checks alone, and the screen
    // is given the whole map by its own row.
    a.model<ZoomLiveModel>(QStringLiteral("meeting"));
    for (const char* key : {"signature", "sdkKey", "userName", "userEmail"}) a.optText(QString::fromLatin1(key));
}

}  // namespace live_classes_module_detail

namespace live_classes_module {

void registerModule(ModuleRegistry& registry) {
    using namespace live_classes_module_detail;
    // The classes of the student's courses (with their passcodes) go with the student.
    registry.addStore<MeetingStore>(QStringLiteral("MeetingStore"), [](AppScope&) {
        auto* store = new MeetingStore;
        // The reset empties this same store and does not replace it, so pointers to it that others
        // hold still lead to the current one.
        AccountReset::watch(store, [store] { store->clearAll(); });
        return store;
    });
    registry.addStore<ZoomLauncher>(QStringLiteral("ZoomLauncher"), [](AppScope& scope) -> ZoomLauncher* {
        LiveClassService* classes = scope.get<LiveClassService>();
        // The launcher is built on the service, so without one the factory returns null instead of
        // dereferencing it.
        return classes ? new ZoomLauncher(PlatformHttp(), *classes) : nullptr;
    });
    // Names that other modules use come from live_classes.h; the rest are spelled out here. Their
    // mixed capitals are part of the name, so keep them as they are.
    registry.addRoutes({
        liveClassRow(live_classes::mainRoute(), [] { return new LiveClassMainScreen; }),
        liveClassRow(QStringLiteral("liveclasses"), [] { return new LiveClass; }),
        liveClassRow(QStringLiteral("liveClassesupcoming"), [] { return new LiveClassesUpcoming; }),
        liveClassRow(QStringLiteral("liveClassescompleted"), [] { return new LiveClassesCompleted; }),
        RouteRow{live_classes::detailRoute(), ArgumentShape::mapOrNone, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return liveClassDetailFrom(args.map()); },
                 [](const RouteArgs& a) {
                     // Both keys are optional, which fits the builder: it can do without either of
                     // them.
                     a.optText(QStringLiteral("meetingId"));
                     a.optModel<ZoomLiveModel>(QStringLiteral("meeting"));
                 }},
        // The home places the scheduled classes by this name.
        RouteRow{live_classes::scheduledRowRoute(), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new ScheduledClassesRow; }, {}},
        // Opened over everything as a full-screen page with the platform's transition.
        RouteRow{QStringLiteral("liveClassZoomMeeting"), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* { return new ZoomMeetingScreen(args.map()); }, &zoomMeetingKeys},
    });
}

}  // namespace live_classes_module
