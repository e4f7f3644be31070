#pragma once
#include <QWidget>

class QVariantAnimation;

// The home's inline thread's row for a reply still being prepared: a turning sparkle that fades
// in and out once a round, then the word "Thinking".
class DuzeriThinkingRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRoundMs = 1100;
    static constexpr int kIndent = 50;

    explicit DuzeriThinkingRow(QWidget* parent = nullptr);
    // The sparkle's turn (radians) and opacity at progress `t` (0…1) of a round: one full turn,
    // faintest at the round's ends and fully opaque in its middle.
    static double turnAt(double t);
    static double opacityAt(double t);
    void setProgress(double t);
    bool running() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class DuzeriThinkingSparkle* sparkle_ = nullptr;
    QVariantAnimation* round_ = nullptr;
};
