#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/core/network/network_service.h"

// Where the connectivity views read their facts: the network judge, the offline queue (any
// object with the `pendingCount` and `isFlushing` properties and their change signals), the
// queue's replay, and the exam's say over the banner. `app()` wires the app's own services.
struct APP_EXPORT ConnectivitySources {
    QPointer<NetworkService> network;
    QPointer<QObject> queue;
    std::function<void()> flush;
    std::function<bool(bool isOffline)> suppressBanner;
    // The platform's link monitor (lists of connection kinds): any object with a
    // `changed(QStringList)` signal.
    QPointer<QObject> links;
    // A fixed status in place of the judge's (previews).
    std::optional<ConnectionStatus> fixedStatus;

    static ConnectivitySources app();

    // The judge reads offline until it has measured once, only because it knows nothing yet: no
    // request has failed, so the views take it as online until its first verdict (a link the
    // platform reports lost still tells them offline at once).
    ConnectionStatus status() const {
        if (fixedStatus) return *fixedStatus;
        if (!network || network->lastMeasuredAt().toMSecsSinceEpoch() == 0) return ConnectionStatus::online;
        return network->status();
    }
    int pendingCount() const { return queue ? queue->property("pendingCount").toInt() : 0; }
    bool isFlushing() const { return queue && queue->property("isFlushing").toBool(); }
};

// Queue facts held in memory: previews of the connectivity views and their tests.
class APP_EXPORT QueueFacts : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(bool isFlushing READ isFlushing NOTIFY isFlushingChanged)
public:
    explicit QueueFacts(int pending = 0, bool flushing = false, QObject* parent = nullptr)
        : QObject(parent), pending_(pending), flushing_(flushing) {}
    int pendingCount() const { return pending_; }
    bool isFlushing() const { return flushing_; }
    void setPendingCount(int n) {
        if (n == pending_) return;
        pending_ = n;
        emit pendingCountChanged(n);
    }
    void setFlushing(bool on) {
        if (on == flushing_) return;
        flushing_ = on;
        emit isFlushingChanged(on);
    }

signals:
    void pendingCountChanged(int count);
    void isFlushingChanged(bool flushing);

private:
    int pending_;
    bool flushing_;
};
