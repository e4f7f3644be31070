/*
 * Registers the module's two pages, each as a route row whose factory builds a new widget on every
 * call.
 */
#include "app/core/module_registry.h"
#include "app/modules/custom_module_home/custom_module_home.h"
#include "app/modules/custom_module_home/view/custom_module_home_screen.h"
#include "app/modules/custom_module_home/view/custom_module_import_preview_screen.h"

namespace custom_module_home_module {

// The route names come from the constants in the public header, which callers in other modules can
// use too, so a changed name reaches both sides.
void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{QString::fromLatin1(custom_module_home::kHomeRoute), ArgumentShape::none, RouteTransition::platform, true,
                 [](const RouteArgs&) -> QWidget* { return new CustomModuleHomeScreen; }, {}},
        // A link without a share id still opens the page, which then shows the invalid link.
        RouteRow{QString::fromLatin1(custom_module_home::kImportRoute), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // The map is read only after has() has found the key.
                     return new CustomModuleImportPreviewScreen(args.has(QStringLiteral("shareId")) ? RouteArgs::asText(args.map().value(QStringLiteral("shareId"))) : QString());
                 },
                 {}},
    });
}

}  // namespace custom_module_home_module
