/*
 * Runs JSON through the models for solution reports, saved answers, exam creation and question
 * palettes, and checks reading and writing together. A fromJson call must fill optional fields or
 * throw ModelReadError on a value of the wrong type; toJson must then write unset fields as null
 * under fixed keys. Fixtures supply whole replies, while slots ending in _data supply small JSON
 * rows that Qt Test passes to the slot of the same name without that suffix. The class keeps no
 * fields, so no slot depends on another having run.
 */
#include <QTest>

#include "app/models/create_exam_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/user_exam_answer.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;
using master_solution_reports_model::Questions;
using model_fixtures::load;

// Solution reports, answers, exam creation and palettes: strict readers without coercion.
class AttemptReplyModelsTest : public QObject {
    Q_OBJECT
private slots:
    // The fields are optional and are dereferenced directly, so the fixture must hold a value for
    // each one read here. The review flag is compared with the text "true" because this report
    // carries it as a string, whereas UserExamAnswer refuses text under the same key.
    void solutionReportReadsQuestions() {
        const auto r = MasterSolutionReportsModel::fromJson(load("master_solution_reports.json")[0]);
        QCOMPARE(*r.topicName, QString("Cardiology"));
        const Questions& q = r.questions->at(0);
        QCOMPARE(*q.timePerQuestion, QString("00:00:42"));
        QCOMPARE(*q.Notes, QString("revise valves"));
        QCOMPARE(*q.markedForReview, QString("true"));
        QCOMPARE(*q.estimatedTimeSeconds, qint64(40));
        // This value is filled on reading only; solutionReportRoundTrip checks that its key is not
        // written back.
        QCOMPARE(*q.questionTextFormatted, QString("<p>Which murmur is heard in <b>mitral stenosis</b>?</p>"));
        QCOMPARE(*r.questions->at(1).timePerQuestion, QString("00:01:05"));
    }

    // Each row gives a question, the key to look up in what the model writes, and the JSON text
    // expected there. The first five rows cover one field fed by two spellings, time_per_question
    // and timePerQuestion, which is written under the second.
    void solutionQuestionRules_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");  // "fails" when the read fails
        // The snake-case spelling wins when both hold text: "a" and "b" go in, and "a" comes out
        // under timePerQuestion.
        QTest::newRow("both times") << R"({"time_per_question": "a", "timePerQuestion": "b"})" << "timePerQuestion" << R"("a")";
        QTest::newRow("camel only") << R"({"timePerQuestion": "b"})" << "timePerQuestion" << R"("b")";
        // A null in the preferred spelling counts as absent, so the reader falls back to the other
        // one and writes "b".
        QTest::newRow("snake null") << R"({"time_per_question": null, "timePerQuestion": "b"})" << "timePerQuestion" << R"("b")";
        QTest::newRow("snake number") << R"({"time_per_question": 40})" << "timePerQuestion" << "fails";
        // Both spellings are type-checked, even when the first already supplies the value: "a"
        // would win here, yet the number 40 in the other key still fails the read.
        QTest::newRow("camel number") << R"({"time_per_question": "a", "timePerQuestion": 40})" << "timePerQuestion" << "fails";
        QTest::newRow("review flag bool") << R"({"marked_for_review": true})" << "marked_for_review" << "fails";
        QTest::newRow("number as text") << R"({"question_number": "3"})" << "question_number" << "fails";
        // Keys are matched with their case, so "notes" is passed over like an unknown key and the
        // read succeeds with Notes unset.
        QTest::newRow("lower-case notes ignored") << R"({"notes": "x"})" << "Notes" << "null";
        QTest::newRow("table element not map") << R"({"question_tables": ["x"]})" << "question_tables" << "fails";
    }
    void solutionQuestionRules() {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(QString, written);
        const Json in = Json::parse(json.toStdString());
        // A failing row ends here, since there is no written JSON to look into; its key column
        // only says which field the row is about.
        if (written == "fails") {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, Questions::fromJson(in));
            return;
        }
        // The comparison is between JSON texts, so an expected string carries its own quotes and
        // an unset field is the word null.
        QCOMPARE(model_fixtures::dump(Questions::fromJson(in).toJson()[key.toStdString()]), written);
    }

    void solutionReportRoundTrip() {
        // The two writings are compared with each other and not with the fixture, because writing
        // drops one key that was read and gives the time its camel-case name.
        const auto [first, second] = model_fixtures::roundTrip<MasterSolutionReportsModel>(load("master_solution_reports.json")[0]);
        COMPARE_JSON(second, first);
        // The count pins the number of keys written for a question, so adding or removing one in
        // toJson has to be matched here.
        QCOMPARE(first["questions"][0].size(), std::size_t(42));
        QVERIFY(!first["questions"][0].contains("question_text_formatted"));
        QVERIFY(!first["questions"][0].contains("time_per_question"));
    }

    void badQuestionFailsTheReport() {
        // An empty question is acceptable, as unset fields are allowed, so the failure comes from
        // the text id in the second one. One bad element rejects the whole report instead of being
        // skipped.
        QVERIFY_THROWS_EXCEPTION(ModelReadError, MasterSolutionReportsModel::fromJson(Json::parse(R"({"questions": [{}, {"id": "1"}]})")));
        QVERIFY_THROWS_EXCEPTION(ModelReadError, MasterSolutionReportsModel::fromJson(Json::parse(R"({"questions": {}})")));
    }

    void answerReadsAndRoundTrips() {
        const auto a = UserExamAnswer::fromJson(load("user_exam_answer.json"));
        QCOMPARE(*a.id, qint64(3));
        // Zero is a real value and must stay distinct from unset, which is what the bookmarks
        // check below expects.
        QCOMPARE(*a.v, qint64(0));
        QVERIFY(!a.bookmarks);
        const auto [first, second] = model_fixtures::roundTrip<UserExamAnswer>(load("user_exam_answer.json"));
        COMPARE_JSON(second, first);
        // The 19 keys are the nine that queuedAnswerWritesNullsForTheRest fills plus the ten it
        // expects to be null.
        QCOMPARE(first.size(), std::size_t(19));
    }

    // Each row has one key with a value that could be converted, such as "3" for a number, and the
    // reader must refuse it all the same.
    void answerIsStrict_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("review as text") << R"({"marked_for_review": "true"})";
        QTest::newRow("id as text") << R"({"id": "3"})";
        QTest::newRow("version as text") << R"({"__v": "0"})";
        // In an answer the guess is text, such as "no" in the queued answer below; in the palette
        // models the same key holds a boolean.
        QTest::newRow("guess as bool") << R"({"guess": true})";
    }
    void answerIsStrict() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ModelReadError, UserExamAnswer::fromJson(Json::parse(json.toStdString())));
    }

    // A save that is queued for later answers with what it sent; the rest stays null.
    void queuedAnswerWritesNullsForTheRest() {
        UserExamAnswer a;
        a.userExamId = "ue-7";
        a.questionId = "q-1";
        a.selectedOption = "b";
        a.attempted = true;
        a.markedForReview = false;
        a.attemptedMarkedForReview = false;
        a.skipped = false;
        a.guess = "no";
        a.time = "00:10:00";
        const Json out = a.toJson();
        // Looking keys up with at throws when one is missing, so this loop proves that the ten
        // keys are written as null and not just left out.
        for (const char* key : {"is_correct", "bookmarks", "deleted_at", "_id", "previousSelected", "created_at",
                                "updated_at", "timePerQuestion", "id", "__v"})
            QVERIFY2(out.at(key).is_null(), key);
        QCOMPARE(QString::fromStdString(out["question_id"].get<std::string>()), QString("q-1"));
    }

    // The expected text is the entire written object, so these rows fix the key order and the null
    // for each unset field as well as the values.
    void createExamReply_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");  // "fails" when the read fails
        QTest::newRow("error only") << R"({"err": {"message": "Attempts exhausted"}})"
                                    << R"({"score":null,"isAttemptcount":null,"isPractice":null,"_id":null,"exam_id":null,"start_time":null,"end_time":null,"user_id":null,"created_at":null,"updated_at":null,"id":null,"err":{"message":"Attempts exhausted"}})";
        QTest::newRow("err null") << R"({"_id": "ue-1", "err": null})"
                                  << R"({"score":null,"isAttemptcount":null,"isPractice":null,"_id":"ue-1","exam_id":null,"start_time":null,"end_time":null,"user_id":null,"created_at":null,"updated_at":null,"id":null,"err":null})";
        // A whole number sent as 2.0 is stored as an integer and written as 2, while the score
        // keeps its fraction as 12.5.
        QTest::newRow("real score, whole count") << R"({"score": 12.5, "isAttemptcount": 2.0})"
                                                 << R"({"score":12.5,"isAttemptcount":2,"isPractice":null,"_id":null,"exam_id":null,"start_time":null,"end_time":null,"user_id":null,"created_at":null,"updated_at":null,"id":null,"err":null})";
        QTest::newRow("practice as text") << R"({"isPractice": "true"})" << "fails";
        // The err value must be an object or null; plain text in its place fails, and so does a
        // message inside it that is not text.
        QTest::newRow("err as text") << R"({"err": "denied"})" << "fails";
        QTest::newRow("message as number") << R"({"err": {"message": 5}})" << "fails";
    }
    void createExamReply() {
        QFETCH(QString, json);
        QFETCH(QString, written);
        const Json in = Json::parse(json.toStdString());
        if (written == "fails") {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, CreateExamModel::fromJson(in));
            return;
        }
        QCOMPARE(model_fixtures::dump(CreateExamModel::fromJson(in).toJson()), written);
    }

    void createExamRoundTrip() {
        const auto m = CreateExamModel::fromJson(load("create_exam_reply.json"));
        QCOMPARE(*m.sId, QString("ue-7"));
        QCOMPARE(*m.isAttemptcount, qint64(2));
        // A successful reply leaves err unset, yet the key is still written as null, as the last
        // check of this slot shows.
        QVERIFY(!m.err);
        const auto [first, second] = model_fixtures::roundTrip<CreateExamModel>(load("create_exam_reply.json"));
        COMPARE_JSON(second, first);
        QVERIFY(first.at("err").is_null());
    }

    void paletteRows() {
        // The order of the fixture's rows matters: row 0 has two flags set together, row 1 is only
        // partly filled, and row 2 has question number 3.
        const Json rows = load("question_pallete.json");
        const auto partial = QuestionPalleteModel::fromJson(rows[1]);
        QCOMPARE(*partial.attempted, true);
        QVERIFY(!partial.questionNumber && !partial.markedForReview && !partial.guess);
        // Seven keys are written even though this row leaves several fields unset.
        QCOMPARE(partial.toJson().size(), std::size_t(7));
        const auto both = QuestionPalleteModel::fromJson(rows[0]);
        QVERIFY(*both.attempted && *both.attemptedMarkedForReview);
        QCOMPARE(*QuestionPalleteModel::fromJson(rows[2]).questionNumber, qint64(3));
        for (const Json& row : rows) {
            const auto [first, second] = model_fixtures::roundTrip<QuestionPalleteModel>(row);
            COMPARE_JSON(second, first);
            // Two separate classes read the same palette row, and both must write identical JSON,
            // so a change to the keys of one has to be made in the other.
            COMPARE_JSON(question_pallete_model::Question::fromJson(row).toJson(), first);
        }
    }

    // Each answer state is read from its own key: a row with one flag set holds only that flag.
    void paletteFlagsReadTheirOwnKeys_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"attempted", "marked_for_review", "attempted_marked_for_review", "skipped", "guess"})
            QTest::newRow(key) << key;
    }
    void paletteFlagsReadTheirOwnKeys() {
        QFETCH(QString, key);
        // The nested braces build an object with one member, because the JSON library treats a
        // list of pairs that start with a string as an object.
        Json row = {{"question_id", "q-1"}};
        row[key.toStdString()] = true;
        // Both palette classes go through the same check; with "skipped" set, for example, skipped
        // must be true and the other four flags null.
        for (const Json& out : {QuestionPalleteModel::fromJson(row).toJson(),
                                question_pallete_model::Question::fromJson(row).toJson()}) {
            for (const char* flag : {"attempted", "marked_for_review", "attempted_marked_for_review", "skipped", "guess"}) {
                // Here a QString is compared with a C string, so the texts are compared and not
                // the pointers.
                const Json expected = key == flag ? Json(true) : Json(nullptr);
                QVERIFY2(out.at(flag) == expected, flag);
            }
        }
    }

    void paletteIsStrict_data() {
        QTest::addColumn<QString>("json");
        // Flags take booleans only: 1 is not read as true.
        QTest::newRow("flag as 1") << R"({"attempted": 1})";
        QTest::newRow("number as text") << R"({"question_number": "1"})";
        QTest::newRow("id as number") << R"({"question_id": 7})";
    }
    void paletteIsStrict() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ModelReadError, QuestionPalleteModel::fromJson(Json::parse(json.toStdString())));
    }

    void paletteCounts() {
        const auto c = QuestionPalleteCountModel::fromJson(load("question_pallete_count.json"));
        QCOMPARE(*c.notVisited, qint64(12));
        const auto [first, second] = model_fixtures::roundTrip<QuestionPalleteCountModel>(load("question_pallete_count.json"));
        COMPARE_JSON(second, first);
        // The literal fixes the six count keys and the fixture's numbers, which the comparison of
        // the two writings alone would not notice if both were wrong alike.
        COMPARE_JSON(first, Json::parse(R"({"attempted":40,"marked_for_review":3,"attempted_marked_for_review":2,"skipped":5,"not_visited":12,"guess":4})"));
        QVERIFY_THROWS_EXCEPTION(ModelReadError, QuestionPalleteCountModel::fromJson(Json::parse(R"({"skipped": "5"})")));
    }
};
// The class uses Q_OBJECT inside a source file, so the generated .moc file has to be included
// below, under this file's base name, for its meta-object code to be compiled.
REGISTER_TEST(AttemptReplyModelsTest);

#include "attempt_reply_models_test.moc"
