#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// What running attempts must finish before the program's window closes. A screen whose answers
// or clock the device has not fully kept yet holds its save here for as long as it lives; closing
// the window runs every held save at once and waits for them, a few seconds at most in all (a
// server that does not answer must not keep the window from closing), before the window goes.
class APP_EXPORT CloseSaves : public QObject {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<void>()>;
    // The longest a closing window waits for the saves.
    static constexpr int kLimitMs = 4000;

    using QObject::QObject;

    // `save` runs at a close of the window while `owner` lives.
    void hold(QObject* owner, Save save);
    // Whether any live owner holds a save.
    bool holding() const;
    // Runs every held save; done when all have finished or `limitMs` has passed. A save that
    // fails is logged and counts as finished.
    QCoro::Task<void> runAll(int limitMs = kLimitMs);

signals:
    // Every save of the current run has finished.
    void allFinished();

private:
    struct Held {
        QPointer<QObject> owner;
        Save save;
    };
    void prune();
    QList<Held> held_;
};
