#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QStringList>
#include <QCoroTask>

// The base of the app-wide stores: one observable flag, `isConnected`, refreshed from the
// operating system's connectivity report (no request to the API). It starts true, so a store on
// which no check has run counts as online; every store instance has its own flag. Each network
// action of a derived store first awaits `checkConnectionStatus()` and branches on the flag.
class APP_EXPORT InternetStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected WRITE setConnectionStatus NOTIFY isConnectedChanged)
public:
    explicit InternetStore(QObject* parent = nullptr);

    // The current flag.
    bool isConnected() const { return isConnected_; }
    // Sets the flag; observers hear only real changes.
    void setConnectionStatus(bool connected);
    // Asks the connectivity monitor and sets the flag: false when the list holds "none".
    // An error of the monitor passes out unchanged and leaves the flag as it was.
    QCoro::Task<void> checkConnectionStatus();

    // "isConnected: true\n    "
    QString toString() const;

signals:
    void isConnectedChanged(bool isConnected);

private:
    bool isConnected_ = true;
};
