#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <functional>

class QTimer;
class QWidget;

// Gives a card that is not itself a button a tap and a long press: a click (a release inside the
// card before the hold time) taps, and holding the button down for the hold time long-presses,
// the release that follows doing nothing more. Presses taken by the card's own buttons never
// reach it. From the keyboard, with the card focused, Enter, Return or Space taps and the menu
// key (or Shift+F10) long-presses, the desktop's equivalents.
class APP_EXPORT PressAndHold : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 500;

    // Attaches to `card` (owned by it); `card` becomes a Tab stop.
    static PressAndHold* attach(QWidget* card, std::function<void()> onTap, std::function<void()> onLongPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PressAndHold(QWidget* card, std::function<void()> onTap, std::function<void()> onLongPress);
    void fireLongPress();

    QPointer<QWidget> card_;
    std::function<void()> onTap_;
    std::function<void()> onLongPress_;
    QTimer* hold_;
    bool pressed_ = false;
    bool held_ = false;
};
