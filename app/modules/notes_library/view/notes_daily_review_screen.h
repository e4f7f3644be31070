#pragma once
#include <QPointer>
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/notes_library/store/daily_review_queue.h"
class QVBoxLayout;

// The daily spaced review ("notesdailyreview"): the day's progress, one card at a time (its
// answer hidden until revealed, or an option picked for a multiple-choice card) and four rating
// buttons. Ratings made offline wait in the spaced-review client and advance all the same. The
// settings button opens "srssettings" and reloads the queue when it closes.
class NotesDailyReviewScreen : public QWidget {
    Q_OBJECT
public:
    // `queue`: the review queue to show (tests); null takes the app's spaced-review client.
    explicit NotesDailyReviewScreen(DailyReviewQueue* queue = nullptr, QWidget* parent = nullptr);
    ~NotesDailyReviewScreen() override;

    DailyReviewQueue* queue() const { return queue_; }
    // The option picked on the current card (multiple-choice cards).
    std::optional<int> picked() const { return picked_; }
    void pick(int option);
    void rate(int rating);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    QWidget* buildBody();
    QWidget* progressBar(QWidget* parent);
    QWidget* cardArea(QWidget* parent);
    QWidget* ratingBar(QWidget* parent);
    QWidget* options(QWidget* parent);
    void openSettings();
    QCoro::Task<void> maybeRunDailyReviewWalkthrough();
    void markTourTargets(QWidget* progress, QWidget* card, QWidget* rating);

    QPointer<DailyReviewQueue> queue_;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    bool started_ = false;
    std::optional<int> picked_;
    QString shownCardId_;
};
