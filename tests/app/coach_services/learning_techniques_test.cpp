/*
 * Checks what LearningTechniquesService sends, which replies it accepts, how long it waits and
 * what it logs. Most tests are tables whose rows name an operation as text, which the test body
 * turns into a service call answered by the fake transport. The virtual clock of CoachWorld plays
 * delayed and hanging replies without real waiting. CoachLog gathers the "[Techniques] " lines, so
 * a test can tell a quiet refusal from a logged failure.
 */
#include <QTest>

#include "app/services/coach/learning_techniques_service.h"
#include "tests/app/coach_services/coach_world.h"
#include "tests/support/test_registry.h"

using namespace coach_testing;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// The learning techniques client: only a missing token stops it, every failure (a malformed
// reply too) is caught and logged, and the score is taken whatever its "success" says.
class LearningTechniquesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CoachWorld> world_;

    // Adds the tail to the common prefix in the form the fake transport records: "/mood" becomes
    // the API root's path followed by "/brain/techniques/mood".
    static QString techniquesPath(const char* tail) { return CoachWorld::path(QStringLiteral("/brain/techniques") + QLatin1String(tail)); }

private slots:
    void init() { world_ = std::make_unique<CoachWorld>(); }
    void cleanup() { world_.reset(); }

    void emptyTokenIsSentMissingIsNot() {
        world_->net().setFallback(CoachWorld::ok({{"success", true}}));
        LearningTechniquesService service;
        // Stores a token that is present but empty, whereas signOut below removes the key. The
        // service treats the two differently: the first still leads to a request, the second does
        // not.
        world_->signIn(QString());
        QVERIFY(awaitTask(service.setMood(QStringLiteral("focused"))));
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray());
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"mood":"focused"})"));
        world_->signOut();
        QVERIFY(!awaitTask(service.setMood(QStringLiteral("tired"))));
        QVERIFY(!awaitTask(service.today()));
        QVERIFY(!awaitTask(service.computeScore()));
        // Still the single request from before signing out, so the three refused calls never
        // reached the transport.
        QCOMPARE(world_->net().requests.size(), 1);
    }

    void bodies() {
        // The queue mixes an object with the bare number 3, and "reviewed" holds text in place of
        // a boolean. One reply thus shows that entries which are not objects are dropped and that
        // a flag of the wrong kind reads as false.
        world_->net().setFallback(CoachWorld::ok({{"success", true}, {"queue", {{{"hint", "ECG axis"}, {"reviewed", "yes"}}, 3}}}));
        LearningTechniquesService service;
        QVERIFY(awaitTask(service.pomodoroStart()));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral("{}"));
        QVERIFY(awaitTask(service.pomodoroComplete(true)));
        // Comparing the raw text fixes the key names, the value kinds and the compact form; true
        // must go out as a JSON boolean, not as "true" in quotes.
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"was_interrupted":true})"));
        QVERIFY(awaitTask(service.respondRecall(QStringLiteral("Loop diuretic"), 4)));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"response":"Loop diuretic","self_rating":4})"));
        QVERIFY(awaitTask(service.markPreSleepReviewed(2)));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"item_index":2})"));
        const auto queue = awaitTask(service.preSleepBuild());
        // This request carries no body at all, unlike pomodoroStart above, which sends an empty
        // object. computeScore below behaves like this one.
        QVERIFY(world_->net().requests.last().body.isEmpty());
        QCOMPARE(queue->size(), 1);
        QCOMPARE(queue->first().hint, QStringLiteral("ECG axis"));
        QVERIFY(!queue->first().reviewed);
        awaitTask(service.computeScore());
        QVERIFY(world_->net().requests.last().body.isEmpty());
        QCOMPARE(world_->net().requests.last().url.path(), techniquesPath("/compute-score"));
    }

    // In each row "value" says whether the call yields a result, and "log" is the beginning of the
    // one line expected, with empty text meaning that nothing may be logged.
    void replies_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("log");
        // A successful reply without a session still gives a value: a session in which every field
        // has its default.
        QTest::newRow("today, no session") << "today" << Answer::json(200, R"({"success":true})") << true << "";
        QTest::newRow("today, queue not a list") << "today" << Answer::json(200, R"({"success":true,"session":{"pre_sleep_queue":{}}})") << false
                                                 << "[Techniques] today failed: ";
        QTest::newRow("today, blocks not a list") << "today" << Answer::json(200, R"({"success":true,"session":{"pomodoro_blocks":1}})") << false
                                                  << "[Techniques] today failed: ";
        // A plain HTTP error gives no value but is not logged, as the 500 row for the score shows
        // too. The logged rows are those where the reply cannot be read or comes too late.
        QTest::newRow("today, 401") << "today" << Answer::json(401, "{}") << false << "";
        // A null prompt is an ordinary "nothing to ask" and stays quiet, while a prompt that is
        // text instead of an object, in the next row, is malformed and logged.
        QTest::newRow("prompt null") << "recallPrompt" << Answer::json(200, R"({"success":true,"prompt":null})") << false << "";
        QTest::newRow("prompt is text") << "recallPrompt" << Answer::json(200, R"({"success":true,"prompt":"Name it"})") << false
                                        << "[Techniques] recallPrompt failed: ";
        QTest::newRow("prompt ok") << "recallPrompt" << Answer::json(200, R"({"success":true,"prompt":{"prompt":"Name it"}})") << true << "";
        // The score of 70 is accepted although "success" is false; the other operations look at
        // that flag.
        QTest::newRow("score without success") << "computeScore" << Answer::json(200, R"({"success":false,"score":70})") << true << "";
        QTest::newRow("score 500") << "computeScore" << Answer::json(500, "{}") << false << "";
        QTest::newRow("score not json") << "computeScore" << Answer::json(200, "x") << false << "[Techniques] computeScore failed: ";
        // Only a JSON boolean counts as success, so the text "true" gives false, without a log
        // line.
        QTest::newRow("mood success text") << "setMood" << Answer::json(200, R"({"success":"true"})") << false << "";
        // The reply never comes, and the virtual clock jumps to the time limit. The line names the
        // request path here, where today, recallPrompt, preSleepBuild and computeScore log their
        // own names.
        QTest::newRow("mood time-out") << "setMood" << Answer::fail(testing_support::FakeTransport::Fault::Hang) << false
                                       << "[Techniques] /brain/techniques/mood failed: ";
        // The limit for this call is 15,000 ms: a reply after 14,990 ms is taken, and one after
        // 15,010 ms in the next row is a failure.
        QTest::newRow("pre-sleep 15 s") << "preSleepBuild" << Answer::json(200, R"({"success":true})").after(14'990) << true << "";
        QTest::newRow("pre-sleep late") << "preSleepBuild" << Answer::json(200, R"({"success":true})").after(15'010) << false
                                        << "[Techniques] preSleepBuild failed: ";
    }
    void replies() {
        QFETCH(QString, op);
        QFETCH(Answer, answer);
        QFETCH(bool, value);
        QFETCH(QString, log);
        // As the fallback, the row's answer serves whatever path the chosen operation asks for.
        world_->net().setFallback(answer);
        LearningTechniquesService service;
        CoachLog capture(QStringLiteral("[Techniques] "));
        bool got = false;
        if (op == "today") {
            const auto s = awaitTask(service.today());
            got = s.has_value();
            // Reached only by the row without a session, and checks that its fields are empty or
            // zero and the optional ones unset.
            if (s) QVERIFY(s->mood.isEmpty() && s->pomodoroCompleted == 0 && !s->activeRecall && s->preSleepQueue.isEmpty() && !s->dailyScore);
        }
        if (op == "recallPrompt") got = awaitTask(service.recallPrompt()).has_value();
        if (op == "computeScore") {
            const auto score = awaitTask(service.computeScore());
            got = score.has_value();
            if (score) QCOMPARE(coach_json_score(*score), 70);
        }
        if (op == "setMood") got = awaitTask(service.setMood(QStringLiteral("calm")));
        if (op == "preSleepBuild") got = awaitTask(service.preSleepBuild()).has_value();
        QCOMPARE(got, value);
        if (log.isEmpty())
            QVERIFY2(capture.lines().isEmpty(), qPrintable(capture.lines().join('\n')));
        else {
            // Exactly one line: a failure must not be reported twice on its way out of the
            // service.
            QCOMPARE(capture.lines().size(), 1);
            // Only the beginning is compared, as the rest of the line is the error's own text.
            QVERIFY2(capture.lines().first().startsWith(log), qPrintable(capture.lines().first()));
        }
    }

    // Each operation's method, path and time limit, both sides of the limit: a reply just inside
    // it is taken, one just past it is a failure (logged under the operation's name).
    void operations_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<qint64>("limitMs");
        QTest::addColumn<QString>("logName");
        // Most operations wait 12 s; preSleepBuild has 15 s and computeScore 10 s. The last column
        // is what the log line names: the path for operations that return a plain bool, the
        // operation's name for those that return a value.
        QTest::newRow("today") << "today" << QByteArray("GET") << "/today" << qint64(12'000) << "today";
        QTest::newRow("setMood") << "setMood" << QByteArray("POST") << "/mood" << qint64(12'000) << "/brain/techniques/mood";
        QTest::newRow("recallPrompt") << "recallPrompt" << QByteArray("GET") << "/recall-prompt" << qint64(12'000) << "recallPrompt";
        QTest::newRow("respondRecall") << "respondRecall" << QByteArray("POST") << "/recall-respond" << qint64(12'000) << "/brain/techniques/recall-respond";
        QTest::newRow("pomodoroStart") << "pomodoroStart" << QByteArray("POST") << "/pomodoro/start" << qint64(12'000) << "/brain/techniques/pomodoro/start";
        QTest::newRow("pomodoroComplete") << "pomodoroComplete" << QByteArray("POST") << "/pomodoro/complete" << qint64(12'000)
                                          << "/brain/techniques/pomodoro/complete";
        QTest::newRow("preSleepBuild") << "preSleepBuild" << QByteArray("POST") << "/pre-sleep/build" << qint64(15'000) << "preSleepBuild";
        QTest::newRow("markPreSleepReviewed") << "markPreSleepReviewed" << QByteArray("POST") << "/pre-sleep/reviewed" << qint64(12'000)
                                              << "/brain/techniques/pre-sleep/reviewed";
        QTest::newRow("reflection") << "reflection" << QByteArray("POST") << "/reflection" << qint64(12'000) << "/brain/techniques/reflection";
        QTest::newRow("computeScore") << "computeScore" << QByteArray("POST") << "/compute-score" << qint64(10'000) << "computeScore";
    }
    void operations() {
        QFETCH(QString, op);
        QFETCH(QByteArray, method);
        QFETCH(QString, tail);
        QFETCH(qint64, limitMs);
        QFETCH(QString, logName);
        const QString path = techniquesPath(tail.toUtf8().constData());
        // One body that suits every operation: it holds a session, a prompt and a queue, and each
        // call reads the part it needs.
        const QByteArray ok = R"({"success":true,"session":{},"prompt":{"prompt":"Name it"},"queue":[]})";
        // The answers are used in order, one per run. With a limit of 12,000 ms the first comes
        // after 11,990 ms and the second after 12,010 ms, so the first run succeeds and the second
        // fails.
        world_->net().on(method, path, {Answer::json(200, ok).after(limitMs - 10), Answer::json(200, ok).after(limitMs + 10)});
        LearningTechniquesService service;
        CoachLog capture(QStringLiteral("[Techniques] "));
        QVERIFY(run(service, op));
        QCOMPARE(world_->net().count(method, path), 1);
        // Together with the count above, this shows that the only request made was the expected
        // one.
        QCOMPARE(world_->net().requests.size(), 1);
        const HttpRequest sent = world_->net().requests.last();
        // The stored token goes out as it is, with no scheme word such as "Bearer" in front.
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-1"));
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        QVERIFY(capture.lines().isEmpty());
        // Takes the second, late answer. The capture was still empty just before, so the single
        // line found next belongs to this run.
        QVERIFY(!run(service, op));
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY2(capture.lines().first().startsWith(QStringLiteral("[Techniques] %1 failed: ").arg(logName)), qPrintable(capture.lines().first()));
    }

    // A container of the wrong kind anywhere in the session is a malformed reply, not a default.
    void malformedSession_data() {
        QTest::addColumn<QByteArray>("session");
        QTest::newRow("active_recall a list") << QByteArray(R"({"active_recall":[]})");
        QTest::newRow("active_recall a text") << QByteArray(R"({"active_recall":"x"})");
        QTest::newRow("daily_score a number") << QByteArray(R"({"daily_score":3})");
        QTest::newRow("session a list") << QByteArray(R"([])");
    }
    void malformedSession() {
        QFETCH(QByteArray, session);
        // The row's bytes are spliced in as raw JSON, so a row can put any kind of value in the
        // session's place: "[]" makes the reply {"success":true,"session":[]}.
        world_->net().setFallback(Answer::json(200, R"({"success":true,"session":)" + session + "}"));
        LearningTechniquesService service;
        CoachLog capture(QStringLiteral("[Techniques] "));
        QVERIFY(!awaitTask(service.today()));
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY(capture.lines().first().startsWith(QStringLiteral("[Techniques] today failed: ")));
    }

    // Scalars of the wrong kind are treated more mildly than containers: the text "3" leaves the
    // completed count at 0, and the text "4" leaves the rating unset, while the rest of the
    // session is still read.
    void sessionReading() {
        const auto s = DailyTechniqueSession::fromJson(json_kit::parse(QByteArray(
            R"({"mood":"ok","pomodoro_completed":"3","active_recall":{"prompt":"Why?","self_rating":"4"},"daily_score":{"total":5}})")));
        QCOMPARE(s.pomodoroCompleted, 0);
        QVERIFY(s.activeRecall);
        QVERIFY(!s.activeRecall->selfRating);
        QCOMPARE(s.dailyScore->value("total", 0), 5);
        // A recall whose prompt is empty counts as no recall at all.
        QVERIFY(!DailyTechniqueSession::fromJson(json_kit::parse(QByteArray(R"({"active_recall":{"prompt":""}})"))).activeRecall);
    }

private:
    // Runs one operation; true when it gave a value (or true).
    static bool run(LearningTechniquesService& service, const QString& op) {
        if (op == "today") return awaitTask(service.today()).has_value();
        if (op == "setMood") return awaitTask(service.setMood(QStringLiteral("calm")));
        if (op == "recallPrompt") return awaitTask(service.recallPrompt()).has_value();
        if (op == "respondRecall") return awaitTask(service.respondRecall(QStringLiteral("ACE inhibitor"), 3));
        if (op == "pomodoroStart") return awaitTask(service.pomodoroStart());
        if (op == "pomodoroComplete") return awaitTask(service.pomodoroComplete(false));
        if (op == "preSleepBuild") return awaitTask(service.preSleepBuild()).has_value();
        if (op == "markPreSleepReviewed") return awaitTask(service.markPreSleepReviewed(0));
        if (op == "reflection") return awaitTask(service.reflection(QStringLiteral("Good day")));
        if (op == "computeScore") return awaitTask(service.computeScore()).has_value();
        // Ends the test program, so a misspelt name in a table row cannot pass for an operation
        // that failed. The return after it is never reached.
        qFatal("unknown operation");
        return false;
    }
    // Falls back to 0 when the score is missing, which cannot be mistaken for the 70 expected in
    // replies.
    static int coach_json_score(const Json& reply) { return reply.value("score", 0); }
};

REGISTER_TEST(LearningTechniquesTest);
#include "learning_techniques_test.moc"
