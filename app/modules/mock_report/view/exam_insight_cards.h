#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/insights/exam_insights_service.h"

class QVBoxLayout;

// "Predicted Score": the score and rank range the student would reach on the exam now, or what
// unlocks the prediction. A 4 px gap while it loads; no space when there is none.
class PredictionCard : public QWidget {
    Q_OBJECT
public:
    explicit PredictionCard(QString examId, ExamInsightsService service = ExamInsightsService(), QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();

    QString examId_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::ExamPrediction> prediction_;
    QVBoxLayout* column_ = nullptr;
};

// "Pre-Exam Strategy": the AI coach's plan for taking the exam, drawn by the content renderer.
// A 4 px gap while it loads; no space when there is none.
class StrategyCard : public QWidget {
    Q_OBJECT
public:
    explicit StrategyCard(QString examId, ExamInsightsService service = ExamInsightsService(), QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();

    QString examId_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::ExamStrategy> strategy_;
    QVBoxLayout* column_ = nullptr;
};

// The path to the next rank band: the marks missing, the topics that would supply them and the
// study it takes; or a note that the student already leads. No space when there is no plan.
class RankImprovementCard : public QWidget {
    Q_OBJECT
public:
    explicit RankImprovementCard(QString examId, ExamInsightsService service = ExamInsightsService(), QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* body(const exam_insights::RankImprovement& r);

    QString examId_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::RankImprovement> improvement_;
    QVBoxLayout* column_ = nullptr;
};

// "Best time to retake": retake now, practise first or wait, with the activity since the last
// attempt and a predicted retake score. No space when there is no advice.
class RetakeRecommendationCard : public QWidget {
    Q_OBJECT
public:
    explicit RetakeRecommendationCard(QString examId, ExamInsightsService service = ExamInsightsService(), QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* body(const exam_insights::RetakeRecommendation& r);

    QString examId_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::RetakeRecommendation> recommendation_;
    QVBoxLayout* column_ = nullptr;
};
