#pragma once
#include <QWidget>
#include <functional>

#include "app/modules/attempt_engine/attempt_engine.h"

// The countdown of a challenge, laid over the attempt screen while the question is unanswered: a
// pill at the top right with the streak (from 3 on) and a ring of the seconds left. When the time
// runs out it tells the screen once; what that does to the attempt is the screen's business.
// The count stands still while a dialog, a sheet or a guided tour stands over the attempt.
class ChallengeOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRedBelow = 6;

    ChallengeOverlay(int secondsPerQuestion, int questionIndex, int streak, std::function<void()> onTimeOut, QWidget* parent = nullptr);

    // The screen redrew: a new question restarts the countdown at the full allowance.
    void setQuestion(int secondsPerQuestion, int questionIndex, int streak);
    int remaining() const { return remaining_; }
    int streak() const { return streak_; }
    bool isCounting() const { return ticker_.isActive(); }
    // The ring's share: the seconds left of the allowance, 0 … 1.
    double ringValue() const;
    // The streak text ("🔥 3"), empty below 3.
    QString streakText() const;
    bool isUrgent() const { return remaining_ < kRedBelow; }
    // Where the pill sits over a page of `size`: 6 below `top` (the app bar's bottom, so it never
    // covers the bar's actions) and 12 from the right.
    QRect placeIn(QSize size, int top = 0) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void tick();

    int seconds_;
    int index_;
    int streak_;
    int remaining_;
    std::function<void()> onTimeOut_;
    ClockTicker ticker_;
};
