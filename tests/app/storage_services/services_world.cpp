/*
 * Puts process-wide state, namely the current messenger, the documents folder and the clock
 * source, under one test's control and gives the folder and clock back at the end. Sign-in state
 * goes through the shared preferences, and writeFile() lays down fixture files.
 */
#include "tests/app/storage_services/services_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/services/storage/app_documents_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace storage_services_testing {

ServicesWorld::ServicesWorld(bool virtualClock)
    : messenger_(std::make_unique<engine::Messenger>()), virtualClock_(virtualClock),
      transport_(std::make_unique<testing_support::FakeTransport>()) {
    messenger_->makeCurrent();
    documents_ = dirs_.documents();
    QDir().mkpath(documents_);
    QDir().mkpath(dirs_.appSupport());
    // The program's own documents folder is the world's, so nothing reaches the test's home.
    AppDocumentsFolder::setPath(documents_);
    if (virtualClock_) {
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
    }
}

ServicesWorld::~ServicesWorld() {
    // The transport goes first, while the clock and documents folder set by the constructor still
    // stand; after useRealNetwork() this does nothing.
    transport_.reset();
    // clock_ is a member, so the global pointer to it must be cleared before it is destroyed.
    if (virtualClock_) Clock::setSource(nullptr);
    AppDocumentsFolder::setPath(QString());
}

void ServicesWorld::signIn(const QString& token) { Preferences::instance().setString(QStringLiteral("token"), token); }

void ServicesWorld::signOut() {
    SecureTokenStore::instance().resetForTesting();
    Preferences::instance().remove(QStringLiteral("token"));
}

// Only the path of the root is kept, without scheme and host, and no slash is added at the join.
QString ServicesWorld::apiPath(const QString& path) { return QUrl(ServiceRoots::apiRoot()).path() + path; }

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed check returns from this helper only, so the calling test runs on.
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

}  // namespace storage_services_testing
