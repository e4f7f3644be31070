/*
 * Keeps string secrets as one JSON object on disk. Nothing is cached: each lookup parses the whole
 * file through readAll(), and a change loads the full map, edits it and passes it to save(), which
 * swaps in a complete new file. The public methods other than path() go through those two
 * functions.
 */
#include "host/plugins/secure_storage/file_secret_store.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace host::plugins {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

FileSecretStore::FileSecretStore(QString path) : path_(std::move(path)) {}

QVariantMap FileSecretStore::readAll() const {
    QFile file(path_);
    // A file that does not exist yet reads as an empty store, so the first write needs no set-up.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    QVariantMap values;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString()) values.insert(it.key(), it.value().toString());
    return values;
}

std::optional<QString> FileSecretStore::read(const QString& key) const {
    const QVariantMap values = readAll();
    if (!values.contains(key)) return std::nullopt;
    return values.value(key).toString();
}

bool FileSecretStore::write(const QString& key, const QString& value) {
    QVariantMap values = readAll();
    values.insert(key, value);
    return save(values);
}

bool FileSecretStore::remove(const QString& key) {
    QVariantMap values = readAll();
    // An absent key already counts as removed, so the answer is true and no file is created or
    // rewritten.
    if (!values.remove(key)) return true;
    return save(values);
}

bool FileSecretStore::clear() { return save({}); }

bool FileSecretStore::save(const QVariantMap& values) {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << "[secure_storage] cannot create" << folder;
        return false;
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "[secure_storage] cannot write" << path_ << ":" << file.errorString();
        return false;
    }
    // The temporary file gets the owner-only mode before any secret is written to it.
    file.setPermissions(kOwnerOnly);
    file.write(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson(QJsonDocument::Compact));
    // commit() renames the temporary file over the target and also fails if an earlier write()
    // did, which is why the result of write() is not looked at.
    if (!file.commit()) {
        qWarning().noquote() << "[secure_storage] cannot write" << path_ << ":" << file.errorString();
        return false;
    }
    QFile::setPermissions(path_, kOwnerOnly);
    return true;
}

}  // namespace host::plugins
