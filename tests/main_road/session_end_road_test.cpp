#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
constexpr int kSessionStepMs = 15000;
const QString kSessionPhone = QStringLiteral("9876500001");
const QString kSessionExamId = QStringLiteral("exam-card-t1");
}  // namespace

// The sign-in ends in the middle of a timed test (the server refuses the token from one moment
// on): the student is told once, the answers and the submission made after it wait on this
// computer, and once the same student has signed in again they reach the server; then a
// submission cut off by the network waits the same way and goes once it is back. An entry of
// its own (main_road_session_end, tests/main_road/CMakeLists.txt) on a program and a sandbox of
// its own.
class MainRoadSessionEnd : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    // The sign-in pages, from the number to the code; `first` is the first sign-in of this
    // computer (the theme is asked then).
    bool signIn(bool first) {
        if (!world_->shows(QStringLiteral("Mobile number"))) return false;
        world_->settleStill(600);
        QWidget* field = world_->named(QStringLiteral("Mobile number"));
        auto* edit = qobject_cast<QLineEdit*>(field) ? qobject_cast<QLineEdit*>(field) : field->findChild<QLineEdit*>();
        if (!edit) return false;
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, kSessionPhone);
        QTest::keyClick(edit, Qt::Key_Return);
        if (!world_->shows(QStringLiteral("Code digit 1"))) return false;
        world_->named(QStringLiteral("Code digit 1"))->setFocus();
        for (const QChar digit : QStringLiteral("1234")) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        world_->settleStill(600);
        MainRoadWorld::click(world_->named(QStringLiteral("Verify Code")));
        if (!first) return true;
        if (!world_->waitFor("the home", [this] { return world_->routes() == QStringList{QStringLiteral("home")}; })) return false;
        // The theme is asked at a first sign-in; the walk follows the system's.
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Auto")) != nullptr; }, 5000)) {
            if (!world_->tap(QStringLiteral("Auto")) || !world_->tap(QStringLiteral("Use Auto"))) return false;
            world_->setFollowsSystemTheme(true);
        }
        world_->declineOffers();
        world_->declineOffers();
        world_->settle(3000);  // the welcome toast's time
        return true;
    }
    // What the server keeps of the demo student's attempts of the paper.
    QJsonArray attempts() const { return world_->sandboxData(QStringLiteral("/__sandbox/attempts?exam=") + kSessionExamId).toArray(); }
    QJsonObject latestAttempt() const {
        const QJsonArray all = attempts();
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }
    // The option the server keeps for the question in the latest attempt ("" when none).
    QString answerOnTheServer(const QString& questionId) const {
        return latestAttempt().value(QStringLiteral("answers")).toObject().value(questionId).toObject().value(QStringLiteral("selected")).toString();
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadSessionEnd") QSKIP("runs as the main road's session-end entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QTRY_COMPARE_WITH_TIMEOUT(world_->top(), QStringLiteral("login"), kSessionStepMs);
        QVERIFY(signIn(true));
    }
    void cleanupTestCase() { world_.reset(); }

    // A timed test under way: the first answer reaches the server, then the server ends the
    // sign-in. The next answer is refused and kept; the exam asks the student itself, and the
    // student chooses to finish first.
    void theSignInEndsDuringATimedTest() {
        QVERIFY(world_->tap(QStringLiteral("MCQ Bank")) && world_->on("testcategory") && world_->tap(QStringLiteral("Cardiology")));
        world_->declineOffers();
        QVERIFY(world_->showsStarting(QStringLiteral("Ischaemic heart disease")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Ischaemic heart disease")));
        QVERIFY(world_->on("mcqbankchapter") && world_->tap(QStringLiteral("Acute coronary syndromes")) && world_->showsStarting(QStringLiteral("Cardiology Test 1")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Cardiology Test 1")));
        QVERIFY(world_->on("ShowTestScreen"));
        world_->declineOffers();
        QVERIFY(world_->tap(QStringLiteral("Test")) && world_->on("testInstructionScreen"));
        QVERIFY(world_->tap(QStringLiteral("I have read the instructions.")) && world_->tap(QStringLiteral("Start Exam")) && world_->on("examScreen"));
        QVERIFY(world_->showsStarting(QStringLiteral("Option B")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option B")));
        QVERIFY(world_->waitFor("the first answer on the server", [this] { return answerOnTheServer(QStringLiteral("q-card-001")) == QLatin1String("B"); }));

        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/sessions/expire"), QByteArray("{\"phone\": \"") + kSessionPhone.toUtf8() + "\"}"));
        QVERIFY(world_->tap(QStringLiteral("Next")));
        QVERIFY(world_->showsStarting(QStringLiteral("Option C")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option C")));
        QVERIFY(world_->shows(QStringLiteral("Sign in again")));
        QVERIFY(world_->showsStarting(QStringLiteral("Saved on this device;")));
        world_->shot(QStringLiteral("s50_exam_asks"));
        QVERIFY(!world_->named(QStringLiteral("Session ended")));  // the exam tells the student itself
        QVERIFY(world_->tap(QStringLiteral("Later")));
        QVERIFY(world_->waitFor("the question to close", [this] { return !world_->named(QStringLiteral("Sign in again")); }));
        QVERIFY(answerOnTheServer(QStringLiteral("q-card-002")).isEmpty());
    }

    // The submission cannot reach the server: it waits on this computer, the exam closes, and
    // the student is told once, over the sign-in page (the exam's question does not linger).
    void theSubmissionWaitsAndTheStudentIsTold() {
        QVERIFY(world_->showsStarting(QStringLiteral("Question 10,")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 10,")));
        QVERIFY(world_->tap(QStringLiteral("Submit")));
        MainRoadWorld::click(world_->named(QStringLiteral("Submit exam")) ? world_->named(QStringLiteral("Submit exam")) : world_->named(QStringLiteral("Submit")));
        QVERIFY(world_->waitFor("the notice over the sign-in page", [this] {
            return world_->top() == QLatin1String("login") && world_->named(QStringLiteral("Session ended"));
        }, 40000));
        QVERIFY(world_->routes().contains(QStringLiteral("ShowTestScreen")));  // the test's page waits beneath
        QVERIFY(!world_->routes().contains(QStringLiteral("examScreen")));
        QVERIFY(!world_->named(QStringLiteral("Sign in again")));
        world_->settleStill(400);
        world_->shot(QStringLiteral("s51_session_ended"));
        QVERIFY(!latestAttempt().value(QStringLiteral("submitted")).toBool());
        // Its one answer (the sign-in page has a "Sign in" of its own).
        QWidget* answer = nullptr;
        for (QWidget* w : world_->named(QStringLiteral("Session ended"))->findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == QLatin1String("Sign in")) answer = w;
        QVERIFY(answer);
        MainRoadWorld::click(answer);
        QVERIFY(world_->waitFor("the notice to close", [this] { return !world_->named(QStringLiteral("Session ended")); }));
        QCOMPARE(world_->top(), QStringLiteral("login"));
    }

    // The same student signs in again: back on the test's page, where the kept answer and the
    // held submission reach the server with the new sign-in, and nothing is left waiting.
    void theSameStudentsSignInSendsWhatWaited() {
        QVERIFY(signIn(false));
        QVERIFY(world_->on("ShowTestScreen"));
        QVERIFY(world_->waitFor("the submission on the server", [this] { return latestAttempt().value(QStringLiteral("submitted")).toBool(); }, 30000));
        QCOMPARE(answerOnTheServer(QStringLiteral("q-card-001")), QStringLiteral("B"));
        QCOMPARE(answerOnTheServer(QStringLiteral("q-card-002")), QStringLiteral("C"));
        QCOMPARE(attempts().size(), 1);
        QVERIFY(world_->waitFor("nothing waiting", [this] {
            return !world_->namedStarting(QStringLiteral("1 action waiting")) && !world_->namedStarting(QStringLiteral("Submission waiting"));
        }));
        QVERIFY(!world_->named(QStringLiteral("Session ended")));
        world_->settleStill(600);
        world_->shot(QStringLiteral("s52_signed_in_again"));
    }

    // The test again, and its submission cut off on the way (the connection drops each time):
    // it is kept on this computer, the test's page says it waits, and once the network is back
    // it reaches the server with its answer, the page no longer waiting.
    void aSubmissionCutOffWaitsAndIsSent() {
        QVERIFY(world_->tap(QStringLiteral("Test")) && world_->on("testInstructionScreen"));
        QVERIFY(world_->tap(QStringLiteral("I have read the instructions.")) && world_->tap(QStringLiteral("Start Exam")) && world_->on("examScreen"));
        QVERIFY(world_->waitFor("the new attempt", [this] { return attempts().size() == 2; }));
        QVERIFY(world_->showsStarting(QStringLiteral("Option A")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Option A")));
        QVERIFY(world_->waitFor("the answer on the server", [this] { return answerOnTheServer(QStringLiteral("q-card-001")) == QLatin1String("A"); }));
        const QByteArray cut = R"({"path_prefix": "/api/v2/getReportBySubmitV2", "mode": "reset", "count": 1000})";
        QVERIFY(world_->sandboxPost(QStringLiteral("/__sandbox/faults"), cut));
        QVERIFY(world_->showsStarting(QStringLiteral("Question 10,")));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Question 10,")));
        QVERIFY(world_->tap(QStringLiteral("Submit")));
        MainRoadWorld::click(world_->named(QStringLiteral("Submit exam")) ? world_->named(QStringLiteral("Submit exam")) : world_->named(QStringLiteral("Submit")));
        QVERIFY(world_->waitFor("the test's page, the submission waiting", [this] {
            return world_->top() == QLatin1String("ShowTestScreen") && world_->named(QStringLiteral("Submission waiting"));
        }, 60000));
        QVERIFY(!world_->routes().contains(QStringLiteral("examScreen")));
        QVERIFY(!latestAttempt().value(QStringLiteral("submitted")).toBool());
        world_->settleStill(400);
        world_->shot(QStringLiteral("s53_submission_waiting"));

        // The network back, the submission goes: by the page's try still under way (its calls
        // retry), or else by "Send now".
        QVERIFY(world_->sandboxDelete(QStringLiteral("/__sandbox/faults")));
        const auto submitted = [this] { return latestAttempt().value(QStringLiteral("submitted")).toBool(); };
        if (!QTest::qWaitFor(submitted, 8000)) QVERIFY(world_->tap(QStringLiteral("Send the waiting submission")));  // "Send now"
        QVERIFY(world_->waitFor("the submission on the server", submitted, 30000));
        QCOMPARE(attempts().size(), 2);
        QCOMPARE(answerOnTheServer(QStringLiteral("q-card-001")), QStringLiteral("A"));
        QVERIFY(world_->waitFor("the page no longer waiting", [this] { return !world_->named(QStringLiteral("Submission waiting")); }));
        world_->settleStill(600);
        world_->shot(QStringLiteral("s54_submission_sent"));
    }
};
REGISTER_TEST(MainRoadSessionEnd);

#include "session_end_road_test.moc"
