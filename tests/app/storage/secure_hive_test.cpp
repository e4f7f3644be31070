/*
 * Checks how SecureHive obtains its encryption key, seals sensitive boxes and moves plain ones to
 * sealed form, and how HiveBoxes opens the shared boxes on top of that. Tests prepare boxes
 * through BoxStore, close them, then run the start-up and look at what is open, sealed and still
 * readable. The key lives as base64 text in the credential store of the StorageWorld, whose
 * counters and failure switch show when it is read, written or out of reach. restartProcess()
 * stands between two runs that share the same stored data.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/services/storage/box.h"
#include "app/services/storage/box_cipher.h"
#include "app/services/storage/box_error.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/hive_boxes.h"
#include "app/services/storage/secure_hive.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_testing::StorageWorld;
using testing_support::awaitTask;

namespace {
QByteArray storedKey(StorageWorld& world) {
    return QByteArray::fromBase64(world.secure().entries.value("hive_encryption_key_v1").toLatin1());
}

// SecureHive goes first because HiveBoxes opens sensitive boxes too, and those cannot be opened
// until a key exists.
void startUp() {
    awaitTask(SecureHive::init());
    awaitTask(HiveBoxes::init());
}
}  // namespace

class SecureHiveTest : public QObject {
    Q_OBJECT
private slots:
    void firstLaunchMakesTheKeyAndTheSharedBoxes() {
        StorageWorld world;
        startUp();
        const QString stored = world.secure().entries.value("hive_encryption_key_v1");
        // A 32-byte key in padded base64 takes 4 * 11 = 44 characters, since 32 bytes fill ten
        // groups of three and part of an eleventh.
        QCOMPARE(stored.size(), 44);
        QVERIFY(SecureHive::keyIsLasting());
        BoxStore& store = BoxStore::instance();
        for (const QString& name : HiveBoxes::sharedBoxes()) {
            QVERIFY2(store.isOpen(name), qPrintable(name));
            QCOMPARE(store.box(name)->isSealed(), SecureHive::isSensitive(name));
        }
        // The migration flag is set even when there was no plain box to migrate.
        QCOMPARE(store.box("settings")->get("mf9la_migrated"), std::optional<Json>(true));

        // A second start-up in the same process reads and writes nothing.
        const int reads = world.secure().reads, writes = world.secure().writes;
        startUp();
        QCOMPARE(world.secure().reads, reads);
        QCOMPARE(world.secure().writes, writes);
    }

    void aStoredKeyIsUsed() {
        StorageWorld world;
        const QByteArray key = BoxCipher::randomBytes(32);
        // Inserting into the entries directly leaves the write counter at 0, so the check below
        // fails if start-up stores a key of its own.
        world.secure().entries.insert("hive_encryption_key_v1", key.toBase64());
        BoxStore::instance().openBox("conflict_log", key).put("1", Json{{"type", "bookmark"}});
        // Closing the boxes makes start-up open the entry from disk, which works only with the key
        // it was sealed with.
        BoxStore::instance().closeAll();
        startUp();
        QCOMPARE(world.secure().writes, 0);
        QCOMPARE(SecureHive::openBox("conflict_log").size(), 1);
        QVERIFY(!SecureHive::openBox("mcq_cache").isSealed());
    }

    void plainSensitiveBoxesAreSealedWithTheirEntries() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        // Opening without a key creates a plain box, the state the migration has to find.
        store.openBox("user_progress").putAll({{"a", 1}, {"b", 2}});
        store.openBox("bookmarks").put("q9", "kept");
        store.closeAll();
        QTest::ignoreMessage(QtDebugMsg, "[SecureHive] migrated user_progress (2 entries)");
        QTest::ignoreMessage(QtDebugMsg, "[SecureHive] migrated bookmarks (1 entries)");
        startUp();
        QVERIFY(store.box("bookmarks")->isSealed());
        QCOMPARE(store.box("bookmarks")->get("q9"), std::optional<Json>("kept"));
        QCOMPARE(store.box("user_progress")->size(), 2);

        // The next start (flag lost, say) finds them sealed and leaves them be.
        store.box("settings")->remove("mf9la_migrated");
        world.restartProcess();
        startUp();
        QCOMPARE(SecureHive::openBox("bookmarks").get("q9"), std::optional<Json>("kept"));
        QCOMPARE(SecureHive::openBox("user_progress").size(), 2);
    }

    // Every box an earlier version may have left in clear on disk, shared or not.
    void everySensitiveBoxLeftPlainIsSealed_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"sync_queue", "user_progress", "vozaza_data", "error_book_data", "brain_data", "annotations",
                                 "bookmarks", "conflict_log", "auth_data"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everySensitiveBoxLeftPlainIsSealed() {
        QFETCH(QString, name);
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        store.openBox(name).put("k", "kept");
        store.closeAll();
        // HiveBoxes::init() is left out on purpose, so both the sealing and the open box are the
        // work of SecureHive::init() alone, also for names outside the shared list.
        awaitTask(SecureHive::init());
        QVERIFY(store.isOpen(name));
        QVERIFY(store.box(name)->isSealed());
        QCOMPARE(store.box(name)->get("k"), std::optional<Json>("kept"));
        // Ties the list of names above to isSensitive(), so a name dropped from the sensitive set
        // fails here.
        QVERIFY(SecureHive::isSensitive(name));
    }

    // Migration skips a box that is already open, and the skip does not hold back the flag. A box
    // left plain this way can still be sealed when it is opened later, which the next test covers.
    void anOpenSensitiveBoxIsLeftAloneAndTheFlagStillWritten() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        store.openBox("annotations").put("x", 1);  // open plain in this process
        awaitTask(SecureHive::init());
        QVERIFY(!store.box("annotations")->isSealed());
        QCOMPARE(store.box("annotations")->size(), 1);
        QCOMPARE(store.box("settings")->get("mf9la_migrated"), std::optional<Json>(true));
    }

    void aPlainSensitiveBoxFoundAfterTheFlagIsSealedOnOpen() {
        StorageWorld world;
        startUp();
        BoxStore& store = BoxStore::instance();
        store.closeBox("vozaza_data");
        store.openBox("vozaza_data").put("r", 5);
        // Closed again so that SecureHive::openBox meets the plain box on disk and not as an open
        // one.
        store.closeBox("vozaza_data");
        QTest::ignoreMessage(QtDebugMsg, "[SecureHive] migrated vozaza_data (1 entries)");
        Box& box = SecureHive::openBox("vozaza_data");
        QVERIFY(box.isSealed());
        QCOMPARE(box.get("r"), std::optional<Json>(5));
    }

    // Runs three starts over the same data: one that makes the key and seals entries, one with the
    // credential store failing, and one with it back. The middle run must neither replace the
    // stored key nor touch boxes sealed with it.
    void keyBootstrapFailureKeepsEarlierBoxesClosedAndUntouched() {
        StorageWorld world;
        startUp();
        SecureHive::openBox("sync_queue").put("e1", Json{{"id", "e1"}});
        SecureHive::openBox("user_progress").put("p1", 1);
        const QByteArray key = storedKey(world);
        world.restartProcess();

        world.secure().failing = true;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[SecureHive\\] key bootstrap failed: .* — using in-memory key$"));
        // A key made for this run cannot decrypt boxes sealed earlier, so they stay closed. The
        // two boxes written above log two messages apiece, one for the refusal and one from the
        // caller that gave up on the box.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("refusing to open sync_queue"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("openBox\\(sync_queue\\) refused"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("refusing to open user_progress"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("openBox\\(user_progress\\) refused"));
        startUp();
        // Having a key and having a lasting one are separate: the in-memory key satisfies hasKey()
        // while keyIsLasting() stays false.
        QVERIFY(SecureHive::hasKey());
        QVERIFY(!SecureHive::keyIsLasting());
        BoxStore& store = BoxStore::instance();
        QVERIFY(!store.isOpen("sync_queue"));
        // This box is not sensitive and needs no key, so the failure does not affect it.
        QVERIFY(store.isOpen("mcq_cache"));

        // A new sensitive box lives in memory only: nothing is sealed with a throwaway key.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("live in memory"));
        Box& log = SecureHive::openBox("conflict_log");
        QVERIFY(log.isInMemory());
        // An in-memory box must leave nothing on disk, or a later run with the real key would find
        // a box it cannot read.
        QVERIFY(!store.boxExists("conflict_log"));

        // With the credential store back, the earlier entries are all there.
        world.restartProcess();
        world.secure().failing = false;
        startUp();
        // The key equals the one captured in the first run, so the failed run did not write its
        // own over it.
        QCOMPARE(storedKey(world), key);
        QCOMPARE(SecureHive::openBox("sync_queue").get("e1")->at("id").get<std::string>(), std::string("e1"));
        QCOMPARE(SecureHive::openBox("user_progress").size(), 1);
    }

    void anUnreadableSharedBoxIsSetAsideAndRecreated() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        {
            QFile f(store.filePath("mock_cache"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 4096 identical bytes are no valid box, so the first attempt to open it fails.
            f.write(QByteArray(4096, 'z'));
        }
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[HiveBoxes\\] openBox\\(mock_cache\\) failed: .* — nuking \\+ retry$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("unreadable box kept as"));
        startUp();
        QVERIFY(store.isOpen("mock_cache"));
        QCOMPARE(store.box("mock_cache")->size(), 0);
        QVERIFY(store.isOpen("downloads"));
        const QStringList aside = QDir(store.folder()).entryList({"mock_cache.box.corrupt-*"});
        // The damaged file is renamed, not deleted, despite the wording of the log message.
        // Exactly one copy shows that the retry succeeded without setting a second file aside.
        QCOMPARE(aside.size(), 1);
    }

    void aSensitiveBoxNeedsInit() {
        StorageWorld world;
        // No start-up has run in this world, so there is no key: a sensitive box throws instead of
        // opening in clear, while a plain one opens as usual.
        QVERIFY_THROWS_EXCEPTION(BoxError, SecureHive::openBox("conflict_log"));
        QVERIFY(!SecureHive::openBox("downloads").isSealed());
    }
};

REGISTER_TEST(SecureHiveTest);
#include "secure_hive_test.moc"
