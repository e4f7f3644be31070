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
    int customSubmits = 0;
    qint64 customSeconds = -2;
    int bookmarkSubmits = 0;
    QString bookmarkAsked;  // "<kind>|<test>|<all>" of the last bookmark hand-in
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
        b.submitCustom = [this](QString, qint64 seconds) -> QCoro::Task<bool> {
            ++customSubmits;
            customSeconds = seconds;
            co_return serverTakes;
        };
        b.submitBookmark = [this](QString, QString kind, QString testId, bool all) -> QCoro::Task<bool> {
            ++bookmarkSubmits;
            bookmarkAsked = kind + QLatin1Char('|') + testId + QLatin1Char('|') + (all ? QStringLiteral("all") : QString());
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

    // A held hand-in goes the way its attempt is handed in, also after the program started again
    // (read back from the disk): a bank test by its submission, a custom test by its own hand-in
    // with the seconds its clock ran, a test of bookmarks by reading its test's attempts again
    // (its kind, its test and whether it is every bookmark's pool); and only once none of its
    // answers waits any more.
    void eachGoesTheWayItIsHandedIn_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a bank test") << QStringLiteral("bank");
        QTest::newRow("a custom test") << QStringLiteral("custom");
        QTest::newRow("a test of bookmarks") << QStringLiteral("bookmark");
    }
    void eachGoesTheWayItIsHandedIn() {
        QFETCH(QString, kind);
        HeldWorld w;
        if (kind == QLatin1String("custom")) w.held.hold(QStringLiteral("ue-2"), QStringLiteral("ct-1"), HeldTestSubmissions::HandIn::customTest, 73);
        else if (kind == QLatin1String("bookmark")) w.held.holdBookmarkTest(QStringLiteral("ue-2"), QStringLiteral("MockBookmark"), QStringLiteral("bmt-4"), true);
        else w.held.hold(QStringLiteral("ue-2"), QStringLiteral("exam-2"));
        HeldTestSubmissions again(Preferences::instance(), w.backend());
        w.waitingAnswers = 1;
        QVERIFY(!awaitTask(again.send(QStringLiteral("ue-2"))));
        QCOMPARE(w.submits + w.customSubmits + w.bookmarkSubmits, 0);
        w.waitingAnswers = 0;
        QVERIFY(awaitTask(again.send(QStringLiteral("ue-2"))));
        QCOMPARE(w.submits, kind == QLatin1String("bank") ? 1 : 0);
        QCOMPARE(w.customSubmits, kind == QLatin1String("custom") ? 1 : 0);
        QCOMPARE(w.bookmarkSubmits, kind == QLatin1String("bookmark") ? 1 : 0);
        if (kind == QLatin1String("custom")) QCOMPARE(w.customSeconds, qint64(73));
        if (kind == QLatin1String("bookmark")) QCOMPARE(w.bookmarkAsked, QStringLiteral("MockBookmark|bmt-4|all"));
        QVERIFY(!again.isHeld(QStringLiteral("ue-2")));
        QVERIFY(again.isHeld(QStringLiteral("ue-1")));
    }
};

REGISTER_TEST(HeldTestSubmissionsTest);
#include "held_test_submissions_test.moc"
