#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace engine {
class EventChannel;
}

// The remote-configuration start: sets the client's settings, registers both default tables and
// applies the skin at hand, then fetches and activates once in the background (a failure is
// logged; a success marks the configuration fetched) and applies the fetched skin, and
// re-applies it after every live update of the configuration.
class APP_EXPORT RemoteSkinSync : public QObject {
    Q_OBJECT
public:
    // The client's settings: a fetch may take 10 s, and fetches one hour apart at most.
    static constexpr int kFetchTimeoutMs = 10'000;
    static constexpr int kMinimumFetchIntervalMs = 3'600'000;
    static RemoteSkinSync& instance();
    // One start per process; later calls return at once. Completes without waiting for the
    // fetch.
    QCoro::Task<void> start();

private:
    RemoteSkinSync() = default;
    QCoro::Task<void> applyFromConfig();
    // Starts the fetch without waiting for it; its failure is logged.
    void fetchInBackground();
    static QCoro::Task<void> fetchThenApply(QPointer<RemoteSkinSync> self);
    QCoro::Task<void> onUpdate();
    bool started_ = false;
    engine::EventChannel* updates_ = nullptr;
};
