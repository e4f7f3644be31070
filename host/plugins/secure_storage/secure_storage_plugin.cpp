/*
 * Answers the secure storage calls from the system credential store or, failing that, from a JSON
 * file. Every call enters through handle(), which settles the backend at the first one and then
 * tries handleKeychain(). If that throws NoCredentialStore, the plugin moves to the file and runs
 * the same call again through handleFile(); it does not move back while the object lives. The
 * keychain helpers each run one job at a time and share an index entry of key names, which readAll
 * and deleteAll depend on.
 */
#include "host/plugins/secure_storage/secure_storage_plugin.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QStandardPaths>
#include <QCoroSignal>
#include <qt6keychain/keychain.h>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

const QString kService = QStringLiteral("pelskora_lms");
// The credential store cannot list its entries, so the key names (never the values) are
// kept in one entry of their own.
const QString kIndexKey = QStringLiteral("pelskora_lms.secure_storage.keys");

// A keychain error that means "no credential store here" rather than "this entry failed".
struct NoCredentialStore {
    // The job's own error text, which useFile() puts in the log line.
    QString reason;
};

// Setting PELSKORA_SECURE_STORAGE to "file" forces the file; other values have no effect. On Linux
// the Secret Service is reached over the session bus, so without a bus there is no point in trying
// it.
SecureStoragePlugin::Backend defaultBackend() {
    if (qgetenv("PELSKORA_SECURE_STORAGE") == "file") return SecureStoragePlugin::Backend::File;
#if defined(Q_OS_LINUX)
    if (!QDBusConnection::sessionBus().isConnected()) return SecureStoragePlugin::Backend::File;
#endif
    return SecureStoragePlugin::Backend::Keychain;
}

// Starts a keychain job and resumes once it has finished. The returned job belongs to the caller,
// which reads the result and then calls deleteLater(). When NoCredentialStore is thrown instead,
// the job has already been released here. Errors about a single entry, such as EntryNotFound, stay
// in the job for the caller to judge.
template <typename Job>
QCoro::Task<Job*> runJob(Job* job) {
    // Without this the job would delete itself after finishing, and the error() and textData()
    // calls that follow the await would reach a dead object.
    job->setAutoDelete(false);
    job->start();
    auto finished = qCoro(static_cast<QKeychain::Job*>(job), &QKeychain::Job::finished);
    co_await std::move(finished);
    const QKeychain::Error error = job->error();
    // OtherError is a catch-all code, so only its text can tell a bus failure apart. With "DBus"
    // in the text it means no store; any other OtherError goes back to the caller as a failure of
    // that one job.
    if (error == QKeychain::NoBackendAvailable || error == QKeychain::AccessDeniedByUser ||
        (error == QKeychain::OtherError && job->errorString().contains(QStringLiteral("DBus"), Qt::CaseInsensitive))) {
        const QString reason = job->errorString();
        job->deleteLater();
        throw NoCredentialStore{reason};
    }
    co_return job;
}

// Text that is not a JSON array gives an empty list.
QStringList parseKeys(const QString& json) {
    QStringList keys;
    for (const auto& v : QJsonDocument::fromJson(json.toUtf8()).array()) keys << v.toString();
    return keys;
}

}  // namespace

QString SecureStoragePlugin::fallbackPath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(base).filePath(QStringLiteral("secure_storage.json"));
}

// The messenger becomes the parent and so owns the plugin. Without a forced backend, Keychain is
// only a starting value until the first call decides. A forced Keychain skips that decision but
// can still fall back to the file when the store turns out to be missing.
SecureStoragePlugin::SecureStoragePlugin(const engine::PluginRegistrar& registrar, std::optional<Backend> forced)
    : QObject(registrar.messenger()), backend_(forced.value_or(Backend::Keychain)), decided_(forced.has_value()),
      file_(fallbackPath()) {
    MethodTable table(QString::fromLatin1(engine::channels::kSecureStorage));
    for (const char* method : {"read", "write", "delete", "containsKey", "readAll", "deleteAll", "getBackend"})
        table.onAsync(QString::fromLatin1(method), [this](engine::MethodCall call) { return handle(std::move(call)); });
    table.install(registrar);
}

void SecureStoragePlugin::registerWith(const engine::PluginRegistrar& registrar) { new SecureStoragePlugin(registrar); }

void SecureStoragePlugin::useFile(const QString& reason) {
    backend_ = Backend::File;
    // Static, so the line is logged once per process even with several plugin objects.
    static bool logged = false;
    if (logged) return;
    logged = true;
    qWarning().noquote() << "[secure_storage]" << reason << "- keeping secrets in" << file_.path()
                         << "(readable only by this user)";
}

QCoro::Task<QVariant> SecureStoragePlugin::handle(engine::MethodCall call) {
    CallArgs args(call);  // validates the argument shape before any store is touched
    if (!decided_) {
        // Decided at the first call, not during start-up: finding the session bus takes time.
        decided_ = true;
        if (defaultBackend() == Backend::File) useFile(QStringLiteral("no credential store on this machine"));
    }
    // This looks up no entry, so it can answer "keychain" until a later call finds the store
    // missing and falls back.
    if (call.method == QLatin1String("getBackend"))
        co_return backend_ == Backend::File ? QStringLiteral("file") : QStringLiteral("keychain");
    if (backend_ == Backend::Keychain) {
        // The plugin can be destroyed while a job is pending. The pointer turns null then, and the
        // catch block checks it before useFile() touches any member.
        QPointer<SecureStoragePlugin> self(this);
        try {
            QCoro::Task<QVariant> task = handleKeychain(call);
            QVariant result = co_await std::move(task);
            // Only NoCredentialStore is caught below. A "failed" error about one entry goes
            // straight to the app and leaves the backend as it is.
            co_return result;
        } catch (const NoCredentialStore& missing) {
            if (!self) throw unavailable(QStringLiteral("secure storage was shut down"));
            useFile(QStringLiteral("the credential store is not available (%1)").arg(missing.reason));
        }
    }
    // Reached with the file backend and also right after a fallback. handleKeychain() worked on
    // its own copy, so the call is still whole for the second run.
    co_return handleFile(call);
}

QVariant SecureStoragePlugin::handleFile(const engine::MethodCall& call) {
    const CallArgs args(call);
    const QString& m = call.method;
    // Turns the store's bool into the channel's answer: null on success, a "failed" error
    // otherwise.
    auto check = [](bool ok) {
        if (!ok) throw failed(QStringLiteral("the secure storage file cannot be written"));
        return QVariant();
    };
    if (m == QLatin1String("read")) {
        const auto value = file_.read(args.string(QStringLiteral("key")));
        return value ? QVariant(*value) : QVariant();
    }
    if (m == QLatin1String("write")) {
        const QString key = args.string(QStringLiteral("key"));
        const auto value = args.optString(QStringLiteral("value"));
        return check(value ? file_.write(key, *value) : file_.remove(key));
    }
    if (m == QLatin1String("delete")) return check(file_.remove(args.string(QStringLiteral("key"))));
    if (m == QLatin1String("containsKey")) return file_.read(args.string(QStringLiteral("key"))).has_value();
    if (m == QLatin1String("readAll")) return file_.readAll();
    // Of the seven names the constructor registers, only deleteAll can get this far, since
    // handle() answers getBackend itself. A new method needs its own branch above, or it would
    // empty the file.
    return check(file_.clear());  // deleteAll
}

// The call is taken by value because m refers into it across every co_await.
QCoro::Task<QVariant> SecureStoragePlugin::handleKeychain(engine::MethodCall call) {
    const CallArgs args(call);
    const QString& m = call.method;
    if (m == QLatin1String("read") || m == QLatin1String("containsKey")) {
        QCoro::Task<std::optional<QString>> task = keychainRead(args.string(QStringLiteral("key")));
        const std::optional<QString> value = co_await std::move(task);
        if (m == QLatin1String("containsKey")) co_return value.has_value();
        co_return value ? QVariant(*value) : QVariant();
    }
    if (m == QLatin1String("write") || m == QLatin1String("delete")) {
        const QString key = args.string(QStringLiteral("key"));
        const auto value = m == QLatin1String("write") ? args.optString(QStringLiteral("value")) : std::nullopt;
        // The index is loaded before the entry is touched, so a missing store shows up before
        // anything has changed. With the index at ["a"], writing "b" saves ["a","b"], while
        // writing "a" again saves ["a"] with no duplicate.
        QCoro::Task<QStringList> keysTask = keychainKeys();
        QStringList keys = co_await std::move(keysTask);
        if (value) {
            QCoro::Task<void> write = keychainWrite(key, *value);
            co_await std::move(write);
            if (!keys.contains(key)) keys << key;
        } else {
            QCoro::Task<void> remove = keychainDelete(key);
            co_await std::move(remove);
            keys.removeAll(key);
        }
        QCoro::Task<void> index = keychainSetKeys(keys);
        co_await std::move(index);
        co_return QVariant();
    }
    // Only readAll and deleteAll come this far. Both walk the index, so they see just the entries
    // whose names are listed there.
    QCoro::Task<QStringList> keysTask = keychainKeys();
    const QStringList keys = co_await std::move(keysTask);
    QVariantMap all;
    for (const QString& key : keys) {
        if (m == QLatin1String("readAll")) {
            QCoro::Task<std::optional<QString>> task = keychainRead(key);
            const std::optional<QString> value = co_await std::move(task);
            // A name in the index whose entry is gone is left out of the result.
            if (value) all.insert(key, *value);
        } else {
            QCoro::Task<void> remove = keychainDelete(key);
            co_await std::move(remove);
        }
    }
    // The index is emptied last. If a delete throws midway, the index still holds all the names
    // and another deleteAll can finish the work.
    if (m == QLatin1String("deleteAll")) {
        QCoro::Task<void> index = keychainSetKeys({});
        co_await std::move(index);
        co_return QVariant();
    }
    co_return all;
}

QCoro::Task<std::optional<QString>> SecureStoragePlugin::keychainRead(QString key) {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    QCoro::Task<QKeychain::ReadPasswordJob*> run = runJob(job);
    co_await std::move(run);
    const QKeychain::Error error = job->error();
    // The text and the error are copied out before the job is released, and only then judged, so
    // the job is freed on the throwing path too.
    const QString value = job->textData();
    job->deleteLater();
    if (error == QKeychain::EntryNotFound) co_return std::nullopt;
    if (error != QKeychain::NoError) throw failed(QStringLiteral("credential store read failed"));
    co_return value;
}

QCoro::Task<void> SecureStoragePlugin::keychainWrite(QString key, QString value) {
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(value);
    QCoro::Task<QKeychain::WritePasswordJob*> run = runJob(job);
    co_await std::move(run);
    const QKeychain::Error error = job->error();
    job->deleteLater();
    if (error != QKeychain::NoError) throw failed(QStringLiteral("credential store write failed"));
}

QCoro::Task<void> SecureStoragePlugin::keychainDelete(QString key) {
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setKey(key);
    QCoro::Task<QKeychain::DeletePasswordJob*> run = runJob(job);
    co_await std::move(run);
    const QKeychain::Error error = job->error();
    job->deleteLater();
    // An entry that is already gone counts as deleted, so deleting an absent key succeeds and a
    // repeated deleteAll gets past the entries removed earlier.
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        throw failed(QStringLiteral("credential store delete failed"));
}

QCoro::Task<QStringList> SecureStoragePlugin::keychainKeys() {
    QCoro::Task<std::optional<QString>> task = keychainRead(kIndexKey);
    const std::optional<QString> json = co_await std::move(task);
    // No index entry yet, as before the first write, means no keys.
    co_return json ? parseKeys(*json) : QStringList();
}

QCoro::Task<void> SecureStoragePlugin::keychainSetKeys(QStringList keys) {
    // Stored as a compact JSON array such as ["a","b"], the form parseKeys() reads back.
    const QString json = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(keys)).toJson(QJsonDocument::Compact));
    QCoro::Task<void> task = keychainWrite(kIndexKey, json);
    co_await std::move(task);
}

}  // namespace host::plugins
