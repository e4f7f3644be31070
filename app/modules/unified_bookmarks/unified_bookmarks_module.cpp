/*
 * Adds the five bookmark screens to the app's route table. Each row pairs a route name with a
 * builder that receives the route's arguments as a QVariant holding a map and returns a new
 * screen.
 */
#include "app/core/module_registry.h"
#include "app/modules/unified_bookmarks/unified_bookmarks.h"
#include "app/modules/unified_bookmarks/view/bookmark_cleanup_screen.h"
#include "app/modules/unified_bookmarks/view/bookmark_practice_filter_screen.h"
#include "app/modules/unified_bookmarks/view/exam_week_digest_screen.h"
#include "app/modules/unified_bookmarks/view/smart_revision_screen.h"
#include "app/modules/unified_bookmarks/view/unified_bookmarks_screen.h"

namespace unified_bookmarks_module {

// Every screen takes its arguments leniently (a value that is not a map reads as none), so a
// deep link or an older caller never fails to open them.
void registerModule(ModuleRegistry& registry) {
    // Builds one table row. The inner lambda holds its own copy of `build`, because it is called
    // long after this function has returned.
    const auto row = [](const QString& name, std::function<QWidget*(const QVariant&)> build,
                        RouteTransition transition = RouteTransition::slide) {
        return RouteRow{name, ArgumentShape::any, transition, true,
                        [build](const RouteArgs& args) -> QWidget* { return build(QVariant(args.map())); }, {}};
    };
    // Smart revision and the exam digest first reduce the map to the one value they need through
    // their own static readers; the clean-up screen ignores its arguments and is the one row that
    // departs from the slide transition.
    registry.addRoutes({
        row(unified_bookmarks::kHubRoute, [](const QVariant& a) -> QWidget* { return new UnifiedBookmarksScreen(a); }),
        row(unified_bookmarks::kPracticeFilterRoute, [](const QVariant& a) -> QWidget* { return new BookmarkPracticeFilterScreen(a); }),
        row(unified_bookmarks::kSmartRevisionRoute,
            [](const QVariant& a) -> QWidget* { return new SmartRevisionScreen(SmartRevisionScreen::topicFromRoute(a)); }),
        row(unified_bookmarks::kExamDigestRoute,
            [](const QVariant& a) -> QWidget* { return new ExamWeekDigestScreen(ExamWeekDigestScreen::daysFromRoute(a)); }),
        row(unified_bookmarks::kCleanupRoute, [](const QVariant&) -> QWidget* { return new BookmarkCleanupScreen(); }, RouteTransition::platform),
    });
}

}  // namespace unified_bookmarks_module
