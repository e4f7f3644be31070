/*
 * Stores a token, puts one file into the cache's folder, then either clears the token store or
 * writes a second token, and checks whether the file survived. The data row's next token picks the
 * branch.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/shell/network_image_cache.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

// The picture cache may hold the student's own photo: signing out empties its folder, and only
// signing out (a new sign-in keeps what is there).
class NetworkImageCacheTest : public QObject {
    Q_OBJECT
private slots:
    void emptiedOnlyAtSignOut_data() {
        QTest::addColumn<QString>("nextToken");  // empty: the token goes (sign-out)
        QTest::addColumn<bool>("kept");
        QTest::newRow("sign-out") << QString() << false;
        QTest::newRow("another sign-in") << QStringLiteral("tok-b") << true;
    }
    void emptiedOnlyAtSignOut() {
        QFETCH(QString, nextToken);
        QFETCH(bool, kept);
        testing_support::TempStorage dirs;
        // The token goes in before the cache is built, so the cache starts with a session in place
        // and the step below is a change to it.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-a"));
        NetworkImageCache cache;
        cache.setFolder(dirs.appSupport() + QStringLiteral("/image_cache"));
        QVERIFY(QDir().mkpath(cache.folder()));
        QFile photo(cache.folder() + QStringLiteral("/avatar-a"));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("png");
        // Closed before the token changes, since Windows refuses to delete a file that is still
        // open.
        photo.close();

        if (nextToken.isEmpty()) testing_support::awaitTask(SecureTokenStore::instance().clearAll());
        else Preferences::instance().setString(QStringLiteral("token"), nextToken);
        QCOMPARE(QFile::exists(photo.fileName()), kept);
    }
};

REGISTER_TEST(NetworkImageCacheTest);
#include "network_image_cache_test.moc"
