#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/models/review_queue_item.h"
#include "app/models/review_queue_stats.h"

class GradeButton;
class KitSpinner;
class KitText;
class McqReviewService;
class QVBoxLayout;
namespace review_view_parts {
class LinearBar;
}

// The due questions of the spaced review queue, one at a time, under the student's counters;
// four grade buttons send how well the student recalled it and move on to the next. Route
// "reviewQueueV3".
class ReviewQueueScreen : public QWidget {
    Q_OBJECT
public:
    // `service`: the client to use (the scope's, or one of its own, when none is given).
    explicit ReviewQueueScreen(McqReviewService* service = nullptr, QWidget* parent = nullptr);
    ~ReviewQueueScreen() override;

    bool loading() const { return loading_; }
    bool grading() const { return grading_; }
    const QList<ReviewQueueItem>& items() const { return items_; }
    double progress() const;

signals:
    // A load or a grade ended (tests wait on it).
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    McqReviewService* service();
    void load();
    void grade(int ease);
    void refresh();
    QWidget* buildStats();
    QWidget* buildCurrent(const ReviewQueueItem& item);
    QWidget* buildCaughtUp();
    QWidget* buildGradeBar();
    static QCoro::Task<void> loadTask(QPointer<ReviewQueueScreen> self);
    static QCoro::Task<void> gradeTask(QPointer<ReviewQueueScreen> self, QString itemId, int ease);
    void showInExam(const ReviewQueueItem& item);
    static QCoro::Task<void> showInExamTask(QPointer<ReviewQueueScreen> self, QString questionId);

    QPointer<McqReviewService> service_;
    QList<ReviewQueueItem> items_;
    ReviewQueueStats stats_;
    bool loading_ = true;
    bool grading_ = false;
    bool started_ = false;
    bool showingQuestion_ = false;
    KitSpinner* spinner_;
    QWidget* content_;
    QVBoxLayout* column_;
    QList<GradeButton*> gradeButtons_;
};
