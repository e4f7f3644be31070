#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <memory>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/mock_analysis.h"
#include "app/services/mock/rank_insights.h"

// The client of the rank-prediction service (its own root, no sign-in token): for a mock score
// the rank zone, the gap to the toppers, how crowded the ranks around it are and the milestones
// ahead; for attempted and correct counts, predicted ranks and what-if scenarios. Answers depend
// only on the numbers asked, so they are kept for the life of the process; failures are not.
class APP_EXPORT RankPredictionService {
public:
    static constexpr qint64 kTimeoutMs = 30'000;
    static constexpr int kPaperQuestions = 150;

    RankPredictionService() = default;

    // Each gives nothing for a score below 1 or when the service cannot answer; a reply with
    // a wrongly typed value throws json_kit::ModelReadError (and is not kept).
    QCoro::Task<std::optional<ZoneClassification>> zoneClassifier(int score);
    QCoro::Task<std::optional<TopperBenchmark>> topperBenchmark(int score);
    QCoro::Task<std::optional<CompetitionDensity>> competitionDensity(int score);
    QCoro::Task<std::optional<ImprovementPlan>> improvementPlan(int score);
    // The four at once; a part the service did not answer is left out. A reply with a wrongly
    // typed value throws json_kit::ModelReadError once all four have finished (the parts that
    // were read stay cached).
    QCoro::Task<RankInsightsBundle> bundle(int score);
    QCoro::Task<std::optional<mock_analysis::MockAnalysis>> mockAnalysis(int attempted, int correct);

    // The decoded reply object of a POST to the service's root + path, or nothing.
    static QCoro::Task<std::optional<Json>> post(QString path, Json body);

private:
    template <typename Model>
    QCoro::Task<std::optional<Model>> ask(QHash<int, Model>& cache, int score, const char* path, const char* bodyKey);

    struct Caches {
        QHash<int, ZoneClassification> zone;
        QHash<int, TopperBenchmark> topper;
        QHash<int, CompetitionDensity> density;
        QHash<int, ImprovementPlan> plan;
        QHash<QString, mock_analysis::MockAnalysis> analysis;
    };
    std::shared_ptr<Caches> caches_ = std::make_shared<Caches>();
};
