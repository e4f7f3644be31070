/*
 * Checks how strictly TrendAnalysisModel reads a reply and what it writes back, starting from the
 * fixture "trend_analysis_model". The key rules and the required-key tests load a fresh fixture,
 * spoil or drop one key, and ask readsAsModel whether fromJson takes it or throws ModelReadError.
 * The writing tests pin that toJson leaves out some keys the reader demands, so a written row is
 * not valid input for fromJson. The date test also switches the TZ variable of the whole process
 * while it runs.
 */
#include <QStringList>
#include <QTest>
#include <QTimeZone>

#include "app/models/trend_analysis_model.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;

namespace {

// The fixture with one key replaced (or removed when value is empty).
Json fixtureWith(const char* key, const QString& value) {
    Json json = loadFixture("trend_analysis_model");
    // The value is JSON text, not a plain string: 5 becomes a number, and text needs quotes of its
    // own, as in "5".
    if (value.isEmpty()) json.erase(key);
    else json[key] = Json::parse(value.toStdString());
    return json;
}

// Whether the reply reads as a model, or is refused as one.
bool readsAsModel(const Json& json) {
    // Only ModelReadError counts as a refusal. Another exception goes on to the caller, so an
    // unrelated failure is not taken for a refused reply.
    try {
        TrendAnalysisModel::fromJson(json);
        return true;
    } catch (const json_kit::ModelReadError&) {
        return false;
    }
}

}  // namespace

class TrendAnalysisModelTest : public QObject {
    Q_OBJECT
private slots:
    void readsAndWritesTheRowKeys() {
        const Json fixture = loadFixture("trend_analysis_model");
        const auto row = TrendAnalysisModel::fromJson(fixture);
        QCOMPARE(*row.totalUser, qint64(3));
        QCOMPARE(dump(*row.mymark), QString("112.5"));
        QCOMPARE(*row.predictedRank2024, QString("40-120"));
        QCOMPARE(row.topicWiseReport->size(), 1);
        const Json written = row.toJson();
        // The 38 keys are "mark" and the 37 required keys that remain without isAttempt,
        // predicted_rank_2024 and Neet_SS.
        QCOMPARE(written.size(), std::size_t(38));
        // The writer writes the fixture's first 38 keys unchanged, in order.
        Json expected = fixture;
        // The reader takes these keys but the writer leaves them out, so they come off the
        // expected copy before the texts are compared.
        for (const char* key : {"isAttempt", "predicted_rank_2024", "predicted_rank_2025", "Neet_SS"}) expected.erase(key);
        expected["topicWiseReport"][0].erase("skippedAnswers");
        QCOMPARE(dump(written), dump(expected));
        // Numbers keep their JSON kind on the way through: 800 is not written as 800.0.
        QCOMPARE(dump(written["mark"]), QString(R"({"obtained":112.5,"total":800})"));
    }

    // Pins the one-way nature of toJson: the written row lacks isAttempt, predicted_rank_2024 and
    // Neet_SS, which fromJson requires. Code that stores a written row cannot load it again with
    // fromJson.
    void writtenRowDoesNotReadBack() {
        const Json written = TrendAnalysisModel::fromJson(loadFixture("trend_analysis_model")).toJson();
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TrendAnalysisModel::fromJson(written));
        // The topic is tried on its own because the whole row already fails for its own missing
        // keys. Here the one key lost is skippedAnswers.
        const Json topic = TopicWiseReport::fromJson(loadFixture("trend_analysis_model")["topicWiseReport"][0]).toJson();
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TopicWiseReport::fromJson(topic));
    }

    // Each row changes a single key of a fixture that otherwise reads, so a refusal can only come
    // from that key.
    void keyRules_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // empty: key removed
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole count") << "totalUser" << "120" << true;
        // A count must be a JSON integer. 120.0 is stored as a real and is refused although its
        // value is whole.
        QTest::newRow("whole-valued real") << "totalUser" << "120.0" << false;
        QTest::newRow("fraction") << "userRank" << "7.5" << false;
        QTest::newRow("required count missing") << "candidate" << "" << false;
        QTest::newRow("required count null") << "candidate" << "null" << false;
        QTest::newRow("Neet_SS missing") << "Neet_SS" << "" << false;
        // The predicted ranks are text, such as "40-120", so a bare 5 is refused and the quoted
        // "5" in the next row reads.
        QTest::newRow("rank 2026 number") << "predicted_rank_2026" << "5" << false;
        QTest::newRow("rank 2026 text") << "predicted_rank_2026" << R"("5")" << true;
        QTest::newRow("rank 2025 missing") << "predicted_rank_2025" << "" << true;
        QTest::newRow("mark missing") << "mark" << "" << true;
        QTest::newRow("mymark real") << "mymark" << "7.25" << true;
        QTest::newRow("list as object") << "topThreeCorrect" << "{}" << false;
        // A null list is refused, while an empty list reads: the key must hold an array even when
        // there is nothing to show.
        QTest::newRow("list null") << "lastThreeIncorrect" << "null" << false;
        QTest::newRow("list element not object") << "topicWiseReport" << "[1]" << false;
        QTest::newRow("empty lists") << "topThreeCorrect" << "[]" << true;
        QTest::newRow("date as slashes") << "Date" << R"("01/05/2024")" << false;
        QTest::newRow("date as number") << "Date" << "20240501" << false;
    }
    void keyRules() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        // The temporary from toUtf8 lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        const Json json = fixtureWith(key.toUtf8().constData(), value);
        QCOMPARE(readsAsModel(json), reads);
    }

    // Every key the row requires, and every key of a topic, fails the read when missing or null;
    // the optional ranks and "mark" read without it.
    void everyRequiredKeyFails_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("topic");
        QTest::addColumn<bool>("asNull");
        QTest::addColumn<bool>("reads");
        // The spellings are those of the reply, odd ones included. A corrected spelling here would
        // fail the check that the key is in the fixture.
        const QStringList required = {
            "exam_name", "totalUser", "userRank", "userFirstRank", "mymark", "candidate", "Question", "Duration",
            "isDeclaration", "declarationTime", "isAttemptcount", "Date", "percentage", "correctAnswers",
            "incorrectAnswers", "skippedAnswers", "correctAnswersPercentage", "incorrectAnswersPercentage",
            "skippedAnswersPercentage", "leftqusestion", "accuracyPercentage", "Attemptquetion", "userExamId",
            "TimeOnQuestion", "Time", "remainingAttempts", "guessedAnswersCount", "correctGuessCount",
            "correctGuessPercentage", "wrongGuessCount", "wrongGuessPercentage", "incorrect_correct",
            "correct_incorrect", "incorrect_incorres", "topicWiseReport", "topThreeCorrect", "lastThreeIncorrect",
            "isAttempt", "predicted_rank_2024", "Neet_SS"};
        // These may be absent from the fixture to begin with, which is why the test asks for
        // presence only when a read must fail.
        const QStringList optional = {"mark", "predicted_rank_2025", "predicted_rank_2022", "predicted_rank_2023",
                                      "predicted_rank_2026"};
        const QStringList topicKeys = {"topicName", "correctAnswers", "incorrectAnswers", "totalQuestions",
                                       "skippedAnswers", "totalTime"};
        // Both passes cover 40 required, 5 optional and 6 topic keys, which makes 102 rows, named
        // like "totalUser missing" or "topic topicName null".
        for (bool asNull : {false, true}) {
            const char* how = asNull ? "null" : "missing";
            for (const QString& key : required) QTest::addRow("%s %s", qPrintable(key), how) << key << false << asNull << false;
            for (const QString& key : optional) QTest::addRow("%s %s", qPrintable(key), how) << key << false << asNull << true;
            for (const QString& key : topicKeys)
                QTest::addRow("topic %s %s", qPrintable(key), how) << key << true << asNull << false;
        }
    }
    void everyRequiredKeyFails() {
        QFETCH(QString, key);
        QFETCH(bool, topic);
        QFETCH(bool, asNull);
        QFETCH(bool, reads);
        Json json = loadFixture("trend_analysis_model");
        // A reference into json, so the edit below changes the row that is read. For a topic key
        // it is the first topic that is spoiled, and that must refuse the whole row.
        Json& target = topic ? json["topicWiseReport"][0] : json;
        if (!reads) QVERIFY(target.contains(key.toStdString()));  // a required key is in the fixture to remove
        // Assigning null adds the key if it was absent, so an optional key is really read as null;
        // erasing an absent key does nothing.
        if (asNull) target[key.toStdString()] = nullptr;
        else target.erase(key.toStdString());
        QCOMPARE(readsAsModel(json), reads);
    }

    // Written dates carry milliseconds, and end in Z only when the input named a zone. An offset
    // is converted: 10:00 at +05:30 is written as 04:30Z.
    void dateForms_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("written");
        QTest::newRow("utc") << "2024-05-01T10:00:00Z" << "2024-05-01T10:00:00.000Z";
        QTest::newRow("date only is local") << "2024-05-01" << "2024-05-01T00:00:00.000";
        QTest::newRow("blank separator") << "2024-05-01 08:30:15" << "2024-05-01T08:30:15.000";
        QTest::newRow("offset held in utc") << "2024-05-01T10:00:00+05:30" << "2024-05-01T04:30:00.000Z";
        QTest::newRow("milliseconds") << "2024-05-01T10:00:00.250Z" << "2024-05-01T10:00:00.250Z";
    }
    void dateForms() {
        QFETCH(QString, date);
        QFETCH(QString, written);
        // The expected text is the same in both zones. A date without a zone must stay local:
        // turned into UTC under Asia/Kolkata, midnight on 1 May would come out as 18:30 on 30
        // April.
        for (const char* tz : {"UTC", "Asia/Kolkata"}) {
            qputenv("TZ", tz);
            // The added quotes make the date a JSON string, as fixtureWith parses its value.
            const auto row = TrendAnalysisModel::fromJson(fixtureWith("Date", '"' + date + '"'));
            QCOMPARE(QString::fromStdString(row.toJson()["Date"].get<std::string>()), written);
        }
        qunsetenv("TZ");
    }
};
REGISTER_TEST(TrendAnalysisModelTest);

#include "trend_analysis_model_test.moc"
