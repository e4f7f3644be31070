#pragma once
#include <QWidget>
#include <array>

class QVariantAnimation;

// The three dots a tutor reply shows until its first words arrive: one dot after another lights
// up (a 1100 ms round), each easing to its new brightness over 200 ms.
class DuzeriTypingDots : public QWidget {
    Q_OBJECT
public:
    explicit DuzeriTypingDots(QWidget* parent = nullptr);
    // The opacity each dot is drawn at now (tests).
    std::array<double, 3> opacities() const { return opacity_; }
    bool running() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void step(double progress);

    QVariantAnimation* round_ = nullptr;
    std::array<double, 3> opacity_{1.0, 0.3, 0.3};
    qint64 lastFrameMs_ = -1;
};
