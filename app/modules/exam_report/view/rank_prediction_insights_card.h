#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/mock_analysis.h"
#include "app/services/mock/paper_reach.h"
#include "app/services/mock/rank_insights.h"

class RankPredictionService;
class QVBoxLayout;

// Rank-prediction insights for one attempt's score: the performance zone, the gap to the
// toppers, how crowded the marks around the student are, the milestones ahead and what-if
// scenarios, closed by a disclaimer. Each part comes from the rank-prediction service; a part
// it cannot answer is left out, and with none at all the card shows nothing, so an unreachable
// service leaves no trace in the report. New inputs load again; only the latest load is shown.
class RankPredictionInsightsCard : public QWidget {
    Q_OBJECT
public:
    // `service` is not owned. Null: the card looks for the app scope's service when it is first
    // shown and loads only then (a card inside a folded section asks nothing until unfolded);
    // without one it stays empty. `reach`: what the paper still allows; the tiers and milestones
    // beyond it are not offered.
    RankPredictionInsightsCard(int score, int attempted, int correct, PaperReach reach, RankPredictionService* service, QWidget* parent = nullptr);

    // New figures (the host's report changed); equal figures keep what is shown.
    void setInputs(int score, int attempted, int correct);
    bool loading() const { return loading_; }

signals:
    // A load finished and the card was drawn anew (tests).
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startLoad();
    QCoro::Task<void> load(int generation, int score, int attempted, int correct);
    void showLoading();
    void showResult(const RankInsightsBundle& bundle, const std::optional<mock_analysis::MockAnalysis>& analysis);

    int score_, attempted_, correct_;
    PaperReach reach_;
    RankPredictionService* service_;
    QVBoxLayout* column_;
    int generation_ = 0;
    bool loading_ = false;
    bool lookedForService_ = false;
};
