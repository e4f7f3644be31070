/*
 * Registers the MCQ bank's pages with the route registry. Each row pairs a route name with the
 * argument shape it accepts, a transition and a builder that turns the route's arguments into a
 * new page widget. Nothing is built at registration: the rows only hand over lambdas, and a page
 * comes into being when its builder runs.
 */
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/mcq_bank/mcq_bank.h"
#include "app/modules/mcq_bank/view/mcq_bank_chapter_screen.h"
#include "app/modules/mcq_bank/view/mcq_bank_home_screen.h"
#include "app/modules/mcq_bank/view/older_catalogue_page.h"

namespace mcq_bank_module {

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        // Callers send {"tabIndex": 1}; the page is the same whatever the arguments are.
        RouteRow{mcq_bank::homeRoute(), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs&) -> QWidget* { return new McqBankHomeScreen(); }, {}},
        // An optional map whose values are read as text; anything else opens with the defaults.
        RouteRow{mcq_bank::chapterScreenRoute(), ArgumentShape::mapOrNone, RouteTransition::platform, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // fromRoute receives the whole map in one QVariant and picks out the keys
                     // itself, while the rows below name their keys here.
                     return new McqBankChapterScreen(McqBankChapterScreen::Args::fromRoute(QVariant(args.map())));
                 },
                 {}},
        RouteRow{mcq_bank::subjectPageRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     // An absent testid reaches the page as an empty string, so the page cannot
                     // tell it from one that was sent empty.
                     return new TestsSubjectDetail(args.text(QStringLiteral("subject")),
                                                   args.optText(QStringLiteral("testid")).value_or(QString()));
                 },
                 {}},
        RouteRow{mcq_bank::chapterPageRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new TestChapterDetail(args.text(QStringLiteral("chapter")), args.text(QStringLiteral("subcatId")));
                 },
                 {}},
        RouteRow{mcq_bank::testListRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     return new SelectTestList(args.text(QStringLiteral("id")), args.text(QStringLiteral("type")));
                 },
                 {}},
    });
}

}  // namespace mcq_bank_module
