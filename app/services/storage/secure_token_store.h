#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <optional>

// Keeps the sign-in credentials in the credential store (the secure-storage plug-in) and the
// token and refresh token in memory for the synchronous readers (the "token" preference).
// Nothing here writes a secret to the preferences file; a value an earlier version left there
// moves into the credential store and is removed from the file.
//
// Credential entries: "auth.token", "auth.refresh_token", "auth.user_id". The user id also
// stays in the preference "user_id" (it is not a secret; the offline queue tags rows with it).
class APP_EXPORT SecureTokenStore : public QObject {
    Q_OBJECT
public:
    static SecureTokenStore& instance();

    // The secure entry when present and non-empty, else the preference value (the memory copy
    // or a value left in the preferences file), which is then copied into the secure entry.
    QCoro::Task<std::optional<QString>> readToken();
    QCoro::Task<std::optional<QString>> readRefreshToken();
    QCoro::Task<std::optional<QString>> readUserId();

    // Keeps the token in memory and writes "auth.token"; never fails.
    QCoro::Task<void> writeToken(QString token);
    QCoro::Task<void> writeRefreshToken(QString token);
    // Removes the three preference values and deletes the three secure entries, in order; a
    // failed secure delete ends that step silently.
    QCoro::Task<void> clearAll();
    // Moves values an earlier version left in the preferences into the credential store; never
    // fails; the flag "auth.migrated_to_secure_v1" is set once everything moved.
    QCoro::Task<void> migrateLegacyTokensIfNeeded();
    // Fills the memory copies from the credential store (start-up, before the start route is
    // chosen). Never fails.
    QCoro::Task<void> load();

    // The memory copies answered to synchronous readers ("token" / "refresh_token" preference).
    std::optional<QString> cachedSecret(const QString& preferenceKey) const;
    // Synchronous write / removal of a secret preference: memory now, the credential store in
    // the background.
    void setSecretPreference(const QString& preferenceKey, const QString& value);
    void removeSecretPreference(const QString& preferenceKey);

    // Forgets the memory copies (tests).
    void resetForTesting();

signals:
    // The token in memory changed (sign-in, sign-out); queued writes wait for it after a 401.
    void tokenChanged();

private:
    SecureTokenStore() = default;
    QCoro::Task<std::optional<QString>> readWithCopyForward(QString secureKey, QString prefKey);
    QCoro::Task<void> writeSecure(QString secureKey, QString value);
    void setMemory(const QString& prefKey, std::optional<QString> value);

    std::optional<QString> token_;
    std::optional<QString> refreshToken_;
};
