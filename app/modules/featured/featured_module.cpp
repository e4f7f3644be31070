#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/featured/featured.h"
#include "app/modules/featured/view/featured_notes_view.h"
#include "app/modules/featured/view/featured_video_view.h"
#include "app/shell/routes.h"

namespace featured_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // {"featuredVideo": Videos, "featuredVideoList": list of Videos}; either may be absent.
        RouteRow{QStringLiteral("featuredvideo"), ArgumentShape::mapOrNone, RouteTransition::instant, true,
                 [](const RouteArgs& a) -> QWidget* {
                     const QVariant video = a.map().value(QStringLiteral("featuredVideo"));
                     const QVariant list = a.map().value(QStringLiteral("featuredVideoList"));
                     return new FeaturedVideoView(video.canConvert<featured_list_model::Videos>()
                                                      ? std::optional(video.value<featured_list_model::Videos>())
                                                      : std::nullopt,
                                                  list.value<QList<featured_list_model::Videos>>());
                 },
                 {}},
        // {"featuredNotes": Pdfs}.
        RouteRow{QStringLiteral("featurednotes"), ArgumentShape::mapOrNone, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     const QVariant notes = a.map().value(QStringLiteral("featuredNotes"));
                     return new FeaturedNotesView(notes.canConvert<featured_list_model::Pdfs>()
                                                      ? std::optional(notes.value<featured_list_model::Pdfs>())
                                                      : std::nullopt);
                 },
                 {}},
    });
}

}  // namespace featured_module
