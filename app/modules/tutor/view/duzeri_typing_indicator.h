#pragma once
#include <QWidget>

class QVariantAnimation;

// The row that stands for a reply the tutor is still preparing (no words and no id yet): the
// tutor's round avatar beside a small bubble of three dots that pulse one after another.
class DuzeriTypingIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAvatar = 32;
    static constexpr int kDot = 7;
    static constexpr int kRoundMs = 1200;

    explicit DuzeriTypingIndicator(QWidget* parent = nullptr);
    // The opacity of dot `k` (0, 1, 2) at progress `t` (0…1) of the animation's round: each dot
    // runs a third of a round behind the one before it and pulses between 0.5 and 0.7.
    static double dotOpacity(double t, int k);
    // The animation's progress now (tests and screenshots pin it).
    double progress() const { return progress_; }
    void setProgress(double t);
    bool running() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* round_ = nullptr;
    double progress_ = 0.0;
};
