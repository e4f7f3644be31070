#include <QSignalSpy>
#include <QTest>

#include "tests/app/modules/reports_store/reports_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using namespace reports_store_testing;

namespace {

// Attempt rows "id:count" ("id" alone: no count at all).
QByteArray attempts(const QStringList& entries) {
    Json list = Json::array();
    for (const QString& entry : entries) {
        Json row{{"userExamId", entry.section(QLatin1Char(':'), 0, 0).toStdString()}, {"category_name", "Cardiology"}};
        const QString count = entry.section(QLatin1Char(':'), 1, 1);
        if (!count.isEmpty()) row["isAttemptcount"] = count.toInt();
        list.push_back(row);
    }
    return QByteArray::fromStdString(list.dump());
}

QStringList attemptIds(const QList<ReportByCategoryModel>& rows) {
    QStringList out;
    for (const auto& row : rows) out << row.userExamId.value_or(QString());
    return out;
}

// Rank rows "name" or "name*" (the student's own row).
QByteArray ranks(const QStringList& names) {
    Json list = Json::array();
    int rank = 0;
    for (const QString& name : names) {
        const bool mine = name.endsWith(QLatin1Char('*'));
        list.push_back(Json{{"score", 600 - 40 * rank}, {"time", "01:10:00"}, {"rank", rank + 1},
                            {"fullname", QString(name).remove(QLatin1Char('*')).toStdString()}, {"totalMarks", 720},
                            {"correct", 150}, {"inCorrect", 20}, {"skipped", 10}, {"isMyRank", mine}});
        ++rank;
    }
    return QByteArray::fromStdString(list.dump());
}

QByteArray query(const char* id) {
    return QByteArray::fromStdString(Json{{"_id", id}, {"question_id", "q1"}, {"query", "Key looks wrong"}, {"isSolveQuery", false}}.dump());
}

const QString kMockAttempts = QStringLiteral("/v2/getReport/m1");

}  // namespace

// The store against the fake server: every reply kind of a list load, ordering, overlapping
// loads and the loading flag, the paired requests that publish both or nothing, the rank list,
// the writes and the sign-out reset.
class ReportsCategoryStoreTest : public QObject {
    Q_OBJECT
private slots:
    void listLoadByReplyKind_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("list") << Answer::json(200, attempts({"a:1", "b:1"})) << false << QStringList{"a", "b"};
        QTest::newRow("empty list") << Answer::json(200, "[]") << false << QStringList{};
        QTest::newRow("server error with a list") << Answer::json(500, attempts({"bad:1"})) << false << QStringList{};
        QTest::newRow("not json") << Answer::json(200, "<html>") << false << QStringList{};
        QTest::newRow("an object, not a list") << Answer::json(200, "{}") << false << QStringList{};
        QTest::newRow("no network") << Answer::fail(FakeTransport::Fault::Connection) << false << QStringList{};
        QTest::newRow("offline keeps the earlier rows") << Answer::json(200, attempts({"a:1"})) << true
                                                        << QStringList{"old"};
    }
    // A load replaces the list with the reply and empties it on any failure (a 5xx body is never
    // read as rows); offline it sends nothing and leaves the earlier item's rows.
    void listLoadByReplyKind() {
        QFETCH(Answer, reply);
        QFETCH(bool, offline);
        QFETCH(QStringList, shown);
        StoreWorld w;
        w.on("GET", QStringLiteral("/v2/getReport/m0"), Answer::json(200, attempts({"old:1"})));
        awaitTask(w.store->onMasterReportByCategoryApiCall(QStringLiteral("m0")));
        QCOMPARE(attemptIds(w.store->masterreportscategory()), QStringList{"old"});

        w.on("GET", kMockAttempts, reply);
        if (offline) w.goOffline();
        QSignalSpy changes(w.store.get(), &ReportsCategoryStore::changed);
        awaitTask(w.store->onMasterReportByCategoryApiCall(QStringLiteral("m1")));
        QCOMPARE(attemptIds(w.store->masterreportscategory()), shown);
        // A failed connection is retried by the HTTP layer; offline nothing goes out.
        QCOMPARE(w.sent("GET", kMockAttempts) > 0, !offline);
        QCOMPARE(changes.isEmpty(), offline);
        QVERIFY(!w.store->isLoading());
        QVERIFY(w.toasts.isEmpty());
    }

    // Attempts come most-attempted first; rows without a count sort last, equal counts keep the
    // server's order.
    void attemptsSortByCount() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/v2/getReportBycategoryV2/t1"), Answer::json(200, attempts({"two:2", "none", "three:3", "one:1", "also2:2"})));
        awaitTask(w.store->onReportByCategoryApiCall(QStringLiteral("t1")));
        QCOMPARE(attemptIds(w.store->reportscategory()), (QStringList{"three", "two", "also2", "one", "none"}));
        // A custom test's attempts too: counts 1, 3 and 2 list as 3, 2, 1.
        w.on("GET", QStringLiteral("/getCustomReport/ct1"), Answer::json(200, attempts({"first:1", "third:3", "second:2"})));
        awaitTask(w.store->onCustomTestReportByCategoryApiCall(QStringLiteral("ct1")));
        QStringList custom;
        for (const auto& row : w.store->customtestreportscategory()) custom << row.userExamId.value_or(QString());
        QCOMPARE(custom, (QStringList{"third", "second", "first"}));
    }

    // Two loads of one list overlap: the one started last decides it, whichever reply lands
    // last. The loading flag stays up until both have ended.
    void newestLoadWins() {
        StoreWorld w;
        w.on("GET", kMockAttempts, Answer::json(200, attempts({"older:1"})).after(900));
        w.on("GET", QStringLiteral("/v2/getReport/m2"), Answer::json(200, attempts({"newer:1"})).after(100));
        auto first = w.store->onMasterReportByCategoryApiCall(QStringLiteral("m1"));
        auto second = w.store->onMasterReportByCategoryApiCall(QStringLiteral("m2"));
        awaitTask(std::move(second));
        QCOMPARE(attemptIds(w.store->masterreportscategory()), QStringList{"newer"});
        QVERIFY(w.store->isLoading());
        awaitTask(std::move(first));
        QCOMPARE(attemptIds(w.store->masterreportscategory()), QStringList{"newer"});
        QVERIFY(!w.store->isLoading());
    }

    // The category loads show the loading state during the connectivity check; offline they
    // lower it again without a request.
    void categoryLoadOfflineRaisesAndLowersTheFlag() {
        StoreWorld w;
        w.goOffline();
        QSignalSpy flag(w.store.get(), &ReportsCategoryStore::isLoadingChanged);
        awaitTask(w.store->onMasterReportCategoryApiCall());
        QCOMPARE(flag.count(), 2);
        QCOMPARE(flag.at(0).at(0).toBool(), true);
        QVERIFY(!w.store->isLoading());
        QCOMPARE(w.net.requests.size(), 0);
    }

    // The AI explanation never raises the flag, so it cannot end another action's loading state.
    void explanationLeavesAnotherLoadLoading() {
        StoreWorld w;
        w.on("GET", kMockAttempts, Answer::json(200, attempts({"a:1"})).after(900));
        w.on("POST", QStringLiteral("/getExplanation"), Answer::json(200, R"({"explanation":"Because"})"));
        auto slow = w.store->onMasterReportByCategoryApiCall(QStringLiteral("m1"));
        awaitTask(w.store->onGetExplanationCall(QStringLiteral("Why?")));
        QVERIFY(w.store->getExplanationText().has_value());
        QVERIFY(w.store->isLoading());
        awaitTask(std::move(slow));
        QVERIFY(!w.store->isLoading());
    }

    void rankList_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<QString>("myName");
        QTest::addColumn<qint64>("myRank");
        QTest::addColumn<int>("rows");
        QTest::newRow("own row") << Answer::json(200, ranks({"Asha", "Ravi*", "Meera"})) << "Ravi" << qint64(2) << 3;
        QTest::newRow("not ranked") << Answer::json(200, ranks({"Asha", "Meera"})) << "No Rank" << qint64(0) << 2;
        QTest::newRow("server error") << Answer::json(500, ranks({"Asha*"})) << QString() << qint64(-1) << 0;
        QTest::newRow("unreadable row") << Answer::json(200, R"([{"fullname":"x"}])") << QString() << qint64(-1) << 0;
    }
    // The student's own row, the placeholder when absent, nothing after a failure (and no rows of
    // the earlier mock pass for this one's).
    void rankList() {
        QFETCH(Answer, reply);
        QFETCH(QString, myName);
        QFETCH(qint64, myRank);
        QFETCH(int, rows);
        StoreWorld w;
        w.on("GET", QStringLiteral("/v2/getMeritList2/m0"), Answer::json(200, ranks({"Old*"})));
        awaitTask(w.store->onUserScoreApiCall(QStringLiteral("m0")));
        w.on("GET", QStringLiteral("/v2/getMeritList2/m1"), reply);
        awaitTask(w.store->onUserScoreApiCall(QStringLiteral("m1")));
        QCOMPARE(w.store->userScore().size(), rows);
        QCOMPARE(w.store->myRank().has_value(), myRank >= 0);
        if (myRank >= 0) {
            QCOMPARE(w.store->myRank()->fullname, myName);
            QCOMPARE(w.store->myRank()->rank, myRank);
        }
    }

    void pairedRequests_data() {
        QTest::addColumn<bool>("firstFails");
        QTest::addColumn<Answer>("prediction");
        QTest::addColumn<bool>("published");
        const Answer predicted = Answer::json(200, R"({"predicted_rank":1200})");
        QTest::newRow("both answer") << false << predicted << true;
        QTest::newRow("prediction fails") << false << Answer::json(503, "{}") << false;
        QTest::newRow("first fails") << true << predicted << false;
    }
    // The topic rows with their prediction, and the rank-1 comparison with its prediction: both
    // or neither are published; a failed pair empties the topic rows but keeps the comparison.
    void pairedRequests() {
        QFETCH(bool, firstFails);
        QFETCH(Answer, prediction);
        QFETCH(bool, published);
        StoreWorld w;
        const Answer first = Answer::json(500, "{}");
        w.on("GET", QStringLiteral("/getReportByTopicName/ue1"),
             firstFails ? first : Answer::json(200, R"([{"topicName":"Cardiology"}])"));
        w.on("GET", QStringLiteral("/getFirstRankAnalysis/m1"), firstFails ? first : Answer::json(200, R"({"mymark":512})"));
        w.onPrediction(prediction);

        awaitTask(w.store->onReportByTopicNameApiCall(QStringLiteral("ue1"), QStringLiteral("512")));
        QCOMPARE(w.store->reportbytopicname().size(), published ? 1 : 0);
        QCOMPARE(w.store->predictive().contains("predicted_rank"), published);

        awaitTask(w.store->compareWithRank1(QStringLiteral("m1")));
        QCOMPARE(w.store->examReport().has_value(), published);
        QCOMPARE(w.store->rankPredictive().contains("predicted_rank"), published);
        QVERIFY(!w.store->isLoading());
        if (!firstFails) {
            const HttpRequest last = w.net.requests.last();
            QVERIFY(Json::parse(last.body.toStdString())["total_marks"] == Json("512"));
        }
    }

    // A comparison without a mark asks the prediction for "null".
    void comparisonWithoutMarkAsksForNull() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/getFirstRankAnalysis/m1"), Answer::json(200, "{}"));
        w.onPrediction(Answer::json(200, "{}"));
        awaitTask(w.store->compareWithRank1(QStringLiteral("m1")));
        QVERIFY(Json::parse(w.net.requests.last().body.toStdString())["total_marks"] == Json("null"));
    }

    // The strength report is held as a list of exactly one.
    void strengthHoldsOne() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/getPercentWiseReport/ue1"), Answer::json(200, R"({"strength":[]})"));
        awaitTask(w.store->onReportByTopicStengthApiCall(QStringLiteral("ue1")));
        awaitTask(w.store->onReportByTopicStengthApiCall(QStringLiteral("ue1")));
        QCOMPARE(w.store->reportbytopicstreght().size(), 1);
    }

    void queryWrite_data() {
        QTest::addColumn<Answer>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("kept");
        QTest::newRow("created") << Answer::json(201, query("new")) << false << true << "new";
        QTest::newRow("refused") << Answer::json(400, "{}") << false << false << "old";
        QTest::newRow("server error") << Answer::json(500, query("bad")) << false << false << "old";
        QTest::newRow("offline") << Answer::json(201, query("new")) << true << false << "old";
    }
    // A question report answers whether the server took it (the sheet thanks only then); the
    // last taken reply stays; offline the toast shows and nothing is sent.
    void queryWrite() {
        QFETCH(Answer, reply);
        QFETCH(bool, offline);
        QFETCH(bool, taken);
        QFETCH(QString, kept);
        StoreWorld w;
        QueryReport report{QStringLiteral("q1"), QStringLiteral("Key looks wrong"), false, true, false, false};
        w.on("POST", QStringLiteral("/MockQuery/create"), Answer::json(201, query("old")));
        QVERIFY(awaitTask(w.store->onCreateQueryMock(nullptr, report)));
        w.on("POST", QStringLiteral("/MockQuery/create"), reply);
        if (offline) w.goOffline();
        QCOMPARE(awaitTask(w.store->onCreateQueryMock(nullptr, report)), taken);
        QCOMPARE(w.store->addMockQuery()->sId.value_or(QString()), kept);
        QCOMPARE(w.sent("POST", QStringLiteral("/MockQuery/create")), offline ? 1 : 2);
        QCOMPARE(w.toasts, offline ? QStringList{"No Internet Connection!"} : QStringList{});
        QVERIFY(!w.store->isLoading());
    }

    // A blank question id gives the empty note without asking the server.
    void blankNoteIdAsksNothing() {
        StoreWorld w;
        awaitTask(w.store->onGetNotesData(QStringLiteral("  ")));
        QVERIFY(w.store->notesData().has_value());
        QVERIFY(!w.store->notesData()->Notes.has_value());
        QCOMPARE(w.net.requests.size(), 0);
    }

    // The note is read cache-first; a saved note is read from the server again, not from the
    // copy cached before the save.
    void savedNoteIsReadAgain() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/getNotes/q1"),
             QList<Answer>{Answer::json(200, R"({"Notes":"old"})"), Answer::json(200, R"({"Notes":"new"})")});
        w.on("POST", QStringLiteral("/createNotes"), Answer::json(201, "{}"));
        awaitTask(w.store->onGetNotesData(QStringLiteral("q1")));
        QCOMPARE(w.store->notesData()->Notes.value_or(QString()), QStringLiteral("old"));
        awaitTask(w.store->onGetNotesData(QStringLiteral("q1")));
        QCOMPARE(w.sent("GET", QStringLiteral("/getNotes/q1")), 1);
        QVERIFY(awaitTask(w.store->onCreateNotes(nullptr, QStringLiteral("q1"), QStringLiteral("new"))));
        awaitTask(w.store->onGetNotesData(QStringLiteral("q1")));
        QCOMPARE(w.store->notesData()->Notes.value_or(QString()), QStringLiteral("new"));
    }

    // The debugging text names every field once, in declaration order, with its value; the
    // never-written score stays empty; a note shows its length, not its words.
    void textFormListsTheFields() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/v2/getReportBycategoryV2/e1"), Answer::json(200, attempts({"a:2", "b:3", "c:1"})));
        w.on("GET", QStringLiteral("/getNotes/q1"), Answer::json(200, R"({"Notes":"my private words"})"));
        awaitTask(w.store->onReportByCategoryApiCall(QStringLiteral("e1")));
        awaitTask(w.store->onGetNotesData(QStringLiteral("q1")));
        const QStringList lines = w.store->toString().split(QLatin1Char('\n'));
        QStringList names;
        for (const QString& line : lines) names << line.section(QStringLiteral(": "), 0, 0);
        const QStringList expected{"isLoading", "reportscategory", "customtestreportscategory", "reportbytopicname", "reportbytopicstreght",
                                   "trendList", "masterreportscategory", "examReport", "solutionReportCategory", "quizSolutionReportCategory",
                                   "customTestSolutionReportCategory", "masterSolutionReportCategory", "meritList", "meritMasterList",
                                   "predictive", "rankPredictive", "reportByExam", "masterReportByExam", "reportsAll", "score",
                                   "updateBookMark", "addQuery", "addMockQuery", "addCustomTestQuery", "addQuizQuery", "bookmarkCategory",
                                   "getExplanationText", "userScore", "bookmarkMasterCategory", "bookmarkSubCategory", "bookmarkTopic",
                                   "notesData", "myRank"};
        QCOMPARE(names, expected);
        QCOMPARE(lines[0], QStringLiteral("isLoading: false"));
        QVERIFY(lines[1].contains(QStringLiteral("\"b\"")) && lines[1].indexOf(QStringLiteral("\"b\"")) < lines[1].indexOf(QStringLiteral("\"a\"")));
        QCOMPARE(lines[14], QStringLiteral("predictive: {}"));
        QCOMPARE(lines[19], QStringLiteral("score: []"));
        QCOMPARE(lines[32], QStringLiteral("myRank: null"));
        QVERIFY(!w.store->toString().contains(QStringLiteral("private words")));
        QVERIFY(lines[31].contains(QStringLiteral("\"length\":16")));
        QVERIFY(w.store->score().isEmpty());
    }

    // Sign-out empties every value, and a reply still on the way is dropped when it lands.
    void clearAllDropsPendingReplies() {
        StoreWorld w;
        w.on("GET", QStringLiteral("/v2/getMeritList2/m1"), Answer::json(200, ranks({"Ravi*"})));
        awaitTask(w.store->onUserScoreApiCall(QStringLiteral("m1")));
        w.on("GET", kMockAttempts, Answer::json(200, attempts({"a:1"})).after(500));
        auto pending = w.store->onMasterReportByCategoryApiCall(QStringLiteral("m1"));
        w.store->clearAll();
        QVERIFY(w.store->userScore().isEmpty());
        QVERIFY(!w.store->myRank().has_value());
        awaitTask(std::move(pending));
        QVERIFY(w.store->masterreportscategory().isEmpty());
        QVERIFY(!w.store->isLoading());
    }
};

REGISTER_TEST(ReportsCategoryStoreTest);
#include "reports_category_store_test.moc"
