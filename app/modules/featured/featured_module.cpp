/*
 * Registers the three featured pages as routes. Each row pairs a route name with a builder that
 * takes loosely typed values out of the argument map and turns them into the typed constructor
 * arguments of its page. Missing values become an empty optional, an empty list or a default
 * object, so a page is built in every case and has to cope with having nothing to show. The map
 * keys must match the ones listed in featured.h, which callers go by.
 */
#include "app/core/module_registry.h"
#include "app/core/route_args.h"
#include "app/modules/featured/featured.h"
#include "app/modules/featured/view/featured_notes_view.h"
#include "app/modules/featured/view/featured_test_exam_page.h"
#include "app/modules/featured/view/featured_video_view.h"
#include "app/shell/routes.h"

namespace featured_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // {"featuredVideo": Videos, "featuredVideoList": list of Videos}; either may be absent.
        RouteRow{QStringLiteral("featuredvideo"), ArgumentShape::map, RouteTransition::instant, true,
                 [](const RouteArgs& a) -> QWidget* {
                     // A key that is not in the map yields an invalid QVariant. It cannot convert
                     // to Videos, so the page gets no video instead of a blank one; an absent list
                     // becomes an empty list.
                     const QVariant video = a.map().value(QStringLiteral("featuredVideo"));
                     const QVariant list = a.map().value(QStringLiteral("featuredVideoList"));
                     return new FeaturedVideoView(video.canConvert<featured_list_model::Videos>()
                                                      ? std::optional(video.value<featured_list_model::Videos>())
                                                      : std::nullopt,
                                                  list.value<QList<featured_list_model::Videos>>());
                 },
                 {}},
        // {"featuredNotes": Pdfs}.
        RouteRow{QStringLiteral("featurednotes"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     // The same conversion test keeps "no notes given" distinct from a
                     // default-constructed Pdfs.
                     const QVariant notes = a.map().value(QStringLiteral("featuredNotes"));
                     return new FeaturedNotesView(notes.canConvert<featured_list_model::Pdfs>()
                                                      ? std::optional(notes.value<featured_list_model::Pdfs>())
                                                      : std::nullopt);
                 },
                 {}},
        // {"featuredTestData": TestsPaper, "userexamId": text, "queNo": question number}. The
        // palettes move within the open page, so "fromPallete" and "remainingTime" are not read.
        RouteRow{QStringLiteral("featuredTestExams"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& a) -> QWidget* {
                     // Unlike the other two pages there is no optional here: an absent test
                     // reaches the page as a default-constructed TestsPaper.
                     const QVariant test = a.map().value(QStringLiteral("featuredTestData"));
                     const QVariant queNo = a.map().value(QStringLiteral("queNo"));
                     bool whole = false;
                     // The flag tells a real 0 from a failed conversion, since toLongLong returns
                     // 0 for both. Text such as "abc" therefore gives no question number, while
                     // "7" gives 7.
                     const qint64 number = queNo.toLongLong(&whole);
                     return new FeaturedTestExamPage(test.value<featured_list_model::TestsPaper>(),
                                                     a.map().value(QStringLiteral("userexamId")).isNull() ? QString() : RouteArgs::asText(a.map().value(QStringLiteral("userexamId"))),
                                                     queNo.isValid() && whole ? std::optional<qint64>(number) : std::nullopt);
                 },
                 [](const RouteArgs& a) { a.checkOptional({.texts = {"userexamId"}, .booleans = {"fromPallete"}, .integers = {"queNo"}}); }},
    });
}

}  // namespace featured_module
