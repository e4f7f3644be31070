#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/models/exam_attempts_model.h"
#include "app/services/insights/exam_insights_service.h"

class QVBoxLayout;

// How far the student has come through a mock series. Compact: one row for the exam page (only
// from two attempted mocks); full: a folding card with the summary pills and every mock of the
// series. Loads once; takes no space while loading or when the series has no mocks.
class SeriesProgressCard : public QWidget {
    Q_OBJECT
public:
    using Mode = exam_insights::SeriesProgressMode;
    SeriesProgressCard(QString seriesId, QString focusExamId, Mode mode, ExamInsightsService service = ExamInsightsService(),
                       QWidget* parent = nullptr);
    bool loading() const { return loading_; }

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* full(const exam_insights::SeriesProgress& p);
    QWidget* compact(const exam_insights::SeriesProgress& p);

    QString seriesId_, focusExamId_;
    Mode mode_;
    ExamInsightsService service_;
    bool loading_ = true;
    std::optional<exam_insights::SeriesProgress> progress_;
    QVBoxLayout* column_ = nullptr;
};

// "Score arc across attempts": the marks of the valid attempts as bars, the change, the projected
// next score and a plateau warning. Computed from its inputs; no space below two valid attempts.
class ProgressAcrossAttemptsCard : public QWidget {
    Q_OBJECT
public:
    ProgressAcrossAttemptsCard(QList<exam_attempts_model::Attempt> attempts, qint64 maxMarks, QWidget* parent = nullptr);
};
