#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class KitText;
class McqReviewService;

// "Avg: 1m 15s" with a "Cohort avg" tag: how long the cohort takes on the question, shown only
// once an average backed by at least five answers is known (an empty strip of no size before).
class TimeVsAverage : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kMinimumAnswers = 5;
    explicit TimeVsAverage(QString questionId, McqReviewService* service = nullptr, QWidget* parent = nullptr);
    bool shown() const { return shown_; }
    QString text() const;

signals:
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<void> loadTask(QPointer<TimeVsAverage> self);

    QString questionId_;
    QPointer<McqReviewService> service_;
    bool started_ = false;
    bool shown_ = false;
    QWidget* box_;
    KitText* text_;
};
