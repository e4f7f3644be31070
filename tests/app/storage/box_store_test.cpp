/*
 * Tests the key-value boxes from two sides: values pass through BoxStore and Box, while separate
 * SQLite connections read or change the same files underneath. A box is one database file whose
 * entries table maps keys to value bytes, and a sealed box is opened with a 32-byte key. BoxStore
 * is a singleton that hands out references to open boxes. Tests that tamper with a box they have
 * opened call closeAll first, so that the next openBox works from the changed file, and they use
 * no reference from before that call.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/storage/app_database.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_cipher.h"
#include "app/services/storage/box_error.h"
#include "app/services/storage/box_store.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/test_registry.h"

using storage_testing::StorageWorld;

namespace {
// Goes past the Box layer, so a sealed value comes back still sealed; a missing key gives an empty
// array. A second connection sees only committed writes, so reading while the box is open relies
// on put having committed by the time it returns.
QByteArray rawValue(const QString& file, const QString& key) {
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM entries WHERE key = ?");
    q.bind(1, key.toStdString());
    if (!q.executeStep()) return {};
    // The constructor copies the bytes, which is needed because the blob belongs to the statement
    // and is gone once the function returns.
    return QByteArray(static_cast<const char*>(q.getColumn(0).getBlob()), q.getColumn(0).getBytes());
}

// An UPDATE for a key that does not exist changes nothing and reports nothing, so callers must
// pass keys already in the box.
void setRawValue(const QString& file, const QString& key, const QByteArray& value) {
    SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement u(db, "UPDATE entries SET value = ? WHERE key = ?");
    u.bind(1, value.constData(), int(value.size()));
    u.bind(2, key.toStdString());
    u.exec();
}

// Recent writes may still sit in the write-ahead log, so a search of the main file alone could
// miss clear text. A file that cannot be opened adds nothing.
QByteArray fileBytes(const QString& path) {
    QByteArray all;
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile f(path + suffix);
        if (f.open(QIODevice::ReadOnly)) all += f.readAll();
    }
    return all;
}
}  // namespace

class BoxStoreTest : public QObject {
    Q_OBJECT
private slots:
    void aSealedBoxKeepsNoClearTextAndReadsBack() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        const QByteArray key = BoxCipher::randomBytes(32);
        Box& box = store.openBox("User_Progress", key);
        // Box names are lowercased, so both spellings in this test reach the same box and file.
        QCOMPARE(box.name(), QString("user_progress"));
        box.put("q1", Json{{"answer", "MARKER-PLAINTEXT"}, {"n", 3}});
        // Writing the same key again replaces the entry, which is why the size is 1 after
        // reopening.
        box.put("q1", Json{{"answer", "MARKER-PLAINTEXT"}, {"n", 3}});
        store.closeAll();
        QVERIFY(!fileBytes(store.filePath("user_progress")).contains("MARKER-PLAINTEXT"));

        Box& again = store.openBox("user_progress", key);
        QVERIFY(again.isSealed());
        QCOMPARE(again.get("q1")->at("answer").get<std::string>(), std::string("MARKER-PLAINTEXT"));
        QCOMPARE(again.size(), 1);
    }

    void everyWriteTakesAFreshNonce() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        Box& box = store.openBox("conflict_log", BoxCipher::randomBytes(32));
        box.put("a", "same");
        const QByteArray first = rawValue(store.filePath("conflict_log"), "a");
        // Key and value are unchanged, so a difference in the stored bytes can come only from the
        // sealing.
        box.put("a", "same");
        const QByteArray second = rawValue(store.filePath("conflict_log"), "a");
        QCOMPARE(first.size(), second.size());
        // Only the first 12 bytes, where the nonce sits, are compared; a difference further on
        // would not show that a new one was drawn.
        QVERIFY(first.left(12) != second.left(12));
    }

    void aValueMovedToAnotherBoxDoesNotOpen() {
        // The box name is bound into every sealed value.
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        const QByteArray key = BoxCipher::randomBytes(32);
        store.openBox("alpha", key).put("k", 1);
        // Both boxes share the cipher key and the entry key k, which leaves the box name as the
        // only thing that can make the moved value fail.
        Box& beta = store.openBox("beta", key);
        beta.put("k", 2);
        const QByteArray moved = rawValue(store.filePath("alpha"), "k");
        store.closeAll();
        {
            SQLite::Database db(store.filePath("beta").toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Statement u(db, "UPDATE entries SET value = ? WHERE key = 'k'");
            u.bind(1, moved.constData(), int(moved.size()));
            u.exec();
        }
        Box& reopened = store.openBox("beta", key);
        // Reading one entry reports the damage by throwing, while entries() below leaves the entry
        // out and goes on, so one bad value does not block the rest.
        QVERIFY_THROWS_EXCEPTION(BoxError, reopened.get("k"));
        // The expected message must be announced before the call that logs it, and the test fails
        // if it never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("skipping an unreadable entry"));
        QCOMPARE(reopened.entries().size(), size_t(0));
    }

    // Within one box a sealed value is bound to its key too: values swapped between two keys do
    // not open, so one stored answer cannot pass for another.
    void valuesSwappedBetweenKeysDoNotOpen() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        const QByteArray key = BoxCipher::randomBytes(32);
        Box& box = store.openBox("user_progress", key);
        box.put("q1", "A");
        box.put("q2", "D");
        const QString file = store.filePath("user_progress");
        // Both values are read before either is overwritten, or the swap would lose one of them.
        const QByteArray first = rawValue(file, "q1");
        const QByteArray second = rawValue(file, "q2");
        store.closeAll();
        // Each key now holds bytes sealed with the right cipher key and box name, so only the
        // binding to the entry's key can refuse them.
        setRawValue(file, "q1", second);
        setRawValue(file, "q2", first);
        Box& reopened = store.openBox("user_progress", key);
        QVERIFY_THROWS_EXCEPTION(BoxError, reopened.get("q1"));
        QVERIFY_THROWS_EXCEPTION(BoxError, reopened.get("q2"));
    }

    // A sealed box written when values were bound to the box name only still reads; from its
    // first opening its values are bound to their keys as well.
    void aBoxOfTheEarlierFormatStillReads() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        const QByteArray key = BoxCipher::randomBytes(32);
        const QString file = store.filePath("user_progress");
        {
            SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE meta (key TEXT PRIMARY KEY, value BLOB);"
                    "CREATE TABLE entries (key TEXT PRIMARY KEY, value BLOB NOT NULL);");
            // Table names cannot be bound as parameters, so the name is joined in; the value is
            // bound as a blob.
            auto put = [&](const char* table, const char* k, const QByteArray& v) {
                SQLite::Statement i(db, std::string("INSERT INTO ") + table + "(key, value) VALUES(?, ?)");
                i.bind(1, k);
                i.bind(2, v.constData(), int(v.size()));
                i.exec();
            };
            put("meta", "sealed", "1");
            // A fixed text sealed under the box's key lets a wrong key be noticed without touching
            // an entry.
            put("meta", "key_check", BoxCipher::seal(key, "user_progress", "box-key-check"));
            // Values are stored as JSON text, so the string A is sealed together with its quotes.
            put("entries", "q1", BoxCipher::seal(key, "user_progress", R"("A")"));
            put("entries", "q2", BoxCipher::seal(key, "user_progress", R"({"n":2})"));
        }
        Box& box = store.openBox("user_progress", key);
        QCOMPARE(box.get("q1"), std::optional<Json>("A"));
        QCOMPARE(box.get("q2"), std::optional<Json>(Json{{"n", 2}}));
        // These bytes are read after the first opening. Had that opening left the values as they
        // were, both would be bound to the box name alone and the swap below would go unnoticed,
        // so the exception at the end proves that they were sealed anew.
        const QByteArray first = rawValue(file, "q1");
        const QByteArray second = rawValue(file, "q2");
        store.closeAll();
        setRawValue(file, "q1", second);
        setRawValue(file, "q2", first);
        QVERIFY_THROWS_EXCEPTION(BoxError, store.openBox("user_progress", key).get("q1"));
    }

    // The folders of the program's data are made readable by the user alone, whoever creates them
    // first; an existing folder of the program is tightened too.
    void dataFoldersAreUserOnly() {
        StorageWorld world;
        QTemporaryDir root;
        // Neither level of this path exists yet, so the parent has to be created as well.
        const QString support = root.filePath("support/app");
        const QString documents = root.filePath("documents");
        const QString boxes = root.filePath("boxes");
        const QString database = root.filePath("database");
        QVERIFY(QDir().mkpath(documents));
        // Others may read and enter this folder beforehand, which makes it the case of an existing
        // folder that must be tightened.
        QFile::setPermissions(documents, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        AppSupportFolder::setPath(support);
        AppDocumentsFolder::setPath(documents);
        // The results are not needed: asking for the path is what creates the folder or corrects
        // its permissions.
        AppSupportFolder::path();
        AppDocumentsFolder::path();
        BoxStore::instance().setFolder(boxes);
        AppDatabase::instance().open(database + "/notes.db");
        const auto userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        for (const QString& folder : {support, documents, boxes, database}) {
            // Qt reports the current user's rights in the User flags besides the Owner ones. They
            // are masked out, since with them the comparison with the Owner flags alone would
            // fail.
            const auto permissions = QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
            QVERIFY2(permissions == userOnly, qPrintable(folder));
        }
        // The temporary root is deleted when the test returns, so the database inside it is closed
        // and the shared folder settings are moved off it first.
        AppDatabase::instance().close();
        BoxStore::instance().setFolder(QString());
        AppDocumentsFolder::setPath(QString());
    }

    void theOtherKeyStateIsRefusedAndNothingIsLost_data() {
        QTest::addColumn<bool>("createSealed");
        QTest::addColumn<bool>("openSealed");
        QTest::addColumn<bool>("sameKey");
        QTest::addColumn<int>("kind");
        // With openSealed false no key is passed at all, so sameKey plays no part in this row.
        QTest::newRow("sealed opened plain") << true << false << true << int(BoxError::Kind::KeyStateMismatch);
        QTest::newRow("plain opened sealed") << false << true << true << int(BoxError::Kind::KeyStateMismatch);
        // Both sides are sealed here, so the state agrees and the refusal must come from the key
        // itself, hence the other kind.
        QTest::newRow("sealed with another key") << true << true << false << int(BoxError::Kind::WrongKey);
    }
    void theOtherKeyStateIsRefusedAndNothingIsLost() {
        QFETCH(bool, createSealed);
        QFETCH(bool, openSealed);
        QFETCH(bool, sameKey);
        QFETCH(int, kind);
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        const QByteArray key = BoxCipher::randomBytes(32);
        // An empty key stands for a plain box, both here and when the box is asked for below.
        const QByteArray createKey = createSealed ? key : QByteArray();
        Box& box = store.openBox("sync_queue", createKey);
        box.putAll({{"e1", Json{{"id", "e1"}}}, {"e2", Json{{"id", "e2"}}}});
        for (bool reopen : {false, true}) {  // refused while open and from disk
            // In the first pass the box is still open from its creation; after closeAll the second
            // pass has only the file to judge by.
            if (reopen) store.closeAll();
            const QByteArray askKey = openSealed ? (sameKey ? key : BoxCipher::randomBytes(32)) : QByteArray();
            try {
                // One announcement covers one message, so it is repeated for each attempt.
                QTest::ignoreMessage(QtDebugMsg, QRegularExpression("refusing to open sync_queue"));
                store.openBox("sync_queue", askKey);
                QFAIL("the box opened in the other key state");
            } catch (const BoxError& e) {
                QCOMPARE(int(e.kind()), kind);
                QVERIFY(e.isRefusal());
            }
        }
        // After two refusals the original key still opens the box with both entries.
        QCOMPARE(store.openBox("sync_queue", createKey).size(), 2);
    }

    void aFileThatIsNoBoxIsUnreadable() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        {
            QFile f(store.filePath("mcq_cache"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // These bytes lack the header of an SQLite file, so the failure comes from the file
            // itself; no key is involved.
            f.write(QByteArray(4096, 'x'));
        }
        try {
            store.openBox("mcq_cache");
            QFAIL("garbage opened as a box");
        } catch (const BoxError& e) {
            QCOMPARE(e.kind(), BoxError::Kind::Unreadable);
        }
    }

    void sealingAPlainBoxKeepsEveryEntry() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        Box& plain = store.openBox("bookmarks");
        for (int i = 0; i < 40; ++i) plain.put(QString("k%1").arg(i), Json{{"i", i}});
        const QByteArray key = BoxCipher::randomBytes(32);
        // Sealing returns the number of entries carried over, here k0 to k39. The box is then
        // opened anew with the key, and the earlier reference is not used again.
        QCOMPARE(store.sealPlainBox("bookmarks", key), 40);
        QCOMPARE(store.storedSealState("bookmarks"), std::optional<bool>(true));
        Box& sealed = store.openBox("bookmarks", key);
        QCOMPARE(sealed.size(), 40);
        QCOMPARE(sealed.get("k39")->at("i").get<int>(), 39);
        // Sealing only ever applies to a plain box.
        store.closeAll();
        QVERIFY_THROWS_EXCEPTION(BoxError, store.sealPlainBox("bookmarks", key));
    }

    // Keys and nonces: as many bytes as asked, never the same twice.
    void randomBytesAreFreshAndOfTheSizeAsked() {
        for (int count : {0, 1, 12, 32, 4096}) {
            const QByteArray a = BoxCipher::randomBytes(count);
            const QByteArray b = BoxCipher::randomBytes(count);
            QCOMPARE(a.size(), count);
            // Short results can be equal by chance: empty ones always are, and single bytes match
            // once in 256 draws. From 12 bytes on, a match is practically impossible.
            if (count >= 12) QVERIFY(a != b);
        }
        const QByteArray key = BoxCipher::randomBytes(BoxCipher::kKeySize);
        // Opening takes the same key and box name as sealing, and returns the clear text as an
        // optional.
        QCOMPARE(BoxCipher::open(key, "box", BoxCipher::seal(key, "box", "plain")), std::optional<QByteArray>("plain"));
    }

    void aFailedSealLeavesThePlainBoxAsItWas() {
        StorageWorld world;
        BoxStore& store = BoxStore::instance();
        store.openBox("brain_data").put("note", "kept");
        // A folder in the way of the new file makes the rewrite fail half-way.
        QVERIFY(QDir().mkpath(store.filePath("brain_data") + ".sealing/blocker"));
        // Sealing writes its new file under the box's path with .sealing added. A folder that is
        // not empty can be neither opened nor removed as a file, so the call fails before the
        // plain box is replaced.
        QVERIFY_THROWS_EXCEPTION(BoxError, store.sealPlainBox("brain_data", BoxCipher::randomBytes(32)));
        // The value false means a plain box is stored; an empty optional would fail this
        // comparison too.
        QCOMPARE(store.storedSealState("brain_data"), std::optional<bool>(false));
        QCOMPARE(store.openBox("brain_data").get("note"), std::optional<Json>("kept"));
    }
};

REGISTER_TEST(BoxStoreTest);
#include "box_store_test.moc"
