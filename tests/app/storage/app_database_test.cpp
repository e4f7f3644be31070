/*
 * Tests the SQLite file that holds downloaded notes and videos, driving it through AppDatabase and
 * DbHelper and checking schema and rows partly with raw SQL on the same connection. AppDatabase is
 * a singleton, so every test creates its StorageWorld before the first call that reaches the
 * database. The helpers at the top list schema objects and columns and build sample videos.
 */
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/db_helper.h"
#include "tests/app/storage/storage_fixture.h"
#include "tests/support/test_registry.h"

using storage_testing::StorageWorld;

namespace {
// Sorting by name lets the result be compared with a fixed list. The filter drops SQLite's own
// objects, such as the sqlite_sequence table that AUTOINCREMENT brings along.
QStringList names(SQLite::Database& db, const char* type) {
    SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name");
    q.bind(1, type);
    QStringList list;
    while (q.executeStep()) list << QString::fromStdString(q.getColumn(0).getString());
    return list;
}

QStringList columns(SQLite::Database& db, const char* table) {
    SQLite::Statement q(db, std::string("PRAGMA table_info(") + table + ")");
    QStringList list;
    while (q.executeStep()) list << QString::fromStdString(q.getColumn(1).getString());
    return list;
}

// An empty path leaves videoPath unset instead of storing an empty string.
VideoOfflineDataModel video(const QString& titleId, const QString& categoryId, const QString& path = {}) {
    VideoOfflineDataModel v;
    v.title = "Lecture " + titleId;
    v.titleId = titleId;
    v.categoryId = categoryId;
    if (!path.isEmpty()) v.videoPath = path;
    return v;
}
}  // namespace

class AppDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void aNewFileGetsTheSchema() {
        StorageWorld world;
        SQLite::Database& db = AppDatabase::instance().database();
        QCOMPARE(AppDatabase::instance().path(), AppSupportFolder::filePath("notes.db"));
        QCOMPARE(names(db, "table"), QStringList({"notes_table", "video_table"}));
        QCOMPARE(names(db, "index"), QStringList({"idx_notes_titleId", "idx_video_titleId"}));
        QCOMPARE(columns(db, "notes_table"),
                 QStringList({"id", "topicName", "title", "categoryName", "subCategoryName", "titleId", "categoryId",
                              "subCategoryId", "topicId", "notePath", "annotation_json"}));
        QCOMPARE(columns(db, "video_table"),
                 QStringList({"id", "topicName", "title", "videoPath", "categoryName", "subCategoryName", "categoryId",
                              "subCategoryId", "topicId", "titleId"}));
        QCOMPARE(db.execAndGet("PRAGMA user_version").getInt(), 1);
        QCOMPARE(QString::fromStdString(db.execAndGet("PRAGMA journal_mode").getString()), QString("wal"));
        // The file does not keep this setting, it belongs to a connection, so it must be read
        // through the program's own one.
        QCOMPARE(db.execAndGet("PRAGMA foreign_keys").getInt(), 1);

        // A second start keeps the rows and still makes sure of the indexes.
        DbHelper().insertVideo(video("t1", "c1"));
        // user_version stays at 1 here, so the index can come back only if opening checks for it
        // whatever the version.
        db.exec("DROP INDEX idx_video_titleId");
        world.restartProcess();
        SQLite::Database& again = AppDatabase::instance().database();
        QCOMPARE(again.execAndGet("SELECT COUNT(*) FROM video_table").getInt(), 1);
        QVERIFY(names(again, "index").contains("idx_video_titleId"));
    }

    void callerTextIsMatchedLiterally() {
        StorageWorld world;
        DbHelper helper;
        // Pasted between quotes in a statement, this id would end the string and make the
        // condition true for every row; as a bound value it is just an odd id.
        const QString nasty = "x' OR '1'='1";
        helper.insertVideo(video(nasty, "c1"));
        helper.insertVideo(video("plain", "c1"));
        // A video with an empty title id still forms a category group, but the list of title ids
        // below leaves it out.
        helper.insertVideo(video("", "c2"));
        QVERIFY(!helper.getVideoByTitleId("x"));
        QCOMPARE(helper.getVideoByTitleId(nasty)->titleId, std::optional<QString>(nasty));
        QStringList ids = helper.getAllDownloadedVideoTitleIds();
        ids.sort();
        QCOMPARE(ids, QStringList({"plain", nasty}));
        // A category asked for twice gives one entry, here c1 with its 2 videos, and one without
        // videos is reported as 0 instead of being left out.
        QCOMPARE(helper.getOfflineCountsByCategoryIds({"c1", "none", "c1"}),
                 DbHelper::CountsById({{"c1", 2}, {"none", 0}}));
        QVERIFY(helper.getOfflineCountsByCategoryIds({}).isEmpty());
        QCOMPARE(helper.getAllVideoGroupedByCategoryId().size(), 2);
        // The result is the number of rows removed: 1 of the 3 here, then 0 once the id is gone.
        QCOMPARE(helper.deleteVideoByTitleId(nasty), 1);
        QCOMPARE(helper.deleteVideoByTitleId(nasty), 0);
    }

    void deletingAVideoRemovesItsFile() {
        StorageWorld world;
        DbHelper helper;
        const QString file = AppSupportFolder::filePath("lecture.mp4");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        helper.insertVideo(video("v1", "c", file));
        // Inserting the same title id again adds a second row. Both rows name one file, so
        // deleting must cope with the file being gone by the second row.
        helper.insertVideo(video("v1", "c", file));
        // This file is never created; the row must go all the same.
        helper.insertVideo(video("v2", "c", AppSupportFolder::filePath("gone.mp4")));
        QCOMPARE(helper.deleteVideoByTitleId("v1"), 2);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(helper.deleteVideoByTitleId("v2"), 1);
    }

    void theAnnotationColumnIsAddedOnFirstUse() {
        StorageWorld world;
        const QString path = AppSupportFolder::filePath("notes.db");
        {
            // A file from before the column existed.
            SQLite::Database old(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            old.exec("CREATE TABLE notes_table (id INTEGER PRIMARY KEY AUTOINCREMENT, topicName TEXT, title TEXT, "
                     "categoryName TEXT, subCategoryName TEXT, titleId TEXT, categoryId TEXT, subCategoryId TEXT, "
                     "topicId TEXT, notePath TEXT)");
            old.exec("CREATE TABLE video_table (id INTEGER PRIMARY KEY AUTOINCREMENT, titleId TEXT, categoryId TEXT)");
            old.exec("INSERT INTO notes_table (titleId, categoryId) VALUES ('n1', 'c1')");
            // This is also the version a new file gets, so the number cannot tell that
            // annotation_json is missing.
            old.exec("PRAGMA user_version = 1");
        }
        DbHelper helper;
        QVERIFY(!helper.getAnnotationJson("n1"));
        helper.saveAnnotationJson("n1", R"({"marks":[1]})");
        // Saving for a title id without a note raises no error and leaves nothing to read back.
        helper.saveAnnotationJson("missing", "{}");
        QCOMPARE(helper.getAnnotationJson("n1"), std::optional<QString>(R"({"marks":[1]})"));
        QVERIFY(!helper.getAnnotationJson("missing"));
        QCOMPARE(helper.getNoteByTitleId("n1")->categoryId, std::optional<QString>("c1"));
        QCOMPARE(helper.deleteAllNotesByTitleId("n1"), 1);
    }

    void likePrefixesMatchLiterally_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("plain") << "user:u1:" << "user:u1:/getFeatured" << true;
        // Unescaped, the underscore would stand for any one character and a_b would match aXb.
        QTest::newRow("underscore is literal") << "a_b" << "aXb-rest" << false;
        QTest::newRow("underscore itself") << "a_b" << "a_b-rest" << true;
        QTest::newRow("percent is literal") << "50%" << "500 items" << false;
        QTest::newRow("percent itself") << "50%" << "50% off" << true;
        // The prefix is a single backslash after the a. As the escape character it must itself be
        // escaped, or it would change the meaning of what follows it in the pattern.
        QTest::newRow("backslash") << "a\\" << "a\\b" << true;
        QTest::newRow("not a prefix") << "abc" << "xabc" << false;
    }
    void likePrefixesMatchLiterally() {
        QFETCH(QString, prefix);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        StorageWorld world;
        // SQLite itself judges the pattern. LIKE has no escape character unless the ESCAPE clause
        // names one, so queries using likePrefixPattern need this clause with the backslash.
        SQLite::Statement q(AppDatabase::instance().database(), "SELECT ? LIKE ? ESCAPE '\\'");
        q.bind(1, text.toStdString());
        q.bind(2, AppDatabase::likePrefixPattern(prefix).toStdString());
        QVERIFY(q.executeStep());
        QCOMPARE(q.getColumn(0).getInt() == 1, matches);
    }
};

REGISTER_TEST(AppDatabaseTest);
#include "app_database_test.moc"
