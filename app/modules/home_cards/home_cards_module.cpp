/*
 * Builds the home's card widgets behind plain QWidget pointers and registers three of them as
 * routes. The factories pass their arguments on to the view constructors and return a bare new
 * object, so ownership lies with the parent given or, without one, with the caller. registerModule
 * hands the registry one builder each for the top shelf, the exam countdown and the server cards
 * rail, and these builders ignore the route arguments.
 */
#include "app/modules/home_cards/home_cards.h"

#include "app/core/module_registry.h"
#include "app/modules/home_cards/view/auto_taxonomy_thumbnail.h"
#include "app/modules/home_cards/view/exam_countdown_card.h"
#include "app/modules/home_cards/view/home_server_cards_rail.h"
#include "app/modules/home_cards/view/home_top_shelf.h"
#include "app/shell/routes.h"
#include "app/modules/home_cards/view/server_driven_card.h"
#include "app/modules/home_cards/view/insight_info_icon.h"
#include "app/modules/home_cards/view/smart_resume_banner.h"
#include "app/modules/home_cards/view/student_insight_cards.h"

namespace home_card_views {

QWidget* createTopShelf(QWidget* parent) { return new HomeTopShelf(parent); }
// The first constructor argument is passed as empty braces, so a caller of this factory chooses
// nothing but the parent.
QWidget* createExamCountdown(QWidget* parent) { return new ExamCountdownCard({}, parent); }
QWidget* createServerCard(const UICardData& card, std::function<void()> onChanged, UICardsService* service, QWidget* parent) {
    return new ServerDrivenCard(card, std::move(onChanged), service, parent);
}
QWidget* createTaxonomyThumbnail(IllustrationScope scope, const QString& id, QWidget* fallback, double side, double radius, QWidget* parent) {
    // One side value fills two neighbouring fields, so both dimensions stay equal whatever the
    // caller passes.
    return new AutoTaxonomyThumbnail({scope, id, side, side, radius}, fallback, nullptr, parent);
}
QWidget* createResumeBanner(QWidget* parent) { return new SmartResumeBanner(parent); }
// The calls come last here but first in the view's constructor. They are taken by value and moved
// on, which spares a second copy of the four std::function objects.
QWidget* createMockCoachingBlock(const Json& topicScores, QWidget* parent, StudentInsightCalls calls) {
    return new MockCoachingBlock(std::move(calls), topicScores, parent);
}
QWidget* createRecentChangesCard(QWidget* parent, StudentInsightCalls calls) { return new RecentChangesCard(std::move(calls), parent); }
QWidget* createTrapQuizCard(QWidget* parent, int limit, StudentInsightCalls calls) { return new TrapQuizCard(std::move(calls), limit, parent); }
QWidget* createPeerPercentileChip(const QString& topicId, QWidget* parent, StudentInsightCalls calls) {
    return new PeerPercentileChip(std::move(calls), topicId, parent);
}
QWidget* createInsightInfoIcon(const QString& title, const QString& explanation, QWidget* parent) { return new InsightInfoIcon(title, explanation, parent); }

}  // namespace home_card_views

namespace home_cards_module {

// The home places its cards by these names (no arguments).
void registerModule(ModuleRegistry& registry) {
    // The builders create widgets without a parent, so whoever runs one has to parent or delete
    // the result.
    registry.addRoutes({
        RouteRow{QStringLiteral("homeTopShelf"), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new HomeTopShelf; }, {}},
        RouteRow{QStringLiteral("homeExamCountdown"), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new ExamCountdownCard; }, {}},
        RouteRow{QStringLiteral("homeServerCardsRail"), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new HomeServerCardsRail(nullptr); }, {}},
    });
}

}  // namespace home_cards_module
