/*
 * Drives QuestionStatsService and DistributionInsightService, first against a fake transport with
 * scripted replies and then against a sandbox process. A typical test registers the replies for
 * one path, asks several times, and checks both the values returned and the number of requests
 * that went out, since the count is what shows whether an answer was shared, kept or asked for
 * again. The first class rebuilds its world for every test, while the second sets up its process,
 * sign-in and service root once and must undo them at the end.
 */
#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using testing_support::FakeTransport;

namespace {

// The average of 41600 ms is chosen to round up to 42 s, and no rank1 time is given so that its
// absence can be checked. The 940 attempts serve other tests as the sign that this reply was read,
// since the empty value has 0.
const QByteArray kStats = R"({"data":{"avg_time_ms":41600,"median_time_ms":38000,"accuracy_percent":62,"total_attempts":940}})";
// The tone differs from "info", the tone of an empty note, so a note that was really read can be
// told from the default.
const QByteArray kNote = R"({"success":true,"headline":"B drew 31%","body":"Compare B with C.","tone":"warn"})";

}  // namespace

// The answered page's per-question insights: one request per question (or question and letter)
// however many ask at once, kept for the run when they succeed and asked again when they did
// not, and the empty value for every failure.
class QuestionCohortServicesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

private slots:
    // Qt Test calls this before each test function and again before each data row, so request
    // counts start from zero every time.
    void init() {
        world_ = std::make_unique<AttemptWorld>(true);
        world_->signIn();
    }
    // Resetting here destroys the old world before init() builds the next one. Assignment alone
    // would construct the new world while the old one still existed.
    void cleanup() { world_.reset(); }

    void statsAreSharedAndKept() {
        // The fake transport matches the decoded path; the id's slash must still travel encoded.
        const QString path = QUrl(QStringLiteral("http://h") + AttemptWorld::api("/question/q%2F1/stats")).path();
        // The reply is held back for 50 ms so that the second ask is made while the first is still
        // unanswered. The two must then share one request.
        world_->net().on("GET", path, FakeTransport::Answer::json(200, kStats).after(50));
        QuestionStatsService service;
        DistributionInsightService notes;
        auto first = service.get(QStringLiteral("q/1"));  // an id is one path segment
        auto second = service.get(QStringLiteral("q/1"));
        const QuestionStats a = awaitTask(std::move(first));
        const QuestionStats b = awaitTask(std::move(second));
        QCOMPARE(a.avgTimeMs, qint64(41600));
        // 41600 ms is 41.6 s, which rounds to 42 rather than being cut to 41.
        QCOMPARE(a.avgTimeSeconds(), qint64(42));
        QCOMPARE(a.medianTimeMs, std::optional<qint64>(38000));
        QVERIFY(!a.rank1TimeMs && !a.rank1TimeSeconds());
        QCOMPARE(a.accuracyPercent, 62);
        QCOMPARE(b.totalAttempts, 940);
        // This ask comes after the reply has arrived, so it tests the kept answer and not the
        // shared request. The count below must stay at 1 for all three asks.
        awaitTask(service.get(QStringLiteral("q/1")));
        QCOMPARE(world_->net().count("GET", path), 1);
        // Only the encoded URL can show this: once decoded, an id of "q/1" looks the same as two
        // path segments.
        QVERIFY(world_->net().requests.at(0).url.toEncoded().endsWith("/question/q%2F1/stats"));
        QCOMPARE(world_->net().requests.at(0).headers.value("Authorization"), QByteArray("tok-1"));
    }

    void failuresGiveEmptyValuesAndAreAskedAgain_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
        // Status 200 and valid JSON are not enough for a note. "success" must be the boolean true;
        // false is refused, and so is the text "true" in the next row.
        QTest::newRow("note without success") << 200 << QByteArray(R"({"success":false,"headline":"x"})");
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","headline":"x"})");
    }
    void failuresGiveEmptyValuesAndAreAskedAgain() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const QString notePath = AttemptWorld::api("/question/q2/distribution-insight");
        // The first ask gets the faulty reply and the second the good note, so reading the note
        // later proves that the failure was not kept.
        world_->net().on("GET", notePath, {FakeTransport::Answer::json(status, body), FakeTransport::Answer::json(200, kNote)});
        QuestionStatsService service;
        DistributionInsightService notes;
        const DistributionInsight empty = awaitTask(notes.get(QStringLiteral("q2"), QStringLiteral("b")));
        QVERIFY(empty.isEmpty());
        // An empty note still carries a usable tone, so a caller does not have to handle a missing
        // one.
        QCOMPARE(empty.tone, QStringLiteral("info"));
        const DistributionInsight note = awaitTask(notes.get(QStringLiteral("q2"), QStringLiteral("b")));
        QCOMPARE(note.headline, QStringLiteral("B drew 31%"));
        QCOMPARE(note.tone, QStringLiteral("warn"));
        awaitTask(notes.get(QStringLiteral("q2"), QStringLiteral("B")));  // the same key: kept
        QCOMPARE(world_->net().count("GET", notePath), 2);
        // The last request came from an ask with "b", yet "B" was sent: the letter is turned to
        // upper case for the request as well as for the key.
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("selected=B"));
    }

    // Kept answers belong to the account that asked: another student asks again, a failure
    // (here a server fault) is not kept, and clearAll forgets everything.
    void answersBelongToOneAccount() {
        const QString path = AttemptWorld::api("/question/q3/stats");
        world_->net().on("GET", path, {FakeTransport::Answer::json(503, "{}"), FakeTransport::Answer::json(200, kStats)});
        QuestionStatsService service;
        // The 503 reads as the empty value, with 0 attempts. The next ask goes out again and gets
        // 940, and the one after that is served from what was kept, which leaves two requests.
        QCOMPARE(awaitTask(service.get(QStringLiteral("q3"))).totalAttempts, 0);
        QCOMPARE(awaitTask(service.get(QStringLiteral("q3"))).totalAttempts, 940);
        awaitTask(service.get(QStringLiteral("q3")));
        QCOMPARE(world_->net().count("GET", path), 2);
        // The service object stays the same and only the signed-in user and token change, so the
        // third request shows that kept answers are tied to the account.
        world_->signIn(QStringLiteral("tok-2"), QStringLiteral("user-2"));
        awaitTask(service.get(QStringLiteral("q3")));
        QCOMPARE(world_->net().count("GET", path), 3);
        service.clearAll();
        awaitTask(service.get(QStringLiteral("q3")));
        QCOMPARE(world_->net().count("GET", path), 4);
    }

    // The server's verdict is kept, "no statistics" included; no verdict at all is asked again.
    void statsVerdictsKept_data() {
        // Each row is asked three times. One request means the first reply was kept as a verdict;
        // two mean it was dropped, and that the good second reply was then kept for the third ask.
        QTest::addColumn<FakeTransport::Answer>("first");
        QTest::addColumn<int>("requests");  // after three asks
        QTest::newRow("404 kept") << FakeTransport::Answer::json(404, "{}") << 1;
        QTest::newRow("empty reply kept") << FakeTransport::Answer::json(200, "{}") << 1;
        QTest::newRow("not an object kept") << FakeTransport::Answer::json(200, "[1]") << 1;
        QTest::newRow("server fault asked again") << FakeTransport::Answer::json(500, "{}") << 2;
        QTest::newRow("not JSON asked again") << FakeTransport::Answer::json(200, "<html>") << 2;
        QTest::newRow("time-out asked again") << FakeTransport::Answer::fail(FakeTransport::Fault::Hang) << 2;
    }
    void statsVerdictsKept() {
        QFETCH(FakeTransport::Answer, first);
        QFETCH(int, requests);
        const QString path = AttemptWorld::api("/question/q8/stats");
        world_->net().on("GET", path, {first, FakeTransport::Answer::json(200, kStats)});
        QuestionStatsService service;
        QCOMPARE(awaitTask(service.get(QStringLiteral("q8"))).totalAttempts, 0);
        const int later = awaitTask(service.get(QStringLiteral("q8"))).totalAttempts;
        awaitTask(service.get(QStringLiteral("q8")));
        // If the first reply was kept, the second ask still reads 0; otherwise it has reached the
        // scripted kStats and reads 940.
        QCOMPARE(later, requests == 1 ? 0 : 940);
        QCOMPARE(world_->net().count("GET", path), requests);
    }

    // How the statistics read: lenient whole numbers, "data" or the top level, and the rounding
    // of the seconds on both sides of a half.
    void statsReading_data() {
        // The averages, accuracy and attempts fall back to 0 when absent, while the median and the
        // rank1 time stay empty, which is why those two have text columns where "-" can stand for
        // none.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QList<qint64>>("figures");  // avg ms, avg s, accuracy, attempts
        QTest::addColumn<QString>("median");          // "-" for none
        QTest::addColumn<QString>("rank1");           // ms/s, "-" for none
        // Numbers given as text are accepted, and fractions are cut, not rounded: 61.7 becomes 61.
        // Only the step from milliseconds to seconds rounds, so 48200 ms gives 48 s.
        QTest::newRow("texts and reals") << QByteArray(R"({"data":{"avg_time_ms":"48200","accuracy_percent":61.7}})")
                                         << QList<qint64>{48200, 48, 61, 0} << "-" << "-";
        QTest::newRow("top level") << QByteArray(R"({"avg_time_ms":30000,"total_attempts":12})") << QList<qint64>{30000, 30, 0, 12} << "-" << "-";
        // "data" is an array here, so the fields are read from the top level instead. 1500 ms
        // rounds up to 2 s and 1499 ms down to 1 s.
        QTest::newRow("data not an object") << QByteArray(R"({"data":[1],"avg_time_ms":1500,"rank1_time_ms":1499})")
                                            << QList<qint64>{1500, 2, 0, 0} << "-" << "1499/1";
        QTest::newRow("half rounds up") << QByteArray(R"({"data":{"avg_time_ms":2500,"median_time_ms":"x","rank1_time_ms":"2500"}})")
                                        << QList<qint64>{2500, 3, 0, 0} << "-" << "2500/3";
        // A boolean or a word in a number field counts as no value and does not spoil the rest of
        // the reply: the median beside them is still read, as 7000.
        QTest::newRow("unreadable counts as absent") << QByteArray(R"({"data":{"avg_time_ms":true,"median_time_ms":7000.9,"total_attempts":"many"}})")
                                                     << QList<qint64>{0, 0, 0, 0} << "7000" << "-";
        QTest::newRow("not an object") << QByteArray("[1,2]") << QList<qint64>{0, 0, 0, 0} << "-" << "-";
    }
    void statsReading() {
        QFETCH(QByteArray, body);
        QFETCH(QList<qint64>, figures);
        QFETCH(QString, median);
        QFETCH(QString, rank1);
        world_->net().on("GET", AttemptWorld::api("/question/q5/stats"), FakeTransport::Answer::json(200, body));
        QuestionStatsService service;
        const QuestionStats s = awaitTask(service.get(QStringLiteral("q5")));
        QCOMPARE((QList<qint64>{s.avgTimeMs, s.avgTimeSeconds(), s.accuracyPercent, s.totalAttempts}), figures);
        QCOMPARE(s.medianTimeMs ? QString::number(*s.medianTimeMs) : QStringLiteral("-"), median);
        QCOMPARE(s.rank1TimeMs ? QStringLiteral("%1/%2").arg(*s.rank1TimeMs).arg(*s.rank1TimeSeconds()) : QStringLiteral("-"), rank1);
        // For negative times a half is rounded away from zero, mirroring the positive side: −1.5 s
        // gives −2 and −1.499 s gives −1.
        QCOMPARE(QuestionStats::wholeSeconds(-1500), qint64(-2));
        QCOMPARE(QuestionStats::wholeSeconds(-1499), qint64(-1));
    }

    // A failed fetch writes its debug line; a refusal by status does not.
    void statsFailureLine_data() {
        QTest::addColumn<FakeTransport::Answer>("answer");
        QTest::addColumn<bool>("logged");
        QTest::newRow("not JSON") << FakeTransport::Answer::json(200, "<html>") << true;
        QTest::newRow("connection") << FakeTransport::Answer::fail(FakeTransport::Fault::Connection) << true;
        // This row and the next sit 50 ms on either side of the 10 s limit. The late reply carries
        // good statistics but still counts as a failure, while the one at 9950 ms is used.
        QTest::newRow("time-out after 10 s") << FakeTransport::Answer::json(200, kStats).after(10'050) << true;
        QTest::newRow("inside 10 s") << FakeTransport::Answer::json(200, kStats).after(9'950) << false;
        QTest::newRow("404") << FakeTransport::Answer::json(404, "{}") << false;
    }
    void statsFailureLine() {
        QFETCH(FakeTransport::Answer, answer);
        QFETCH(bool, logged);
        world_->net().on("GET", AttemptWorld::api("/question/q6/stats"), answer);
        QuestionStatsService service;
        QStringList lines;
        // A Qt message handler is a plain function pointer, so the lambda cannot capture the local
        // list. It can use a static variable without capturing it, and the pointer is set anew for
        // each row because the list lives only that long.
        static QStringList* sink = nullptr;
        sink = &lines;
        // Messages are filtered by prefix because the handler receives everything logged through
        // Qt while it is installed. Other messages are not passed on to the previous handler
        // during that time.
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (sink && m.startsWith(QStringLiteral("QuestionStatsService"))) sink->append(m);
        });
        const QuestionStats s = awaitTask(service.get(QStringLiteral("q6")));
        // The handler is put back before any comparison, because a failing QCOMPARE returns at
        // once and would leave the handler installed with a pointer to a destroyed list.
        qInstallMessageHandler(previous);
        sink = nullptr;
        // The condition as a whole picks the value, since || binds tighter than ?:. The logged
        // failures and the 404 give 0; only the reply inside the limit gives 940.
        QCOMPARE(s.totalAttempts, logged || QByteArray(QTest::currentDataTag()) == "404" ? 0 : 940);
        QCOMPARE(lines.size(), logged ? 1 : 0);
        if (logged) QVERIFY2(lines.first().startsWith(QStringLiteral("QuestionStatsService.get failed: ")), qPrintable(lines.first()));
    }

    // The note is read from the top level beside "success" (a "data" object is not it), and a
    // lower-case letter shares the upper-case key while the first ask is still on the way.
    void noteAtTheTopLevel() {
        const QString notePath = AttemptWorld::api("/question/q7/distribution-insight");
        world_->net().on("GET", notePath,
                         FakeTransport::Answer::json(200, R"({"success":true,"headline":"  ","body":"b","generated_by":"gpt","data":{"headline":"no"}})").after(50));
        DistributionInsightService notes;
        auto first = notes.get(QStringLiteral("q7"), QStringLiteral("c"));
        auto second = notes.get(QStringLiteral("q7"), QStringLiteral("C"));
        const DistributionInsight a = awaitTask(std::move(first));
        const DistributionInsight b = awaitTask(std::move(second));
        QCOMPARE(a.headline, QStringLiteral("  "));
        // A headline of blanks makes the note count as empty even though it has a body. The
        // headline itself is returned untrimmed, as the line above checks.
        QVERIFY(a.isEmpty());
        QCOMPARE(a.body, QStringLiteral("b"));
        QCOMPARE(a.generatedBy, QStringLiteral("gpt"));
        QCOMPARE(a.tone, QStringLiteral("info"));
        QCOMPARE(b.body, QStringLiteral("b"));
        // "c" and "C" were asked before the delayed reply came, and one request answered both.
        QCOMPARE(world_->net().count("GET", notePath), 1);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("selected=C"));
        QCOMPARE(world_->net().requests.last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    // A note that never comes frees its option after the wrapper's 30 s: the next ask goes out.
    void silentServerFreesTheNote() {
        const QString notePath = AttemptWorld::api("/question/q9/distribution-insight");
        world_->net().on("GET", notePath, {FakeTransport::Answer::fail(FakeTransport::Fault::Hang), FakeTransport::Answer::json(200, kNote)});
        DistributionInsightService notes;
        // The first ask ends with an empty note rather than an exception. If the unanswered
        // request stayed registered under its key, the second ask would join it and never reach
        // the good reply.
        QVERIFY(awaitTask(notes.get(QStringLiteral("q9"), QStringLiteral("B"))).isEmpty());
        QCOMPARE(awaitTask(notes.get(QStringLiteral("q9"), QStringLiteral("B"))).headline, QStringLiteral("B drew 31%"));
        QCOMPARE(world_->net().count("GET", notePath), 2);
    }

    void withoutSignInNothingIsAsked() {
        world_->signOut();
        QuestionStatsService service;
        DistributionInsightService notes;
        QCOMPARE(awaitTask(service.get(QStringLiteral("q1"))).totalAttempts, 0);
        QVERIFY(awaitTask(notes.get(QStringLiteral("q1"), QStringLiteral("A"))).isEmpty());
        QVERIFY(awaitTask(notes.get(QString(), QStringLiteral("A"))).isEmpty());
        // Checks the complete request list and not the count for one path, so a request to any
        // address would fail the test.
        QVERIFY(world_->net().requests.isEmpty());
    }
};

// The same service against the sandbox: a seeded question's statistics agree with its notes.
class QuestionCohortSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    // Lives for the whole class, unlike the per-test world above. Members are destroyed in reverse
    // order, which would end the sandbox before world_, so cleanupTestCase() resets both
    // explicitly in the right order.
    std::unique_ptr<testing_support::SandboxProcess> sandbox_;
    QByteArray previousRoot_;

    // Posts JSON to the sandbox and returns the "token" of the reply, or an empty string if there
    // is none. The path is appended directly to the root, so the slash between them has to come
    // from the root.
    QString post(const QString& path, const Json& body) {
        const HttpReply reply = awaitTask(resilient_http_shim::post(QUrl(sandbox_->apiRoot().toString() + path),
                                                                    {{"Content-Type", "application/json"}},
                                                                    QByteArray::fromStdString(body.dump())));
        return QString::fromStdString(json_kit::parse(reply.body).value("token", std::string()));
    }

private slots:
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxProcess>();
        QVERIFY(sandbox_->start());
        // The old value must be saved before the next line overwrites it, since cleanupTestCase()
        // restores it from here.
        previousRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        // The service roots are read again after the variable has changed and before the world is
        // built and signed in, so that the services talk to the sandbox.
        ServiceRoots::reload();
        world_ = std::make_unique<AttemptWorld>();
        world_->useRealNetworkAndClock();
        post("sendwhatsappOtp", Json{{"phone", "9876500001"}});
        const QString token = post("user/LoginWithOtp2", Json{{"phone", "9876500001"}, {"userOTP", "1234"}});
        // Stops the class here if the login gave no token; Qt Test then runs none of the test
        // functions.
        QVERIFY(!token.isEmpty());
        world_->signIn(token, QStringLiteral("demo"));
    }
    void cleanupTestCase() {
        world_.reset();
        sandbox_.reset();
        // qgetenv gives an empty array for a variable that is not set, so that case is undone by
        // removing the variable instead of leaving it set to nothing.
        if (previousRoot_.isEmpty()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", previousRoot_);
        // Needed after the variable is restored; without it the roots would still point at the
        // sandbox that has just been shut down.
        ServiceRoots::reload();
    }

    void seededQuestion() {
        QuestionStatsService service;
        DistributionInsightService notes;
        const QuestionStats stats = awaitTask(service.get(QStringLiteral("q-card-001")));
        // The seeded figures are checked by range, not by exact value: at least 200 attempts, an
        // accuracy from 35 to 84 percent and an average of at least 30 s.
        QVERIFY(stats.totalAttempts >= 200);
        QVERIFY(stats.accuracyPercent >= 35 && stats.accuracyPercent < 85);
        QVERIFY(stats.avgTimeSeconds() >= 30);
        const DistributionInsight right = awaitTask(notes.get(QStringLiteral("q-card-001"), QStringLiteral("b")));
        QCOMPARE(right.tone, QStringLiteral("success"));
        // Ties the two services together: the accuracy reported by the statistics must appear in
        // the headline for the right letter, so 62 would have to show up as "62%".
        QVERIFY(right.headline.contains(QStringLiteral("%1%").arg(stats.accuracyPercent)));
        const DistributionInsight wrong = awaitTask(notes.get(QStringLiteral("q-card-001"), QStringLiteral("A")));
        QVERIFY(!wrong.isEmpty());
        QVERIFY(wrong.tone != QStringLiteral("success"));
        // An unknown question gives zero attempts and an unknown letter, on the next line, an
        // empty note; neither throws.
        QCOMPARE(awaitTask(service.get(QStringLiteral("no-such-question"))).totalAttempts, 0);
        QVERIFY(awaitTask(notes.get(QStringLiteral("q-card-001"), QStringLiteral("Z"))).isEmpty());
    }
};

// Both classes need their own registration, while the one .moc include below serves every Q_OBJECT
// class defined above it.
REGISTER_TEST(QuestionCohortServicesTest);
REGISTER_TEST(QuestionCohortSandboxTest);
#include "question_cohort_services_test.moc"
