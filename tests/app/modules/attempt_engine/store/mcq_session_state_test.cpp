/*
 * Checks the value logic of a stored MCQ session on its own: states are built in memory or read
 * from JSON literals, then compared with expected fields and counts. Reading, resuming and expiry
 * are table-driven, with a _data slot feeding rows to the slot of the same name. Time comes from
 * one virtual clock, installed as the source around every test, so checks that involve the present
 * moment can be exact.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "tests/support/test_registry.h"

using json_kit::ModelReadError;

namespace {

McqSessionState read(const char* text) { return McqSessionState::fromMap(Json::parse(text)); }

// Builds an answer whose id follows from its index, so answer(3, ...) is for "q3". An absent
// option and a present but empty one are different inputs here, and the tests use both.
McqQuestionAnswer answer(int index, std::optional<QString> option, bool skipped = false) {
    McqQuestionAnswer a;
    a.questionId = QStringLiteral("q%1").arg(index);
    a.questionIndex = index;
    a.selectedOptionId = std::move(option);
    a.isSkipped = skipped;
    return a;
}

}  // namespace

// The saved MCQ session: what its map form reads back to (defaults, lenient and failing
// values), what it writes, and the counts derived from its answers.
class McqSessionStateTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;

private slots:
    // QtTest runs this before every test function and every data row. The clock is a member shared
    // by all of them, so expectations are taken from clock_.nowMs() and not from a fixed time.
    void init() { Clock::setSource(&clock_); }
    void cleanup() { Clock::setSource(nullptr); }

    void typesByWireName() {
        for (McqSessionType t : McqSessionTypeX::all()) QCOMPARE(McqSessionTypeX::tryFromApi(McqSessionTypeX::apiValue(t)), t);
        QCOMPARE(McqSessionTypeX::apiValue(McqSessionType::customPractice), QStringLiteral("custom_practice"));
        QCOMPARE(McqSessionTypeX::describe(McqSessionType::errorBook), QStringLiteral("McqSessionType.errorBook"));
        // Names match by exact case, and an absent name gives no type instead of a default; the
        // fallback to practice belongs to fromMap.
        QVERIFY(!McqSessionTypeX::tryFromApi(QStringLiteral("Mock")));
        QVERIFY(!McqSessionTypeX::tryFromApi(std::nullopt));
    }

    // The check column names the branch of readingRules that judges the row. A tag that matches no
    // branch would pass as long as the map reads without throwing, so a new tag needs its own
    // branch there.
    void readingRules_data() {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("check");
        QTest::newRow("no type") << QByteArray("{}") << "practice";
        QTest::newRow("capitalised type") << QByteArray(R"({"session_type":"Mock"})") << "practice";
        QTest::newRow("dashed type") << QByteArray(R"({"session_type":"custom-test"})") << "practice";
        QTest::newRow("no start") << QByteArray("{}") << "started-now";
        // Two unreadable dates with different outcomes: the start falls back to the current time,
        // while the pause stays absent.
        QTest::newRow("start not a date") << QByteArray(R"({"started_at":"soon","paused_at":"later"})") << "started-now";
        QTest::newRow("flag as text") << QByteArray(R"({"answers":[{"is_correct":"true"},{"is_correct":true}]})") << "flags";
        QTest::newRow("fractional seconds") << QByteArray(R"({"elapsed_seconds":12.9})") << "elapsed-12";
        // Entries that are not text are dropped and the rest keep their order. The 7 is not turned
        // into "7", unlike the numeric session id two rows down.
        QTest::newRow("mixed ids") << QByteArray(R"({"question_ids":["q1",7,null,"q2"]})") << "ids";
        QTest::newRow("answers mixed with text") << QByteArray(R"({"answers":[{"question_index":1},"x",{"question_index":2}]})") << "two-answers";
        QTest::newRow("number as session id") << QByteArray(R"({"session_id":123,"user_exam_id":45})") << "ids-as-text";
        // A number with a fraction is cut to 12 above, but text is refused even when it spells a
        // number. From here on a wrong type fails the whole read instead of falling back to a
        // default.
        QTest::newRow("elapsed as text") << QByteArray(R"({"elapsed_seconds":"12"})") << "fails";
        QTest::newRow("answers as a map") << QByteArray(R"({"answers":{"a":1}})") << "fails";
        QTest::newRow("answer index as text") << QByteArray(R"({"answers":[{"question_index":"1"}]})") << "fails";
        QTest::newRow("summaries as a list") << QByteArray(R"({"completed_section_summaries":[1]})") << "fails";
        QTest::newRow("completed ids as text") << QByteArray(R"({"completed_section_ids":"s1"})") << "fails";
    }
    void readingRules() {
        QFETCH(QByteArray, map);
        QFETCH(QString, check);
        // Returns early because the read below would throw again, this time outside the macro that
        // expects it.
        if (check == QLatin1String("fails")) {
            QVERIFY_THROWS_EXCEPTION(ModelReadError, read(map.constData()));
            return;
        }
        const McqSessionState s = read(map.constData());
        if (check == QLatin1String("practice")) QCOMPARE(s.sessionType, McqSessionType::practice);
        if (check == QLatin1String("started-now")) {
            QCOMPARE(s.startedAt.ms(), clock_.nowMs());
            QVERIFY(!s.pausedAt);
        }
        if (check == QLatin1String("flags")) {
            QVERIFY(!s.answers.at(0).isCorrect);
            QVERIFY(s.answers.at(1).isCorrect);
        }
        if (check == QLatin1String("elapsed-12")) QCOMPARE(s.elapsedSeconds, qint64(12));
        if (check == QLatin1String("ids")) QCOMPARE(s.questionIds, (QStringList{"q1", "q2"}));
        if (check == QLatin1String("two-answers")) QCOMPARE(s.answers.size(), 2);
        if (check == QLatin1String("ids-as-text")) {
            QCOMPARE(s.sessionId, QStringLiteral("123"));
            QCOMPARE(s.userExamId, std::optional<QString>("45"));
        }
    }

    // Rows 24 to 36 are written only when present; the other optional rows always, as null.
    void mapFormLeavesOutAbsentSnapshot() {
        McqSessionState s;
        s.sessionId = QStringLiteral("ue-1");
        Json m = s.toMap();
        QCOMPARE(m.size(), std::size_t(23));
        QVERIFY(m.contains("paper_json") && m["paper_json"].is_null());
        QVERIFY(m.contains("paused_at") && m["paused_at"].is_null());
        QVERIFY(!m.contains("category_id") && !m.contains("cumulative_answered") && !m.contains("completed_section_ids"));
        // Pins the order of writing as well as the count: paper_json closes the 23 rows that are
        // always there.
        QCOMPARE(QString::fromStdString((--m.end()).key()), QStringLiteral("paper_json"));

        s.categoryId = QStringLiteral("cat");
        s.cumulativeAnswered = 12;
        s.currentSectionIndex = 1;
        s.completedSectionIds = QStringList{"s1"};
        s.completedSectionSummaries = Json{{"s1", Json{{"section", "Cardio"}, {"answered", 18}, {"total", 20}}}};
        // The instant lies 123 microseconds past a full second, so the round trip below also
        // covers the part finer than a millisecond.
        s.pausedAt = IsoInstant::fromMicros(1'700'000'000'000'123LL);
        s.answers = {answer(0, QStringLiteral("a"))};
        m = s.toMap();
        // The 23 fixed rows plus five that are now present: category, cumulative count, section
        // index, completed ids and summaries. The pause and the answers add none, since their keys
        // were already written.
        QCOMPARE(m.size(), std::size_t(28));
        QCOMPARE(m["answers"][0].size(), std::size_t(10));
        QCOMPARE(McqSessionState::fromMap(m), s);
    }

    void derivedCounts() {
        McqSessionState s;
        QVERIFY(s.isCompleted());  // no questions, no answers
        s.totalQuestions = 10;
        for (int i = 0; i < 9; ++i) s.answers.append(answer(i, QStringLiteral("a"), false));
        // The option is present but holds an empty string, so ten entries give only nine answers
        // and the session is not complete.
        s.answers.append(answer(9, QString(), false));  // an empty option is not an answer
        QVERIFY(!s.isCompleted());
        QCOMPARE(s.answeredCount(), 9);
        // A skip settles the question for these counts, taking them from 9 to 10 although the
        // option is still empty. Resuming treats a skip the other way, as still open.
        s.answers[9].isSkipped = true;
        QVERIFY(s.isCompleted());
        QCOMPARE(s.answeredCount(), 10);
        s.totalQuestions = 20;
        // The cumulative count wins over the ten answers held here. It exceeds the total, and 20 -
        // 25 is floored to 0 instead of going negative.
        s.cumulativeAnswered = 25;
        QCOMPARE(s.effectiveAnsweredCount(), qint64(25));
        QCOMPARE(s.effectiveRemainingCount(), qint64(0));
        // Once known, the total over all sections replaces this section's 20, which gives 60 - 25
        // = 35.
        s.totalQuestionsAcrossAllSections = 60;
        QCOMPARE(s.effectiveRemainingCount(), qint64(35));
    }

    // The question a practice picks up at: where it was left while that is unanswered (a skip
    // counts as unanswered), else after the furthest answer, never past the last question.
    void resumeQuestion_data() {
        // Positions are zero-based while row names count from one, so Q4 is index 3.
        QTest::addColumn<int>("leftOn");
        QTest::addColumn<QList<int>>("answered");
        QTest::addColumn<int>("skipped");  // -1: none
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing answered") << 0 << QList<int>{} << -1 << 0;
        QTest::newRow("left on the answered Q4") << 3 << QList<int>{0, 1, 2, 3} << -1 << 4;
        // Index 0 is answered, so the search goes past the furthest answer, 2, and gives 3. The
        // gap at index 1 is not returned to.
        QTest::newRow("left on the answered Q1, Q3 answered too") << 0 << QList<int>{0, 2} << -1 << 3;
        QTest::newRow("went back to the unanswered Q2") << 1 << QList<int>{0, 2} << -1 << 1;
        QTest::newRow("left on a skipped question") << 1 << QList<int>{0} << 1 << 1;
        // After the furthest answer would be 9 + 1 = 10, beyond the last index of ten questions,
        // so the result is held at 9.
        QTest::newRow("the last answered: stays on it") << 9 << QList<int>{0, 9} << -1 << 9;
    }
    void resumeQuestion() {
        QFETCH(int, leftOn);
        QFETCH(QList<int>, answered);
        QFETCH(int, skipped);
        QFETCH(int, expected);
        McqSessionState s;
        s.totalQuestions = 10;
        s.currentQuestionIndex = leftOn;
        for (int i : answered) s.answers << answer(i, QStringLiteral("A"));
        // Added as a real entry with no option, so the row shows that having an entry does not by
        // itself make a question answered.
        if (skipped >= 0) s.answers << answer(skipped, std::nullopt, true);
        QCOMPARE(s.resumeQuestionIndex(), expected);
    }

    void copyWithNeverClears() {
        McqSessionState s;
        s.pausedAt = IsoInstant::fromMs(1000);
        s.elapsedSeconds = 5;
        McqSessionState::Changes c;
        c.elapsedSeconds = 9;
        const McqSessionState copy = s.copyWith(c);
        // A field left unset in Changes means keep, so the pause survives while the elapsed time
        // goes from 5 to 9. An unset field therefore cannot be used to remove a value.
        QCOMPARE(copy.pausedAt, s.pausedAt);
        QCOMPARE(copy.elapsedSeconds, qint64(9));
        McqQuestionAnswer a = answer(3, QStringLiteral("b"));
        a.isCorrect = true;
        McqQuestionAnswer::Changes ac;
        ac.isGuessed = true;
        const McqQuestionAnswer b = a.copyWith(ac);
        QVERIFY(b.isGuessed && b.isCorrect);
        QCOMPARE(b.selectedOptionId, a.selectedOptionId);
    }

    void expiryOfTimedSessions_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("startedAgo");
        QTest::addColumn<bool>("expired");
        // The limit is inclusive: 3600 s into a 3600 s mock counts as expired, 3599 s does not.
        QTest::newRow("mock at its limit") << int(McqSessionType::mock) << qint64(3600) << qint64(3600) << true;
        QTest::newRow("mock a second before") << int(McqSessionType::mock) << qint64(3600) << qint64(3599) << false;
        QTest::newRow("challenge over") << int(McqSessionType::challenge) << qint64(600) << qint64(700) << true;
        // A limit of 0 means untimed, not expired from the start. In the next row the type
        // decides: a test is not expired even far beyond its 60 s.
        QTest::newRow("mock without limit") << int(McqSessionType::mock) << qint64(0) << qint64(99'999) << false;
        QTest::newRow("test never") << int(McqSessionType::test) << qint64(60) << qint64(99'999) << false;
    }
    void expiryOfTimedSessions() {
        QFETCH(int, type);
        QFETCH(qint64, limit);
        QFETCH(qint64, startedAgo);
        QFETCH(bool, expired);
        McqSessionState s;
        s.sessionType = McqSessionType(type);
        s.totalTimeLimitSeconds = limit;
        // The columns are in seconds and the clock in milliseconds. Only the start is moved back;
        // elapsedSeconds keeps its default, so expiry has to follow from the start time.
        s.startedAt = IsoInstant::fromMs(clock_.nowMs() - startedAgo * 1000);
        QCOMPARE(McqSessionTimer::isAlreadyExpired(s), expired);
    }
};

REGISTER_TEST(McqSessionStateTest);
#include "mcq_session_state_test.moc"
