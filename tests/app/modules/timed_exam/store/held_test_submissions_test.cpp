#include <QSignalSpy>
#include <QTest>

#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/services/session/sign_in_session.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

namespace {

// A held submission of the student "u1" (signed in with "tok-A"), with a backend that counts
// what it is asked to do and answers as told.
struct HeldWorld {
    testing_support::TempStorage storage;
    int flushes = 0;
    int submits = 0;
    int waitingAnswers = 0;
    bool serverTakes = true;
    HeldTestSubmissions held;

    HeldWorld() : held(Preferences::instance(), backend()) {
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-A"));
        held.hold(QStringLiteral("ue-1"), QStringLiteral("exam-1"));
    }
    HeldTestSubmissions::Backend backend() {
        HeldTestSubmissions::Backend b;
        b.flushAnswers = [this](QString) -> QCoro::Task<int> {
            ++flushes;
            co_return waitingAnswers;
        };
        b.submit = [this](QString) -> QCoro::Task<bool> {
            ++submits;
            co_return serverTakes;
        };
        return b;
    }
};

}  // namespace

// A submission held on this computer while the server refused the sign-in goes only after a
// sign-in confirmed as its student's, and then on its own (the student need not press anything).
class HeldTestSubmissionsTest : public QObject {
    Q_OBJECT
private slots:
    void nothingGoesWhileTheSignInIsRefused() {
        HeldWorld w;
        SignInSession::instance().noteRefused("tok-A");
        QVERIFY(!awaitTask(w.held.send(QStringLiteral("ue-1"))));
        QCOMPARE(w.flushes + w.submits, 0);
        QCOMPARE(w.held.heldFor(QStringLiteral("exam-1")), QStringList{QStringLiteral("ue-1")});
    }

    // The same student's confirmed sign-in sends it (answers first); another student's does
    // not, and the submission stays under its owner.
    void theConfirmedSignInSendsIt_data() {
        QTest::addColumn<QString>("student");
        QTest::addColumn<int>("submits");
        QTest::newRow("the same student") << "u1" << 1;
        QTest::newRow("another student") << "u2" << 0;
    }
    void theConfirmedSignInSendsIt() {
        QFETCH(QString, student);
        QFETCH(int, submits);
        HeldWorld w;
        SignInSession::instance().noteRefused("tok-A");
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-B"));
        Preferences::instance().setString(QStringLiteral("user_id"), student);
        SignInSession::instance().confirmOwner(student);
        QTRY_COMPARE(w.submits, submits);
        QTest::qWait(20);
        QCOMPARE(w.submits, submits);
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        QCOMPARE(w.held.isHeld(QStringLiteral("ue-1")), submits == 0);
    }
};

REGISTER_TEST(HeldTestSubmissionsTest);
#include "held_test_submissions_test.moc"
