/*
 * Checks that SecureTokenStore moves secrets from the preferences file into the credential store,
 * and how it chooses between a token in memory and a stored one. Legacy files are written as raw
 * JSON and loaded by Preferences; the tests then run a read, a migration or a clear and compare
 * three places: the credential entries, the values Preferences answers and the bytes of the file.
 * Switching the credential store to failing shows what must survive when it cannot be reached.
 */
#include <QFile>
#include <QTest>

#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_testing::StorageWorld;
using testing_support::awaitTask;

namespace {
// Writes a preferences file as an earlier version left it: the secrets in clear.
void writeLegacyFile(const QByteArray& json) {
    // The file is written directly because setString would keep a token out of it. The reload at
    // the end makes Preferences take up the new content, and the file has to be closed before that
    // so the bytes are there to read.
    const QString path = Preferences::instance().filePath();
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(json);
    f.close();
    Preferences::instance().open(path);
}

QByteArray fileBytes() {
    QFile f(Preferences::instance().filePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
}  // namespace

class SecureTokenStoreTest : public QObject {
    Q_OBJECT
private slots:
    void aLegacyTokenMovesIntoTheCredentialStore() {
        StorageWorld world;
        writeLegacyFile(R"({"token": "legacy-tok", "theme": "dark"})");
        SecureTokenStore& store = SecureTokenStore::instance();
        QCOMPARE(Preferences::instance().getString("token"), std::optional<QString>("legacy-tok"));
        // The read itself performs the move: afterwards the token is in the credential store and
        // gone from the file, yet Preferences still answers it.
        QCOMPARE(awaitTask(store.readToken()), std::optional<QString>("legacy-tok"));
        QCOMPARE(world.secure().entries.value("auth.token"), QString("legacy-tok"));
        QVERIFY(!fileBytes().contains("legacy-tok"));
        // Finding the other setting shows that the file was rewritten without the token, not
        // emptied; an unreadable file would also pass the check above.
        QVERIFY(fileBytes().contains("dark"));
        QCOMPARE(Preferences::instance().getString("token"), std::optional<QString>("legacy-tok"));
    }

    // An invalid QVariant means the value is absent, which differs from an empty string. The last
    // column counts the writes readToken() itself makes to the credential store.
    void readTokenPrefersANonEmptySecureEntry_data() {
        QTest::addColumn<QVariant>("secure");
        QTest::addColumn<QVariant>("memory");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("writes");
        QTest::newRow("both absent") << QVariant() << QVariant() << QVariant() << 0;
        QTest::newRow("secure entry alone") << QVariant("s") << QVariant() << QVariant("s") << 0;
        // A value in memory beats the stored one: with "s" stored and "m" in memory the read gives
        // "m" and makes one write to bring the entry up to date.
        QTest::newRow("a newer token in memory wins and is stored") << QVariant("s") << QVariant("m") << QVariant("m") << 1;
        QTest::newRow("empty secure counts absent") << QVariant("") << QVariant("m") << QVariant("m") << 1;
        QTest::newRow("empty secure entry alone reads as none") << QVariant("") << QVariant() << QVariant() << 0;
        // The empty text is returned as a present value, not as none, but it is not worth a write.
        QTest::newRow("empty memory is not copied") << QVariant() << QVariant("") << QVariant("") << 0;
    }
    void readTokenPrefersANonEmptySecureEntry() {
        QFETCH(QVariant, secure);
        QFETCH(QVariant, memory);
        QFETCH(QVariant, expected);
        QFETCH(int, writes);
        StorageWorld world;
        if (secure.isValid()) world.secure().entries.insert("auth.token", secure.toString());
        SecureTokenStore& store = SecureTokenStore::instance();
        if (memory.isValid()) {
            world.secure().failing = true;  // keep the value in memory only
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("write failed"));
            // The failing write leaves the token in memory without touching the entry prepared
            // above, which gives the two sources different values.
            awaitTask(store.writeToken(memory.toString()));
            world.secure().failing = false;
        }
        // Counting starts here so that the failed attempt above cannot affect the result.
        const int writesBefore = world.secure().writes;
        const std::optional<QString> read = awaitTask(store.readToken());
        QCOMPARE(read.has_value(), expected.isValid());
        // Presence is compared first, so the value is dereferenced only when there is one.
        if (read) QCOMPARE(*read, expected.toString());
        QCOMPARE(world.secure().writes - writesBefore, writes);
    }

    void withoutACredentialStoreTheTokenLivesInMemory() {
        StorageWorld world;
        world.secure().failing = true;
        SecureTokenStore& store = SecureTokenStore::instance();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("write failed"));
        awaitTask(store.writeToken("mem-only"));
        // The read is attempted and logged as failed, then the answer falls back to the token in
        // memory instead of none.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("read failed"));
        QCOMPARE(awaitTask(store.readToken()), std::optional<QString>("mem-only"));
        QCOMPARE(Preferences::instance().getString("token"), std::optional<QString>("mem-only"));
        QVERIFY(!fileBytes().contains("mem-only"));
    }

    void migrationMovesEverySecretAndSetsTheFlag() {
        StorageWorld world;
        writeLegacyFile(R"({"token": "t1", "refresh_token": "r1", "user_id": "u1"})");
        awaitTask(SecureTokenStore::instance().migrateLegacyTokensIfNeeded());
        QCOMPARE(world.secure().entries.value("auth.token"), QString("t1"));
        QCOMPARE(world.secure().entries.value("auth.refresh_token"), QString("r1"));
        QCOMPARE(world.secure().entries.value("auth.user_id"), QString("u1"));
        QCOMPARE(Preferences::instance().getBool("auth.migrated_to_secure_v1"), std::optional<bool>(true));
        // The quotes make the search match the whole JSON string, so the two short letters and
        // digits cannot be found inside other text.
        QVERIFY(!fileBytes().contains("\"t1\""));
        QVERIFY(!fileBytes().contains("\"r1\""));
        // Unlike the two tokens, the user id is not checked for absence from the file; what
        // matters is that Preferences still answers it after the copy.
        QCOMPARE(Preferences::instance().getString("user_id"), std::optional<QString>("u1"));
    }

    // With the flag set and no token in the file, migration ends before its first read; a user id
    // in the file is no reason to run again.
    void migrationWithTheFlagSetReadsNothing() {
        StorageWorld world;
        writeLegacyFile(R"({"auth.migrated_to_secure_v1": true, "user_id": "u1"})");
        awaitTask(SecureTokenStore::instance().migrateLegacyTokensIfNeeded());
        QCOMPARE(world.secure().reads, 0);
    }

    void migrationRunsAgainWhileATokenIsLeftInTheFile() {
        // Earlier versions rewrote the file's token at every sign-in, after setting the flag.
        StorageWorld world;
        writeLegacyFile(R"({"auth.migrated_to_secure_v1": true, "token": "late"})");
        awaitTask(SecureTokenStore::instance().migrateLegacyTokensIfNeeded());
        // The flag alone does not end the migration: a token found in the file is moved even when
        // the flag is already true.
        QCOMPARE(world.secure().entries.value("auth.token"), QString("late"));
        QVERIFY(!fileBytes().contains("late"));
    }

    void aFailedMigrationKeepsTheFileAndTheFlagUnset() {
        StorageWorld world;
        writeLegacyFile(R"({"token": "keep-me"})");
        world.secure().failing = true;
        // Three failed reads are expected although the file holds one token. That matches the
        // three entries the full migration moves, so one failure does not stop the pass.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("read failed"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("read failed"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("read failed"));
        awaitTask(SecureTokenStore::instance().migrateLegacyTokensIfNeeded());
        QVERIFY(fileBytes().contains("keep-me"));
        // This tests for a missing value, not for false: the flag must not be written at all, so
        // that a later start tries again.
        QVERIFY(!Preferences::instance().getBool("auth.migrated_to_secure_v1"));
        QCOMPARE(Preferences::instance().getString("token"), std::optional<QString>("keep-me"));
    }

    void clearAllStopsAtTheFirstFailedDelete() {
        StorageWorld world;
        world.secure().entries = {{"auth.token", "t"}, {"auth.user_id", "u"}, {"auth.refresh_token", "r"}};
        Preferences::instance().setString("user_id", "u");
        // Reading brings the stored token into memory, so that clearAll() has something to forget
        // there.
        awaitTask(SecureTokenStore::instance().readToken());
        world.secure().failingDeletes = {"auth.token"};
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("secure delete failed"));
        awaitTask(SecureTokenStore::instance().clearAll());
        QVERIFY(!Preferences::instance().contains("token"));
        QVERIFY(!Preferences::instance().contains("user_id"));
        // The token's delete comes first and fails, so the other two entries are left in place as
        // well, while the values in memory are already gone.
        QCOMPARE(world.secure().entries.size(), 3);

        world.secure().failingDeletes.clear();
        // A repeated call still deletes the stored entries, even though the first one has already
        // emptied the memory.
        awaitTask(SecureTokenStore::instance().clearAll());
        QVERIFY(world.secure().entries.isEmpty());
    }
};

REGISTER_TEST(SecureTokenStoreTest);
#include "secure_token_store_test.moc"
