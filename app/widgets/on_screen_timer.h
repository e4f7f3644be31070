#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

class OnScreenWatch;
class QTimer;
class QWidget;

// A periodic timer for what only matters while it is seen (a countdown's digits, a rotating
// line): it runs while its widget is on screen and stops while the widget, or a page it sits on,
// is hidden or its window minimised, so a page covered by another one wakes the program for
// nothing. Coming back on screen it ticks at once (unless told otherwise), so the first frame
// shows the current value, and runs on from there.
class APP_EXPORT OnScreenTimer : public QObject {
    Q_OBJECT
public:
    OnScreenTimer(QWidget* owner, int intervalMs, std::function<void()> onTick);
    // Whether the owner wants ticks at all (a countdown that reached zero does not); on by default.
    void setWanted(bool wanted);
    bool isWanted() const { return wanted_; }
    // Whether it ticks at once when its widget comes back on screen (a clock does; a line that
    // rotates every few seconds does not); true by default.
    void setTicksOnReturn(bool ticks) { ticksOnReturn_ = ticks; }
    // Whether it ticks now: wanted and its widget on screen.
    bool isRunning() const;
    // The time to the next tick and every one after it, for a clock whose next change is further
    // off than its usual tick (digits that show minutes need no tick each second).
    void setIntervalMs(int ms);
    int intervalMs() const;

private:
    void follow();
    OnScreenWatch* watch_ = nullptr;
    QTimer* timer_ = nullptr;
    std::function<void()> onTick_;
    bool wanted_ = true;
    bool ticksOnReturn_ = true;
};
