#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QCoroTask>

class Box;

// The box key and the sensitive boxes. The key (32 random bytes) is kept in the credential
// store under "hive_encryption_key_v1" as Base64 and held in memory for the process. Sensitive
// boxes are always opened sealed with it; a sensitive box still plain on disk (left by an
// earlier version) is rewritten sealed first, without losing an entry if that fails.
class APP_EXPORT SecureHive {
public:
    // "sync_queue", "user_progress", "vozaza_data", "error_book_data", "brain_data",
    // "annotations", "bookmarks", "conflict_log", "auth_data".
    static const QStringList& sensitiveBoxes();
    static bool isSensitive(const QString& name);

    // Reads or makes the key (once per process), then seals the plain sensitive boxes left on
    // disk. Never fails: without the credential store it holds a key for this process only.
    static QCoro::Task<void> init();
    // Opens a box: sensitive names sealed with the key, other names plain; an open box is
    // given back as it is. Throws BoxError (a sensitive box before `init`: NoKey).
    static Box& openBox(const QString& name);

    static bool hasKey();
    // False when the key lives only in this process (the credential store failed): sealed
    // boxes of earlier runs then stay closed, and new sensitive boxes live in memory only,
    // since anything sealed with a key that dies with the process could never be read again.
    static bool keyIsLasting();
    static void resetForTesting();

    static constexpr const char* kKeyEntry = "hive_encryption_key_v1";
    static constexpr const char* kSettingsBox = "settings";
    static constexpr const char* kMigratedFlag = "mf9la_migrated";

private:
    static QCoro::Task<void> bootstrapKey();
    static QCoro::Task<void> migrateIfNeeded();
    static int sealIfPlain(const QString& name);
};
