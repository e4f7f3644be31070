#pragma once
#include <QWidget>
#include <optional>

#include "app/models/mock_analysis.h"
#include "app/modules/mock_report/store/rank_insight_figures.h"

class QVBoxLayout;
class RankPredictionService;

namespace mock_rank_insights {

// Rank-prediction insights for one attempt's marks from the rank-prediction service: the
// performance zone, the gap to the toppers, how crowded the marks around the student are, the
// marks needed for the next milestones and what-if scenarios, closed by a disclaimer. Shows
// nothing for marks below 1, while nothing came back, or when the load failed.
class RankPredictionInsightsCard : public QWidget {
    Q_OBJECT
public:
    enum class State { loading, failed, shown };

    explicit RankPredictionInsightsCard(rank_insight_figures::Inputs inputs, QWidget* parent = nullptr);

    State state() const { return state_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load(RankPredictionService* service);
    void rebuild();

    rank_insight_figures::Inputs inputs_;
    State state_ = State::loading;
    bool started_ = false;
    RankInsightsBundle bundle_;
    std::optional<mock_analysis::MockAnalysis> analysis_;
    QVBoxLayout* column_ = nullptr;
};

}  // namespace mock_rank_insights
