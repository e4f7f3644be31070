#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/calibration_bucket.h"
#include "app/models/topic_strength.h"

class KitSpinner;
class McqReviewService;
class QVBoxLayout;

// The student's accuracy per topic and how well their confidence matches their results: a bar
// per topic, the Brier score and the calibration curve. A failed load says so and offers
// "Try again". Route "performanceTrends".
class PerformanceTrendsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PerformanceTrendsScreen(McqReviewService* service = nullptr, QWidget* parent = nullptr);
    ~PerformanceTrendsScreen() override;

    bool loading() const { return loading_; }
    bool failed() const { return failed_; }
    // Loads both reads again (the refresh control, "Try again").
    void load();

signals:
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    McqReviewService* service();
    void refresh();
    QWidget* buildTopic(const TopicStrength& topic, QWidget* parent);
    static QCoro::Task<void> loadTask(QPointer<PerformanceTrendsScreen> self);

    QPointer<McqReviewService> service_;
    QList<TopicStrength> topics_;
    QList<CalibrationBucket> buckets_;
    std::optional<double> brier_;
    bool loading_ = true;
    bool failed_ = false;
    bool started_ = false;
    KitSpinner* spinner_;
    QWidget* content_;
    QVBoxLayout* column_;
};
