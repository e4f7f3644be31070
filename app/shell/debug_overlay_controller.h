#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QStringList>

// The debug overlay's process-wide switch (stored under "debug_overlay_enabled_v1"), the name of
// the route on top and a trail of the last six routes visited, newest first.
class APP_EXPORT DebugOverlayController : public QObject {
    Q_OBJECT
public:
    static DebugOverlayController& instance();

    bool enabled() const { return enabled_; }
    QString currentRoute() const { return route_; }
    // A copy of the trail, newest first, at most six names.
    QStringList routeTrail() const { return trail_; }

    // Reads the stored switch (keeps the flag when none is stored) and always notifies.
    QCoro::Task<void> hydrate();
    // Changes the flag, notifies at once, then stores it (a failed write is ignored).
    QCoro::Task<void> setEnabled(bool value);
    // Flips the switch and returns the new state.
    QCoro::Task<bool> toggle();
    // Records the route now on top.
    void setRoute(const QString& name);

    // Back to the state of a fresh launch (tests).
    void resetForTests();

signals:
    void changed();

private:
    DebugOverlayController() = default;
    bool enabled_ = false;
    QString route_ = QStringLiteral("/");
    QStringList trail_;
};
