/*
 * Drives ApiMockReportFeed against canned server replies and checks what it publishes, what it
 * sends and how its loading flag moves. Each test builds a FeedWorld first, registers answers by
 * method and path, then creates the feed and awaits its loads. The world is declared before the
 * feed, so the feed is destroyed first and never outlives the messenger, the fake transport or the
 * temporary storage. The reply cache is shared by the whole process, which is why every world
 * clears it at both ends.
 */
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/modules/mock_report/store/api_mock_report_feed.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {

// Gives the path alone, since the answers are registered by path: the host is dropped, while any
// path prefix in the root is kept ahead of the tail.
QString api(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }
QString prediction() { return QUrl(ServiceRoots::predictionRoot() + QStringLiteral("/predict_by_marks")).path(); }

const QByteArray kRows = R"([{"topicName": "Valves", "correctAnswers": 3, "totalQuestions": 5},
                            {"topicName": "Shock", "correctAnswers": 1, "totalQuestions": 4}])";
const QByteArray kRanks = R"({"predicted_rank_2025": 812, "predicted_rank_2024": 905})";

// Flattens the rows to one string each so a whole list fits in one comparison. An absent row
// becomes "-" and a row without a topic name becomes an empty string, so the two stay
// distinguishable and the positions are kept.
QStringList names(const QList<std::optional<ReportByTopicNameModel>>& rows) {
    QStringList out;
    for (const auto& r : rows) out << (r ? r->topicName.value_or(QString()) : QStringLiteral("-"));
    return out;
}

// A signed-in student, a fake server and a connectivity report the test sets.
struct FeedWorld {
    // The body runs after all members are constructed, so the temporary storage and the messenger
    // already exist when the handler is installed and the preferences are written.
    FeedWorld() {
        messenger.makeCurrent();
        CachedHttp::clearAll();
        // The handler reads the member on every call, so a test can change the connectivity after
        // the feed exists. It captures this, so a FeedWorld must stay where it was built and not
        // be copied or moved.
        testing_support::setFakeHandler(messenger, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    ~FeedWorld() { CachedHttp::clearAll(); }

    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    FakeTransport fake;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
};

}  // namespace

// The mock report data from the API: what each load publishes, what a failure empties or keeps,
// the one loading flag over overlapping loads, and an older reply never overwriting a newer one.
class ApiMockReportFeedTest : public QObject {
    Q_OBJECT
private slots:
    void topicRowsWithRanks() {
        FeedWorld world;
        FakeTransport& fake = world.fake;
        fake.on("GET", api("/getReportByTopicName/ue-1"), Answer::json(200, kRows));
        fake.on("POST", prediction(), Answer::json(200, kRanks));
        ApiMockReportFeed feed;
        awaitTask(feed.loadTopicRows(QStringLiteral("ue-1"), QStringLiteral("412.5")));
        QCOMPARE(names(feed.topicRows()), QStringList({"Valves", "Shock"}));
        // The default of 0 makes a missing key fail the comparison instead of passing unnoticed.
        QCOMPARE(feed.predictive().value("predicted_rank_2025", 0), 812);
        QVERIFY(!feed.isLoading());
        QCOMPARE(fake.count("POST", prediction()), 1);
    }

    // A failed step empties the rows; the ranks keep their value when the rows failed first.
    void topicRowsFailures_data() {
        QTest::addColumn<int>("rowsStatus");
        QTest::addColumn<int>("ranksStatus");
        QTest::addColumn<int>("predictionCalls");
        QTest::newRow("rows fail") << 500 << 200 << 0;
        QTest::newRow("ranks fail") << 200 << 400 << 1;
    }
    // Runs once per data row, each time with a fresh world. The first load succeeds and leaves two
    // rows and rank 812, so the second has something to empty or keep.
    void topicRowsFailures() {
        QFETCH(int, rowsStatus);
        QFETCH(int, ranksStatus);
        FeedWorld world;
        FakeTransport& fake = world.fake;
        fake.on("GET", api("/getReportByTopicName/ue-1"), Answer::json(200, kRows));
        fake.on("POST", prediction(), Answer::json(200, kRanks));
        ApiMockReportFeed feed;
        awaitTask(feed.loadTopicRows(QStringLiteral("ue-1"), QStringLiteral("400")));
        fake.on("GET", api("/getReportByTopicName/ue-2"), Answer::json(rowsStatus, rowsStatus == 200 ? kRows : "{}"));
        // Rank 1 differs from the 812 already held, so publishing this reply by mistake would
        // show. With "rows fail" it is a good 200 reply, and 812 survives only because the request
        // is never sent.
        fake.on("POST", prediction(), Answer::json(ranksStatus, R"({"predicted_rank_2025": 1})"));
        awaitTask(feed.loadTopicRows(QStringLiteral("ue-2"), QStringLiteral("10")));
        QVERIFY(feed.topicRows().isEmpty());
        QCOMPARE(feed.predictive().value("predicted_rank_2025", 0), 812);
        // The 1 taken off is the first load's call. Failed rows leave 1 - 1 = 0, as the ranks are
        // asked for only once the rows have arrived; failed ranks give 2 - 1 = 1.
        QTEST(fake.count("POST", prediction()) - 1, "predictionCalls");
        QVERIFY(!feed.isLoading());
    }

    // Two loads overlap: the flag stays on until the last ends, and the one started last wins
    // although its reply comes first.
    void overlappingLoads() {
        FeedWorld world;
        FakeTransport& fake = world.fake;
        fake.on("GET", api("/getReportByTopicName/ue-old"), Answer::json(200, R"([{"topicName": "Old"}])").after(300));
        fake.on("GET", api("/getReportByTopicName/ue-new"), Answer::json(200, R"([{"topicName": "New"}])"));
        fake.on("POST", prediction(), Answer::json(200, kRanks));
        fake.on("GET", api("/getPercentWiseReport/ue-new"), Answer::json(200, R"({"topThreeCorrect": []})").after(600));
        ApiMockReportFeed feed;
        QSignalSpy loading(&feed, &MockReportFeed::loadingChanged);
        // The three tasks are held, not awaited at once, so that they overlap. The delays make
        // them end in the order newer, older, strength.
        auto older = feed.loadTopicRows(QStringLiteral("ue-old"), QStringLiteral("1"));
        auto strength = feed.loadStrength(QStringLiteral("ue-new"));
        auto newer = feed.loadTopicRows(QStringLiteral("ue-new"), QStringLiteral("2"));
        awaitTask(std::move(newer));
        QVERIFY(feed.isLoading());
        awaitTask(std::move(older));
        // The older load has ended by now, with its "Old" reply arriving after "New" was
        // published, and it must have been discarded.
        QCOMPARE(names(feed.topicRows()), QStringList({"New"}));
        QVERIFY(feed.isLoading());  // the strength load still runs
        awaitTask(std::move(strength));
        QVERIFY(!feed.isLoading());
        // Three loads give just two signals: on when the first starts, off when the last ends. A
        // flag toggled by each load would give more.
        QCOMPARE(loading.size(), 2);
        QCOMPARE(feed.strength().size(), 1);
    }

    // Rank 1: the report and the ranks for rank 1's marks; a failure keeps both.
    void rankOne() {
        FeedWorld world;
        FakeTransport& fake = world.fake;
        fake.on("GET", api("/getFirstRankAnalysis/mock-1"), Answer::json(200, R"({"mymark": 612, "correctAnswers": 160})"));
        fake.on("POST", prediction(), Answer::json(200, R"({"predicted_rank_2025": 1})"));
        ApiMockReportFeed feed;
        awaitTask(feed.compareWithRank1(QStringLiteral("mock-1")));
        QVERIFY(feed.rankOneReport());
        QCOMPARE(feed.rankOneReport()->mymark, qint64(612));
        QCOMPARE(feed.rankPredictive().value("predicted_rank_2025", 0), 1);
        fake.on("GET", api("/getFirstRankAnalysis/mock-1"), Answer::json(500, "{}"));
        awaitTask(feed.compareWithRank1(QStringLiteral("mock-1")));
        QCOMPARE(feed.rankOneReport()->mymark, qint64(612));
        // Still 1 after two comparisons: the failed report ends the second one before it asks for
        // ranks.
        QCOMPARE(fake.count("POST", prediction()), 1);
    }

    // Merit list, strength and solutions: a failure empties what an earlier load filled.
    void listsEmptiedOnFailure() {
        FeedWorld world;
        FakeTransport& fake = world.fake;
        // The two answers are used in turn, the good one on pass 0 and the failure on pass 1. Both
        // passes ask for the same ids, so a cached copy of the first reply standing in for the
        // failure would leave 1 entry instead of 0.
        fake.on("GET", api("/v2/getMeritList/mock-1"), {Answer::json(200, R"([{"fullname": "A", "rank": 1}])"), Answer::json(500, "{}")});
        fake.on("GET", api("/getPercentWiseReport/ue-1"), {Answer::json(200, R"({"topThreeCorrect": []})"), Answer::json(404, "{}")});
        fake.on("GET", api("/getSolutionByTopicName/ue-1"), {Answer::json(200, R"([{"topicName": "Valves", "questions": []}])"),
                                                              Answer::json(401, "{}")});
        ApiMockReportFeed feed;
        for (int pass = 0; pass < 2; ++pass) {
            awaitTask(feed.loadMeritList(QStringLiteral("mock-1")));
            awaitTask(feed.loadStrength(QStringLiteral("ue-1")));
            awaitTask(feed.loadMasterSolutions(QStringLiteral("ue-1")));
            const int expected = pass == 0 ? 1 : 0;
            QCOMPARE(feed.meritList().size(), expected);
            // The strength reply is a single object, which counts as one entry even though its
            // list is empty.
            QCOMPARE(feed.strength().size(), expected);
            QCOMPARE(feed.masterSolutions().size(), expected);
        }
        QVERIFY(!feed.isLoading());
    }

    // Offline: nothing is sent, nothing changes, the flag stays off.
    void offline() {
        FeedWorld world;
        FakeTransport& fake = world.fake;
        ApiMockReportFeed feed;
        world.connectivity = QStringList{QStringLiteral("none")};
        // The spy catches a flag that goes on and off again during a load, which a look at
        // isLoading() afterwards would miss.
        QSignalSpy loading(&feed, &MockReportFeed::loadingChanged);
        awaitTask(feed.loadTopicRows(QStringLiteral("ue-1"), QStringLiteral("0")));
        awaitTask(feed.compareWithRank1(QStringLiteral("mock-1")));
        QVERIFY(!feed.connection().isConnected());
        QCOMPARE(fake.requests.size(), 0);
        QCOMPARE(loading.size(), 0);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included at the end,
// under a name matching the source file.
REGISTER_TEST(ApiMockReportFeedTest);
#include "api_mock_report_feed_test.moc"
