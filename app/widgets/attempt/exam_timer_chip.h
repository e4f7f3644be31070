#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/attempt/exam_timer_rules.h"

class QGraphicsDropShadowEffect;
class QVariantAnimation;

// The remaining time in the exam's app bar: "mm:ss" in a rounded badge whose tone grows more
// insistent (normal, warn, urgent, critical) as time runs out, and which pulses (and glows when
// critical) in the last minute, except on the low performance tier.
class APP_EXPORT ExamTimerChip : public QWidget {
    Q_OBJECT
public:
    explicit ExamTimerChip(qint64 remainingSeconds, QWidget* parent = nullptr);

    // Whole seconds, as long as a paper may give (a year of hours does not wrap around).
    void setRemainingSeconds(qint64 seconds);
    qint64 remainingSeconds() const { return seconds_; }
    exam_timer_rules::Tone tone() const { return exam_timer_rules::toneFor(seconds_); }
    QString text() const { return exam_timer_rules::formatMmSs(seconds_); }
    bool isPulsing() const;
    QColor background() const;
    QColor foreground() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void maybeStartPulse();
    void followPulse(double value);

    qint64 seconds_;
    QVariantAnimation* pulse_;
    // The critical chip's glow: the danger colour blurred around the badge, past its own box.
    QGraphicsDropShadowEffect* glow_;
    double pulseValue_ = 0;
};
