#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/services/community/discussion_unread_service.h"
#include "app/services/storage/secure_token_store.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

// The unread poll started at sign-in: every poll carries the token of the account signed in
// now, sign-out stops it and forgets the count, and the next sign-in starts it again.
class DiscussionUnreadPollTest : public QObject {
    Q_OBJECT
private slots:
    void followsTheSignedInAccount() {
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        SecureTokenStore::instance().resetForTesting();
        FakeTransport fake;
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/discussion/inbox/unread-count")).path();
        fake.on("GET", path, FakeTransport::Answer::json(200, R"({"success":true,"data":{"count":4}})"));
        DiscussionUnreadService poll;
        poll.setClientForTests(&fake);
        testing_support::awaitTask(SecureTokenStore::instance().writeToken(QStringLiteral("tok-a")));
        poll.start();
        QVERIFY(poll.started());
        QTRY_COMPARE_WITH_TIMEOUT(poll.inboxUnread(), 4, 3000);
        QCOMPARE(fake.requests.last().headers.value("Authorization"), QByteArray("tok-a"));
        poll.start();  // a second start changes nothing
        QCOMPARE(fake.count("GET", path), 1);

        testing_support::awaitTask(SecureTokenStore::instance().writeToken(QStringLiteral("tok-b")));
        testing_support::awaitTask(poll.refresh());
        QCOMPARE(fake.requests.last().headers.value("Authorization"), QByteArray("tok-b"));

        poll.stop();
        QVERIFY(!poll.started());
        QCOMPARE(poll.inboxUnread(), 0);
        testing_support::awaitTask(SecureTokenStore::instance().clearAll());
        testing_support::awaitTask(poll.refresh());
        QCOMPARE(fake.count("GET", path), 2);  // nobody signed in: nothing is sent
        poll.start();
        QVERIFY(poll.started());
        SecureTokenStore::instance().resetForTesting();
    }
};

REGISTER_TEST(DiscussionUnreadPollTest);
#include "discussion_unread_poll_test.moc"
