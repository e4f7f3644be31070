#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/modules/review_queue/store/daily_review_rules.h"

class QRandomGenerator;
class QVariantAnimation;

// Falling confetti over the window for four seconds: 60 pieces made once, only the progress
// changes between frames, and the clock stops after one run.
class ConfettiView : public QWidget {
    Q_OBJECT
public:
    ConfettiView(QList<daily_review_rules::ConfettiParticle> particles, QWidget* parent = nullptr);
    double progress() const { return progress_; }
    void setProgress(double t);
    const QList<daily_review_rules::ConfettiParticle>& particles() const { return particles_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<daily_review_rules::ConfettiParticle> particles_;
    double progress_ = 0;
};

// The sheet a finished deck opens when the daily review streak reaches a milestone: the
// milestone's title and line over confetti, "Share" (the streak) and "Keep going" (closes).
class StreakCelebrationSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kParticles = 60;
    static constexpr int kRunMs = 4000;
    // `random` draws the confetti (the global generator when null).
    StreakCelebrationSheet(int streakDays, QRandomGenerator* random = nullptr, QWidget* parent = nullptr);
    // A heavy haptic tick, then the sheet over `context`; done when it closes.
    static QCoro::Task<void> show(QWidget* context, int streakDays);

    ConfettiView* confetti() const { return confetti_; }
    QVariantAnimation* clock() const { return clock_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the confetti onto the overlay that holds the sheet: it then falls over the whole
    // dimmed window, under the card, and follows the window's size.
    void spreadConfettiOver(QWidget* layer);

    QPointer<ConfettiView> confetti_;
    QVariantAnimation* clock_;
};
