#include "app/core/module_registry.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/mock_report/view/attempt_insight_cards.h"
#include "app/modules/mock_report/view/exam_insight_cards.h"
#include "app/modules/mock_report/view/mock_report_insights.h"
#include "app/modules/mock_report/view/readiness_card.h"

QWidget* mock_report::newReadinessCard(const QString& examId) { return new ReadinessCard(examId); }
QWidget* mock_report::newPredictionCard(const QString& examId) { return new PredictionCard(examId); }
QWidget* mock_report::newStrategyCard(const QString& examId) { return new StrategyCard(examId); }
QWidget* mock_report::newRankImprovementCard(const QString& examId) { return new RankImprovementCard(examId); }
QWidget* mock_report::newRetakeRecommendationCard(const QString& examId) { return new RetakeRecommendationCard(examId); }
QWidget* mock_report::newAttemptNarrativeCard(const QString& userExamId) { return new AttemptNarrativeCard(userExamId); }
QWidget* mock_report::newSinceThisAttemptCard(const QString& examId, qint64 attemptNumber) {
    return new SinceThisAttemptCard(examId, attemptNumber);
}

namespace mock_report_module {

// The exam page's insights with their cards replace the catalogue's plain ones (this module
// registers after the catalogue). The reports' routes come with their screens.
void registerModule(ModuleRegistry& registry) {
    registry.addStore<ExamDetailInsights>(QStringLiteral("ExamDetailInsights"),
                                          [](AppScope& scope) { return new MockReportInsights(AccountHttp(), &scope); });
}

}  // namespace mock_report_module
