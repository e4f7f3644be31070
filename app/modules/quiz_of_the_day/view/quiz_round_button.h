#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// The attempt's round Previous / Next control: an arrow on a circle in the quiz's own blue
// (light in the dark skin), greyed and deaf while it cannot move.
class QuizRoundButton : public Tappable {
    Q_OBJECT
public:
    QuizRoundButton(QString icon, std::function<void()> onTap, QWidget* parent = nullptr);
    void setActive(bool active);
    bool active() const { return active_; }
    bool tappable() const override { return active_; }
    // The circle's fill now: the quiz's blue, or its grey while off.
    QColor fill() const;
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    std::function<void()> onTap_;
    bool active_ = true;
};
