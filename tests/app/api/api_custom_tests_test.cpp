/*
 * Checks the custom test calls of ApiService against a fake transport: what goes out in each
 * request, and what an answer with a given status and body turns into. The table-driven tests wrap
 * a call in a closure that flattens its result to one string, so a success, an empty value and a
 * failure can share one expected column, where a leading "!" marks failure text. The answer has to
 * be registered before the call is made, and the request is read back from the world afterwards.
 * Calls that must fail on a bad status sit beside reads that turn it into an empty value, and the
 * rows pin down which is which.
 */
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"
#include "app/models/my_custom_test_list_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_data.h"
#include "tests/app/api/api_world.h"
#include "tests/support/test_registry.h"

using api_testing::ApiWorld;
using api_testing::attempt;
using api_testing::Call;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {

// Sets five fields and leaves the rest unset, so createBodies can tell the keys that go out
// regardless (subcategory, topic, exam and shuffle among them) from those that appear only once
// their field is filled.
ApiService::CustomTestRequest wizardRequest() {
    ApiService::CustomTestRequest r;
    r.testName = QStringLiteral("Cardio revision");
    r.description = QStringLiteral("Weak areas");
    r.numberOfQuestions = 20;
    r.timeDuration = QStringLiteral("00:30:00");
    r.category = Json::array({{{"category_id", "c1"}, {"category_name", "Cardiology"}, {"question_count", 40}}});
    return r;
}

// Flattens a create call to its id. "-" stands for a model that came back without an id, which
// keeps it apart from the null string of a failed attempt, whose reason is left in f.
QString created(QString* f, ApiService::CustomTestRequest r) {
    const auto m = attempt(ApiService().createCustomTest(r), f);
    return m ? m->sId.value_or("-") : QString();
}

// "none" keeps an absent value distinct from a present but empty "{}". A failed attempt also
// arrives here as an absent value, yet the "reroll 409" row expects the "!" text, so in outcome
// the failure in f wins over the returned string.
QString jsonText(const std::optional<Json>& v) { return v ? QString::fromStdString(v->dump()) : QStringLiteral("none"); }

}  // namespace

// Qt pairs each function with the one of the same name ending in _data and runs it once per row of
// that table. Both names have to change together, or the rows are no longer found.
class ApiCustomTestsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ApiWorld> world_;

private slots:
    // Runs before each test function and again before each data row, so answers and recorded
    // requests start afresh. Signed in is the default state; a test that needs no token signs out
    // itself.
    void init() {
        world_ = std::make_unique<ApiWorld>();
        world_->signIn();
    }
    // Destroys the old world before init() builds the next. Without this, make_unique would
    // construct the new world while the old one still existed, because the assignment frees the
    // old one last.
    void cleanup() { world_.reset(); }

    // Compares key lists, and QStringList equality depends on position, so the order of the keys
    // counts as well as their names.
    void createBodies() {
        world_->net().on("POST", ApiWorld::path("/CustomTest/create"), Answer::json(201, R"({"_id":"ct1"})"));
        QString f;
        QCOMPARE(created(&f, wizardRequest()), QStringLiteral("ct1"));
        QCOMPARE(api_testing::keysOf(world_->lastBody()),
                 (QStringList{"testName", "Description", "NumberOfQuestions", "time_duration", "category", "subcategory", "topic", "exam", "shuffle"}));

        // topicIds and metadataFilters are set here but empty, and neither shows up in the
        // expected keys: an empty list or object is left out of the body just like an unset field.
        ApiService::CustomTestRequest builder = wizardRequest();
        builder.questionOrder = QStringLiteral("random");
        builder.marksAwarded = 4;
        builder.marksDeducted = 1;
        builder.topicIds = QStringList{};
        builder.metadataFilters = Json::object();
        builder.challengeMode = true;
        builder.challengeSecondsPerQuestion = 30;
        created(&f, builder);
        // mid(9) skips the nine base keys checked above. A new base key would shift this slice, so
        // the 9 has to change with that list.
        QCOMPARE(api_testing::keysOf(world_->lastBody()).mid(9),
                 (QStringList{"question_order", "marks_awarded", "marks_deducted", "is_challenge_mode", "challenge_seconds_per_question"}));
    }

    // A 422 without a usable message gets wording of its own about creating the module, while a
    // 500 or 403 without one gets the general "Failed to fetch users". The whole text is compared,
    // so a change of wording breaks a row.
    void createOutcomes_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("422 server words") << Answer::json(422, R"({"message":"Pick at least one chapter"})") << "!ApiFailure: Pick at least one chapter";
        // An empty message counts as no message; otherwise the result would be a bare
        // "!ApiFailure: " with nothing after it.
        QTest::newRow("422 empty message") << Answer::json(422, R"({"message":""})") << "!ApiFailure: Could not create module (server returned no detail).";
        QTest::newRow("422 not JSON") << Answer::json(422, "<html>") << "!ApiFailure: Could not create module (server returned no detail).";
        // The body is readable JSON, so if the status were ignored it would decode to a model
        // without an id, and created() would report "-" instead of a failure.
        QTest::newRow("500 is not a created test") << Answer::json(500, R"({"message":"pool empty"})") << "!ApiFailure: pool empty";
        QTest::newRow("500 without detail") << Answer::json(500, "{}") << "!ApiFailure: Failed to fetch users";
        QTest::newRow("403") << Answer::json(403, "{}") << "!ApiFailure: Failed to fetch users";
    }
    void createOutcomes() {
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        world_->net().on("POST", ApiWorld::path("/CustomTest/create"), answer);
        QCOMPARE(api_testing::outcome([](QString* f) { return created(f, wizardRequest()); }), result);
    }

    // The path column holds the percent-encoded form, without the prefix that ApiWorld::path()
    // adds when the row runs.
    void management_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("result");
        // The slash in the id is deliberate: it must travel as ct%2F1 and stay one path segment,
        // or the request would address a different, longer path.
        const Call reroll = [](QString* f) { return jsonText(attempt(ApiService().rerollCustomTest("ct/1"), f)); };
        const Call dup = [](QString* f) { return jsonText(attempt(ApiService().duplicateCustomTest("ct1"), f)); };
        // The returned value is not inspected in this closure or in the delete and schedule ones:
        // "done" only says that attempt() gave a result.
        const Call rename = [](QString* f) { return attempt(ApiService().updateCustomTest("ct1", Json{{"testName", "New"}}), f) ? "done" : ""; };
        const Call del = [](QString* f) { return attempt(ApiService().deleteCustomTest("ct1"), f) ? "done" : ""; };
        const Call schedule = [](QString* f) { return attempt(ApiService().scheduleCustomTest("ct1", Json{{"scheduled_at", "x"}}), f) ? "done" : ""; };
        QTest::newRow("reroll data") << reroll << QByteArray("POST") << "/CustomTest/reroll/ct%2F1" << Answer::json(200, R"({"data":{"n":1}})") << R"({"n":1})";
        // The message is the number 5, not a string, so it is not shown and the text falls back to
        // the HTTP status.
        QTest::newRow("reroll 409 number message") << reroll << QByteArray("POST") << "/CustomTest/reroll/ct%2F1" << Answer::json(409, R"({"message":5})") << "!ApiFailure: reroll failed (HTTP 409)";
        // With a 201 the copy counts as made even though the body cannot be parsed; the result is
        // an empty object, not a failure.
        QTest::newRow("duplicate not JSON") << dup << QByteArray("POST") << "/CustomTest/duplicate/ct1" << Answer::json(201, "ok") << "{}";
        QTest::newRow("duplicate 400 words") << dup << QByteArray("POST") << "/CustomTest/duplicate/ct1" << Answer::json(400, R"({"message":"limit"})") << "!ApiFailure: limit";
        QTest::newRow("rename") << rename << QByteArray("PUT") << "/updateCustomTest/ct1" << Answer::json(200, "{}") << "done";
        QTest::newRow("rename 500") << rename << QByteArray("PUT") << "/updateCustomTest/ct1" << Answer::json(500, "{}") << "!ApiFailure: updateCustomTest failed (HTTP 500)";
        QTest::newRow("delete") << del << QByteArray("DELETE") << "/deleteCustomTest/ct1" << Answer::json(200, "{}") << "done";
        QTest::newRow("delete 500 is not deleted") << del << QByteArray("DELETE") << "/deleteCustomTest/ct1" << Answer::json(500, "{}") << "!ApiFailure: Failed to fetch users";
        QTest::newRow("schedule 422") << schedule << QByteArray("POST") << "/CustomTest/schedule/ct1" << Answer::json(422, "{}") << "!ApiFailure: Could not schedule module (HTTP 422)";
        // Generic, so that it accepts an optional list of any model type. The closures below
        // capture it by value because they are stored in the table and run after this function has
        // returned; a reference would dangle.
        const auto size = [](const auto& list) { return list ? QString::number(list->size()) : QString(); };
        const Call mine = [](QString* f) { return attempt(ApiService().customTestList(), f) ? "model" : ""; };
        const Call subjects = [size](QString* f) { return size(attempt(ApiService().customTestCategoryList(), f)); };
        const Call topics = [size](QString* f) { return size(attempt(ApiService().customTestTopicBySubCategoryList("ch1"), f)); };
        const Call tests = [size](QString* f) { return size(attempt(ApiService().customTestExamByTopicList("t1"), f)); };
        const Call related = [size](QString* f) { return size(attempt(ApiService().getCustomModuleRelated("ct/1"), f)); };
        const Call questions = [size](QString* f) { return size(attempt(ApiService().getCustomMacqQuestionList("All Questions", "ct1"), f)); };
        QTest::newRow("my tests 201") << mine << QByteArray("GET") << "/getAllMyCustomTest" << Answer::json(201, "{}") << "model";
        QTest::newRow("my tests 404") << mine << QByteArray("GET") << "/getAllMyCustomTest" << Answer::json(404, "{}") << "!ApiFailure: Failed to fetch users";
        // The body is a valid list with one entry, so only the status can make this row fail;
        // reading the body first would give "1".
        QTest::newRow("a subjects 500 list fails") << subjects << QByteArray("GET") << "/getCategoryForCusom" << Answer::json(500, "[{}]") << "!ApiFailure: Failed to fetch users";
        QTest::newRow("subjects 404") << subjects << QByteArray("GET") << "/getCategoryForCusom" << Answer::json(404, "[]") << "!ApiFailure: Failed to fetch users";
        QTest::newRow("topics of a chapter") << topics << QByteArray("GET") << "/getTopicBySubCategoryId" << Answer::json(200, "[{}, {}]") << "2";
        QTest::newRow("tests of a topic") << tests << QByteArray("GET") << "/getExamByTopicId" << Answer::json(200, "[{}]") << "1";
        // An object where a list is expected is a decoding failure, not an empty list.
        QTest::newRow("tests of a topic: an object") << tests << QByteArray("GET") << "/getExamByTopicId" << Answer::json(200, "{}") << "!Decoding";
        QTest::newRow("related modules") << related << QByteArray("GET") << "/CustomTest/related/ct%2F1" << Answer::json(200, R"({"data":{"related":[{"a":1}]}})") << "1";
        // Same body as the row above, but the 500 yields an empty list. Unlike the other list
        // calls in this table, this one does not report the bad status as a failure.
        QTest::newRow("related modules 500") << related << QByteArray("GET") << "/CustomTest/related/ct%2F1" << Answer::json(500, R"({"data":{"related":[{"a":1}]}})") << "0";
        QTest::newRow("module questions 404") << questions << QByteArray("GET") << "/getCustomQuestionList/ct1" << Answer::json(404, "[]") << "!ApiFailure: Failed to getMcqExamQuestionList";
    }
    // The answer is set as a fallback, not tied to a path, so a request sent to the wrong place
    // still gets a reply and the mismatch shows in the method and path checks below.
    void management() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(Answer, answer);
        QFETCH(QString, result);
        world_->net().setFallback(answer);
        QCOMPARE(api_testing::outcome(call), result);
        QCOMPARE(world_->last().method, method);
        QCOMPARE(world_->last().url.path(QUrl::FullyEncoded), ApiWorld::path(path));
    }

    // Soft reads: every failure becomes an empty value (or nothing for the pool count).
    void softReads_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("result");
        // The result is an optional inside an optional: the outer one is empty when the call
        // failed, the inner one when there is no count. value_or(std::nullopt) merges them for
        // jsonText, and a real failure still shows through f.
        const Call pool = [](QString* f) { return jsonText(attempt(ApiService().customTestPoolCount(Json{{"chapter_ids", Json::array()}}), f).value_or(std::nullopt)); };
        const Call meta = [](QString* f) { return jsonText(attempt(ApiService().getCustomTestMeta("ct1"), f)); };
        const Call weak = [](QString* f) { const auto l = attempt(ApiService().getCustomModuleWeakSpots("ct1"), f); return l ? QString::number(l->size()) : QString(); };
        const Call fallback = [](QString* f) { const auto l = attempt(ApiService().getCustomTestAllQuestionsFallback("ct1"), f); return l ? QString::number(l->size()) : QString(); };
        QTest::newRow("pool 201") << pool << Answer::json(201, R"({"pool":12})") << true << R"({"pool":12})";
        QTest::newRow("pool inner data") << pool << Answer::json(200, R"({"data":{"pool":3}})") << true << R"({"pool":3})";
        QTest::newRow("pool 400") << pool << Answer::json(400, R"({"pool":3})") << true << "none";
        QTest::newRow("pool offline") << pool << Answer::fail(Fault::Connection) << true << "none";
        // Only a "data" that holds something usable is unwrapped. Here it is null, so the body is
        // returned whole, with "x" still in it.
        QTest::newRow("meta data null") << meta << Answer::json(200, R"({"data":null,"x":1})") << true << R"({"data":null,"x":1})";
        QTest::newRow("meta 404") << meta << Answer::json(404, R"({"data":{}})") << true << "{}";
        // Of the three entries the bare 2 is not an object and is skipped, which leaves 2 of 3.
        QTest::newRow("weak spots") << weak << Answer::json(200, R"({"data":{"weak_spots":[{"t":1},2,{"t":3}]}})") << true << "2";
        QTest::newRow("weak spots without token") << weak << Answer::json(200, "{}") << false << "0";
        QTest::newRow("fallback 500 object") << fallback << Answer::json(500, "{}") << true << "0";
        QTest::newRow("fallback 404") << fallback << Answer::json(404, "[]") << true << "0";
        QTest::newRow("fallback list") << fallback << Answer::json(200, R"([{"_id":"q1"},7])") << true << "1";
        // A 200 whose body cannot be parsed is reported as a failure, whereas the 500 and 404 rows
        // above give an empty list.
        QTest::newRow("fallback not JSON fails") << fallback << Answer::json(200, "<html>") << true << "!Decoding";
    }
    void softReads() {
        QFETCH(Call, call);
        QFETCH(Answer, answer);
        QFETCH(bool, signedIn);
        QFETCH(QString, result);
        if (!signedIn) world_->signOut();
        world_->net().setFallback(answer);
        QCOMPARE(api_testing::outcome(call), result);
        // The "0" in the result does not prove that nothing was sent, so the request count is
        // checked too: without a token the call has to return before it reaches the transport.
        if (!signedIn) QCOMPARE(world_->net().requests.size(), 0);
    }

    // Runs in sequence on one world, so the order matters: each check of last() refers to the call
    // just before it.
    void poolListsAndUserExam() {
        world_->net().on("GET", ApiWorld::path("/getSubcategoryBycategoryId"), Answer::json(200, R"([{"_id":"ch1","subcategory_name":"Valves","questionCount":12}])"));
        const auto chapters = attempt(ApiService().customTestSubByCategoryList("c 1"));
        QVERIFY(chapters && chapters->size() == 1);
        QCOMPARE(world_->last().url.query(QUrl::FullyEncoded), QStringLiteral("id=c%201"));
        attempt(ApiService().customTestSubByCategoryList("c 1"));
        QCOMPARE(world_->net().count("GET", ApiWorld::path("/getSubcategoryBycategoryId")), 1);  // a day in the cache

        world_->net().on("POST", ApiWorld::path("/customUserExamCreate"), Answer::json(201, R"({"_id":"cue1"})"));
        const auto exam = attempt(ApiService().onCreateCustomeExamCreate("Custom", Json{{"customTest_id", "ct1"}}));
        QVERIFY(exam);
        QCOMPARE(QString::fromStdString((*exam)["_id"].get<std::string>()), QStringLiteral("cue1"));
        // Registering the same method and path again replaces the earlier 201, so the next call
        // meets the 500.
        world_->net().on("POST", ApiWorld::path("/customUserExamCreate"), Answer::json(500, R"({"message":"Test closed"})"));
        QString failure;
        QVERIFY(!attempt(ApiService().onCreateCustomeExamCreate("Custom", Json::object()), &failure));
        // attempt() writes the failure without the "!" that the table rows carry; that mark
        // appears only in results that pass through outcome().
        QCOMPARE(failure, QStringLiteral("ApiFailure: Test closed"));

        world_->net().on("GET", ApiWorld::path("/getCustomQuestionList/ct1"), Answer::json(200, R"([{"_id":"q1"}])"));
        // The empty default makes a failed call show up as size 0 against 1, rather than reading
        // from an empty optional.
        QCOMPARE(attempt(ApiService().getCustomMacqQuestionList("All Questions", "ct1")).value_or(QList<test_data::TestData>()).size(), 1);
        QCOMPARE(world_->last().url.query(QUrl::FullyEncoded), QStringLiteral("type=All%20Questions"));
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included after it, or
// the meta-object code would be missing at link time.
REGISTER_TEST(ApiCustomTestsTest);
#include "api_custom_tests_test.moc"
