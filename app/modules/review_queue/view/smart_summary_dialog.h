#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/topic_strength.h"
#include "app/modules/review_queue/review_queue.h"

class McqReviewService;
class QVBoxLayout;

// The end-of-practice summary: the grade by accuracy, the counts, the topic strength and
// confidence calibration of the last 30 days, and the ways on (review queue, study plan, trends,
// save and exit). Opening it enrols the attempt's wrong answers in the review queue.
class SmartSummaryDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 460;
    SmartSummaryDialog(review_queue::SmartSummary summary, McqReviewService* service = nullptr, QWidget* parent = nullptr);

    // Opens the dialog over `context`; done when it closes (an action runs after that).
    static QCoro::Task<void> show(QWidget* context, review_queue::SmartSummary summary);
    bool loading() const { return loading_; }
    // Starts the analytics and the enrolment (the dialog does it as it opens).
    void start();

signals:
    void settled();

private:
    void addAnalytics();
    // As tall as the content, up to the cap; the content scrolls beyond it.
    void fitHeight();
    QWidget* buildHeader();
    QWidget* buildTiles();
    QWidget* buildActions();
    static QCoro::Task<void> loadTask(QPointer<SmartSummaryDialog> self);
    static QCoro::Task<void> enrolTask(McqReviewService* service, QString userExamId);

    review_queue::SmartSummary summary_;
    QPointer<McqReviewService> service_;
    bool loading_ = true;
    bool started_ = false;
    QList<TopicStrength> topics_;
    std::optional<double> brier_;
    qint64 sampleSize_ = 0;
    QVBoxLayout* column_;
    QVBoxLayout* analytics_;
    class QScrollArea* area_;
    int maxHeight_ = 900;
};
