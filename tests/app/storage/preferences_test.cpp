/*
 * Checks that Preferences keeps a value's type, stores it across reloads, reports real changes and
 * keeps tokens out of its file. Each test builds a StorageWorld before it touches the shared
 * Preferences instance. Calling open() with the current path reads the file again, which separates
 * values that were stored from values merely held in memory. The token test also follows the value
 * into the credential store of the StorageWorld, where it may arrive after setString has returned.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/test_registry.h"

using storage_testing::StorageWorld;

namespace {
// The order is a contract: the enumerator's number is the index of its getter in the list
// readable() returns.
enum Kind { BoolKind, IntKind, DoubleKind, TextKind, ListKind };

void write(Preferences& p, Kind kind) {
    switch (kind) {
    case BoolKind: p.setBool("k", true); break;
    case IntKind: p.setInt("k", 3); break;
    // A whole-numbered double is the hard case, since 3.0 written as plain 3 would come back from
    // the file as an integer.
    case DoubleKind: p.setDouble("k", 3.0); break;
    case TextKind: p.setString("k", "3"); break;
    case ListKind: p.setStringList("k", {"a", "b"}); break;
    }
}

// Which of the five getters answer a value for the key.
QList<bool> readable(const Preferences& p) {
    return {p.getBool("k").has_value(), p.getInt("k").has_value(), p.getDouble("k").has_value(),
            p.getString("k").has_value(), p.getStringList("k").has_value()};
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray preferenceFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
}  // namespace

class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void aValueReadsOnlyAsItsOwnType_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("bool") << int(BoolKind);
        QTest::newRow("int") << int(IntKind);
        QTest::newRow("double 3.0 stays a double") << int(DoubleKind);
        QTest::newRow("text") << int(TextKind);
        QTest::newRow("text list") << int(ListKind);
    }
    void aValueReadsOnlyAsItsOwnType() {
        QFETCH(int, kind);
        StorageWorld world;
        Preferences& prefs = Preferences::instance();
        write(prefs, Kind(kind));
        QList<bool> expected{false, false, false, false, false};
        // IntKind is 1, for example, so the expected list becomes false, true, false, false,
        // false: getInt answers and getDouble does not, even though 3 would convert.
        expected[kind] = true;
        QCOMPARE(readable(prefs), expected);
        // The same after a reload of the file.
        prefs.open(prefs.filePath());
        QCOMPARE(readable(prefs), expected);
    }

    void valuesSurviveAReload() {
        StorageWorld world;
        Preferences& prefs = Preferences::instance();
        // This is 2^53 + 1, which a double cannot hold; a number passed through double on its way
        // to or from the file would come back as 9007199254740992.
        prefs.setInt("big", 9007199254740993LL);
        prefs.setDouble("ratio", 0.25);
        prefs.setStringList("ids", {"x", "é"});
        prefs.open(prefs.filePath());
        QCOMPARE(*prefs.getInt("big"), 9007199254740993LL);
        QCOMPARE(*prefs.getDouble("ratio"), 0.25);
        QCOMPARE(*prefs.getStringList("ids"), QStringList({"x", "é"}));
        QVERIFY(prefs.remove("ids"));
        prefs.open(prefs.filePath());
        QVERIFY(!prefs.contains("ids"));
    }

    void changedFiresOnlyOnARealChange() {
        StorageWorld world;
        Preferences& prefs = Preferences::instance();
        QSignalSpy spy(&prefs, &Preferences::changed);
        prefs.setString("theme", "dark");
        prefs.setString("theme", "dark");
        prefs.setString("theme", "light");
        prefs.remove("theme");
        prefs.remove("theme");
        // Three signals come from five calls: the first "dark", the change to "light" and the
        // first remove. Setting an equal value and removing an absent key stay silent.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toString(), QString("theme"));
    }

    void aCorruptFileStartsEmptyAndIsKept() {
        StorageWorld world;
        Preferences& prefs = Preferences::instance();
        const QString path = prefs.filePath();
        {
            // The inner scope closes the file, so the bytes are on disk before open() reads them.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"theme\": \"dark\", trunc");
        }
        // The expectation has to be registered before open() logs; Qt Test also fails the test if
        // the message never comes.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("unreadable file set aside"));
        prefs.open(path);
        QVERIFY(prefs.keys().isEmpty());
        QCOMPARE(preferenceFileBytes(path + ".corrupt"), QByteArray("{\"theme\": \"dark\", trunc"));
        // Setting the damaged file aside must leave a store that still writes, so a new value is
        // saved and read back from the original path.
        QVERIFY(prefs.setBool("ok", true));
        prefs.open(path);
        QCOMPARE(prefs.getBool("ok"), std::optional<bool>(true));
    }

    void theTokenNeverReachesTheFile() {
        StorageWorld world;
        Preferences& prefs = Preferences::instance();
        QSignalSpy tokenSpy(&SecureTokenStore::instance(), &SecureTokenStore::tokenChanged);
        QVERIFY(prefs.setString("token", "tok-SECRET-1"));
        prefs.setString("user_id", "u1");
        QCOMPARE(prefs.getString("token"), std::optional<QString>("tok-SECRET-1"));
        QVERIFY(prefs.contains("token"));
        QVERIFY(!preferenceFileBytes(prefs.filePath()).contains("tok-SECRET-1"));
        // The write to the credential store may finish later, so this waits with the event loop
        // running, while getString above must answer at once.
        QTRY_COMPARE(world.secure().entries.value("auth.token"), QString("tok-SECRET-1"));
        QCOMPARE(tokenSpy.count(), 1);
        QVERIFY(!prefs.setBool("token", true));  // a secret is text or nothing

        prefs.remove("token");
        QVERIFY(!prefs.getString("token"));
        QTRY_VERIFY(!world.secure().entries.contains("auth.token"));

        prefs.setString("refresh_token", "refresh-SECRET");
        prefs.clear();
        QVERIFY(prefs.keys().isEmpty());
        // The shared word SECRET covers both the earlier token and the refresh token in one check.
        QVERIFY(!preferenceFileBytes(prefs.filePath()).contains("SECRET"));
    }
};

REGISTER_TEST(PreferencesTest);
#include "preferences_test.moc"
