#pragma once
#include <QObject>
#include <QCoroTask>
#include <memory>
#include <optional>

#include "host/plugins/secure_storage/file_secret_store.h"

namespace engine { class PluginRegistrar; struct MethodCall; }

namespace host::plugins {

// Secure storage in the system credential store (QtKeychain: Windows Credential Manager,
// Secret Service on Linux) under the service "pelskora_lms". Where no credential store works
// (a headless Linux box has no session bus or no Secret Service), the values live in
// "secure_storage.json" (mode 0600) in the app-support folder; the program logs this once.
//
// Channel "pelskora/secure_storage":
//   read {key}            -> text, or null when absent
//   write {key, value}    -> null (a null value deletes the key)
//   delete {key}          -> null
//   containsKey {key}     -> bool
//   readAll {}            -> map key -> text
//   deleteAll {}          -> null
//   getBackend {}         -> "keychain" | "file"
// A store failure answers "failed". Values never appear in a log line.
class SecureStoragePlugin : public QObject {
    Q_OBJECT
public:
    enum class Backend { Keychain, File };

    SecureStoragePlugin(const engine::PluginRegistrar& registrar, std::optional<Backend> forced = std::nullopt);
    static void registerWith(const engine::PluginRegistrar& registrar);

    // The fallback file: <app-support>/secure_storage.json.
    static QString fallbackPath();
    Backend backend() const { return backend_; }

private:
    QCoro::Task<QVariant> handle(engine::MethodCall call);
    QVariant handleFile(const engine::MethodCall& call);
    QCoro::Task<QVariant> handleKeychain(engine::MethodCall call);
    void useFile(const QString& reason);

    QCoro::Task<std::optional<QString>> keychainRead(QString key);
    QCoro::Task<void> keychainWrite(QString key, QString value);
    QCoro::Task<void> keychainDelete(QString key);
    QCoro::Task<QStringList> keychainKeys();
    QCoro::Task<void> keychainSetKeys(QStringList keys);

    Backend backend_;
    bool decided_;
    FileSecretStore file_;
};

}  // namespace host::plugins
