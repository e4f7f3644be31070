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

    static QString techniquesPath(const char* tail) { return CoachWorld::path(QStringLiteral("/brain/techniques") + QLatin1String(tail)); }

private slots:
    void init() { world_ = std::make_unique<CoachWorld>(); }
    void cleanup() { world_.reset(); }

    void emptyTokenIsSentMissingIsNot() {
        world_->net().setFallback(CoachWorld::ok({{"success", true}}));
        LearningTechniquesService service;
        world_->signIn(QString());
        QVERIFY(awaitTask(service.setMood(QStringLiteral("focused"))));
        QCOMPARE(world_->net().requests.size(), 1);
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray());
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"mood":"focused"})"));
        world_->signOut();
        QVERIFY(!awaitTask(service.setMood(QStringLiteral("tired"))));
        QVERIFY(!awaitTask(service.today()));
        QVERIFY(!awaitTask(service.computeScore()));
        QCOMPARE(world_->net().requests.size(), 1);
    }

    void bodies() {
        world_->net().setFallback(CoachWorld::ok({{"success", true}, {"queue", {{{"hint", "ECG axis"}, {"reviewed", "yes"}}, 3}}}));
        LearningTechniquesService service;
        QVERIFY(awaitTask(service.pomodoroStart()));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral("{}"));
        QVERIFY(awaitTask(service.pomodoroComplete(true)));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"was_interrupted":true})"));
        QVERIFY(awaitTask(service.respondRecall(QStringLiteral("Loop diuretic"), 4)));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"response":"Loop diuretic","self_rating":4})"));
        QVERIFY(awaitTask(service.markPreSleepReviewed(2)));
        QCOMPARE(QString::fromUtf8(world_->net().requests.last().body), QStringLiteral(R"({"item_index":2})"));
        const auto queue = awaitTask(service.preSleepBuild());
        QVERIFY(world_->net().requests.last().body.isEmpty());
        QCOMPARE(queue->size(), 1);
        QCOMPARE(queue->first().hint, QStringLiteral("ECG axis"));
        QVERIFY(!queue->first().reviewed);
        awaitTask(service.computeScore());
        QVERIFY(world_->net().requests.last().body.isEmpty());
        QCOMPARE(world_->net().requests.last().url.path(), techniquesPath("/compute-score"));
    }

    void replies_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("log");
        QTest::newRow("today, no session") << "today" << Answer::json(200, R"({"success":true})") << true << "";
        QTest::newRow("today, queue not a list") << "today" << Answer::json(200, R"({"success":true,"session":{"pre_sleep_queue":{}}})") << false
                                                 << "[Techniques] today failed: ";
        QTest::newRow("today, blocks not a list") << "today" << Answer::json(200, R"({"success":true,"session":{"pomodoro_blocks":1}})") << false
                                                  << "[Techniques] today failed: ";
        QTest::newRow("today, 401") << "today" << Answer::json(401, "{}") << false << "";
        QTest::newRow("prompt null") << "recallPrompt" << Answer::json(200, R"({"success":true,"prompt":null})") << false << "";
        QTest::newRow("prompt is text") << "recallPrompt" << Answer::json(200, R"({"success":true,"prompt":"Name it"})") << false
                                        << "[Techniques] recallPrompt failed: ";
        QTest::newRow("prompt ok") << "recallPrompt" << Answer::json(200, R"({"success":true,"prompt":{"prompt":"Name it"}})") << true << "";
        QTest::newRow("score without success") << "computeScore" << Answer::json(200, R"({"success":false,"score":70})") << true << "";
        QTest::newRow("score 500") << "computeScore" << Answer::json(500, "{}") << false << "";
        QTest::newRow("score not json") << "computeScore" << Answer::json(200, "x") << false << "[Techniques] computeScore failed: ";
        QTest::newRow("mood success text") << "setMood" << Answer::json(200, R"({"success":"true"})") << false << "";
        QTest::newRow("mood time-out") << "setMood" << Answer::fail(testing_support::FakeTransport::Fault::Hang) << false
                                       << "[Techniques] /brain/techniques/mood failed: ";
        QTest::newRow("pre-sleep 15 s") << "preSleepBuild" << Answer::json(200, R"({"success":true})").after(14'990) << true << "";
        QTest::newRow("pre-sleep late") << "preSleepBuild" << Answer::json(200, R"({"success":true})").after(15'010) << false
                                        << "[Techniques] preSleepBuild failed: ";
    }
    void replies() {
        QFETCH(QString, op);
        QFETCH(Answer, answer);
        QFETCH(bool, value);
        QFETCH(QString, log);
        world_->net().setFallback(answer);
        LearningTechniquesService service;
        CoachLog capture(QStringLiteral("[Techniques] "));
        bool got = false;
        if (op == "today") {
            const auto s = awaitTask(service.today());
            got = s.has_value();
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
            QCOMPARE(capture.lines().size(), 1);
            QVERIFY2(capture.lines().first().startsWith(log), qPrintable(capture.lines().first()));
        }
    }

    void sessionReading() {
        const auto s = DailyTechniqueSession::fromJson(json_kit::parse(QByteArray(
            R"({"mood":"ok","pomodoro_completed":"3","active_recall":{"prompt":"Why?","self_rating":"4"},"daily_score":{"total":5}})")));
        QCOMPARE(s.pomodoroCompleted, 0);
        QVERIFY(s.activeRecall);
        QVERIFY(!s.activeRecall->selfRating);
        QCOMPARE(s.dailyScore->value("total", 0), 5);
        QVERIFY(!DailyTechniqueSession::fromJson(json_kit::parse(QByteArray(R"({"active_recall":{"prompt":""}})"))).activeRecall);
    }

private:
    static int coach_json_score(const Json& reply) { return reply.value("score", 0); }
};

REGISTER_TEST(LearningTechniquesTest);
#include "learning_techniques_test.moc"
