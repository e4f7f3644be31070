/*
 * Loads reply fixtures, spoils or drops one key at a time, and reads the result, so a failure
 * points to that key. A read either gives a model whose fields are compared or throws
 * ModelReadError. Two policies are checked side by side: the MCQ summary turns missing and null
 * keys into defaults, while the mock attempt and merit rows refuse them except for a few optional
 * keys. Each test loads its own JSON, so changes made in one do not reach another.
 */
#include <QList>
#include <QStringList>
#include <QTest>

#include <utility>

#include "app/models/exam_attempts_model.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/user_score.h"
#include "tests/app/models/model_fixtures.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;
using model_fixtures::load;

namespace {

// A mock attempt row with every required key, for tests that change or drop one.
Json fullAttemptRow() { return load("exam_attempts.json")["attemptList"][0]; }

}  // namespace

// Attempt histories: the MCQ summary with defaults, and the mock attempts and merit rows whose
// keys are required.
class AttemptHistoryModelsTest : public QObject {
    Q_OBJECT
private slots:
    void mcqExamDataReadsTheReply() {
        const auto d = McqExamData::fromJson(load("mcq_exam_data.json"));
        QCOMPARE(d.totalMarks, qint64(200));
        QCOMPARE(d.practiceReport.userExamId, QString("ue-p1"));
        QCOMPARE(d.attemptList.size(), 2);
        QCOMPARE(d.attemptList[0].accuracyPercentage, QString("75.0"));
        // The second attempt shows the defaults of a row: accuracy is the text "0.0" and not an
        // empty string, ids and times are empty, flags are false and marks are 0.
        const auto& empty = d.attemptList[1];
        QCOMPARE(empty.accuracyPercentage, QString("0.0"));
        QVERIFY(!empty.isPracticeMode && !empty.isExit);
        QVERIFY(empty.userExamId.isEmpty() && empty.createdAt.isEmpty());
        QCOMPARE(empty.mymark, qint64(0));
    }

    // A missing key and a null one must lead to the same output, which is why both rows share one
    // expected map.
    void mcqExamDataDefaults_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("empty") << "{}";
        QTest::newRow("nulls") << R"({"practiceReport": null, "attemptList": null, "isPractice": null, "totalMarks": null})";
    }
    void mcqExamDataDefaults() {
        QFETCH(QString, json);
        const Json out = McqExamData::fromJson(Json::parse(json.toStdString())).toJson();
        // Nested parts are written in full even when nothing came in: practiceReport is a map of
        // empty and zero values and attemptList an empty list, neither of them null.
        COMPARE_JSON(out, Json::parse(R"({"isPractice":false,"isAttempt":false,"lastPracticeTime":"","lastPracticeId":"",
            "lastTestModeTime":"","lastTestModeId":"","lastActivityMode":"","lastActivityAt":"","lastActivityId":"",
            "totalQuestions":0,"totalMarks":0,"bookmarkCount":0,
            "practiceReport":{"userExam_id":"","correctAnswersCount":0,"incorrectAnswersCount":0,"skippedAnswersCount":0,
            "attemptedQuestion":0,"bookmarkCount":0},"attemptList":[]})"));
    }

    // Defaults stand in for absent or null values only. A value of the wrong kind still throws, at
    // the top level as well as inside a report or an attempt.
    void mcqExamDataIsStrictOnKinds_data() {
        QTest::addColumn<QString>("json");
        // Accuracy is text, as in "75.0", so the number 85 is refused and not converted.
        QTest::newRow("accuracy number") << R"({"attemptList": [{"accuracyPercentage": 85}]})";
        QTest::newRow("count text") << R"({"totalQuestions": "50"})";
        QTest::newRow("time number") << R"({"lastPracticeTime": 1700000000})";
        QTest::newRow("report list") << R"({"practiceReport": []})";
        QTest::newRow("attempts map") << R"({"attemptList": {}})";
        QTest::newRow("attempt element text") << R"({"attemptList": ["x"]})";
    }
    void mcqExamDataIsStrictOnKinds() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ModelReadError, McqExamData::fromJson(Json::parse(json.toStdString())));
    }

    void mcqExamDataRoundTrip() {
        const auto [first, second] = model_fixtures::roundTrip<McqExamData>(load("mcq_exam_data.json"));
        COMPARE_JSON(second, first);
        // The attempt that was read with defaults is written with all 16 keys, so defaults become
        // real values in the output.
        QCOMPARE(first["attemptList"][1].size(), std::size_t(16));
    }

    void examAttemptsReads() {
        const auto m = ExamAttemptsModel::fromJson(load("exam_attempts.json"));
        // An empty fromtime is accepted. The key is required, but only a missing or null one
        // fails.
        QCOMPARE(m.fromtime, QString());
        QCOMPARE(m.attemptList.size(), 1);
        const auto& a = m.attemptList[0];
        QCOMPARE(a.Question, qint64(100));
        QCOMPARE(*a.predictedRank2025, QString("1600"));
        QVERIFY(!a.predictedRank2026);
        const Json out = m.toJson();
        QStringList rankOrder;
        // Collects the years in the order the keys are written. Finding the prefix at position 0
        // means the key starts with it, and the last four characters are the year:
        // predicted_rank_2024 gives "2024".
        for (const auto& item : out["attemptList"][0].items())
            if (item.key().rfind("predicted_rank_", 0) == 0) rankOrder << QString::fromStdString(item.key()).right(4);
        // The order is not sorted: 2024 comes first, so the written map has to keep the order in
        // which keys were added. 2026 is listed although its rank is empty, which shows that the
        // key is still written.
        QCOMPARE(rankOrder, QStringList({"2024", "2022", "2023", "2025", "2026"}));
        const auto [first, second] = model_fixtures::roundTrip<ExamAttemptsModel>(load("exam_attempts.json"));
        COMPARE_JSON(second, first);
    }

    // Apart from the drop marker, a value is JSON text: 75 stands for a number, and "48" with its
    // quotation marks for text.
    void attemptRowRequiredKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // "drop" removes the key
        QTest::addColumn<bool>("reads");
        QTest::newRow("no 2025 rank") << "predicted_rank_2025" << "drop" << true;
        QTest::newRow("no 2026 rank") << "predicted_rank_2026" << "drop" << true;
        QTest::newRow("no 2022 rank") << "predicted_rank_2022" << "drop" << false;
        QTest::newRow("null rank") << "userRank" << "null" << false;
        QTest::newRow("percentage number") << "percentage" << "75" << false;
        // A real with a whole value passes as a count, so 100.0 is read where the text "48" is
        // not.
        QTest::newRow("question real") << "Question" << "100.0" << true;
        QTest::newRow("count text") << "correctAnswers" << R"("48")" << false;
    }
    void attemptRowRequiredKeys() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        Json row = fullAttemptRow();
        // The marker is tested first because it is not valid JSON and would throw in the parse.
        if (value == "drop") row.erase(key.toStdString());
        else row[key.toStdString()] = Json::parse(value.toStdString());
        Json model = load("exam_attempts.json");
        // The changed row becomes the only one in the list, so no other row can decide the result.
        model["attemptList"] = Json::array({row});
        // A row meant to read has nothing to compare: an exception that escapes the read is what
        // fails it.
        if (reads) {
            (void)ExamAttemptsModel::fromJson(model);
        } else {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, ExamAttemptsModel::fromJson(model));
        }
    }

    // Every key the tables mark required fails its read when missing or null, at each of the
    // three levels; the optional ones beside them read.
    void everyRequiredKeyFails_data() {
        // The lists hold 6, 15 and 9 keys, and each key is tried both missing and null, which
        // makes 60 rows. The 2025 and 2026 ranks and the merit row's isAttemptcount are left out
        // because they are optional, and optionalKeysRead covers them.
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("asNull");
        const QList<std::pair<QString, QStringList>> required = {
            {"attempts", {"lastTime", "examId", "declarationTime", "totime", "fromtime", "attemptList"}},
            {"attempt row", {"userExamId", "isAttemptcount", "userRank", "mymark", "Question", "visitedQuestions",
                             "totalMarks", "percentage", "accuracyPercentage", "correctAnswers", "incorrectAnswers",
                             "skippedAnswers", "predicted_rank_2024", "predicted_rank_2022", "predicted_rank_2023"}},
            {"merit row", {"score", "time", "rank", "fullname", "totalMarks", "correct", "inCorrect", "skipped", "isMyRank"}},
        };
        // The row name joins level, key and state, for example "merit row rank null", so a failure
        // names the exact case.
        for (const auto& [level, keys] : required)
            for (const QString& key : keys)
                for (bool asNull : {false, true})
                    QTest::addRow("%s %s %s", qPrintable(level), qPrintable(key), asNull ? "null" : "missing")
                        << level << key << asNull;
    }
    void everyRequiredKeyFails() {
        QFETCH(QString, level);
        QFETCH(QString, key);
        QFETCH(bool, asNull);
        // Takes the map by reference, since the change must land in the document that is read
        // afterwards.
        const auto spoil = [&](Json& j) {
            if (asNull) j[key.toStdString()] = nullptr;
            else j.erase(key.toStdString());
        };
        // Merit rows arrive as a bare list with a reader of their own, so this level is finished
        // here and does not touch the attempts fixture.
        if (level == "merit row") {
            Json list = load("merit_list.json");
            spoil(list[0]);
            QVERIFY_THROWS_EXCEPTION(ModelReadError, user_score::parseUserScores(list));
            return;
        }
        Json model = load("exam_attempts.json");
        // Both branches are existing Json objects, so the expression refers to the chosen one and
        // spoil changes the model itself, not a copy.
        spoil(level == "attempts" ? model : model["attemptList"][0]);
        QVERIFY_THROWS_EXCEPTION(ModelReadError, ExamAttemptsModel::fromJson(model));
    }

    // One rank is null and the other missing, so both ways of being absent are tried, and both
    // leave the field empty.
    void optionalKeysRead() {
        Json model = load("exam_attempts.json");
        model["attemptList"][0]["predicted_rank_2025"] = nullptr;
        model["attemptList"][0].erase("predicted_rank_2026");
        const auto a = ExamAttemptsModel::fromJson(model).attemptList[0];
        QVERIFY(!a.predictedRank2025 && !a.predictedRank2026);
        Json merit = load("merit_list.json");
        merit[0]["isAttemptcount"] = nullptr;
        // A null isAttemptcount reads as 1 in a merit row, although the key of the same name is
        // required in an attempt row.
        QCOMPARE(user_score::parseUserScores(merit)[0].isAttemptcount, qint64(1));
    }

    // An empty list is a valid history with no attempts. Without the key, the read fails instead
    // of passing for an empty history.
    void examAttemptsListRequired() {
        Json m = load("exam_attempts.json");
        m["attemptList"] = Json::array();
        QCOMPARE(ExamAttemptsModel::fromJson(m).attemptList.size(), 0);
        m.erase("attemptList");
        QVERIFY_THROWS_EXCEPTION(ModelReadError, ExamAttemptsModel::fromJson(m));
    }

    void meritList() {
        const auto rows = user_score::parseUserScores(load("merit_list.json"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].isAttemptcount, qint64(1));
        QCOMPARE(rows[1].isAttemptcount, qint64(1));  // missing: 1
        QCOMPARE(rows[1].score, qint64(152));
        QVERIFY(rows[1].isMyRank);
        QCOMPARE(user_score::parseUserScores(Json::array()).size(), 0);
        // The row that lacks isAttemptcount is the one sent round, so the filled-in value has to
        // survive a second pass.
        const auto [first, second] = model_fixtures::roundTrip<UserScore>(load("merit_list.json")[1]);
        COMPARE_JSON(second, first);
    }

    void meritRowFailures_data() {
        QTest::addColumn<QString>("json");
        // The other required keys are present with valid values, which leaves the missing isMyRank
        // as the only reason to fail.
        QTest::newRow("no isMyRank") << R"([{"score":1,"time":"t","rank":1,"fullname":"f","totalMarks":1,"correct":1,"inCorrect":1,"skipped":1}])";
        QTest::newRow("element not map") << R"([1])";
        // A single map is not taken as a list of one row.
        QTest::newRow("not a list") << R"({"score": 1})";
    }
    void meritRowFailures() {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ModelReadError, user_score::parseUserScores(Json::parse(json.toStdString())));
    }
};
REGISTER_TEST(AttemptHistoryModelsTest);

#include "attempt_history_models_test.moc"
