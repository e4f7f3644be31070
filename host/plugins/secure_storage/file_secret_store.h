#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

namespace host::plugins {

// Secrets in one JSON file readable only by the user (mode 0600), for machines without a
// credential store. Every write replaces the file atomically and keeps its mode.
class FileSecretStore {
public:
    explicit FileSecretStore(QString path);

    const QString& path() const { return path_; }
    std::optional<QString> read(const QString& key) const;
    QVariantMap readAll() const;
    // False (logged) when the file cannot be written.
    bool write(const QString& key, const QString& value);
    bool remove(const QString& key);
    bool clear();

private:
    bool save(const QVariantMap& values);
    QString path_;
};

}  // namespace host::plugins
