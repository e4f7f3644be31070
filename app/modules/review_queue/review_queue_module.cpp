#include "app/core/module_registry.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/review_queue/store/mcq_review_enrolment.h"
#include "app/modules/review_queue/store/mcq_review_service.h"
#include "app/modules/review_queue/view/daily_review_screen.h"
#include "app/modules/review_queue/view/performance_trends_screen.h"
#include "app/modules/review_queue/view/reading_settings_screen.h"
#include "app/modules/review_queue/view/review_queue_screen.h"
#include "app/modules/review_queue/view/scheduled_sessions_screen.h"
#include "app/modules/review_queue/view/study_plan_screen.h"

namespace review_queue_module {

namespace {
RouteRow reviewQueuePage(const QString& name, std::function<QWidget*()> build) {
    return RouteRow{name, ArgumentShape::none, RouteTransition::platform, false, [build](const RouteArgs&) { return build(); }, {}};
}
}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addStore<McqReviewService>(QStringLiteral("McqReviewService"), [](AppScope&) { return new McqReviewService; });
    registry.addStore<ReadingPrefs>(QStringLiteral("ReadingPrefs"), [](AppScope&) { return new ReadingPrefs; });
    registry.addStore<ReviewQueueEnrolment>(QStringLiteral("ReviewQueueEnrolment"), [](AppScope& scope) -> ReviewQueueEnrolment* {
        return new McqReviewEnrolment(scope.get<McqReviewService>());
    });
    registry.addRoutes({
        reviewQueuePage(review_queue::reviewQueueRoute(), [] { return new ReviewQueueScreen; }),
        reviewQueuePage(review_queue::studyPlanRoute(), [] { return new StudyPlanScreen; }),
        reviewQueuePage(review_queue::performanceTrendsRoute(), [] { return new PerformanceTrendsScreen; }),
        reviewQueuePage(review_queue::readingSettingsRoute(), [] { return new ReadingSettingsScreen; }),
        reviewQueuePage(review_queue::scheduledSessionsRoute(), [] { return new ScheduledSessionsScreen; }),
        reviewQueuePage(review_queue::dailyReviewRoute(), [] { return new DailyReviewScreen; }),
    });
}

}  // namespace review_queue_module
