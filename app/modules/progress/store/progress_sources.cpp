#include "app/modules/progress/store/progress_sources.h"

#include "app/services/progress/progress_services.h"
#include "app/services/progress/student_insights_service.h"

ProgressSources ProgressSources::fromServices(PlatformHttp http, Load<void> details) {
    ProgressSources s;
    s.details = std::move(details);
    s.stats = [http] { return UserStatsService(http).fetch(); };
    s.activity = [http] { return UserActivityService(http).fetch(); };
    s.weeklySummary = [http] { return WeeklySummaryService(http).fetch(); };
    s.mockTrajectory = [http] { return MockTrajectoryService(http).fetch(); };
    s.topicMastery = [http] { return TopicMasteryService(http).fetch(); };
    s.peers = [http] { return PeerPercentileService(http).fetch(); };
    s.correlation = [http] { return CorrelationService(http).fetch(); };
    s.actionPlan = [http] { return ActionPlanService(http).fetch(); };
    s.whatHelps = [http] { return StudentInsightsService(http).whatHelpsYouMost(); };
    s.refreshWeeklySummary = [http] { return WeeklySummaryService(http).refresh(); };
    return s;
}
