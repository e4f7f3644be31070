#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/insights/exam_insights_service.h"

class QVBoxLayout;

// "Where you stand" on one mock exam: the three best scorers, the cohort's average, median and
// top-10 % mark against the maximum, and the student's best and rank or what the top 10 % needs.
// It loads once when created; with nothing to show it takes no space.
class LeaderboardPreviewCard : public QWidget {
    Q_OBJECT
public:
    explicit LeaderboardPreviewCard(QString examId, ExamInsightsService service = ExamInsightsService(), QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<exam_insights::LeaderboardPreview>& preview() const { return preview_; }

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* body(const exam_insights::LeaderboardPreview& p);
    QWidget* positionStrip(const exam_insights::LeaderboardPreview& p, QWidget* parent);

    QString examId_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::LeaderboardPreview> preview_;
    QVBoxLayout* column_ = nullptr;
};
