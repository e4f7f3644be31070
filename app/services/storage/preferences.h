#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The app's preferences: small typed values (bool, integer, real, text, text list) kept in one
// JSON file ("preferences.json") in the app-support folder and rewritten atomically on every
// change. A key read as another type than it was written with counts as absent. A file that
// cannot be parsed is set aside as "preferences.json.corrupt" and the store starts empty.
//
// The sign-in secrets ("token", "refresh_token") never reach the file: their reads are answered
// by the secure token store's memory copy and their writes go to the credential store. A value
// an earlier version left in the file is only read for its move into the credential store.
class APP_EXPORT Preferences : public QObject {
    Q_OBJECT
public:
    static Preferences& instance();

    // Loads the file at `path` (tests; the default is "preferences.json" in the app-support
    // folder, loaded on first use). Pending state of the previous file is dropped.
    void open(const QString& path);
    QString filePath() const { return path_; }

    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    // Each setter gives false when the file could not be written (the value is kept in memory).
    bool setBool(const QString& key, bool value);
    bool setInt(const QString& key, qint64 value);
    bool setDouble(const QString& key, double value);
    bool setString(const QString& key, const QString& value);
    bool setStringList(const QString& key, const QStringList& value);

    // The stored value of any type (a secret key has none here), and its replacement; for the
    // sign-out, which moves values aside without knowing their types.
    std::optional<Json> value(const QString& key) const;
    bool setValue(const QString& key, Json value);

    bool contains(const QString& key) const;
    bool remove(const QString& key);
    // Removes every key (sign-out), the secrets included.
    bool clear();
    QStringList keys() const;

    // True for the keys kept by the secure token store instead of the file.
    static bool isSecretKey(const QString& key);
    // A secret an earlier version wrote into the file, if it is still there (for its move
    // into the credential store), and its removal once moved.
    std::optional<QString> legacySecret(const QString& key) const;
    bool dropLegacySecret(const QString& key);

signals:
    // A key was set, changed or removed.
    void changed(const QString& key);

private:
    Preferences();
    void ensureLoaded() const;
    void load();
    bool put(const QString& key, Json value);
    bool save();
    const Json* find(const QString& key) const;

    QString path_;
    Json values_ = Json::object();
    bool loaded_ = false;
};
