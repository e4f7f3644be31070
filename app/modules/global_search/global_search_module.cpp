#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/global_search/global_search.h"
#include "app/modules/global_search/store/search_hit_route.h"
#include "app/modules/global_search/view/search_screen.h"
#include "app/modules/global_search/view/global_search_overlay.h"
#include "app/modules/global_search/view/mcq_passport_screen.h"
#include "app/shell/routes.h"

namespace global_search_module_detail {

// A present value in its text form; none for an absent or null one.
std::optional<QString> optionalText(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return RouteArgs::asText(v);
}

}  // namespace global_search_module_detail

namespace global_search_module {

void registerModule(ModuleRegistry& registry) {
    using global_search_module_detail::optionalText;
    registry.addRoutes({
        // "preFilter" names the bucket to start on ("all" or anything else: All); "initialQuery"
        // is searched at once when it is not blank.
        RouteRow{QStringLiteral("globalSearch"), ArgumentShape::any, RouteTransition::platform, true,
                 [](const RouteArgs& a) -> QWidget* {
                     const QString filter = optionalText(a.map(), "preFilter").value_or(QString());
                     return new GlobalSearchOverlay(SearchHitRoute::fromPreFilter(filter), optionalText(a.map(), "initialQuery").value_or(QString()));
                 },
                 {}},
        RouteRow{QStringLiteral("searchScreen"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     return new SearchScreen(optionalText(a.map(), "selectedValue").value_or(QString()),
                                                      optionalText(a.map(), "text").value_or(QString()));
                 },
                 {}},
        RouteRow{QStringLiteral("mcqPassport"), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     return new McqPassportScreen(optionalText(a.map(), "mcqDisplayId"), optionalText(a.map(), "questionId"));
                 },
                 {}},
    });
}

}  // namespace global_search_module
