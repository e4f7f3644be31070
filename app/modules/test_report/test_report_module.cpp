#include "app/core/module_registry.h"
#include "app/modules/test_report/store/result_date_notice.h"
#include "app/modules/test_report/test_report.h"
#include "app/modules/test_report/view/test_notifications_screen.h"

namespace test_report_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // A missing, non-text or unreadable time opens the notice's error page, never a made-up date.
        RouteRow{test_report::kResultDateRoute, ArgumentShape::mapOrNone, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariant value = args.map().value(test_report::kDeclarationTimeKey);
                     const bool isText = value.metaType() == QMetaType::fromType<QString>();
                     return new TestNotificationsScreen(isText ? result_date_notice::parseDeclaration(value.toString()) : std::nullopt);
                 },
                 {}},
    });
}

}  // namespace test_report_module
