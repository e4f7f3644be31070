/*
 * Wires the dashboard's loads to the platform services. Nothing is requested here: a request
 * starts when the store calls one of the stored functions, and that call builds a new service over
 * the function's own copy of `http`.
 */
#include "app/modules/progress/store/progress_sources.h"

#include "app/services/progress/progress_services.h"
#include "app/services/progress/student_insights_service.h"

ProgressSources ProgressSources::fromServices(PlatformHttp http, Load<void> details) {
    // A section the server failed to send is told apart from one with no figures yet.
    constexpr OnServerFailure raise = OnServerFailure::raise;
    ProgressSources s;
    s.details = std::move(details);
    s.stats = [http, raise] { return UserStatsService(http, raise).fetch(); };
    s.activity = [http, raise] { return UserActivityService(http, raise).fetch(); };
    s.weeklySummary = [http, raise] { return WeeklySummaryService(http, raise).fetch(); };
    s.mockTrajectory = [http, raise] { return MockTrajectoryService(http, raise).fetch(); };
    s.topicMastery = [http, raise] { return TopicMasteryService(http, raise).fetch(); };
    s.peers = [http, raise] { return PeerPercentileService(http, raise).fetch(); };
    s.correlation = [http, raise] { return CorrelationService(http, raise).fetch(); };
    s.actionPlan = [http, raise] { return ActionPlanService(http, raise).fetch(); };
    // This load and the regeneration below pass no OnServerFailure, so they run with whatever the
    // service does by default, unlike the eight sections above.
    s.whatHelps = [http] { return StudentInsightsService(http).whatHelpsYouMost(); };
    s.refreshWeeklySummary = [http] { return WeeklySummaryService(http).refresh(); };
    return s;
}
