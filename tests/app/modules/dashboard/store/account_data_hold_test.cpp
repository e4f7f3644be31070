#include <QDir>
#include <QFile>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

#include "app/modules/dashboard/store/account_hold.h"
#include "app/modules/onboarding/store/kept_choices.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/composer_drafts.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// What a store of a module that this run never loads declared in an earlier run.
const QByteArray kEarlierRun = R"({"stores":[{"store":"old module",
    "held_preferences":["old_unsent"],
    "held_tables":[{"file":"old_queue.db","table":"old_queue"}],
    "cleared_boxes":["old_cache"],
    "cleared_tables":[],
    "cleared_files":["old_copy.json","old_folder"]}]})";

qint64 rowsIn(const QString& file, const char* table) {
    SQLite::Database db(AppSupportFolder::filePath(file).toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt64();
}

}  // namespace

// The sign-out holds and clears the stores that declared themselves, also those of modules the
// run never loaded (their declarations come from the file an earlier run wrote); a declaration
// file edited to name something outside the app's own folder, or SQL, changes nothing.
class AccountDataHoldTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        AccountDataRegistry::resetForTesting();
    }
    void cleanup() {
        BoxStore::instance().closeAll();
        AccountDataRegistry::resetForTesting();
        messenger_.reset();
        dirs_.reset();
    }

    void storesOfAModuleNotLoadedAreHeldAndCleared() {
        writeText(AccountDataRegistry::filePath(), kEarlierRun);
        Preferences::instance().setStringList(QStringLiteral("old_unsent"), {QStringLiteral("result-1")});
        {
            SQLite::Database db(AppSupportFolder::filePath(QStringLiteral("old_queue.db")).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE old_queue (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)");
            db.exec("INSERT INTO old_queue (body) VALUES ('change-1'), ('change-2')");
        }
        BoxStore::instance().openBox(QStringLiteral("old_cache")).put(QStringLiteral("k"), Json{{"score", 1}});
        BoxStore::instance().closeBox(QStringLiteral("old_cache"));
        writeText(AppSupportFolder::filePath(QStringLiteral("old_copy.json")), "{}");
        QVERIFY(QDir().mkpath(AppSupportFolder::filePath(QStringLiteral("old_folder/inner"))));

        AccountHold::leave(QStringLiteral("u-a"));
        QVERIFY(!Preferences::instance().contains(QStringLiteral("old_unsent")));
        QCOMPARE(rowsIn(QStringLiteral("old_queue.db"), "old_queue"), 0);
        QVERIFY(!BoxStore::instance().boxExists(QStringLiteral("old_cache")));
        QVERIFY(!QFile::exists(AppSupportFolder::filePath(QStringLiteral("old_copy.json"))));
        QVERIFY(!QFile::exists(AppSupportFolder::filePath(QStringLiteral("old_folder"))));

        // Another student gets nothing of it; the owner gets it all back.
        QCOMPARE(AccountHold::release(QStringLiteral("u-b")), 0);
        QVERIFY(!Preferences::instance().contains(QStringLiteral("old_unsent")));
        QCOMPARE(AccountHold::release(QStringLiteral("u-a")), 3);
        QCOMPARE(Preferences::instance().getStringList(QStringLiteral("old_unsent")), QStringList{QStringLiteral("result-1")});
        QCOMPARE(rowsIn(QStringLiteral("old_queue.db"), "old_queue"), 2);
        QCOMPARE(AccountHold::release(QStringLiteral("u-a")), 0);
    }

    // A lecture half-downloaded by an earlier run that closed mid-download goes with its student,
    // though this run never started the download queue; the other files stay.
    void partialLecturesOfEarlierRunsGo() {
        AppDocumentsFolder::setPath(dirs_->documents());
        const QStringList partial{QStringLiteral("video_neph-1_720p.tmp.mp4"), QStringLiteral("video_cardio-2_auto.tmp.mp4")};
        const QStringList kept{QStringLiteral("notes_prefetch.json"), QStringLiteral("video_neph-1_720p.mp4"), QStringLiteral("x.tmp.mp4")};
        for (const QString& name : partial + kept) writeText(AppDocumentsFolder::filePath(name), "mp4");
        AccountHold::leave(QStringLiteral("u-a"));
        for (const QString& name : partial) QVERIFY2(!QFile::exists(AppDocumentsFolder::filePath(name)), qPrintable(name));
        for (const QString& name : kept) QVERIFY2(QFile::exists(AppDocumentsFolder::filePath(name)), qPrintable(name));
        AppDocumentsFolder::setPath(QString());
    }

    // What the student queued after signing in, before the held work came back, is kept with it.
    void heldListsJoinTheNewerOnes_data() {
        QTest::addColumn<bool>("asText");
        QTest::newRow("text list") << false;
        QTest::newRow("JSON list in a text") << true;
    }
    void heldListsJoinTheNewerOnes() {
        QFETCH(bool, asText);
        AccountData data;
        data.store = QStringLiteral("queue");
        data.heldPreferences = {QStringLiteral("unsent")};
        AccountDataRegistry::declare(data);
        const auto put = [asText](const QStringList& items) {
            if (!asText) return Preferences::instance().setStringList(QStringLiteral("unsent"), items);
            Json list = Json::array();
            for (const QString& item : items) list.push_back(item.toStdString());
            return Preferences::instance().setString(QStringLiteral("unsent"), QString::fromStdString(list.dump()));
        };
        put({QStringLiteral("old")});
        AccountHold::leave(QStringLiteral("u-a"));
        put({QStringLiteral("new")});
        AccountHold::release(QStringLiteral("u-a"));
        const QString expected = asText ? QStringLiteral(R"(["new","old"])") : QString();
        if (asText) QCOMPARE(Preferences::instance().getString(QStringLiteral("unsent")).value_or(QString()), expected);
        else QCOMPARE(Preferences::instance().getStringList(QStringLiteral("unsent")), (QStringList{QStringLiteral("new"), QStringLiteral("old")}));
    }

    // The home's first run (the theme asked, each tour seen or declined) goes aside at sign-out
    // with the rest of the preferences: the same student signing in again finds it answered,
    // another student meets it afresh.
    void theFirstRunIsKeptForItsStudent_data() {
        QTest::addColumn<QString>("signsIn");
        QTest::addColumn<bool>("answered");
        QTest::newRow("the same student") << "u-a" << true;
        QTest::newRow("another student") << "u-b" << false;
    }
    void theFirstRunIsKeptForItsStudent() {
        QFETCH(QString, signsIn);
        QFETCH(bool, answered);
        KeptChoices::declare();
        Preferences& prefs = Preferences::instance();
        const QString homeTour = WalkthroughService::seenKey(QStringLiteral("home_dashboard"));
        const QString declined = WalkthroughService::dismissedKey(QStringLiteral("mcq_bank"));
        prefs.setBool(QStringLiteral("first_Time"), false);
        prefs.setString(homeTour, QStringLiteral("2"));
        prefs.setString(declined, QStringLiteral("1"));
        prefs.setString(QStringLiteral("profile_cache"), QStringLiteral("{}"));
        AccountHold::leave(QStringLiteral("u-a"));
        prefs.clear();  // as the sign-out ends
        AccountHold::release(signsIn);
        QCOMPARE(prefs.getBool(QStringLiteral("first_Time")).has_value(), answered);
        QCOMPARE(prefs.getString(homeTour).value_or(QString()), answered ? QStringLiteral("2") : QString());
        QCOMPARE(prefs.getString(declined).value_or(QString()), answered ? QStringLiteral("1") : QString());
        // Only the first run's answers come back.
        QVERIFY(!prefs.contains(QStringLiteral("profile_cache")));
    }

    void hostileDeclarationsChangeNothing() {
        // A file beside the app-support folder, and a table the declaration must not reach.
        const QString outside = QDir(AppSupportFolder::path()).absoluteFilePath(QStringLiteral("../outside.txt"));
        writeText(outside, "keep");
        {
            SQLite::Database db(AppSupportFolder::filePath(QStringLiteral("q.db")).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE kept (id INTEGER PRIMARY KEY, body TEXT)");
            db.exec("INSERT INTO kept (body) VALUES ('mine')");
        }
        writeText(AccountDataRegistry::filePath(), R"({"stores":[{"store":"edited",
            "held_tables":[{"file":"q.db","table":"kept; DROP TABLE kept"},{"file":"../q.db","table":"kept"}],
            "cleared_boxes":["../outside"],
            "cleared_tables":[{"file":"q.db","table":"kept WHERE 1; --"}],
            "cleared_files":["../outside.txt","/etc/hostname",".."]}]})");
        const QList<AccountData> declared = AccountDataRegistry::declared();
        QCOMPARE(declared.size(), 1);
        QVERIFY(declared.first().heldTables.isEmpty());
        QVERIFY(declared.first().clearedTables.isEmpty());
        QVERIFY(declared.first().clearedBoxes.isEmpty());
        QVERIFY(declared.first().clearedFiles.isEmpty());
        AccountHold::leave(QStringLiteral("u-a"));
        QVERIFY(QFile::exists(outside));
        QCOMPARE(rowsIn(QStringLiteral("q.db"), "kept"), 1);
        QFile::remove(outside);
    }

    // A composer's draft (the tutor's question) is unsent work: the sign-out (or another
    // student's sign-in) holds it under its student, and only that student gets it back.
    void aComposerDraftIsHeldForItsStudent() {
        composer_drafts::write(QStringLiteral("tutor_home"), QStringLiteral("u-a"), QStringLiteral("Why U waves?"));
            AccountHold::leave(QStringLiteral("u-a"));
        QVERIFY(!Preferences::instance().contains(QString::fromLatin1(composer_drafts::kPreferenceKey)));
        QCOMPARE(AccountHold::release(QStringLiteral("u-b")), 0);
        QVERIFY(composer_drafts::read(QStringLiteral("tutor_home"), QStringLiteral("u-b")).isEmpty());
        QVERIFY(AccountHold::release(QStringLiteral("u-a")) >= 1);
        QCOMPARE(composer_drafts::read(QStringLiteral("tutor_home"), QStringLiteral("u-a")), QStringLiteral("Why U waves?"));
    }

    void anUnreadableDeclarationFileDeclaresNothing() {
        writeText(AccountDataRegistry::filePath(), "{not json");
        QVERIFY(AccountDataRegistry::declared().isEmpty());
        AccountHold::leave(QStringLiteral("u-a"));
        AccountData data;
        data.store = QStringLiteral("queue");
        data.clearedBoxes = {QStringLiteral("cache")};
        AccountDataRegistry::declare(data);
        AccountDataRegistry::resetForTesting();
        QCOMPARE(AccountDataRegistry::declared(), QList<AccountData>{data});
    }
};

REGISTER_TEST(AccountDataHoldTest);
#include "account_data_hold_test.moc"
