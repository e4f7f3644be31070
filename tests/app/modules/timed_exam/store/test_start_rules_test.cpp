/*
 * Checks the functions behind the start page of a timed test by feeding them literal values and
 * comparing the texts, flags and times they return. Nothing is stored or fetched: saved sessions
 * are built in memory, and the current time is an argument. Most tests are table-driven, with a
 * _data function supplying rows to the function of the same name. The order of the session list
 * matters in the matching test, since the first session that fits is the one returned.
 */
#include <QTest>

#include "app/modules/timed_exam/store/test_start_rules.h"
#include "tests/support/test_registry.h"

using namespace test_start_rules;

namespace {
// The attempt id doubles as the session id, so each session in a list can be recognised by its
// userExamId.
McqSessionState savedSession(const QString& userExamId, const QString& mockId, McqSessionType type) {
    McqSessionState s;
    s.sessionId = userExamId;
    s.userExamId = userExamId;
    s.mockExamId = mockId;
    s.sessionType = type;
    return s;
}
}  // namespace

// The page before a timed test, from the paper and the saved sessions: durations, the mode chips,
// the paused banner, which paused attempt belongs to the page, the instruction lines and the
// times sent when the attempt is created.
class TestStartRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The two formats differ at the edges: zero is a dash in the picker but empty as elapsed time,
    // and full hours drop the minutes in the picker ("1h") but keep them as elapsed time ("1h
    // 0m").
    void durations_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("elapsed");
        QTest::newRow("zero") << qint64(0) << "—" << "";
        QTest::newRow("under a minute") << qint64(45) << "45s" << "45s";
        QTest::newRow("minutes") << qint64(2700) << "45m" << "45m";
        QTest::newRow("one hour") << qint64(3600) << "1h" << "1h 0m";
        QTest::newRow("hour and a half") << qint64(5400) << "1h 30m" << "1h 30m";
        QTest::newRow("two hours") << qint64(7200) << "2h" << "2h 0m";
        QTest::newRow("two hours one minute") << qint64(7260) << "2h 1m" << "2h 1m";
    }
    void durations() {
        QFETCH(qint64, seconds);
        QFETCH(QString, picker);
        QFETCH(QString, elapsed);
        QCOMPARE(fmtDur(seconds), picker);
        QCOMPARE(formatElapsed(seconds), elapsed);
    }

    void modeChipsAndOffer() {
        const ModeChips chips = modeChips(5400, 100);
        QCOMPARE(chips.normal, (QStringList{"Questions: 100", "Time: 1h 30m"}));
        // Both numbers have to be above zero, and 1 is already enough; the next two lines set one
        // of them to zero in turn.
        QVERIFY(offersSectionWise(1, 1));
        QVERIFY(!offersSectionWise(0, 100));
        QVERIFY(!offersSectionWise(5400, 0));
    }

    void pausedBanner() {
        McqSessionState s = savedSession(QStringLiteral("ue-1"), QStringLiteral("t1"), McqSessionType::test);
        s.totalQuestions = 40;
        s.elapsedSeconds = 754;
        // Indexes 0-9 carry a choice, 10-11 are skipped and 12-13 were only opened. Choices and
        // skips count as answered, so the result is 10 + 2 = 12.
        for (int i = 0; i < 14; ++i) {
            McqQuestionAnswer a;
            a.questionIndex = i;
            if (i < 10) a.selectedOptionId = QStringLiteral("a");
            else if (i < 12) a.isSkipped = true;
            else a.selectedOptionId = QString();  // opened, nothing chosen: not counted
            s.answers << a;
        }
        PausedSummary summary = pausedSummary(s);
        QCOMPARE(summary.line, QStringLiteral("12 / 40 answered · 12m elapsed"));
        // 12 of 40 is 0.3. The 754 seconds in the line above are 12 min 34 s, shown as full
        // minutes.
        QCOMPARE(*summary.progress, 0.3);
        // With no elapsed time that part of the line is left out, and with no question total there
        // is no progress value, as 12 / 0 has none.
        s.elapsedSeconds = 0;
        s.totalQuestions = 0;
        summary = pausedSummary(s);
        QCOMPARE(summary.line, QStringLiteral("12 / 0 answered"));
        QVERIFY(!summary.progress);

        // 900 - 754 leaves 146 seconds, which is 00:02:26.
        s.totalTimeLimitSeconds = 900;
        s.elapsedSeconds = 754;
        QCOMPARE(remainingTimeOf(s), QStringLiteral("00:02:26"));
        // Past the limit the remainder would be -100; it stops at zero.
        s.elapsedSeconds = 1000;
        QCOMPARE(remainingTimeOf(s), QStringLiteral("00:00:00"));
        // A limit of 0 means that there is none, so the text is empty and cannot be mistaken for a
        // clock that has run out.
        s.totalTimeLimitSeconds = 0;
        QCOMPARE(remainingTimeOf(s), QString());
    }

    void pausedSessionMatch_data() {
        QTest::addColumn<QString>("hubId");
        QTest::addColumn<QString>("userExamId");
        QTest::addColumn<QString>("matched");
        // Newest save first: the practices of the player are skipped by type (the test's own
        // practice shares its mock id), "ue-new" is the newest match.
        QTest::newRow("by mock id, newest wins") << "t1" << "" << "ue-new";
        // The list does hold a session with this id, but its practice type rules it out before the
        // id can count.
        QTest::newRow("not the test's practice, by its attempt") << "" << "ue-practice" << "";
        // A test of bookmarks the timed exam keeps as a practice is still a timed attempt.
        QTest::newRow("hub id inside the user exam id") << "topic-9" << "" << "ue-topic-9-x";
        QTest::newRow("by the page's user exam") << "" << "ue-old" << "ue-old";
        QTest::newRow("nothing") << "other" << "ue-none" << "";
        // An empty text is contained in every string, so the rule "hub id inside the user exam id"
        // needs a guard, or the first timed attempt would match here.
        QTest::newRow("empty ids match nothing") << "" << "" << "";
    }
    void pausedSessionMatch() {
        QFETCH(QString, hubId);
        QFETCH(QString, userExamId);
        QFETCH(QString, matched);
        // The type alone would exclude this one; its exam type makes it a timed attempt. Its mock
        // id is "m2", so "topic-9" can match only through the user exam id.
        McqSessionState keptAsPractice = savedSession(QStringLiteral("ue-topic-9-x"), QStringLiteral("m2"), McqSessionType::practice);
        keptAsPractice.examType = QStringLiteral("McqBookmark");
        // Two practices with mock id "t1" come before "ue-new" and have to be passed over.
        // "ue-old" shares that mock id as well but stands later, so it is reached only through its
        // own id.
        const QList<McqSessionState> sessions{savedSession(QStringLiteral("ue-custom"), QStringLiteral("t1"), McqSessionType::customPractice),
                                              savedSession(QStringLiteral("ue-practice"), QStringLiteral("t1"), McqSessionType::practice),
                                              savedSession(QStringLiteral("ue-new"), QStringLiteral("t1"), McqSessionType::test),
                                              keptAsPractice,
                                              savedSession(QStringLiteral("ue-old"), QStringLiteral("t1"), McqSessionType::mock)};
        const auto found = matchPausedSession(sessions, hubId, userExamId);
        QCOMPARE(found ? found->userExamId.value_or(QString()) : QString(), matched);
    }

    void instructionText_data() {
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<QStringList>("lines");
        // Windows line ends, blank lines and surrounding spaces all disappear, leaving one trimmed
        // entry for each line with text.
        QTest::newRow("three lines, a blank between") << "First rule\r\n\r\n  Second rule  \nThird" << QStringList{"First rule", "Second rule", "Third"};
        QTest::newRow("blank") << "  \n " << QStringList{};
        // Entities have to be decoded after the tags are removed: decoded first, "&lt;10&gt;"
        // would look like a tag and vanish with its number.
        QTest::newRow("html list") << "<ul><li>Each correct answer scores +4;</li><li>Marks &amp; time &lt;10&gt;</li></ul>"
                                   << QStringList{"Each correct answer scores +4;", "Marks & time <10>"};
        // Breaks and paragraph ends split the text, while inline tags such as <b> are dropped
        // without starting a new line.
        QTest::newRow("html breaks and paragraphs") << "<p>One<br/>Two</p><p><b>Three</b></p>" << QStringList{"One", "Two", "Three"};
        // A "<" that opens no tag must not switch to HTML handling, or the rest of the rule would
        // be lost.
        QTest::newRow("a plain less-than stays") << "Score < 40 fails" << QStringList{"Score < 40 fails"};
    }
    void instructionText() {
        QFETCH(QString, instruction);
        QFETCH(QStringList, lines);
        QCOMPARE(instructionLines(instruction), lines);
    }

    void startTimes_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("end");
        QTest::newRow("hour and a half") << "01:30:00" << 10 << "2025-03-01T10:35:07.042";
        // 09:05 plus 15 hours is 00:05 on the next day, so the date has to move along with the
        // time.
        QTest::newRow("past midnight") << "15:00:00" << 10 << "2025-03-02T00:05:07.042";
        // Not three numbers: the exam's own fallback of 90 seconds per question.
        QTest::newRow("two parts") << "45:00" << 10 << "2025-03-01T09:20:07.042";
        // 20 questions at 90 seconds are 1800 seconds, so the end is 30 minutes after the start;
        // the 10 questions of the row above give 15 minutes.
        QTest::newRow("empty") << "" << 20 << "2025-03-01T09:35:07.042";
    }
    void startTimes() {
        QFETCH(QString, duration);
        QFETCH(int, questions);
        QFETCH(QString, end);
        // The 42 milliseconds check the zero padding to ".042". The expected texts carry no zone
        // suffix, as the time is local.
        const QDateTime now(QDate(2025, 3, 1), QTime(9, 5, 7, 42), Qt::LocalTime);
        const StartWindow window = startWindow(now, duration, questions);
        QCOMPARE(window.start, QStringLiteral("2025-03-01T09:05:07.042"));
        QCOMPARE(window.end, end);
    }

    void markingPills_data() {
        QTest::addColumn<std::optional<qint64>>("awarded");
        QTest::addColumn<std::optional<double>>("deducted");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("incorrect");
        QTest::newRow("four and one") << std::optional<qint64>(4) << std::optional<double>(1) << "+4" << "-1";
        // Fractions are kept as they are, while a whole double such as 1.0 prints without
        // decimals.
        QTest::newRow("quarter kept") << std::optional<qint64>(1) << std::optional<double>(0.25) << "+1" << "-0.25";
        // The deduction may be stored with either sign; the pill shows its size behind a single
        // minus.
        QTest::newRow("stored negative") << std::optional<qint64>(4) << std::optional<double>(-1) << "+4" << "-1";
        QTest::newRow("a third") << std::optional<qint64>(1) << std::optional<double>(0.33) << "+1" << "-0.33";
        // Missing marks show a bare "0" without a sign.
        QTest::newRow("absent") << std::optional<qint64>() << std::optional<double>() << "0" << "0";
    }
    void markingPills() {
        QFETCH(std::optional<qint64>, awarded);
        QFETCH(std::optional<double>, deducted);
        QFETCH(QString, correct);
        QFETCH(QString, incorrect);
        TestExamPaperListModel paper;
        paper.marksAwarded = awarded;
        paper.marksDeducted = deducted;
        QCOMPARE(correctMarks(paper), correct);
        QCOMPARE(incorrectMarks(paper), incorrect);
    }
};

REGISTER_TEST(TestStartRulesTest);
#include "test_start_rules_test.moc"
