/*
 * Puts the challenges into the app's registry: stores made by factory functions, and routes that
 * build a screen for a name. Two of the stores are handed out under an interface, so the progress
 * dashboard and the home can ask for the challenge cards or the resume check without naming the
 * classes that implement them. Those classes stay private to the anonymous namespace, which leaves
 * registerModule as the way in. Most route builders ignore their arguments; the launcher and the
 * result page read theirs from the argument map.
 */
#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/challenges/challenges.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/view/challenge_daily_page.h"
#include "app/modules/challenges/view/challenge_hub_screen.h"
#include "app/modules/challenges/view/challenge_launcher_page.h"
#include "app/modules/challenges/view/challenge_leaderboard_screen.h"
#include "app/modules/challenges/view/challenge_result_screen.h"
#include "app/modules/challenges/view/pressure_gap_screen.h"
#include "app/modules/challenges/view/study_leaderboard_screen.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/progress/progress.h"

namespace challenges_module {

namespace {

// The result page: {"summary": ChallengeResultSummary}.
QWidget* resultPage(const RouteArgs& args) {
    // A missing "summary", or a value of another type, gives a default-constructed summary (score
    // 0, rapid fire) and not an error, because QVariant::value falls back to a default value.
    return new ChallengeResultScreen(args.map().value(QStringLiteral("summary")).value<ChallengeResultSummary>());
}

// The progress dashboard's two challenge cards.
class ProgressChallengeCards : public progress::ChallengeViews {
public:
    using progress::ChallengeViews::ChallengeViews;
    QWidget* recommendationCard(bool compact, QWidget* parent) override { return new ChallengeRecommendationCard(compact, parent); }
    QWidget* pressureGapTeaser(QWidget* parent) override { return new PressureGapTeaserCard(parent); }
};

// The home's daily challenge card asks whether a run waits to be picked up again.
class HomeResumeCheck : public ChallengeResumeCheck {
public:
    using ChallengeResumeCheck::ChallengeResumeCheck;
    QCoro::Task<bool> hasResumable() override {
        // The service is a local of the coroutine, so it lives in the frame until the awaited call
        // has ended.
        const ChallengeService service;
        // The try covers both the making of the call and the await, so a failed request counts as
        // "nothing to resume" and never reaches the card as an exception.
        try {
            auto call = service.getResumable();
            const std::optional<ChallengeSessionStart> run = co_await std::move(call);
            co_return run.has_value();
        } catch (const std::exception&) {
            co_return false;  // the card keeps its daily texts; the failure is not shown
        }
    }
};

}  // namespace

void registerModule(ModuleRegistry& registry) {
    // Results whose submit failed, kept for the whole app and sent when the connection returns.
    registry.addStore<ChallengeResultQueue>(QStringLiteral("ChallengeResultQueue"), [](AppScope& scope) {
        auto* queue = new ChallengeResultQueue(nullptr, {}, &scope);
        // Listening begins as soon as the store is made, so no screen has to start it before kept
        // results can be sent.
        queue->listenForConnection();
        return queue;
    });
    // The lambda states its return type because it would otherwise deduce the concrete class,
    // while the store is registered under the interface. The resume check below does the same.
    registry.addStore<progress::ChallengeViews>(QStringLiteral("ProgressChallengeViews"),
                                                [](AppScope& scope) -> progress::ChallengeViews* { return new ProgressChallengeCards(&scope); });
    registry.addStore<ChallengeResumeCheck>(QStringLiteral("ChallengeResumeCheck"),
                                            [](AppScope& scope) -> ChallengeResumeCheck* { return new HomeResumeCheck(&scope); });
    // The result route asks for a map because its builder looks up a key. Names that other screens
    // use come from the functions in challenges.h, which keeps caller and table on the same
    // string.
    registry.addRoutes({
        RouteRow{QStringLiteral("studyleaderboard"), ArgumentShape::none, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new StudyLeaderboardScreen(); }, {}},
        RouteRow{QStringLiteral("challengePressureGap"), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new PressureGapScreen(); }, {}},
        RouteRow{challenges::launcherRoute(), ArgumentShape::any, RouteTransition::instant, true,
                 [](const RouteArgs& args) -> QWidget* { return new ChallengeLauncherPage(ChallengeSource::fromArguments(args.map())); }, {}},
        RouteRow{challenges::dailyRoute(), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new ChallengeDailyPage(); }, {}},
        RouteRow{challenges::hubRoute(), ArgumentShape::any, RouteTransition::slide, true,
                 [](const RouteArgs&) -> QWidget* { return new ChallengeHubScreen(); }, {}},
        RouteRow{QStringLiteral("challengeResult"), ArgumentShape::map, RouteTransition::slide, false, &resultPage, {}},
        // The home's Sharpen group places the full-size card by this name.
        RouteRow{challenges::recommendationCardRoute(), ArgumentShape::any, RouteTransition::instant, false,
                 [](const RouteArgs&) -> QWidget* { return new ChallengeRecommendationCard(false); }, {}},
        RouteRow{challenges::leaderboardRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new ChallengeLeaderboardScreen(); }, {}},
    });
}

}  // namespace challenges_module
