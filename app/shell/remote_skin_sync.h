#pragma once
#include <QCoroTask>
#include <QObject>

namespace engine {
class EventChannel;
}

// The remote-configuration part that the skin needs until the Firebase service owns it: sets the
// in-app default of "ui_skin", fetches and activates once (a failure is logged), applies the
// skin, then re-applies it after every live update of the configuration.
class RemoteSkinSync : public QObject {
    Q_OBJECT
public:
    static RemoteSkinSync& instance();
    // One start per process; later calls return at once.
    QCoro::Task<void> start();

private:
    RemoteSkinSync() = default;
    QCoro::Task<void> applyFromConfig();
    QCoro::Task<void> onUpdate();
    bool started_ = false;
    engine::EventChannel* updates_ = nullptr;
};
