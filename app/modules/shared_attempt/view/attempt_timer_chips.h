#pragma once
#include <QString>
#include <QWidget>
#include <functional>

#include "app/modules/attempt_engine/attempt_engine.h"

class QVariantAnimation;

// The two clocks of the attempt's app bar. Neither changes the attempt: they only show time.
namespace attempt_timer_rules {

enum class Tone { success, accent, warning, danger };

// "HH:MM:SS" from an hour on, else "MM:SS".
QString countdownText(int seconds);
// danger below a minute, warning below five, accent from five minutes up.
Tone countdownTone(int seconds);
// The countdown pulses through its last minute (1 to 59 seconds), not at 0.
bool countdownPulses(int seconds);

// The target of a question without an estimated time of its own; one with it is timed against
// that (the time its tag shows and its solution calls ideal).
constexpr int kQuestionTargetSeconds = 45;
int questionTarget(int estimatedSeconds);
// By the share of the target used: success up to two thirds, danger past it, else warning.
Tone questionTone(int elapsedSeconds, int targetSeconds = kQuestionTargetSeconds);
// The bar's fill, the share of the target clamped to 0..1.
double questionProgress(int elapsedSeconds, int targetSeconds = kQuestionTargetSeconds);
// "MM:SS".
QString questionText(int elapsedSeconds);

QColor colorOf(Tone tone, const QObject* context);

}  // namespace attempt_timer_rules

// A countdown the owner ticks: the time left of a timed attempt or section (or, labelled
// "Total", of the whole sectioned test), in a pill of its status colour.
class AttemptTimerChip : public QWidget {
    Q_OBJECT
public:
    AttemptTimerChip(int seconds, QString label, QWidget* parent = nullptr);
    void setRemainingSeconds(int seconds);
    int remainingSeconds() const { return seconds_; }
    QString label() const { return label_; }
    QString text() const { return attempt_timer_rules::countdownText(seconds_); }
    attempt_timer_rules::Tone tone() const { return attempt_timer_rules::countdownTone(seconds_); }
    // Drawn through the pulse now (the last minute).
    bool isPulsing() const { return attempt_timer_rules::countdownPulses(seconds_); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString labelPart() const;
    int seconds_;
    QString label_;
    QVariantAnimation* pulse_;
    double pulseValue_ = 0;
};

// How long the student has looked at the unanswered practice question, against 45 seconds: it
// counts once a second, from 0 for each question, or reads the attempt's own stopwatch when
// given one, so that it stands still while the attempt holds its clock (under a tour).
class PerQuestionTimerChip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 100;

    // `carriedSeconds`: what a chip of the same question counted before the bar was redrawn.
    PerQuestionTimerChip(int questionIndex, int carriedSeconds = 0, QWidget* parent = nullptr);
    int questionIndex() const { return index_; }
    int elapsedSeconds() const { return elapsed_; }
    QString text() const { return attempt_timer_rules::questionText(elapsed_); }
    attempt_timer_rules::Tone tone() const { return attempt_timer_rules::questionTone(elapsed_, target_); }
    int targetSeconds() const { return target_; }
    // The question's estimated time (0 or less: none, the 45 seconds).
    void setEstimatedSeconds(int seconds);
    // The stopwatch of the question the chip shows, read at every tick.
    void setSource(std::function<int()> seconds) { source_ = std::move(seconds); }
    QSize sizeHint() const override { return {kWidth, 34}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();

    int index_;
    int elapsed_;
    int target_ = attempt_timer_rules::kQuestionTargetSeconds;
    std::function<int()> source_;
    double shownProgress_ = 0;
    QVariantAnimation* bar_;
    ClockTicker ticker_;
};
