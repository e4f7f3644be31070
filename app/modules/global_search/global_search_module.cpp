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
        // "preFilter" names the bucket to start on ("all" or anything else: All) and must be a
        // text when given; "initialQuery", in its text form, is searched at once when not blank.
        RouteRow{QStringLiteral("globalSearch"), ArgumentShape::any, RouteTransition::platform, true,
                 [](const RouteArgs& a) -> QWidget* {
                     const QString filter = a.optText(QStringLiteral("preFilter")).value_or(QString());
                     auto* overlay = new GlobalSearchOverlay(SearchHitRoute::fromPreFilter(filter), optionalText(a.map(), "initialQuery").value_or(QString()));
                     // "typed": what was typed on the home's search bar, in the field as typed.
                     if (const auto typed = optionalText(a.map(), "typed")) overlay->startTyped(*typed);
                     return overlay;
                 },
                 {}},
        // The catalogue search needs both its texts: the filter picked and the words typed.
        RouteRow{QStringLiteral("searchScreen"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     return new SearchScreen(a.text(QStringLiteral("selectedValue")), a.text(QStringLiteral("text")));
                 },
                 {}},
        RouteRow{QStringLiteral("mcqPassport"), ArgumentShape::any, RouteTransition::platform, true,
                 [](const RouteArgs& a) -> QWidget* {
                     return new McqPassportScreen(optionalText(a.map(), "mcqDisplayId"), optionalText(a.map(), "questionId"));
                 },
                 {}},
    });
}

}  // namespace global_search_module
