/*
 * Checks which address the question-count calls of ApiService ask and how they fail. The data
 * functions build rows holding a Call, a stored lambda that runs one endpoint and turns its result
 * into short text, next to the expected values. The test functions run the Call through outcome,
 * then look at what the fake transport recorded. ApiWorld supplies the transport, sign-in and
 * clock, and is rebuilt for each row, so recorded requests never carry over.
 */
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/models/practice_count_model.h"
#include "app/models/report_practice_count_model.h"
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using api_testing::Call;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {
// Turns a count model into text for outcome. A model without correctAnswers gives "-1", so a reply
// that was read but lacked the field looks different from a failed call, which gives an empty
// string here and its failure text through f.
template <typename M>
QString correct(const std::optional<M>& m) {
    return m ? QString::number(m->correctAnswers.value_or(-1)) : QString();
}
}  // namespace

class ApiPracticeCountsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    // QTest calls this before each data row, not once per function, so request counts start from
    // zero every time.
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
        // The shared answer holds 4 correct answers, which is where the "4" expected in
        // addresses() comes from. Change both together.
        world_->net().setFallback(Answer::json(200, R"({"correctAnswers":4,"incorrectAnswers":1,"not_visited":5})"));
    }
    void cleanup() { world_.reset(); }

    // Which address each count asks, by type and custom flag.
    void addresses_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        const auto practice = [](QString type, bool custom) -> Call {
            // Captures by value, because the lambda is stored in the data table and runs after
            // this factory has returned. The temporary ApiService lives to the end of the full
            // expression, and attempt finishes the task within it.
            return [=](QString* f) { return correct(attempt(ApiService().getQuestionCountForPractice("t1", type, custom), f)); };
        };
        const auto report = [](QString type, bool custom) -> Call {
            return [=](QString* f) { return correct(attempt(ApiService().getReportCountForPractice("ue1", type, custom), f)); };
        };
        // With the custom flag set the given type is dropped: McqBookmark asks for CustomPractice
        // here, but for McqPracticeBookmark when the flag is off.
        QTest::newRow("custom wins over McqBookmark") << practice("McqBookmark", true) << "/getCustomCountTestMode/t1" << "type=CustomPractice";
        QTest::newRow("custom wins over MockBookmark") << practice("MockBookmark", true) << "/getCustomCountTestMode/t1" << "type=CustomPractice";
        QTest::newRow("MockBookmark") << practice("MockBookmark", false) << "/getCustomCountTestMode/t1" << "type=MockPracticeBookmark";
        QTest::newRow("McqBookmark") << practice("McqBookmark", false) << "/getCustomCountTestMode/t1" << "type=McqPracticeBookmark";
        QTest::newRow("plain type") << practice("McqExam", false) << "/getQuestionCountForPractice2/t1" << "type=McqExam";
        // Unlike the practice counts, the report calls send the type unchanged, so MockBookmark
        // stays MockBookmark even with the custom flag.
        QTest::newRow("report custom") << report("MockBookmark", true) << "/getCustomPracticeReport/ue1" << "type=MockBookmark";
        QTest::newRow("report bookmark") << report("McqBookmark", false) << "/getBookmarkPracticeReport/ue1" << "type=McqBookmark";
        QTest::newRow("report plain: no query") << report("McqExam", false) << "/getReportByPracticeSubmit2/ue1" << "";
        QTest::newRow("custom report") << Call([](QString* f) { return correct(attempt(ApiService().getCustomReportCountForPractice("ue1"), f)); })
                                       << "/getCustomPracticeReport/ue1" << "";
        QTest::newRow("mock report") << Call([](QString* f) { return correct(attempt(ApiService().getMockReportCountForPractice("ue1"), f)); })
                                     << "/getMockPracticeReport/ue1" << "";
        // This endpoint returns raw JSON instead of a model. The number is read outside attempt,
        // so an exception from that read would not become failure text; the answer set in init
        // must keep correctAnswers an integer.
        QTest::newRow("mode counts, empty type") << Call([](QString* f) {
            const auto m = attempt(ApiService().getCountTestMcqMode("t1", ""), f);
            return m ? QString::number((*m)["correctAnswers"].get<int>()) : QString();
        }) << "/getCountTestMode/t1" << "";
        // A non-empty type changes the path as well as adding the query.
        QTest::newRow("mode counts, any type") << Call([](QString* f) {
            const auto m = attempt(ApiService().getCountTestMcqMode("t1", "All Questions"), f);
            return m ? QString::number((*m)["correctAnswers"].get<int>()) : QString();
        }) << "/getCustomCountTestMode/t1" << "type=All%20Questions";
    }
    void addresses() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QString, query);
        // The call has to run first: last() reads the newest recorded request, and there is none
        // before it.
        QCOMPARE(api_testing::outcome(call), QStringLiteral("4"));
        QCOMPARE(world_->last().url.path(), ApiWorld::path(path));
        // Compared in encoded form, so the space in "All Questions" must appear as %20.
        QCOMPARE(world_->last().url.query(QUrl::FullyEncoded), query);
    }

    void failures_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("requests");
        // The text has no "ApiFailure: " prefix because failureText falls through to the
        // exception's what(). Zero requests shows the id is checked before anything is sent.
        QTest::newRow("empty id refused before sending")
            << Call([](QString* f) { return correct(attempt(ApiService().getQuestionCountForPractice("", "McqBookmark", true), f)); })
            << Answer::json(200, "{}") << "!id: getQuestionCountForPractice requires a non-empty id" << 0;
        QTest::newRow("empty id, mode counts")
            << Call([](QString* f) { return attempt(ApiService().getCountTestMcqMode("", ""), f) ? "x" : QString(); })
            << Answer::json(200, "{}") << "!id: getCountTestMcqMode requires a non-empty id" << 0;
        // The body is a well-formed count, so reading it despite the status would give "0" instead
        // of a failure.
        QTest::newRow("a 500 body is not read") << Call([](QString* f) { return correct(attempt(ApiService().getMockReportCountForPractice("u"), f)); })
                                                << Answer::json(500, R"({"correctAnswers":0})")
                                                << "!ApiFailure: Failed to fetch data. Status code: 500" << 1;
        QTest::newRow("404 names the status") << Call([](QString* f) { return correct(attempt(ApiService().getReportCountForPractice("u", "", false), f)); })
                                              << Answer::json(404, "{}") << "!ApiFailure: Failed to fetch data. Status code: 404" << 1;
        QTest::newRow("mode counts 403") << Call([](QString* f) { return attempt(ApiService().getCountTestMcqMode("t", ""), f) ? "x" : QString(); })
                                         << Answer::json(403, "{}") << "!ApiFailure: Failed to getCountTestMcqMode" << 1;
        QTest::newRow("a list is not counts") << Call([](QString* f) { return correct(attempt(ApiService().getCustomReportCountForPractice("u"), f)); })
                                              << Answer::json(200, "[]") << "!Decoding" << 1;
    }
    void failures() {
        QFETCH(Call, call);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        QFETCH(int, requests);
        // Replaces the answer from init, and must do so before the call runs.
        world_->net().setFallback(answer);
        QCOMPARE(api_testing::outcome(call), result);
        // A count of 1 also shows that the error statuses used here are not retried.
        QCOMPARE(world_->net().requests.size(), requests);
    }
};

REGISTER_TEST(ApiPracticeCountsTest);
#include "api_practice_counts_test.moc"
