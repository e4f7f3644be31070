/*
 * Checks how replies about a student's progress become the short texts, colours and tones of the
 * insight cards, and how mock results become the scores sent for coaching. Each rule is a free
 * function over parsed JSON or plain rows, so the tests need no widget or service. Much of what
 * they hold is about gaps: a missing field gives a dash, an empty list or no result, according to
 * the rule.
 */
#include <QTest>

#include "app/modules/home_cards/store/student_insight_rules.h"
#include "tests/support/test_registry.h"

using namespace student_insight_rules;

// The insight cards' texts and colours from the replies.
class StudentInsightRulesTest : public QObject {
    Q_OBJECT
private slots:
    // From 75 up the chip counts down from the top, 100 − 90 giving "Top 10%"; below that it
    // states the percentile itself. The pairs 75/74 and 25/24 pin two colour limits. An empty text
    // marks the row where no chip is due, and its colour is never compared.
    void peerChips_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("rgb");
        QTest::newRow("90") << QByteArray(R"({"percentile":90})") << "Top 10%" << 0xFF15803Du;
        QTest::newRow("75") << QByteArray(R"({"percentile":75})") << "Top 25%" << 0xFF15803Du;
        QTest::newRow("74") << QByteArray(R"({"percentile":74})") << "p74 vs peers" << 0xFF3B82F6u;
        QTest::newRow("42") << QByteArray(R"({"percentile":42})") << "p42 vs peers" << 0xFFA16207u;
        QTest::newRow("25") << QByteArray(R"({"percentile":25})") << "p25 vs peers" << 0xFFA16207u;
        QTest::newRow("24") << QByteArray(R"({"percentile":24})") << "p24 vs peers" << 0xFFB91C1Cu;
        QTest::newRow("100") << QByteArray(R"({"percentile":100})") << "Top 0%" << 0xFF15803Du;
        QTest::newRow("absent, summary only") << QByteArray(R"({"summary":"Better than most"})") << "" << 0u;
    }
    void peerChips() {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QFETCH(quint32, rgb);
        const std::optional<PeerChip> chip = peerChip(json_kit::parse(data));
        QCOMPARE(chip.has_value(), !text.isEmpty());
        if (chip) {
            QCOMPARE(chip->text, text);
            QCOMPARE(chip->color.rgba(), rgb);
        }
    }

    void recentChanges_data() {
        QTest::addColumn<QByteArray>("topic");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<int>("tone");
        // A change of 5.7 shows as "+5%": the fraction is dropped, not rounded. Only a rise gets a
        // plus sign, so zero reads "0%".
        QTest::newRow("up") << QByteArray(R"({"topic_name":"ACS","recent_attempts":12,"recent_accuracy":64,"delta_pct":5.7})") << "12 attempts · 64% acc" << "+5%" << 1;
        QTest::newRow("zero") << QByteArray(R"({"recent_attempts":3,"recent_accuracy":50,"delta_pct":0})") << "3 attempts · 50% acc" << "0%" << 0;
        QTest::newRow("down") << QByteArray(R"({"recent_attempts":8,"recent_accuracy":40,"delta_pct":-6})") << "8 attempts · 40% acc" << "-6%" << 2;
        QTest::newRow("no accuracy, no delta") << QByteArray(R"({"recent_attempts":12})") << "12 attempts · —% acc" << "—" << 0;
    }
    void recentChanges() {
        QFETCH(QByteArray, topic);
        QFETCH(QString, line);
        QFETCH(QString, pill);
        QFETCH(int, tone);
        const RecentChange r = recentChange(json_kit::parse(topic));
        QCOMPARE(r.line, line);
        QCOMPARE(r.pill, pill);
        // The tone is compared by its number, 0 for flat or unknown, 1 for up and 2 for down, so
        // reordering the enum breaks these rows.
        QCOMPARE(int(r.tone), tone);
    }

    void trapQuizLines_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("line");
        QTest::newRow("no boost") << QByteArray(R"({"questions":[1,2,3,4,5,6,7],"weak_topic_boost_applied":0})") << "7 questions where most students pick the wrong option";
        QTest::newRow("boost") << QByteArray(R"({"questions":[1,2],"weak_topic_boost_applied":1})")
                               << "2 questions where most students pick the wrong option — focused on your weak topics";
        // Without questions there is no line, even when the boost is set. The empty cell stands
        // for that missing result, which value_or turns into an empty string.
        QTest::newRow("no questions key") << QByteArray(R"({"weak_topic_boost_applied":1})") << "";
        QTest::newRow("empty list") << QByteArray(R"({"questions":[]})") << "";
    }
    void trapQuizLines() {
        QFETCH(QByteArray, data);
        QFETCH(QString, line);
        QCOMPARE(trapQuizLine(json_kit::parse(data)).value_or(QString()), line);
    }

    void coachingTips() {
        const Json data = json_kit::parse(QByteArray(R"({"coaching":[{"topic_name":"Renal","mock_accuracy":40,"tips":[
            {"action":"read_notes","message":"Read AKI notes","expected_boost":12},{"action":"watch_video","message":"Watch"},
            {"action":"read_video","message":"Other"}]},{"topic_name":"Neuro","mock_accuracy":55}]})"));
        const QList<CoachingTopic> topics = coachingTopics(data);
        // The count is checked first because a failed QCOMPARE leaves the slot, and the lines
        // below index both topics.
        QCOMPARE(topics.size(), 2);
        // The icon follows the action. "read_video" is not a known one, so it gets the general
        // icon rather than being dropped.
        QCOMPARE(topics[0].tips, (QStringList{"📝 Read AKI notes", "🎥 Watch", "💡 Other"}));
        QVERIFY(topics[1].tips.isEmpty());
        QCOMPARE(topics[1].mockAccuracy, 55);
    }

    void mockTopicScores() {
        // Each row is a name, the right answers and the total. The nameless row and the one with a
        // total of zero are left out, the latter having nothing to divide by, so two of four
        // remain, in order.
        const Json scores = topicScores({{QStringLiteral("Renal"), 2, 3}, {QString(), 1, 2}, {QStringLiteral("Empty"), 0, 0}, {QStringLiteral("Half"), 1, 8}});
        QCOMPARE(scores.size(), std::size_t(2));
        // Accuracy is rounded to the nearest whole, halves upwards: 2 of 3 is 66.7 and gives 67, 1
        // of 8 is 12.5 and gives 13.
        QCOMPARE(scores[0]["mock_accuracy"].get<int>(), 67);
        QCOMPARE(scores[1]["mock_accuracy"].get<int>(), 13);
    }
};

REGISTER_TEST(StudentInsightRulesTest);
#include "student_insight_rules_test.moc"
