#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

#include "app/helpers/end_points.h"
#include "app/modules/dashboard/store/account_hold.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/messenger.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

namespace {

// Read from the table itself: the queue lists only the signed-in student's rows.
QString ownerOf(const QString& key) {
    SQLite::Statement q(AppDatabase::instance().database(), "SELECT owner_id FROM offline_queue WHERE idempotency_key = ?");
    q.bind(1, key.toStdString());
    return q.executeStep() ? QString::fromStdString(q.getColumn(0).getString()) : QStringLiteral("(missing)");
}

void queueUnowned(const QString& key) {
    Preferences::instance().remove(QStringLiteral("user_id"));
    OfflineQueue::instance().enqueue(key, QueuedMethod::post, QStringLiteral("history"),
                                     QUrl(EndPoints::api(QStringLiteral("/CreateWatchingHistory"))), Json{{"content_id", "vid-card-1"}});
}

}  // namespace

// Writes queued before the profile named the student carry no owner. A sign-out gives them to
// the student who leaves (or to nobody when even that id is unknown), so the next student never
// sends them; a sign-in gives the ones made in its own session to the student who signed in.
class AccountHoldTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
    }
    void cleanup() {
        OfflineQueue::instance().resetForTesting();
        messenger_.reset();
        dirs_.reset();
    }

    void unownedQueuedWrites_data() {
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("heldFor");
        QTest::newRow("known student") << "u-a" << "u-a";
        QTest::newRow("unknown student") << "" << "(signed out)";
    }
    void unownedQueuedWrites() {
        QFETCH(QString, leaving);
        QFETCH(QString, heldFor);
        queueUnowned(QStringLiteral("before-sign-out"));
        QCOMPARE(ownerOf(QStringLiteral("before-sign-out")), QString());
        AccountHold::leave(leaving);
        QCOMPARE(ownerOf(QStringLiteral("before-sign-out")), heldFor);

        queueUnowned(QStringLiteral("next-session"));
        AccountHold::release(QStringLiteral("u-b"));
        QCOMPARE(ownerOf(QStringLiteral("next-session")), QStringLiteral("u-b"));
        QCOMPARE(ownerOf(QStringLiteral("before-sign-out")), heldFor);
    }
};

REGISTER_TEST(AccountHoldTest);
#include "account_hold_test.moc"
