#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/insights/exam_insights_service.h"

class QVBoxLayout;

// "How this attempt went": the server's story of one attempt, drawn by the content renderer,
// with its headline figures in the header. A small spinner while it loads; no space when there
// is no story.
class AttemptNarrativeCard : public QWidget {
    Q_OBJECT
public:
    explicit AttemptNarrativeCard(QString userExamId, ExamInsightsService service = ExamInsightsService(), QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();

    QString userExamId_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::AttemptNarrative> narrative_;
    QVBoxLayout* column_ = nullptr;
};

// "What you've practised since attempt N": MCQs in the exam's topics, error-book cards graduated
// and still active, and the change of readiness since the attempt. Absent while it loads and
// when there is nothing to tell.
class SinceThisAttemptCard : public QWidget {
    Q_OBJECT
public:
    SinceThisAttemptCard(QString examId, qint64 attemptNumber, ExamInsightsService service = ExamInsightsService(),
                         QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();

    QString examId_;
    qint64 attemptNumber_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::RetakeRecommendation> recommendation_;
    QVBoxLayout* column_ = nullptr;
};
