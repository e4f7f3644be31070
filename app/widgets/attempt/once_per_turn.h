#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <functional>

// Runs its work once per turn of the event loop, however often it is asked during that turn:
// one change of question moves several store values, and what they all feed (the palettes) is
// drawn once for them.
class APP_EXPORT OncePerTurn : public QObject {
    Q_OBJECT
public:
    OncePerTurn(std::function<void()> work, QObject* parent);
    // The work runs on the next turn of the event loop (once, however many requests came).
    void request();

private:
    std::function<void()> work_;
    bool pending_ = false;
};
