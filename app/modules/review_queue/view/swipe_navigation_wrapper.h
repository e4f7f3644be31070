#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/modules/review_queue/review_queue.h"

class ReadingPrefs;
class AutoAdvanceBar;

// Wraps one question's content: a horizontal fling (a mouse drag, a touchpad swipe) or the arrow
// keys move to the previous or next question, and with auto-advance on, a revealed answer counts
// down the set delay along the bottom edge and then moves on. A tap on the content or on the bar,
// or any drag, cancels the countdown. The countdown runs on the app clock.
class SwipeNavigationWrapper : public QWidget {
    Q_OBJECT
public:
    // Faster than this (logical pixels a second) a drag is a fling.
    static constexpr double kFlingSpeed = 300;
    // Shorter than this a press and release is a tap, not a drag.
    static constexpr int kDragDistance = 24;

    SwipeNavigationWrapper(QWidget* content, review_queue::SwipeNavigation navigation, ReadingPrefs* prefs, QWidget* parent = nullptr);
    ~SwipeNavigationWrapper() override;

    QWidget* content() const { return content_; }
    // The whole seconds left of the countdown; none while no countdown runs.
    std::optional<int> remainingSeconds() const { return remaining_; }
    // A new answer state: evaluated again only when it differs.
    void setRevealed(bool revealed);
    void cancelAutoAdvance();
    // The end of a horizontal drag at `velocity` (negative: to the left).
    void dragEnded(double velocity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void evaluate();
    void scheduleTick();
    void tick(int generation);
    void placeBar();
    ReadingPrefs* prefs();

    QWidget* content_;
    review_queue::SwipeNavigation nav_;
    QPointer<ReadingPrefs> prefs_;
    AutoAdvanceBar* bar_;
    std::optional<int> remaining_;
    int generation_ = 0;  // a tick of an older countdown finds it changed and stops
    bool evaluated_ = false;
    bool filtering_ = false;
    QPoint pressAt_;
    qint64 pressMs_ = 0;
    bool pressed_ = false;
    double wheelDx_ = 0;
    qint64 wheelStartMs_ = 0;
};
