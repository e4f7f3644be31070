#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/error_book/store/review_mode_rules.h"
#include "app/modules/error_book/store/review_position_saver.h"

class KitText;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

// Review mode: every question of one finished attempt as a full block in one scrolling list,
// narrowed by a filter strip and a topic focus, read in order or interleaved by topic. The
// server keeps where reading stopped per attempt, filter and order; the device keeps the order.
class ReviewModeScreen : public QWidget {
    Q_OBJECT
public:
    ReviewModeScreen(SolutionReviewBundle bundle, QString scopeId, QString subtitle, ReviewPositionSaver* saver = nullptr, QWidget* parent = nullptr);

    const QList<SolutionQuestion>& shown() const { return shown_; }
    int readingIndex() const { return index_; }
    ReviewFilter filter() const { return filter_; }
    ReviewMode mode() const { return mode_; }
    void setFilter(ReviewFilter filter);
    void toggleMode();
    void setTopicFocus(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void recompute();
    void rebuildStrip();
    void rebuildList();
    void updateProgress();
    void startOver();
    QWidget* block(const SolutionQuestion& question, int number, int total);
    void persistPosition(bool force);
    QCoro::Task<void> restorePosition();
    QCoro::Task<void> openTopicPicker();
    void leave();

    SolutionReviewBundle bundle_;
    QString scopeId_, subtitle_;
    ReviewPositionSaver* saver_;
    ReviewProgressApi api_;
    ReviewFilter filter_ = ReviewFilter::all;
    ReviewMode mode_ = ReviewMode::sequential;
    QString topic_;
    QList<SolutionQuestion> filtered_, shown_;
    int index_ = 0;
    bool started_ = false;
    QVBoxLayout* header_ = nullptr;
    QVBoxLayout* strip_ = nullptr;
    static constexpr int kBarSteps = 1000;
    KitText* progress_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* list_ = nullptr;
};
