/*
 * Serves configuration values from three maps: defaults set by the app, active values laid over
 * them, and fetched values waiting to be activated. fetch downloads and parses the document into
 * the waiting map, and activate puts that map in place of the active one, so a download alone
 * changes nothing a reader gets. While updates are listened to, a timer repeats the fetch and
 * announces the keys that differ. The coroutines can outlive the object, so each holds a QPointer
 * and tests it after waiting, before touching members.
 */
#include "host/plugins/firebase_remote_config/remote_config_plugin.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/firebase_remote_config/remote_config_values.h"
#include "host/plugins/http_fetch.h"
#include "host/plugins/method_table.h"

#ifndef PELSKORA_REMOTE_CONFIG_URL
#define PELSKORA_REMOTE_CONFIG_URL ""
#endif

namespace host::plugins {

using engine::MethodCall;

QUrl RemoteConfigPlugin::defaultDocumentUrl() {
    // Read at run time; a variable that is set but empty counts as unset and gives way to the
    // build setting.
    const QByteArray env = qgetenv("PELSKORA_REMOTE_CONFIG_URL");
    return QUrl(env.isEmpty() ? QStringLiteral(PELSKORA_REMOTE_CONFIG_URL) : QString::fromUtf8(env));
}

RemoteConfigPlugin::RemoteConfigPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), network_(new QNetworkAccessManager(this)),
      updates_(registrar.eventStream(QString::fromLatin1(engine::channels::kRemoteConfigUpdates))),
      url_(defaultDocumentUrl()) {
    auto key = [](const MethodCall& call) { return CallArgs(call).string(QStringLiteral("key")); };
    MethodTable(QString::fromLatin1(engine::channels::kRemoteConfig))
        .on(QStringLiteral("ensureInitialized"), [](const MethodCall&) { return QVariant(); })
        .on(QStringLiteral("setDefaults"), [this](const MethodCall& call) {
            // Replaces the earlier defaults as a whole; keys missing from the new map are gone.
            defaults_ = CallArgs(call).map(QStringLiteral("defaults"));
            return QVariant();
        })
        .on(QStringLiteral("setConfigSettings"), [this](const MethodCall& call) {
            const CallArgs args(call);
            // An omitted setting keeps its current value. The time-out is held to at least 1 ms,
            // while the interval may be 0, which leaves no time span in which fetch throttles.
            fetchTimeoutMs_ = qMax<qint64>(1, args.optInteger(QStringLiteral("fetchTimeoutMs")).value_or(fetchTimeoutMs_));
            minimumIntervalMs_ =
                qMax<qint64>(0, args.optInteger(QStringLiteral("minimumFetchIntervalMs")).value_or(minimumIntervalMs_));
            return QVariant();
        })
        .onAsync(QStringLiteral("fetch"), [this](MethodCall) { return fetch(); })
        .on(QStringLiteral("activate"), [this](const MethodCall&) { return QVariant(activate()); })
        .onAsync(QStringLiteral("fetchAndActivate"), [this](MethodCall) { return fetchAndActivate(); })
        .on(QStringLiteral("getAll"), [this](const MethodCall&) {
            // Inserting the active map overwrites equal keys: defaults {a: 1, b: 2} with active
            // {b: 3} give {a: 1, b: 3}.
            QVariantMap all = defaults_;
            all.insert(active_);
            return QVariant(all);
        })
        .on(QStringLiteral("getValue"), [this, key](const MethodCall& call) {
            const QString k = key(call);
            // Must test the maps in the same order as value(), or the reported source would not
            // match the value. A key in neither map gives a null value with "static".
            const QString source = active_.contains(k)     ? QStringLiteral("remote")
                                   : defaults_.contains(k) ? QStringLiteral("default")
                                                           : QStringLiteral("static");
            const QVariant v = value(k);
            return QVariant(QVariantMap{{QStringLiteral("value"), v.isValid() ? QVariant(configString(v)) : QVariant()},
                                        {QStringLiteral("source"), source}});
        })
        .on(QStringLiteral("getString"), [this, key](const MethodCall& c) { return QVariant(configString(value(key(c)))); })
        .on(QStringLiteral("getBool"), [this, key](const MethodCall& c) { return QVariant(configBool(value(key(c)))); })
        .on(QStringLiteral("getInt"), [this, key](const MethodCall& c) { return QVariant(configInt(value(key(c)))); })
        .on(QStringLiteral("getDouble"), [this, key](const MethodCall& c) { return QVariant(configDouble(value(key(c)))); })
        .on(QStringLiteral("getInfo"), [this](const MethodCall&) { return QVariant(info()); })
        .install(registrar);

    poll_.setInterval(5 * 60 * 1000);
    // Nobody awaits the returned task, so backgroundFetch has to handle a ChannelError itself. The
    // first poll comes one full interval after listening begins, not at once.
    connect(&poll_, &QTimer::timeout, this, [this] { backgroundFetch(); });
    connect(updates_, &engine::EventStream::listening, this, [this](bool active) {
        if (active) poll_.start(); else poll_.stop();
    });
}

// Not leaked: the constructor makes the messenger the parent, and Qt deletes children with their
// parent.
void RemoteConfigPlugin::registerWith(const engine::PluginRegistrar& registrar) { new RemoteConfigPlugin(registrar); }

QVariant RemoteConfigPlugin::value(const QString& key) const {
    // Tests for the key, not for a usable value, so a remote null still hides the default.
    if (active_.contains(key)) return active_.value(key);
    return defaults_.value(key);
}

QVariantMap RemoteConfigPlugin::info() const {
    return {{QStringLiteral("lastFetchStatus"), lastStatus_},
            {QStringLiteral("lastFetchTimeMs"), lastFetch_.isValid() ? QVariant(lastFetch_.toMSecsSinceEpoch()) : QVariant()},
            {QStringLiteral("fetchTimeoutMs"), fetchTimeoutMs_},
            {QStringLiteral("minimumFetchIntervalMs"), minimumIntervalMs_}};
}

QCoro::Task<QVariant> RemoteConfigPlugin::fetch() {
    // The interval counts from the last success, since a throttled call leaves lastFetch_ alone.
    // With 12 h and a success at 08:00, a call at 19:59 is throttled and one at 20:00 goes out.
    // After a failure the next call may retry at once.
    if (lastFetch_.isValid() && lastStatus_ != QLatin1String("failure") &&
        lastFetch_.msecsTo(QDateTime::currentDateTimeUtc()) < minimumIntervalMs_) {
        lastStatus_ = QStringLiteral("throttled");
        co_return QVariant();
    }
    QPointer<RemoteConfigPlugin> self(this);
    QByteArray body;
    try {
        // The setting is 64 bits wide but fetchBytes takes an int, so 3000000000 is capped at
        // 2147483647 instead of overflowing.
        QCoro::Task<QByteArray> task = fetchBytes(network_, url_, static_cast<int>(qMin<qint64>(fetchTimeoutMs_, INT_MAX)),
                                                     kMaxDocumentBytes);
        body = co_await std::move(task);
    } catch (const engine::ChannelError&) {
        // Only the status changes on failure; active values and any fetched ones still waiting are
        // kept. The rethrow lets the caller learn the reason.
        if (self) lastStatus_ = QStringLiteral("failure");
        throw;
    }
    if (!self) throw unavailable(QStringLiteral("remote config was shut down"));
    std::optional<QVariantMap> values = parseRemoteConfigDocument(body);
    if (!values) {
        lastStatus_ = QStringLiteral("failure");
        throw failed(QStringLiteral("the remote-config document is not a JSON object"));
    }
    // Replaces values that were fetched earlier but not yet activated; the two sets are not
    // merged.
    fetched_ = std::move(values);
    lastStatus_ = QStringLiteral("success");
    lastFetch_ = QDateTime::currentDateTimeUtc();
    qInfo().noquote() << "[remote_config] fetched" << fetched_->size() << "values";
    co_return QVariant();
}

bool RemoteConfigPlugin::activate() {
    if (!fetched_) return false;
    // Compared before the overwrite, as afterwards both maps would be equal. The new map replaces
    // the old one whole, so a key dropped from the document falls back to its default. Clearing
    // fetched_ makes a second activate return false.
    const bool changed = !changedKeys(active_, *fetched_).isEmpty();
    active_ = *fetched_;
    fetched_.reset();
    return changed;
}

QCoro::Task<QVariant> RemoteConfigPlugin::fetchAndActivate() {
    QPointer<RemoteConfigPlugin> self(this);
    QCoro::Task<QVariant> task = fetch();
    // An error from fetch passes through here and skips activation. A throttled fetch returns
    // normally, so values still waiting from an earlier fetch are activated.
    co_await std::move(task);
    if (!self) co_return false;
    co_return activate();
}

QCoro::Task<void> RemoteConfigPlugin::backgroundFetch() {
    QPointer<RemoteConfigPlugin> self(this);
    const qint64 interval = minimumIntervalMs_;
    minimumIntervalMs_ = 0;  // a listener asked for live updates
    try {
        QCoro::Task<QVariant> task = fetch();
        co_await std::move(task);
    } catch (const engine::ChannelError& error) {
        if (self) minimumIntervalMs_ = interval;
        qWarning().noquote() << "[remote_config] background fetch failed:" << error.message();
        co_return;
    }
    if (!self) co_return;
    minimumIntervalMs_ = interval;
    // Only key names are sent and nothing is activated. Because the comparison is with the active
    // values, later polls announce the same keys again until the app activates them.
    const QStringList keys = fetched_ ? changedKeys(active_, *fetched_) : QStringList();
    if (!keys.isEmpty()) updates_->send(QVariantMap{{QStringLiteral("updatedKeys"), keys}});
}

QStringList RemoteConfigPlugin::changedKeys(const QVariantMap& a, const QVariantMap& b) {
    // Lists new and changed keys of b first, then keys found only in a: {x: 1, y: 2} against {y:
    // 3, z: 4} gives y, z, x.
    QStringList keys;
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        if (!a.contains(it.key()) || a.value(it.key()) != it.value()) keys << it.key();
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!b.contains(it.key())) keys << it.key();
    return keys;
}

}  // namespace host::plugins
