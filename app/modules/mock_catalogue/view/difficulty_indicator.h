#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/mock_catalogue/store/exam_detail_insights.h"
#include "app/modules/mock_catalogue/store/exam_detail_rules.h"

// How hard the cohort found a mock: "Difficulty", one to five dots, the tier ("Easy" … "Brutal")
// and the estimated pass rate. It loads the cohort's scores once when made and takes no space
// until at least five attempts have been counted.
class DifficultyIndicator : public QWidget {
    Q_OBJECT
public:
    DifficultyIndicator(QString examId, ExamDetailInsights* insights, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    // The tier shown, or none while nothing is drawn.
    std::optional<exam_detail_rules::DifficultyTier> tier() const { return tier_; }
    int passRate() const { return passRate_; }
    // The tier's colour in the theme where the strip is drawn.
    static QColor tierColor(int level, bool dark);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void apply(const std::optional<ExamDetailInsights::CohortFacts>& facts);
    static QCoro::Task<void> load(QPointer<DifficultyIndicator> self, QPointer<ExamDetailInsights> insights, QString examId);

    bool loading_ = true;
    std::optional<exam_detail_rules::DifficultyTier> tier_;
    int passRate_ = 0;
};
