#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/reading_feed/reading_feed.h"
#include "app/modules/reading_feed/view/blog_details_screen.h"
#include "app/modules/reading_feed/view/blog_screen.h"
#include "app/modules/reading_feed/view/social_media_home_rail.h"
#include "app/modules/reading_feed/view/social_media_screen.h"
#include "app/modules/reading_feed/view/testimonial_screen.h"

namespace reading_feed_module {

namespace {

// A text under `key` of a map argument ("" when the arguments are no map or the key is absent).
QString readingFeedArg(const RouteArgs& args, const char* key) { return args.map().value(QString::fromLatin1(key)).toString(); }

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{reading_feed::reviewsRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new TestimonialScreen(); }, {}},
        RouteRow{reading_feed::socialFeedRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new SocialMediaScreen(readingFeedArg(args, "platform")); }, {}},
        RouteRow{reading_feed::blogRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new BlogScreen(); }, {}},
        // The app opens an article by its id; a blog link names its alias (or id) as "slug",
        // which the server answers for as well.
        RouteRow{reading_feed::articleRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QString id = readingFeedArg(args, "blogId");
                     return new BlogDetailsScreen(id.isEmpty() ? readingFeedArg(args, "slug") : id);
                 },
                 {}},
        RouteRow{reading_feed::homeRailRoute(), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new SocialMediaHomeRail(); }, {}},
    });
}

}  // namespace reading_feed_module
