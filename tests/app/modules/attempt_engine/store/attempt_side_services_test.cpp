/*
 * Checks the small clients around an attempt against a scripted transport and a clock that the
 * test moves by hand, so replies, delays and time-outs need no real network or waiting. A test
 * registers an answer for a method and address, passes the service call through run(), and then
 * compares the returned value and often the recorded request as well. Tables list the replies a
 * client must tell apart, with an empty string standing for an absent optional. Each test has its
 * own AttemptWorld, but ExamModeService is a single instance for the whole process.
 */
#include <QTest>

#include "app/modules/attempt_engine/store/local_notifier.h"
#include "app/modules/attempt_engine/store/srs_daily_reminder_service.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

Answer ok(const Json& body) { return Answer::json(200, QByteArray::fromStdString(body.dump())); }

// A notification facility that cannot be prepared the first time it is asked.
class FailsFirstNotifier : public TimerLocalNotifier {
public:
    // Counts every call, the throwing one included, so 2 means one failure followed by one
    // success.
    int setups = 0;
    // The counter goes up before the throw, so only the first call fails. Later calls do nothing,
    // and the base class's own preparation is not run.
    void initialize() override {
        if (++setups == 1) throw std::runtime_error("notifications unavailable");
    }
};

}  // namespace

// The small clients around an attempt: the server clock sample, exam mode, the attempt lock,
// the mock claim, the daily reminder, the retake and the filtered re-attempt.
class AttemptSideServicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    AttemptEngineServices& s() { return world_->services(); }
    // A QCoro task starts running as soon as it is created, so the call is already under way on
    // entry. The first advance runs what is due at once; the second moves the clock 40 seconds,
    // enough for delayed replies to arrive and for a hanging request to reach its time limit. Only
    // then is the result awaited; awaiting first would block on a clock that nobody moves.
    template <typename T>
    T run(QCoro::Task<T> task) {
        world_->advance(0);
        world_->advance(40'000);
        return awaitTask(std::move(task));
    }
    // Needs at least one recorded request, and throws if the body is not JSON.
    Json lastBody() { return Json::parse(world_->net().requests.last().body.toStdString()); }
    // The reference points into the request list, so use it before another request is recorded.
    const HttpHeaders& lastHeaders() { return world_->net().requests.last().headers; }

private slots:
    void init() { world_ = std::make_unique<AttemptWorld>(); }
    void cleanup() { world_.reset(); }

    void serverTimeSample_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("taken");
        // The server's reading lies 2500 ms before 1'700'000'000'000, the instant from which the
        // expected offset is counted.
        const qint64 server = 1'700'000'000'000 - 2500;
        QTest::newRow("inside data") << ok(Json{{"data", {{"server_time_ms", server}}}}) << true;
        QTest::newRow("at the top") << ok(Json{{"server_time_ms", server}}) << true;
        // A data field that is not an object is passed over and the time is taken from the top
        // level instead.
        QTest::newRow("data not an object") << ok(Json{{"data", "x"}, {"server_time_ms", server}}) << true;
        QTest::newRow("missing") << ok(Json{{"data", Json::object()}}) << false;
        QTest::newRow("error status") << Answer::json(500, "{}") << false;
        QTest::newRow("no connection") << Answer::fail(Fault::Connection) << false;
    }
    void serverTimeSample() {
        QFETCH(Answer, answer);
        QFETCH(bool, taken);
        world_->net().on("GET", AttemptWorld::api("/server-time"), answer.after(400));
        QCOMPARE(run(s().serverTime().sampleNow()), taken);
        // A failed sample leaves the offset unset, not zero, so "unknown" stays distinct from "no
        // difference".
        QCOMPARE(s().serverTime().offsetMs().has_value(), taken);
        // The reply takes 400 ms, and half of that, 200, is taken as the way back. The server's
        // reading is thus matched to 200 ms after sending: 200 + 2500 = 2700 ms, positive when the
        // device's clock is ahead.
        if (taken) QCOMPARE(*s().serverTime().offsetMs(), qint64(2500 + 400 - 200));
    }

    // Two enters are undone by a single exit, so callers cannot nest them. The wake lock is still
    // requested on each call, repeated or not, which gives true, true, false.
    void examModeIsNotCounted() {
        ExamModeService& mode = ExamModeService::instance();
        awaitTask(mode.enter());
        awaitTask(mode.enter());
        awaitTask(mode.exit());
        QVERIFY(!mode.inExam());
        QCOMPARE(world_->recorded.wakeLock, (QList<bool>{true, true, false}));
        // Suppression needs both conditions: exam mode on and false as the argument. Here the exam
        // is over, so even false does not suppress.
        QVERIFY(!mode.shouldSuppressConnectivityBanner(false));
        awaitTask(mode.enter());
        QVERIFY(mode.shouldSuppressConnectivityBanner(false));
        QVERIFY(!mode.shouldSuppressConnectivityBanner(true));
    }

    void attemptLock_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("acquired");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("holder");
        QTest::newRow("granted") << ok(Json{{"success", true}}) << true << QString() << false;
        // The 409 body has no error text; the message comes from the client, and the holder from
        // the reply.
        QTest::newRow("held elsewhere") << Answer::json(409, R"({"holder":{"device_label":"Windows"}})") << false
                                        << "Already in progress on another device." << true;
        QTest::newRow("refused with a reason") << ok(Json{{"success", false}, {"error", "closed"}}) << false << "closed" << false;
        // A refusal that gives no reason still ends with an error text, "unknown", so a refused
        // outcome in this table is never without one.
        QTest::newRow("refused without one") << ok(Json{{"success", false}}) << false << "unknown" << false;
        // An unreadable reply and a lost connection both count as acquired, with no error set. The
        // mock claim treats the same two kinds of trouble the other way, as a failure.
        QTest::newRow("not JSON fails open") << Answer::json(200, "<html>") << true << QString() << false;
        QTest::newRow("no connection fails open") << Answer::fail(Fault::Connection) << true << QString() << false;
    }
    void attemptLock() {
        QFETCH(Answer, answer);
        QFETCH(bool, acquired);
        QFETCH(QString, error);
        QFETCH(bool, holder);
        world_->net().on("POST", AttemptWorld::api("/session-lock/acquire"), answer);
        const SessionLockOutcome out = run(s().sessionLock().acquire("exam-1"));
        QCOMPARE(out.acquired, acquired);
        QCOMPARE(out.error.value_or(QString()), error);
        QCOMPARE(out.holder.has_value(), holder);
    }

    // With nobody signed in and no stored device id, the request is still sent: both headers are
    // left out, while the body keeps device_id as an empty string.
    void lockRequestWithoutSignIn() {
        world_->net().on("POST", AttemptWorld::api("/session-lock/acquire"), ok(Json{{"success", true}}));
        run(s().sessionLock().acquire("exam-1"));
        QVERIFY(!lastHeaders().contains("Authorization") && !lastHeaders().contains("X-Device-Id"));
        // The whole body is compared, so an added or renamed field fails here too.
        JSON_COMPARE(lastBody(), (Json{{"kind", "mock_exam"}, {"resource_id", "exam-1"}, {"device_id", ""}, {"device_label", "Windows"}}));
        world_->signIn();
        // The lock takes its device id from this key; the claim test below stores its id under a
        // different one.
        world_->prefs().setString("device_id_v1", "dev-7");
        run(s().sessionLock().acquire("exam-1"));
        QCOMPARE(lastHeaders().value("X-Device-Id"), QByteArray("dev-7"));
        QCOMPARE(lastHeaders().value("Authorization"), QByteArray("tok-1"));
    }

    void mockClaim_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("label");
        QTest::newRow("claimed") << ok(Json{{"active_device_label", "Windows (Pelskora)"}}) << true << QString() << "Windows (Pelskora)";
        // The empty body names no device, so the label falls back to "another device". For the
        // other failures the label stays unset.
        QTest::newRow("elsewhere, unnamed") << Answer::json(409, "{}") << false << "attempt_in_progress_elsewhere" << "another device";
        // The status becomes part of the reason, while a reply that cannot be read or never comes
        // is reported as "network".
        QTest::newRow("server error") << Answer::json(500, "{}") << false << "http_500" << QString();
        QTest::newRow("200 not JSON") << Answer::json(200, "<html>") << false << "network" << QString();
        // The request never gets an answer; it ends because run() moves the clock past the
        // client's time limit.
        QTest::newRow("no reply in time") << Answer::fail(Fault::Hang) << false << "network" << QString();
    }
    void mockClaim() {
        QFETCH(Answer, answer);
        // This local hides the ok() helper for the rest of the function, so replies are built in
        // the data function.
        QFETCH(bool, ok);
        QFETCH(QString, reason);
        QFETCH(QString, label);
        world_->signIn();
        world_->prefs().setString("deviceId", "dev-2");
        world_->net().on("POST", AttemptWorld::api("/mock/mock-1/claim"), answer);
        const MockClaimResult r = run(s().mockClaims().claim("mock-1", true));
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.reason.value_or(QString()), reason);
        QCOMPARE(r.activeDeviceLabel.value_or(QString()), label);
        // Only the 409 reason counts as a conflict; a server error or network trouble must not
        // lead to an offer to transfer.
        QCOMPARE(r.conflict(), reason == QLatin1String("attempt_in_progress_elsewhere"));
        QCOMPARE(lastHeaders().value("X-Device-Label"), QByteArray("Windows (Pelskora)"));
        QCOMPARE(lastHeaders().value("X-Device-Id"), QByteArray("dev-2"));
        // The second argument of claim(), true above, is what arrives as the transfer field.
        JSON_COMPARE(lastBody(), (Json{{"transfer", true}}));
        if (r.conflict())
            QVERIFY(MockExamClaimService::conflictText(r).startsWith(
                QStringLiteral("This mock is currently being attempted on another device. Transferring")));
    }

    // The user is signed in but no device id is stored, unlike in mockClaim. Both claim and
    // release then stop before sending; the claim says "no_session".
    void claimWithoutSession() {
        world_->signIn();
        QCOMPARE(run(s().mockClaims().claim("mock-1")).reason, std::optional<QString>("no_session"));
        run(s().mockClaims().release("mock-1"));
        QVERIFY(world_->net().requests.isEmpty());
        MockExamLock& lock = s().mockExamLock();
        // Only the mock id is filled in. Releasing such a half-filled lock must still leave it
        // empty.
        lock.mockId = QStringLiteral("m");
        awaitTask(lock.release());
        QVERIFY(lock.isEmpty());
    }

    // Hour and minute are judged separately: a bad hour becomes 8 and a bad minute 0, while the
    // other half is kept. So "25:10" gives 8:10 and "06:75" gives 6:00.
    void reminderTimes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("half past seven") << "07:30" << 7 << 30;
        // With no colon, the whole text is read as the hour.
        QTest::newRow("no colon") << "9" << 9 << 0;
        QTest::newRow("empty") << "" << 8 << 0;
        QTest::newRow("hour not a number") << "xx:15" << 8 << 15;
        QTest::newRow("minute not a number") << "10:xx" << 10 << 0;
        QTest::newRow("hour out of range") << "25:10" << 8 << 10;
        QTest::newRow("minute out of range") << "06:75" << 6 << 0;
        QTest::newRow("negative") << "-3:00" << 8 << 0;
    }
    void reminderTimes() {
        QFETCH(QString, text);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QCOMPARE(SrsDailyReminderService::parseTime(text), std::make_pair(hour, minute));
    }

    // The reminder runs on India time whatever the device's zone; a second schedule replaces the
    // first, and the desktop facility shows it while the program runs, then daily.
    void reminderScheduling() {
        const QTimeZone india("Asia/Kolkata");
        if (!india.isValid()) QSKIP("no time-zone database");
        // It is 06:00 in India, before the reminder time, so the first schedule lands on the same
        // day.
        world_->clock().setNowMs(QDateTime(QDate(2025, 11, 20), QTime(6, 0), india).toMSecsSinceEpoch());
        SrsDailyReminderService& reminder = s().srsReminder();
        TimerLocalNotifier& notifier = s().notifier();
        QStringList shown;
        notifier.setPresenter([&shown](const QString& title, const QString&) { shown << title; });
        reminder.schedule("07:30");
        QCOMPARE(notifier.pendingAt(SrsDailyReminderService::kNotificationId)->toTimeZone(india).time(), QTime(7, 30));
        QCOMPARE(notifier.pendingAt(SrsDailyReminderService::kNotificationId)->toTimeZone(india).date(), QDate(2025, 11, 20));
        // At 08:00 today's 07:30 has passed, so the same call now picks the 21st.
        world_->clock().setNowMs(QDateTime(QDate(2025, 11, 20), QTime(8, 0), india).toMSecsSinceEpoch());
        reminder.schedule("07:30");
        // Both calls use the same notification id, so the second takes the place of the first and
        // one stays pending.
        QCOMPARE(notifier.pendingCount(), 1);
        QCOMPARE(notifier.pendingAt(SrsDailyReminderService::kNotificationId)->toTimeZone(india).date(), QDate(2025, 11, 21));
        // The day runs from 08:00 on the 20th to 08:00 on the 21st and crosses 07:30 once: one
        // notice is shown, and the next is set for the 22nd.
        world_->advance(24 * 3'600'000);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(notifier.pendingAt(SrsDailyReminderService::kNotificationId)->toTimeZone(india).date(), QDate(2025, 11, 22));
        reminder.cancel();
        QCOMPARE(notifier.pendingCount(), 0);
    }

    // A setup that failed is tried again by the next call, which then schedules.
    void reminderSetupIsRetried() {
        // The notifier is declared before the service that uses it, so it is destroyed after it.
        FailsFirstNotifier notifier;
        SrsDailyReminderService reminder(notifier);
        // Must come before the call that logs. Qt Test also fails the test if this exact warning
        // never appears.
        QTest::ignoreMessage(QtWarningMsg, "SrsDailyReminderService init failed: notifications unavailable");
        // The exception stays inside schedule(): the caller sees only the warning, and nothing is
        // pending.
        reminder.schedule("07:30");
        QCOMPARE(notifier.pendingCount(), 0);
        reminder.schedule("07:30");
        QCOMPARE(notifier.setups, 2);
        QCOMPARE(notifier.pendingCount(), 1);
        reminder.cancel();
        QCOMPARE(notifier.setups, 2);  // prepared once it worked
        QCOMPARE(notifier.pendingCount(), 0);
    }

    // The kind travels as an int and is cast back in retake(). The custom rows differ in the id
    // they send: the main id when there is one, otherwise the exam's own id.
    void retake_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("mainId");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("idKey");
        QTest::addColumn<QString>("idValue");
        QTest::addColumn<QString>("typeWord");  // sent to both calls and handed to the screen
        QTest::newRow("test") << int(RetakeKind::regular) << QString() << "practicetestExams" << "exam_id" << "exam-1" << "";
        QTest::newRow("mock") << int(RetakeKind::masterMock) << QString() << "practicemastertestExams" << "exam_id" << "exam-1"
                              << "Master";
        QTest::newRow("custom, no main id") << int(RetakeKind::custom) << QString() << "PracticeCustomTestExamScreen" << "customTest_id"
                                            << "exam-1" << "Custom";
        QTest::newRow("custom with main id") << int(RetakeKind::custom) << "main-3" << "PracticeCustomTestExamScreen" << "customTest_id"
                                             << "main-3" << "Custom";
    }
    void retake() {
        QFETCH(int, kind);
        QFETCH(QString, mainId);
        QFETCH(QString, route);
        QFETCH(QString, idKey);
        QFETCH(QString, idValue);
        QFETCH(QString, typeWord);
        world_->signIn();
        // One question is enough for the retake to go on; retakeThatCannotStart covers the empty
        // list.
        world_->net().on("GET", AttemptWorld::api("/getMcqQuestionList/exam-1"),
                         ok(Json::array({{{"_id", "q1"}, {"question_text", "Stem"}, {"options", Json::array()}}})));
        // The _id of this reply becomes the userexamId handed to the screen.
        world_->net().on("POST", AttemptWorld::api("/customUserExamCreate"), Answer::json(201, R"({"_id":"ue-new"})"));
        const std::optional<RetakeResult> r = run(s().retakes().startPracticeRetake("exam-1", "Cardio test", RetakeKind(kind), mainId));
        QVERIFY(r);
        QCOMPARE(r->routeName, route);
        QCOMPARE(r->arguments.value("userexamId").toString(), QStringLiteral("ue-new"));
        QCOMPARE(r->arguments.value("type").toString(), typeWord);
        const TestExamPaperListModel paper = r->arguments.value("testData").value<TestExamPaperListModel>();
        QCOMPARE(paper.day, std::optional<QString>("0"));
        QCOMPARE(paper.examName, std::optional<QString>("Cardio test"));
        // The order of requests matters: the question list is fetched first and the attempt
        // created last, so first() and last() pick out the two calls.
        const HttpRequest& fetch = world_->net().requests.first();
        // For a regular test the word is empty, and the parameter is still sent, as a bare
        // "type=".
        QCOMPARE(fetch.url.query(), QStringLiteral("type=") + typeWord);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("type=") + typeWord);
        const Json body = lastBody();
        QCOMPARE(QString::fromStdString(body[idKey.toStdString()].get<std::string>()), idValue);
        QVERIFY(body["isPractice"].get<bool>());
        QCOMPARE(body["isCustom"].get<bool>(), kind == int(RetakeKind::custom));
        const auto start = IsoInstant::parse(QString::fromStdString(body["start_time"].get<std::string>()));
        const auto end = IsoInstant::parse(QString::fromStdString(body["end_time"].get<std::string>()));
        // The attempt is given a window of 14'400 seconds, which is 4 hours, for every kind of
        // retake.
        QCOMPARE(start->secondsUntil(*end), qint64(14'400));
    }

    void retakeThatCannotStart() {
        world_->signIn();
        world_->net().on("GET", AttemptWorld::api("/getMcqQuestionList/exam-1"), ok(Json::array()));
        QVERIFY(!run(s().retakes().startPracticeRetake("exam-1", "T", RetakeKind::regular)));
        // An empty question list ends the retake before the create call, so no attempt is left
        // behind on the server.
        QCOMPARE(world_->net().count("POST", AttemptWorld::api("/customUserExamCreate")), 0);
        // Registering the same address again replaces the earlier answer, so this time the fetch
        // succeeds and the create step is reached.
        world_->net().on("GET", AttemptWorld::api("/getMcqQuestionList/exam-1"), ok(Json::array({{{"_id", "q1"}}})));
        // The status reports success but there is no _id; without an attempt id the retake counts
        // as not started.
        world_->net().on("POST", AttemptWorld::api("/customUserExamCreate"), Answer::json(201, "{}"));
        QVERIFY(!run(s().retakes().startPracticeRetake("exam-1", "T", RetakeKind::regular)));
    }

    // The expected text packs the whole result: "ok|id|name|total" for success, "hint|text" for a
    // refusal and "none" for an empty optional.
    void reattempt_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("expect");
        // The id comes as a number and the total as 7.0; they must end as the text 88 and the
        // integer 7.
        QTest::newRow("created") << ok(Json{{"success", true}, {"customTest_id", 88}, {"preview", {{"name", "Wrong ones"}, {"total_questions", 7.0}}}})
                                 << "ok|88|Wrong ones|7";
        // With no top-level id or preview, id and name are taken from custom_test, and the total
        // stays 0.
        QTest::newRow("from the custom test") << ok(Json{{"success", true}, {"custom_test", {{"_id", "ct-1"}, {"testName", "Retry"}}}})
                                              << "ok|ct-1|Retry|0";
        QTest::newRow("success without ids") << ok(Json{{"success", true}}) << "ok|||0";
        QTest::newRow("refused with hint") << ok(Json{{"success", false}, {"hint", "Nothing wrong"}}) << "hint|Nothing wrong";
        QTest::newRow("refused without hint") << ok(Json{{"success", false}}) << "hint|Could not start this reattempt.";
        // A success status other than 200 gives no result at all, whereas 404 and 500 below give a
        // refusal with the default hint.
        QTest::newRow("other status") << Answer::json(201, "{}") << "none";
        // The server answered, refusing: the reattempt failed, the network did not.
        QTest::newRow("not found") << Answer::json(404, R"({"success":false,"message":"Exam not found"})")
                                   << "hint|Could not start this reattempt.";
        QTest::newRow("server error") << Answer::json(500, "{}") << "hint|Could not start this reattempt.";
        // A preview of the wrong type voids the whole reply, although success is true.
        QTest::newRow("preview not an object") << ok(Json{{"success", true}, {"preview", 3}}) << "none";
    }
    void reattempt() {
        QFETCH(Answer, answer);
        QFETCH(QString, expect);
        world_->signIn();
        world_->net().on("POST", AttemptWorld::api("/exam/exam-1/reattempt"), answer);
        const std::optional<ExamReattemptResult> r = run(s().reattempts().create("exam-1", "wrong"));
        // Checked before the early return, so the rows that expect "none" also prove what was
        // sent.
        JSON_COMPARE(lastBody(), (Json{{"filter", "wrong"}}));
        if (expect == QLatin1String("none")) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        // The two strings fill %1 and %2 in one step, so a percent sign in a name cannot be taken
        // for a placeholder; the number then fills %3.
        const QString got = r->success ? QStringLiteral("ok|%1|%2|%3").arg(r->customTestId, r->testName).arg(r->totalQuestions)
                                       : QStringLiteral("hint|") + *r->hint;
        QCOMPARE(got, expect);
    }

    // No answer is registered here: the call has to give up before it reaches the transport.
    void reattemptWithoutSignInSendsNothing() {
        QVERIFY(!run(s().reattempts().create("exam-1", "wrong")));
        QVERIFY(world_->net().requests.isEmpty());
    }
};

REGISTER_TEST(AttemptSideServicesTest);
#include "attempt_side_services_test.moc"
