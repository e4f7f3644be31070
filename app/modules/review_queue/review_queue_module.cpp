/*
 * Plugs the review queue into the app: registerModule gives the registry a factory for each store
 * and a row for each page. The store factories take an AppScope, and the enrolment uses it to
 * fetch the McqReviewService registered just above, so both work through the scope's client. The
 * action bar factory translates a plain description of a question into the rules' input type and
 * leaves the building to createSolutionActionBar.
 */
#include "app/core/module_registry.h"
#include "app/core/solution_action_bar_slot.h"
#include "app/widgets/kit_host.h"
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
// The action bar for screens outside this module that show a solved question (the bookmark
// review): they describe the question, the bar does the rest.
class ReviewQueueActionBarFactory : public SolutionActionBarFactory {
public:
    using SolutionActionBarFactory::SolutionActionBarFactory;
    QWidget* create(const SolutionActionBarInput& in, QWidget* parent) override {
        // An empty string in the input stands for "not given" and becomes nullopt, so an examId of
        // "" reaches the bar as no exam at all.
        const auto given = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
        solution_action_rules::BarInputs bar;
        bar.questionId = in.questionId;
        bar.selectedOption = given(in.selectedOption);
        bar.correctOption = given(in.correctOption);
        bar.examId = given(in.examId);
        // Assigned only when a kind is given; otherwise examType keeps the value BarInputs starts
        // with.
        if (!in.examKind.isEmpty()) bar.examType = in.examKind;
        bar.questionText = given(in.questionText);
        bar.explanation = given(in.explanation);
        bar.isWrong = in.wrong;
        bar.userExamId = given(in.userExamId);
        return review_queue::createSolutionActionBar(bar, {}, {}, parent);
    }
};

// Wraps a builder that needs no arguments in the signature a route expects; the RouteArgs are
// dropped, which fits ArgumentShape::none.
RouteRow reviewQueuePage(const QString& name, std::function<QWidget*()> build) {
    return RouteRow{name, ArgumentShape::none, RouteTransition::slide, false, [build](const RouteArgs&) { return build(); }, {}};
}
// The timed challenges open by their launcher's route name, so this module links none of theirs.
void openChallengeLauncher(QWidget* context, QString kind, QString title) {
    // The map keys "kind" and "title" and the route name are matched as text, so a rename on one
    // side is not caught at compile time.
    kit_host::openRoute(context, QStringLiteral("challengeLauncher"),
                        QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("title"), title}});
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addStore<McqReviewService>(QStringLiteral("McqReviewService"), [](AppScope&) { return new McqReviewService; });
    registry.addStore<ReadingPrefs>(QStringLiteral("ReadingPrefs"), [](AppScope&) { return new ReadingPrefs; });
    // The return type is spelled out so that the lambda yields the interface pointer; callers ask
    // the scope for ReviewQueueEnrolment, not for the class behind it.
    registry.addStore<ReviewQueueEnrolment>(QStringLiteral("ReviewQueueEnrolment"), [](AppScope& scope) -> ReviewQueueEnrolment* {
        return new McqReviewEnrolment(scope.get<McqReviewService>());
    });
    registry.addStore<SolutionActionBarFactory>(QStringLiteral("SolutionActionBarFactory"),
                                                [](AppScope&) { return new ReviewQueueActionBarFactory; });
    registry.addRoutes({
        reviewQueuePage(review_queue::reviewQueueRoute(), [] { return new ReviewQueueScreen; }),
        reviewQueuePage(review_queue::studyPlanRoute(), [] { return new StudyPlanScreen; }),
        reviewQueuePage(review_queue::performanceTrendsRoute(), [] { return new PerformanceTrendsScreen; }),
        reviewQueuePage(review_queue::readingSettingsRoute(), [] { return new ReadingSettingsScreen; }),
        reviewQueuePage(review_queue::scheduledSessionsRoute(), [] { return new ScheduledSessionsScreen; }),
        reviewQueuePage(review_queue::dailyReviewRoute(), [] { return new DailyReviewScreen(nullptr, &openChallengeLauncher); }),
    });
}

}  // namespace review_queue_module
