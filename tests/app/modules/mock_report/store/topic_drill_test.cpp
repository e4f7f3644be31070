/*
 * Covers a topic drill from request to result: the body sent, the questions picked out of the
 * reply, how one question is read, and the time and retry limits of load. The first three are
 * plain table tests on JSON. The load test runs in a DrillWorld, where a fake server gives
 * scripted answers and a virtual clock lets long waits pass at once, so elapsed time must be read
 * from Clock. The progress and summary texts are checked last.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/mock_report/store/topic_drill.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using namespace topic_drill;
using testing_support::FakeTransport;

namespace {

// ids and sources belong together by position: the source at index i tells where question i comes
// from.
MockExamDrillBreakdown topicOf(const QString& id, QStringList ids, QStringList sources) {
    MockExamDrillBreakdown t;
    t.topicName = QStringLiteral("Renal");
    t.topicId = id;
    t.questionIds = std::move(ids);
    t.questionSources = std::move(sources);
    return t;
}

// Only the path is kept, since the fake server is scripted and counted by method and path; taking
// it from ServiceRoots keeps it in step with the configured root.
QString drillPath() { return QUrl(ServiceRoots::apiRoot() + QStringLiteral("/topic-drill/questions")).path(); }

// A signed-in student, a fake server and a clock that moves only when a timer is due.
struct DrillWorld {
    // Members are built before this body runs, so the clock exists when its address is handed over
    // and the temporary storage is in place before the token is written.
    DrillWorld() {
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-drill"));
    }
    // This body runs before the members are destroyed, so Clock lets go of the virtual clock while
    // it still exists.
    ~DrillWorld() { Clock::setSource(nullptr); }
    testing_support::TempStorage dirs;
    VirtualClock clock;
    FakeTransport fake;
};

}  // namespace

// The drill's request and its reading of the reply.
class TopicDrillTest : public QObject {
    Q_OBJECT
private slots:
    // Named questions go with their sources and without a topic; a topic alone asks for fifteen,
    // also with an empty topic id.
    void requestBody_data() {
        QTest::addColumn<QString>("topicId");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QString>("body");
        QTest::newRow("home screen topic") << "top-neph-aki" << QStringList{} << QStringList{} << R"({"topic_id":"top-neph-aki","count":15})";
        QTest::newRow("empty topic id") << "" << QStringList{} << QStringList{} << R"({"topic_id":"","count":15})";
        QTest::newRow("drill topic") << "top-neph-aki" << QStringList{"q1", "q2", "q3"} << QStringList{"mock", "mcq", "mock"}
                                     << R"({"question_ids":["q1","q2","q3"],"question_sources":["mock","mcq","mock"]})";
    }
    void requestBody() {
        QFETCH(QString, topicId);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, sources);
        QFETCH(QString, body);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function. The dumped text is compared whole, so key order counts too: topic_id comes
        // before count.
        QCOMPARE(QString::fromStdString(topic_drill::requestBody(topicOf(topicId, ids, sources)).dump()), body);
    }

    // Objects of "data" in order; other elements, and replies without a list, give nothing.
    void questionsOf_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("count");
        QTest::newRow("two objects and a text") << R"({"data":[{"question_text":"a"},"x",{"question_text":"b"}]})" << 2;
        QTest::newRow("no data") << R"({"success":true})" << 0;
        QTest::newRow("data not a list") << R"({"data":{"question_text":"a"}})" << 0;
    }
    void questionsOf() {
        QFETCH(QString, reply);
        QFETCH(int, count);
        // Qualified for the same reason as above: the slot hides the function under test.
        QCOMPARE(topic_drill::questionsOf(Json::parse(reply.toStdString())).size(), count);
    }

    // Options as texts; the correct letter in any case; a letter naming no option marks none.
    void reading_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("correct");
        QTest::addColumn<bool>("fromBank");
        // Letters count from A = 0, so "c" gives index 2. With no source in the JSON the question
        // counts as coming from the bank.
        QTest::newRow("value objects, lower-case c") << R"({"options":[{"value":"V1"},{"value":"V4R"},{"value":"aVL"}],"correct_option":"c"})"
                                                     << QStringList{"V1", "V4R", "aVL"} << 2 << true;
        QTest::newRow("plain texts, mock pool") << R"({"options":["x","y"],"correct_option":"A","source":"mock"})" << QStringList{"x", "y"}
                                                << 0 << false;
        // Both elements lack a usable value: the object is shown as its own compact JSON and the
        // number 7 as "7". The list keeps its length, so B still means index 1.
        QTest::newRow("null value takes the element's text") << R"({"options":[{"value":null},7],"correct_option":"B"})"
                                                             << QStringList{R"({"value":null})", "7"} << 1 << true;
        QTest::newRow("not a letter") << R"({"options":["x","y"],"correct_option":"2"})" << QStringList{"x", "y"} << -1 << true;
        // D would be index 3, but there are only two options, so the answer is -1 rather than an
        // index outside the list.
        QTest::newRow("a letter past the options") << R"({"options":["x","y"],"correct_option":"D"})" << QStringList{"x", "y"} << -1 << true;
    }
    void reading() {
        QFETCH(QString, json);
        QFETCH(QStringList, options);
        QFETCH(int, correct);
        QFETCH(bool, fromBank);
        const Question q = Question::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(q.options, options);
        QCOMPARE(q.correctIndex(), correct);
        QCOMPARE(q.fromBank(), fromBank);
    }

    // The 25 s bound holds for the whole call: a server that hangs on every try gives the error
    // within it (not after three tries of their own time-out), and a retry still happens when
    // the first try fails fast.
    void loadWithinBudget_data() {
        QTest::addColumn<QList<FakeTransport::Answer>>("answers");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("tries");
        QTest::addColumn<qint64>("maxElapsedMs");
        const QByteArray one = R"({"data":[{"question_text":"a"}]})";
        // The first try uses up the whole budget by itself, so no second request may go out.
        QTest::newRow("hangs every try") << QList<FakeTransport::Answer>{FakeTransport::Answer::fail(FakeTransport::Fault::Hang)}
                                         << false << 1 << qint64(25'000);
        // The 503 arrives after 20 s and leaves 5 s for the second try. If each try had its own 25
        // s, the call could last 45 s and break the limit.
        QTest::newRow("answers late, then hangs")
            << QList<FakeTransport::Answer>{FakeTransport::Answer::json(503, "{}").after(20'000),
                                            FakeTransport::Answer::fail(FakeTransport::Fault::Hang)}
            << false << 2 << qint64(25'000);
        // The quick 503 costs almost none of the budget, so the second try goes out and its list
        // is the result.
        QTest::newRow("gateway, then the list") << QList<FakeTransport::Answer>{FakeTransport::Answer::json(503, "{}"),
                                                                                 FakeTransport::Answer::json(200, one)}
                                                << true << 2 << qint64(25'000);
    }
    void loadWithinBudget() {
        QFETCH(QList<FakeTransport::Answer>, answers);
        QFETCH(bool, loaded);
        QFETCH(int, tries);
        QFETCH(qint64, maxElapsedMs);
        // The world must come before the start time is read: it installs the virtual clock, and a
        // start taken from another clock would make the difference meaningless.
        DrillWorld w;
        w.fake.on("POST", drillPath(), answers);
        const qint64 started = Clock::nowMs();
        // With no question ids the request is the topic form. An empty optional means the load
        // failed, which differs from a loaded list with no questions.
        const std::optional<QList<Question>> result = testing_support::awaitTask(load(topicOf(QStringLiteral("t"), {}, {})));
        QCOMPARE(result.has_value(), loaded);
        QCOMPARE(w.fake.count("POST", drillPath()), tries);
        QVERIFY2(Clock::nowMs() - started <= maxElapsedMs, qPrintable(QString::number(Clock::nowMs() - started)));
    }

    void texts() {
        // The arguments are reviewed, total and confident, in that order; three different numbers
        // show up any swap.
        QCOMPARE(progressText(3, 10, 2), QStringLiteral("3/10 reviewed · 2 confident"));
        QCOMPARE(summaryText(0, 4, 0), QStringLiteral("You reviewed 0 of 4 questions, and felt confident on 0."));
    }
};

REGISTER_TEST(TopicDrillTest);
#include "topic_drill_test.moc"
