#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace engine {
class EventChannel;
}

// The remote-configuration start, step by step: sets the client's settings, registers both
// default tables, fetches and activates (a success marks the configuration fetched, a failure is
// logged and leaves the last activated values or the defaults), lets the skin follow the values,
// and from then on activates every live update and lets the skin follow it again. The start-up
// bounds the wait for the fetch; a fetch that outlasts it finishes in the background.
class APP_EXPORT RemoteSkinSync : public QObject {
    Q_OBJECT
public:
    // The client's settings: a fetch may take 10 s, and fetches one hour apart at most.
    static constexpr int kFetchTimeoutMs = 10'000;
    static constexpr int kMinimumFetchIntervalMs = 3'600'000;
    // The one the program starts; tests build their own.
    static RemoteSkinSync& instance();
    RemoteSkinSync() = default;
    // One start per object; later calls return at once. Completes once the fetch has answered
    // (or failed) and the skin follows the values. When the client refuses its settings or the
    // first default table the start stops there and throws that error: no fetch, no skin, no
    // live updates.
    QCoro::Task<void> start();

private:
    QCoro::Task<void> applyFromConfig();
    // Fetches and activates; true when the values are the server's.
    static QCoro::Task<bool> fetchAndActivate();
    QCoro::Task<void> onUpdate();
    bool started_ = false;
    engine::EventChannel* updates_ = nullptr;
};
