#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/insights/exam_readiness_service.h"

class QVBoxLayout;

// "Your Readiness" before a mock: the overall accuracy on the exam's topics in the MCQ Bank, a
// five-dot meter per topic and a call-out for the weakest one. It loads once, when first shown;
// with nothing to show it takes no space.
class ReadinessCard : public QWidget {
    Q_OBJECT
public:
    explicit ReadinessCard(QString examId, ExamReadinessService service = ExamReadinessService(), QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<ExamReadiness>& readiness() const { return readiness_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* body(const ExamReadiness& r);

    QString examId_;
    ExamReadinessService service_;
    bool started_ = false;
    bool loading_ = true;
    std::optional<ExamReadiness> readiness_;
    QVBoxLayout* column_ = nullptr;
};
