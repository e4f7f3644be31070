#pragma once
#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

// The app's reading of remote configuration: a copy of the active values (remote over
// defaults) taken from the remote-config plug-in at start and refreshed every minute, read
// synchronously by the views. Every reader answers a neutral value (empty text, false) when the
// key is absent or remote configuration failed; nothing here ever throws.
class RemoteConfigService : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 60'000;

    static RemoteConfigService& instance();

    // Reads the values now and keeps them fresh (once; later calls only read again).
    QCoro::Task<void> start();
    QCoro::Task<void> refresh();
    // Replaces the whole copy (the plug-in's answer; tests).
    void setValues(const QVariantMap& values);
    QVariantMap values() const { return values_; }

    QString getString(const QString& key) const;
    bool getBool(const QString& key) const;
    qint64 getInt(const QString& key, qint64 fallback = 0) const;

    bool maintenanceMode() const { return getBool(QStringLiteral("maintenance_mode")); }
    QString maintenanceMessage() const { return getString(QStringLiteral("maintenance_message")); }
    // Whether an asset path is served from the CDN: never with "use_cdn_assets" off; else the
    // folder switch of the path's second segment ("brand", "image", "icons", "demo", "zoom")
    // when it is on, and otherwise the master switch.
    bool shouldServeFromCdn(const QString& assetPath) const;

signals:
    void changed();

private:
    RemoteConfigService() = default;
    QVariantMap values_;
    QTimer* poll_ = nullptr;
};
