#pragma once
#include "app/core/app_export.h"
#include <QWidget>

class QVariantAnimation;

// The app's loading animation, painted: three accent dots orbiting a soft ring while a pulse
// swells and fades behind them, looping every 1.6 s from its start while visible.
class APP_EXPORT LoadingAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 1600;
    explicit LoadingAnimation(QWidget* parent = nullptr);

    // The phase 0…1 of the loop (tests and screenshots pin it).
    double phase() const;
    void setPhase(double phase);
    bool running() const;

    QSize sizeHint() const override { return QSize(72, 72); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* loop_;
};
