#pragma once
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QCoroTask>

class QNetworkAccessManager;

namespace engine { class EventStream; class PluginRegistrar; }

namespace host::plugins {

// Remote configuration: the app's in-app defaults, overlaid by the values of the
// remote-config document at PELSKORA_REMOTE_CONFIG_URL (environment first, then the build
// setting) once fetched and activated.
//
// Channel "pelskora/firebase_remote_config":
//   ensureInitialized {}                              -> null
//   setDefaults {defaults: map}                       -> null
//   setConfigSettings {fetchTimeoutMs?: int, minimumFetchIntervalMs?: int} -> null
//   fetch {}               -> null; "failed" when the document cannot be fetched or read.
//                             Within the minimum interval (12 h unless set) of the last
//                             successful fetch it does not go to the network ("throttled").
//   activate {}            -> bool: true when fetched values were made active and differ
//   fetchAndActivate {}    -> bool as activate
//   getAll {}              -> map key -> value (active values over defaults)
//   getValue {key}         -> {value: text or null, source: "remote" | "default" | "static"}
//   getString {key} -> text; getBool {key} -> bool; getInt {key} -> int; getDouble {key} -> number
//                             (absent keys: "", false, 0, 0.0)
//   getInfo {}             -> {lastFetchStatus: "noFetchYet" | "success" | "failure" | "throttled",
//                              lastFetchTimeMs: int or null, fetchTimeoutMs, minimumFetchIntervalMs}
// Event channel "pelskora/firebase_remote_config/updates": {updatedKeys: [text]} when a
// background fetch (every 5 minutes while someone listens) finds values that differ from the
// active ones; the app then calls activate.
class RemoteConfigPlugin : public QObject {
    Q_OBJECT
public:
    explicit RemoteConfigPlugin(const engine::PluginRegistrar& registrar);
    static void registerWith(const engine::PluginRegistrar& registrar);

    static QUrl defaultDocumentUrl();
    void setPollInterval(int ms) { poll_.setInterval(ms); }
    // A handful of flags and texts: a larger document is refused ("failed") rather than held.
    static constexpr qint64 kMaxDocumentBytes = 256 * 1024;

private:
    QCoro::Task<QVariant> fetch();
    QCoro::Task<QVariant> fetchAndActivate();
    QCoro::Task<void> backgroundFetch();
    bool activate();
    QVariant value(const QString& key) const;
    QVariantMap info() const;
    static QStringList changedKeys(const QVariantMap& a, const QVariantMap& b);

    QNetworkAccessManager* network_;
    engine::EventStream* updates_;
    QUrl url_;
    QVariantMap defaults_;
    QVariantMap active_;
    std::optional<QVariantMap> fetched_;
    QString lastStatus_ = QStringLiteral("noFetchYet");
    QDateTime lastFetch_;
    qint64 fetchTimeoutMs_ = 60000;
    qint64 minimumIntervalMs_ = 12 * 3600 * 1000;
    QTimer poll_;
};

}  // namespace host::plugins
