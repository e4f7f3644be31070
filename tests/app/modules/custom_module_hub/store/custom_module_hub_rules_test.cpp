/*
 * Pins down the rules behind the custom module hub: reading times and dates, practice state, which
 * cards show, attempt labels, configuration labels, instructions, insight texts and analytics.
 * Most tests are tables: Qt Test runs the function ending in _data first, then the test body once
 * per row, which fetches the columns by name. Small builders in the unnamed namespace make the
 * exam data, sessions and attempts the tests feed in. Optional results are flattened to -1 or an
 * empty string so that a table column can hold them. The class has no fields, but the analytics
 * date tests change the process-wide TZ variable.
 */
#include <QScopeGuard>
#include <QTest>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"
#include "app/modules/custom_module_hub/store/custom_module_analytics_api.h"
#include "app/helpers/exam_duration.h"
#include "app/modules/custom_module_hub/store/custom_practice_rules.h"
#include "app/modules/custom_module_hub/store/hub_card_rules.h"
#include "app/modules/custom_module_hub/store/insight_card_texts.h"
#include "app/modules/custom_module_hub/store/module_attempts.h"
#include "app/modules/custom_module_hub/store/module_config_labels.h"
#include "app/modules/custom_module_hub/store/module_instruction_content.h"
#include "app/modules/custom_module_hub/store/paused_session_scan.h"
#include "tests/support/test_registry.h"

namespace {

// The counts go into practiceReport and practiceSession stays unset, so a state built from this
// data rests on the report. The id "ue-p" is the one the practice tests later expect back as the
// session id.
McqExamData hubRulesPractice(bool started, int answered, int correct, int wrong) {
    McqExamData d;
    d.isPractice = !started;  // the wire's flag: true while no practice exists
    d.practiceReport.userExamId = QStringLiteral("ue-p");
    d.practiceReport.attemptedQuestion = answered;
    d.practiceReport.correctAnswersCount = correct;
    d.practiceReport.incorrectAnswersCount = wrong;
    return d;
}

// A null string leaves its field untouched, while an empty literal is not null and is assigned. So
// {} and "" are different inputs here: the "byPaper" session in the scan test has a module id that
// was set, but to an empty text.
McqSessionState hubRulesSession(const QString& id, McqSessionType type, const QString& module, const QString& userExam, const QString& paper) {
    McqSessionState s;
    s.sessionId = id;
    s.sessionType = type;
    if (!module.isNull()) s.customModuleId = module;
    if (!userExam.isNull()) s.userExamId = userExam;
    if (!paper.isNull()) s.paperJson = paper;
    return s;
}

mcq_exam_data::Attempt hubRulesAttempt(const QString& updated, const QString& created = {}) {
    mcq_exam_data::Attempt a;
    a.updatedAt = updated;
    a.createdAt = created;
    return a;
}

}  // namespace

class CustomModuleHubRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Two results carry a meaning beyond the number: 30 is the default for empty or unreadable
    // text, and 0 stands for a time that cannot run, whether negative or too long. Bad hours alone
    // do not trigger the default, so "x:15" still gives 15.
    void minutes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");
        QTest::newRow("empty") << "" << 30;
        QTest::newRow("half hour") << "00:30:00" << 30;
        QTest::newRow("ninety") << "01:30:00" << 90;
        QTest::newRow("seconds ignored") << "00:45:59" << 45;
        QTest::newRow("plain") << "45" << 45;
        QTest::newRow("unreadable") << "abc" << 30;
        QTest::newRow("bad hours") << "x:15" << 15;
        QTest::newRow("spaces") << "  20 " << 20;
        // The top of the range: 99 * 60 + 59 = 5999 minutes, with the 59 seconds dropped. One
        // second more is 100:00:00, which gives 0.
        QTest::newRow("longest the clock runs") << "99:59:59" << 5999;
        QTest::newRow("past the clock") << "100:00:00" << 0;
        // 277777777 hours are 16,666,666,620 minutes, far beyond a 32-bit int. A product held in
        // an int could wrap round to an ordinary-looking figure, so the range has to be checked in
        // a wider type or before multiplying.
        QTest::newRow("hours that overflow") << "277777777:46:40" << 0;
        QTest::newRow("digits past any figure") << "99999999999999999999:00:00" << 0;
        QTest::newRow("negative") << "-01:00:00" << 0;
        QTest::newRow("negative minutes") << "-5" << 0;
    }
    void minutes() {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        QCOMPARE(custom_practice_rules::parseTimeToMinutes(text), minutes);
    }

    // What a start with the module's time says: nothing when it runs, the paper's own reasons
    // when the time is negative or longer than the clock.
    void startRefusal_data() {
        // The same kinds of text as in the minutes table, seen from the start button. Where
        // parseTimeToMinutes folds negative and too long into one 0, the refusal keeps the two
        // apart. The default cases, empty and unreadable, give no refusal.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty runs its default") << "" << QString();
        QTest::newRow("ninety") << "01:30:00" << QString();
        QTest::newRow("longest") << "99:59:59" << QString();
        QTest::newRow("unreadable reads as the default") << "abc" << QString();
        QTest::newRow("past the clock") << "100:00:00" << ExamDuration::kTooLongToStart;
        QTest::newRow("overflowing hours") << "277777777:46:40" << ExamDuration::kTooLongToStart;
        // A number without colons is read as minutes, and 6000 minutes are exactly 100 hours, one
        // minute past the longest time of 5999.
        QTest::newRow("plain minutes past the clock") << "6000" << ExamDuration::kTooLongToStart;
        QTest::newRow("negative hours") << "-01:00:00" << ExamDuration::kCannotStart;
        // Seconds do not count towards the minutes, yet a negative part here still refuses the
        // start. Checking the sign of the total minutes alone would let this text through as ten
        // minutes.
        QTest::newRow("negative seconds") << "00:10:-5" << ExamDuration::kCannotStart;
    }
    void startRefusal() {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QCOMPARE(custom_practice_rules::startRefusal(text), refusal);
    }

    // An invalid QDateTime in the expected column means that no date should come back. The month
    // name is case-sensitive, and a text of two parts is not completed with a guessed day.
    void lastPracticeDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        // An instant with a zone is converted to local time, whereas "3 May 2024" in the next row
        // means local midnight. Both expectations are computed on the running machine, so the rows
        // hold in whatever zone the tests run.
        QTest::newRow("iso instant") << "2024-05-03T10:00:00Z" << QDateTime(QDate(2024, 5, 3), QTime(10, 0), Qt::UTC).toLocalTime();
        QTest::newRow("day month year") << "3 May 2024" << QDateTime(QDate(2024, 5, 3), QTime(0, 0));
        QTest::newRow("lower-case month") << "3 may 2024" << QDateTime();
        QTest::newRow("two parts") << "May 2024" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void lastPracticeDate() {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto got = custom_practice_rules::parseLastPracticeDate(text);
        QCOMPARE(got.has_value(), expected.isValid());
        // Comparing milliseconds since the epoch checks the instant itself, however each QDateTime
        // stores its zone.
        if (got) QCOMPARE(got->toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }

    // Status, resume index and the nudge's thresholds (50 % and at least 2 wrong).
    void practiceState_data() {
        // The answered, correct and wrong counts go into the practice report; the answered count
        // also sizes the paused session's list of answers. Status is passed as an int so that the
        // enum needs no registration as a test type.
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("pausedIndex");  // -1: no paused session
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("resumeIndex");  // -1: none
        QTest::addColumn<QString>("headline");  // empty: no recommendation
        QTest::addColumn<QString>("label");
        const int notStarted = int(PracticeStatus::notStarted), inProgress = int(PracticeStatus::inProgress), done = int(PracticeStatus::completed);
        QTest::newRow("not started") << false << 50 << 0 << 0 << 0 << -1 << notStarted << -1 << "Start with practice" << "";
        // The started flag is not enough: with no answers the practice still counts as not started
        // and gets the same headline as a fresh one.
        QTest::newRow("flag without answers") << true << 50 << 0 << 0 << 0 << -1 << notStarted << -1 << "Start with practice" << "";
        QTest::newRow("12 of 50, no pause") << true << 50 << 12 << 10 << 2 << -1 << inProgress << 12 << "" << "";
        // The resume index is the further of two places: the paused question and the first one
        // after the furthest answer. Here questions 0 to 11 are answered, so the candidates are 14
        // and 12, and 14 wins.
        QTest::newRow("12 of 50, paused at 14") << true << 50 << 12 << 10 << 2 << 14 << inProgress << 14 << "" << "";
        // Paused back on an answered question: it goes on after the furthest answered one.
        QTest::newRow("12 of 50, paused back at 5") << true << 50 << 12 << 10 << 2 << 5 << inProgress << 12 << "" << "";
        // 40 of 50 wrong is an 80% error rate, well over the threshold, but a completed practice
        // gets no nudge.
        QTest::newRow("completed") << true << 50 << 50 << 10 << 40 << -1 << done << -1 << "" << "";
        QTest::newRow("5 of 10 wrong") << true << 50 << 10 << 5 << 5 << -1 << inProgress << 10
                                       << QString::fromUtf8("50% error rate \u2014 pause and review") << "Drill 5 Wrong";
        QTest::newRow("1 of 10 wrong") << true << 50 << 10 << 9 << 1 << -1 << inProgress << 10 << "" << "";
        // 2 of 3 is 66.7%, shown as 67%. With exactly two wrong answers this row sits on the lower
        // limit for the count, just as 5 of 10 sits on the 50% limit.
        QTest::newRow("2 of 3 wrong") << true << 50 << 3 << 1 << 2 << -1 << inProgress << 3
                                      << QString::fromUtf8("67% error rate \u2014 pause and review") << "Drill 2 Wrong";
        // The error rate is 50% and would qualify, but one wrong answer is below the minimum of
        // two. Together with the row for 1 of 10, it shows that both thresholds must hold.
        QTest::newRow("1 of 2 wrong") << true << 50 << 2 << 1 << 1 << -1 << inProgress << 2 << "" << "";
        // With a pool of 0, 80 answers would pass a plain "answered >= pool" check. The size is
        // unknown in that case, so the practice stays in progress and resumes at 80.
        QTest::newRow("no pool") << true << 0 << 80 << 80 << 0 << -1 << inProgress << 80 << "" << "";
    }
    void practiceState() {
        QFETCH(bool, started);
        QFETCH(int, pool);
        QFETCH(int, answered);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(int, pausedIndex);
        QFETCH(int, status);
        QFETCH(int, resumeIndex);
        QFETCH(QString, headline);
        QFETCH(QString, label);
        // The session is filled in for each row, but it is passed on only when pausedIndex is not
        // negative. Its answers take the indexes 0 to answered - 1, so the question after the
        // furthest answer equals the answered count.
        McqSessionState paused;
        paused.currentQuestionIndex = pausedIndex;
        paused.totalQuestions = pool;
        for (int i = 0; i < answered; ++i) {
            McqQuestionAnswer a;
            a.questionIndex = i;
            a.selectedOptionId = QStringLiteral("A");
            paused.answers << a;
        }
        const PracticeState s = custom_practice_rules::buildState(hubRulesPractice(started, answered, correct, wrong), pool,
                                                                  pausedIndex >= 0 ? &paused : nullptr);
        QCOMPARE(int(s.status), status);
        // Rows where nothing was answered are expected to carry no stats, and that keeps the
        // division by answered below away from zero. For 1 correct of 3 the expected accuracy is
        // qRound(33.3) = 33.
        if (s.stats) {
            QCOMPARE(s.stats->resumeQuestionIndex.value_or(-1), resumeIndex);
            QCOMPARE(s.stats->accuracy.value_or(-1), qRound(100.0 * correct / answered));
            QCOMPARE(s.stats->sessionId, QStringLiteral("ue-p"));
        }
        const auto rec = custom_practice_rules::buildRecommendation(s);
        // A missing recommendation compares as an empty headline, so an empty cell in the table
        // asserts that there is none. The label is compared just for an existing recommendation.
        QCOMPARE(rec ? rec->headline : QString(), headline);
        if (rec) QCOMPARE(rec->actionLabel, label);
    }

    // A module's practice report counts its pool, its tests' answers included: the practice card
    // counts the practice session's own record when the analysis sends it.
    void practiceCardCountsItsOwnSession() {
        McqExamData d = hubRulesPractice(true, 3, 3, 2);  // the pool: 3 questions, 5 answers
        // Without a practiceSession the state falls back to the report, so the card counts 3. This
        // is the baseline for the same data with its own session record added below.
        QCOMPARE(custom_practice_rules::buildState(d, 10, nullptr).stats->answeredCount, 3);
        PracticeReport own;
        own.userExamId = QStringLiteral("ue-p");
        own.attemptedQuestion = 2;
        own.correctAnswersCount = 1;
        own.incorrectAnswersCount = 1;
        d.practiceSession = own;
        const PracticeState s = custom_practice_rules::buildState(d, 10, nullptr);
        QVERIFY(s.stats);
        // The session's figures replace the report's as a whole: 2 answered, 1 right and 1 wrong,
        // giving 50% and a resume index of 2. Mixing the sources, for instance the session's count
        // with the report's 3 correct, would push the accuracy above 100%.
        QCOMPARE(s.stats->answeredCount, 2);
        QCOMPARE(s.stats->correctCount, 1);
        QCOMPARE(s.stats->wrongCount, 1);
        QCOMPARE(s.stats->accuracy.value_or(-1), 50);
        QCOMPARE(s.stats->resumeQuestionIndex.value_or(-1), 2);
        // The read of the wire keeps the two apart, and an older reply without the session
        // record still reads.
        const McqExamData read = McqExamData::fromJson(d.toJson());
        QCOMPARE(read.practiceSession->attemptedQuestion, 2);
        QCOMPARE(read.practiceReport.attemptedQuestion, 3);
        // The key has to be left out, or read back as absent, when no session exists. A default
        // record of zeros here would hide the report's real counts on the card.
        QVERIFY(!McqExamData::fromJson(hubRulesPractice(true, 3, 3, 2).toJson()).practiceSession);
    }

    // A count of 0 from the caller means "not known" and gives way to the analysis total; a real
    // count such as 25 wins even when the analysis says 40.
    void poolSizeFallsBackToAnalysis() {
        McqExamData d;
        d.totalQuestions = 40;
        QCOMPARE(custom_practice_rules::poolSize(0, d), 40);
        QCOMPARE(custom_practice_rules::poolSize(25, d), 25);
    }

    // Which cards the hub shows below the practice block, from each load's result.
    void hubCards_data() {
        // The reply and preview numbers are steps that the test body turns into an optional and
        // its flags. Step 0 leaves the optional empty, which is a different case from a reply that
        // arrived and was refused.
        QTest::addColumn<int>("reply");  // 0 none, 1 refused, 2 succeeded
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("topics");
        QTest::addColumn<int>("preview");  // 0 none, 1 failed, 2 nothing to build, 3 can build
        QTest::addColumn<QString>("expected");  // the cards shown, in the hub's letters
        // R regenerate, I insight, W weak spots, L related, T topic accuracy, J trajectory,
        // C reattempt call, E error hint
        QTest::newRow("no reply") << 0 << "" << 0 << 0 << 0 << 0 << "E";
        // A refused reply drops the reading and adds the error hint, but its topics, trend and
        // reattempt call still show. With no reply at all the reattempt call is missing too, and
        // the hint stands alone.
        QTest::newRow("refused reply keeps the filters") << 1 << "Read" << 3 << 3 << 1 << 0 << "TJCE";
        QTest::newRow("reading after attempts") << 2 << "Read" << 1 << 0 << 0 << 0 << "IC";
        // The reading needs both a text and at least one attempt. The next row has four attempts
        // but a summary of blanks, which counts as no text.
        QTest::newRow("reading without attempts") << 2 << "Read" << 0 << 0 << 0 << 0 << "C";
        QTest::newRow("blank reading") << 2 << "  " << 4 << 0 << 0 << 0 << "C";
        QTest::newRow("two points are a trend") << 2 << "" << 2 << 2 << 0 << 0 << "JC";
        QTest::newRow("one point is not") << 2 << "" << 1 << 1 << 0 << 0 << "C";
        QTest::newRow("topics") << 2 << "" << 1 << 0 << 2 << 0 << "TC";
        QTest::newRow("preview failed") << 2 << "" << 1 << 0 << 0 << 1 << "C";
        QTest::newRow("preview with nothing to build") << 2 << "" << 1 << 0 << 0 << 2 << "C";
        // The banner needs a preview that succeeded and also says it can regenerate. The two rows
        // above each lack one of these: the first failed, the second succeeded with nothing to
        // build.
        QTest::newRow("preview to build") << 2 << "" << 1 << 0 << 0 << 3 << "RC";
        QTest::newRow("weak spots and related need no reply") << 0 << "" << 0 << 0 << 0 << 0 << "WLE";
    }
    void hubCards() {
        QFETCH(int, reply);
        QFETCH(QString, summary);
        QFETCH(int, attempts);
        QFETCH(int, points);
        QFETCH(int, topics);
        QFETCH(int, preview);
        QFETCH(QString, expected);
        std::optional<CustomModuleInsightResponse> insight;
        if (reply > 0) {
            insight.emplace();
            insight->ok = reply == 2;
            insight->insight.summary = summary;
            insight->attemptsTotal = attempts;
            // QList's size constructor makes that many default-built entries. The cards are chosen
            // by how many there are, so the contents do not matter here.
            insight->scoreTrajectory = QList<ScorePoint>(points);
            insight->topicBreakdown = QList<TopicBreakdown>(topics);
        }
        std::optional<RegeneratePreview> regen;
        if (preview > 0) {
            regen.emplace();
            regen->ok = preview >= 2;
            regen->canRegenerate = preview == 3;
        }
        // The weak spot and related counts have no columns of their own: they are derived from the
        // expected letters, 2 for a W and 1 for an L. Rows without those letters therefore also
        // check that a count of 0 hides the card.
        const HubCardRules r = HubCardRules::from(insight, regen, expected.contains(QLatin1Char('W')) ? 2 : 0, expected.contains(QLatin1Char('L')) ? 1 : 0);
        QString got;
        // The result is put together in this fixed order, so the expected strings must list their
        // letters in the order R I W L T J C E. A new card needs an entry here as well as a letter
        // in the table.
        const std::pair<bool, char> flags[] = {{r.regenerateBanner, 'R'}, {r.aiInsight, 'I'}, {r.weakSpots, 'W'}, {r.related, 'L'},
                                               {r.topicAccuracy, 'T'},    {r.trajectory, 'J'}, {r.reattemptCta, 'C'}, {r.errorHint, 'E'}};
        for (const auto& [on, letter] : flags)
            if (on) got += QLatin1Char(letter);
        QCOMPARE(got, expected);
    }

    // Which paused sessions belong to the module, newest first wins.
    void pausedScan() {
        const QString mod = QStringLiteral("cm-42");
        // The list is ordered newest first, and the first match of each kind wins. "other" fails
        // on its module and "mock" on its type. "byPaper" matches through the id inside its paper
        // JSON and "byExam" through the module id inside its exam id. The two older sessions match
        // directly, but come too late.
        const QList<McqSessionState> list{
            hubRulesSession("other", McqSessionType::customPractice, "cm-7", {}, {}),
            hubRulesSession("mock", McqSessionType::mock, mod, {}, {}),
            hubRulesSession("byPaper", McqSessionType::customPractice, "", {}, R"({"customTest_id":"cm-42"})"),
            hubRulesSession("olderPractice", McqSessionType::customPractice, mod, {}, {}),
            hubRulesSession("byExam", McqSessionType::customTest, {}, "ue-cm-42-1", {}),
            hubRulesSession("olderTest", McqSessionType::customTest, mod, {}, {}),
        };
        const PausedSessionScan scan = PausedSessionScan::pick(list, mod);
        QVERIFY(scan.practice && scan.test);
        QCOMPARE(scan.practice->sessionId, QStringLiteral("byPaper"));
        QCOMPARE(scan.test->sessionId, QStringLiteral("byExam"));
        QVERIFY(!PausedSessionScan::pick(list, QStringLiteral("cm-99")).practice);
        QVERIFY(!PausedSessionScan::pick(list, QString()).test);  // an empty id matches nothing
    }

    // The labels are measured against a fixed now of 14 February 2025, 00:10. Being just after
    // midnight, it separates calendar days from elapsed hours.
    void timestamps_data() {
        QTest::addColumn<QString>("updated");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("label");
        // Only 20 minutes before now, yet labelled yesterday, because the date has changed. A rule
        // based on 24-hour spans would call this today.
        QTest::newRow("yesterday late") << "2025-02-13T23:50:00" << "" << QString::fromUtf8("Yesterday \u00B7 23:50");
        QTest::newRow("today") << "2025-02-14T00:05:00" << "" << QString::fromUtf8("Today \u00B7 00:05");
        // From 11 February 08:00 to now is two days and about 16 hours. Counting dates gives 3,
        // where whole elapsed days would give 2.
        QTest::newRow("three days") << "2025-02-11T08:00:00" << "" << QString::fromUtf8("3d ago \u00B7 08:00");
        QTest::newRow("ten days") << "2025-02-04T09:05:00" << "" << QString::fromUtf8("4 Feb \u00B7 09:05");
        QTest::newRow("created fallback") << "" << "2025-02-14T00:01:00" << QString::fromUtf8("Today \u00B7 00:01");
        // A text that cannot be read as a date is shown as it came, so the line is not blank when
        // the attempt does have some value.
        QTest::newRow("unparsable") << "last week" << "" << "last week";
        QTest::newRow("none") << "" << "" << "";
        QTest::newRow("future reads today") << "2025-02-15T10:00:00" << "" << QString::fromUtf8("Today \u00B7 10:00");
    }
    void timestamps() {
        QFETCH(QString, updated);
        QFETCH(QString, created);
        QFETCH(QString, label);
        const QDateTime now(QDate(2025, 2, 14), QTime(0, 10));
        QCOMPARE(module_attempts::timestamp(hubRulesAttempt(updated, created), now), label);
    }

    void attemptLabels() {
        mcq_exam_data::Attempt a;
        a.accuracyPercentage = QStringLiteral("66.7");
        a.mymark = 12;
        a.totalMarks = 20;
        // The index counts from zero and the label from one, so index 2 reads "Attempt 3". The
        // accuracy arrives as text and is rounded: "66.7" becomes 67%.
        QCOMPARE(module_attempts::chipLabel(2, a), QString::fromUtf8("Attempt 3 \u00B7 67%"));
        a.accuracyPercentage = QStringLiteral("n/a");
        // An unreadable accuracy gives 0%. It is not worked out from the marks, which are still 12
        // of 20 here and would give 60%.
        QCOMPARE(module_attempts::chipLabel(0, a), QString::fromUtf8("Attempt 1 \u00B7 0%"));
        QCOMPARE(module_attempts::countPill(1), QStringLiteral("1 attempt"));
        QCOMPARE(module_attempts::countPill(3), QStringLiteral("3 attempts"));
        // A negative choice means none was made and selects the newest, index 2 of 3. A choice
        // past the end, 5 of 2, is pulled back to the last index, so the result can be used
        // directly on a list that is not empty.
        QCOMPARE(module_attempts::chosenIndex(3, -1), 2);
        QCOMPARE(module_attempts::chosenIndex(2, 5), 1);
        McqSessionState paused;
        paused.totalQuestions = 40;
        // Ten questions get an option, two are marked skipped and two hold an empty option. Chosen
        // and skipped count as dealt with, which makes 12; the total of 40 comes from the session
        // and not from the 14 stored answers.
        for (int i = 0; i < 14; ++i) {
            McqQuestionAnswer ans;
            if (i < 10) ans.selectedOptionId = QStringLiteral("o1");
            else if (i < 12) ans.isSkipped = true;
            else ans.selectedOptionId = QString();  // cleared: not resolved
            paused.answers << ans;
        }
        QCOMPARE(module_attempts::pausedSubtitle(paused), QString::fromUtf8("12/40 answered \u2014 paused"));
    }

    // Listed: any count or mark; tests: not practice as well; Read takes the last test.
    void attemptFilters() {
        mcq_exam_data::Attempt empty;
        mcq_exam_data::Attempt marksOnly;
        marksOnly.totalMarks = 1;
        marksOnly.userExamId = QStringLiteral("t1");
        mcq_exam_data::Attempt practice;
        practice.isPracticeMode = true;
        practice.attemptedQuestion = 4;
        practice.userExamId = QStringLiteral("p1");
        const QList<mcq_exam_data::Attempt> all{empty, marksOnly, practice};
        // The empty attempt has neither counts nor marks and is dropped. A total mark of 1 is
        // enough to be listed, and the practice gets in through its attempted count. The tests
        // then leave the practice out as well, so just "t1" remains.
        QCOMPARE(module_attempts::listed(all).size(), 2);
        QCOMPARE(module_attempts::tests(all).size(), 1);
        QCOMPARE(module_attempts::tests(all).last().userExamId, QStringLiteral("t1"));
        QVERIFY(module_attempts::listed({empty}).isEmpty());
        McqExamData d;
        d.practiceReport.userExamId = QStringLiteral("p1");
        d.attemptList = all;
        // The practice report's id comes first, then the tests. "p1" is also the id of the
        // practice attempt in the list, and it must appear once, not twice.
        QCOMPARE(module_attempts::reviewCandidates(d), (QStringList{"p1", "t1"}));
    }

    void configChips() {
        CustomModuleHubArgs a;
        QVERIFY(!module_config_labels::hasNonDefaultConfig(a));
        // "random" is the default order, so writing it out is the same as leaving it absent.
        // Comparing against "is set" instead of against the default would show a chip for a plain
        // module.
        a.questionOrder = QStringLiteral("random");
        a.perQuestionSeconds = 90;  // seconds alone never count
        QVERIFY(!module_config_labels::hasNonDefaultConfig(a));
        a.timerMode = QStringLiteral("per_question");
        a.perQuestionSeconds.reset();
        a.repeatPolicy = QStringLiteral("mixed");
        a.negativeMarkingPreset = QStringLiteral("odd");
        a.explanationMode = QStringLiteral("never");
        QVERIFY(module_config_labels::hasNonDefaultConfig(a));
        QStringList labels;
        for (const auto& c : module_config_labels::configChips(a)) labels << c.label;
        // The chips come out in their own fixed order, not in the order the fields were set: the
        // timer was assigned before the repeat policy but follows it here. With the seconds reset,
        // the timer chip uses 60.
        QCOMPARE(labels, (QStringList{"50/50 mix", "60s per Q", "Custom marking", "No explanations"}));
        QCOMPARE(module_config_labels::countLine(25, QStringLiteral("30")), QString::fromUtf8("25 Qs \u00B7 30 min"));
        // The unit is added just when it is missing, so "30" and "30 min" give the same line
        // instead of "30 min min".
        QCOMPARE(module_config_labels::countLine(25, QStringLiteral("30 min")), QString::fromUtf8("25 Qs \u00B7 30 min"));
        // The count reads "Qs" whatever it is, one included.
        QCOMPARE(module_config_labels::countLine(1, QStringLiteral("2")), QString::fromUtf8("1 Qs \u00B7 2 min"));
        QCOMPARE(module_config_labels::countLine(0, QStringLiteral("0")), QString::fromUtf8("0 Qs \u00B7 0 min"));
        QStringList twelve;
        for (int i = 0; i < 12; ++i) twelve << QStringLiteral("T%1").arg(i);
        // Ten topics are shown and the rest are summed up in one more chip: 12 topics give 10 + 1
        // = 11 entries, the last reading "+2 more". Exactly ten fit without that extra chip.
        QCOMPARE(module_config_labels::topicChips(twelve).size(), 11);
        QCOMPARE(module_config_labels::topicChips(twelve).last(), QStringLiteral("+2 more"));
        QCOMPARE(module_config_labels::topicChips(twelve.mid(0, 10)).size(), 10);
    }

    // The hub's accuracy colours, both sides of 70 and 50.
    void accuracyBands_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("tone");
        using module_config_labels::Tone;
        QTest::newRow("100") << 100 << int(Tone::success);
        QTest::newRow("70") << 70 << int(Tone::success);
        QTest::newRow("69") << 69 << int(Tone::warning);
        QTest::newRow("50") << 50 << int(Tone::warning);
        QTest::newRow("49") << 49 << int(Tone::danger);
        QTest::newRow("0") << 0 << int(Tone::danger);
    }
    // Each lower limit belongs to the better band: 70 is success and 50 is warning. The input is a
    // whole percent, so any rounding happens before the colour is chosen.
    void accuracyBands() {
        QFETCH(int, percent);
        QFETCH(int, tone);
        QCOMPARE(int(module_config_labels::accuracyBand(percent)), tone);
    }

    void poolFigures_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("practised");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("coverage");
        QTest::addColumn<int>("accuracy");  // -1: none
        QTest::addColumn<double>("progress");
        // Without answers the accuracy is absent rather than 0, which would read as everything
        // wrong. Coverage and progress are plain zeros.
        QTest::newRow("nothing practised") << 400 << 0 << 0 << 0 << 0 << -1 << 0.0;
        // A pool of 0 must not be divided by: coverage and progress become 0. The accuracy does
        // not depend on the pool and is still 5 of 5, or 100.
        QTest::newRow("no pool") << 0 << 5 << 5 << 0 << 0 << 100 << 0.0;
        // 1 of 400 is 0.25%, so the rounded coverage is 0 while the progress keeps the exact
        // fraction. The next row, at 0.5%, is the first that rounds up to 1.
        QTest::newRow("quarter percent") << 400 << 1 << 1 << 0 << 0 << 100 << 0.0025;
        QTest::newRow("half percent rounds up") << 400 << 2 << 1 << 1 << 1 << 50 << 0.005;
        // 450 of 400 is 112.5%, and the coverage reports it as 113 without a cap. The progress is
        // capped at 1.0, the end of a bar. The accuracy is 300 of 450, or 67.
        QTest::newRow("more than the pool") << 400 << 450 << 300 << 150 << 113 << 67 << 1.0;
        QTest::newRow("69.5 rounds to 70") << 400 << 200 << 139 << 61 << 50 << 70 << 0.5;
        // Four questions answered eight times, two wrong: 6 of 8 answers, not 6 over 4 questions.
        QTest::newRow("answered twice") << 10 << 4 << 6 << 2 << 40 << 75 << 0.4;
    }
    void poolFigures() {
        QFETCH(int, total);
        QFETCH(int, practised);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(int, coverage);
        QFETCH(int, accuracy);
        QFETCH(double, progress);
        const auto f = module_config_labels::PoolFigures::of(total, practised, correct, wrong);
        QCOMPARE(f.coverage, coverage);
        QCOMPARE(f.accuracy.value_or(-1), accuracy);
        QCOMPARE(f.progress, progress);
        // Ties the rounding to the colour: 139 of 200 is 69.5%, shown as 70, and the colour has to
        // follow the figure shown. An absent accuracy does not equal 70, so those rows skip this
        // check.
        if (f.accuracy == 70) QCOMPARE(module_config_labels::accuracyBand(70), module_config_labels::Tone::success);
    }

    // Zero means no duration and gives a dash. Parts that are zero are left out, so 7200 seconds
    // read "2h" and not "2h 0m", and 2700 read "45m".
    void instructionLabels_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << qint64(0) << QString::fromUtf8("\u2014");
        QTest::newRow("under a minute") << qint64(59) << "59s";
        QTest::newRow("minutes") << qint64(2700) << "45m";
        QTest::newRow("hours") << qint64(7200) << "2h";
        QTest::newRow("both") << qint64(5400) << "1h 30m";
    }
    void instructionLabels() {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QCOMPARE(module_instruction_content::durationLabel(seconds), label);
    }

    // The one-timer mode's facts (the section-wise ones are the split's, tested with it).
    void modeFacts_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QStringList>("facts");
        QTest::newRow("even") << qint64(30) << qint64(5400) << QStringList{"Questions: 30", "Time: 1h 30m"};
        QTest::newRow("half hour") << qint64(31) << qint64(1800) << QStringList{"Questions: 31", "Time: 30m"};
        // 100 seconds are one minute and 40 seconds. The leftover seconds are cut off and not
        // rounded, so the time reads 1m, not 2m.
        QTest::newRow("odd seconds") << qint64(2) << qint64(100) << QStringList{"Questions: 2", "Time: 1m"};
    }
    void modeFacts() {
        QFETCH(qint64, count);
        QFETCH(qint64, seconds);
        QFETCH(QStringList, facts);
        const auto f = module_instruction_content::ModeFacts::of(count, seconds);
        QCOMPARE((QStringList{f.normalCount, f.normalTime}), facts);
    }

    // Each marking preset: its rule (text, emphasis, icon) and its stat chips (value, label, icon).
    void markingPresets_data() {
        QTest::addColumn<QString>("preset");  // null: absent
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("emphasis");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("chips");  // "value|label|icon" after the count and duration
        const QString neet = QString::fromUtf8("Marking scheme: +4 for correct, \u22121 for incorrect.");
        const QStringList neetChips{QStringLiteral("+4|per Q|star"), QString::fromUtf8("\u22121|incorrect|remove_circle_outline")};
        // An absent preset, "neet_ss" and an unknown name share one result. The fallback is the
        // scheme that takes marks off, shown with emphasis, so an unrecognised value does not
        // promise a paper without penalties.
        QTest::newRow("absent") << QString() << neet << true << "warning_amber" << neetChips;
        QTest::newRow("neet_ss") << "neet_ss" << neet << true << "warning_amber" << neetChips;
        QTest::newRow("unknown") << "odd" << neet << true << "warning_amber" << neetChips;
        QTest::newRow("no_penalty") << "no_penalty" << "Marking scheme: +1 for each correct answer. No penalty for incorrect." << false << "check_circle"
                                    << QStringList{QStringLiteral("+1|per Q|star")};
        QTest::newRow("none") << "none" << "Marking is disabled for this module." << false << "check_circle"
                              << QStringList{QStringLiteral("off|marking|balance")};
    }
    void markingPresets() {
        QFETCH(QString, preset);
        QFETCH(QString, rule);
        QFETCH(bool, emphasis);
        QFETCH(QString, icon);
        QFETCH(QStringList, chips);
        // A table column cannot hold an optional, so a null QString stands for the absent preset
        // and is turned into nullopt here. A non-null text would be passed on as a preset, even an
        // empty one.
        const std::optional<QString> p = preset.isNull() ? std::nullopt : std::optional<QString>(preset);
        const auto rules = module_instruction_content::rules(p);
        // There are three rules whatever the preset. The first two are fixed, and just the last
        // one changes its text, emphasis and icon.
        QCOMPARE(rules.size(), 3);
        QCOMPARE(rules[0].text, QString::fromUtf8("Read every question carefully before answering \u2014 you can review and change answers before you submit."));
        QVERIFY(rules[0].icon.isEmpty());
        QCOMPARE(rules[1].text, QStringLiteral("The timer runs continuously. When it hits zero the attempt is auto-submitted."));
        QCOMPARE(rules[1].icon, QStringLiteral("timer"));
        QCOMPARE(rules[2].text, rule);
        QCOMPARE(rules[2].emphasis, emphasis);
        QCOMPARE(rules[2].icon, icon);
        const auto stats = module_instruction_content::stats(25, QStringLiteral("01:30:00"), p);
        QCOMPARE(stats[0].value, QStringLiteral("25"));
        QCOMPARE(stats[0].label, QStringLiteral("questions"));
        QCOMPARE(stats[1].value, QStringLiteral("01:30:00"));  // a clock keeps its form
        QStringList got;
        // The first two entries are the question count and the duration, so the marking chips
        // start at index 2. This holds because the count and time passed in are both non-zero.
        for (int i = 2; i < stats.size(); ++i) got << stats[i].value + QLatin1Char('|') + stats[i].label + QLatin1Char('|') + stats[i].icon;
        QCOMPARE(got, chips);
    }

    // Marking texts per preset, and option keys by position without wrapping.
    void instructionContent() {
        using module_instruction_content::rules;
        using module_instruction_content::stats;
        QCOMPARE(rules(std::nullopt).last().text, QString::fromUtf8("Marking scheme: +4 for correct, \u22121 for incorrect."));
        QVERIFY(rules(std::nullopt).last().emphasis);
        QCOMPARE(rules(QStringLiteral("none")).last().text, QStringLiteral("Marking is disabled for this module."));
        QCOMPARE(stats(25, QStringLiteral("30"), QStringLiteral("no_penalty")).size(), 3);
        // A bare number of minutes gets its unit, unlike a clock text, which is shown unchanged.
        QCOMPARE(stats(25, QStringLiteral("30"), QStringLiteral("no_penalty"))[1].value, QStringLiteral("30 min"));
        // What remains are the two marking chips of the default preset, +4 and −1. Code that reads
        // these entries by fixed position must therefore allow for the count and duration being
        // missing.
        QCOMPARE(stats(0, QStringLiteral("00:00:00"), std::nullopt).size(), 2);  // count and duration left out
        test_data::TestData q;
        q.sId = QStringLiteral("q1");
        QList<test_data::Options> options;
        for (int i = 0; i < 7; ++i) {
            test_data::Options o;
            o.answerTitle = QStringLiteral("opt %1").arg(i);
            options << o;
        }
        q.options = options;
        const auto converted = module_instruction_content::attemptQuestions({q});
        QCOMPARE(converted.size(), 1);
        QCOMPARE(converted[0].options.size(), 7);
        // The key is the letter at the option's position, counted from A: index 5 gives F and
        // index 6 gives G. Seven options are used so that a table of just six letters, or one that
        // wraps, would be noticed.
        QCOMPARE(converted[0].options[5].key, QStringLiteral("F"));
        QCOMPARE(converted[0].options[6].key, QStringLiteral("G"));  // a seventh option never reads "A" again
        QCOMPARE(converted[0].options[6].text, QStringLiteral("opt 6"));
    }

    // The insight card's button for each next action, and which open the play screen.
    void nextActions_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("opens");
        QTest::newRow("attempt first") << "attempt_first" << "Attempt first" << "play_arrow" << true;
        QTest::newRow("review wrong") << "review_wrong" << "Review wrong answers" << "error_outline" << true;
        QTest::newRow("follow-up") << "create_followup" << "Build follow-up" << "auto_awesome" << true;
        QTest::newRow("continue") << "continue" << "Continue practising" << "trending_up" << true;
        // An unknown key borrows the label and icon of "continue" but does not open the play
        // screen. The label alone therefore does not tell whether the button leads there;
        // opensPlayScreen has to be asked with the key.
        QTest::newRow("unknown") << "odd" << "Continue practising" << "trending_up" << false;
        QTest::newRow("empty") << "" << "Continue practising" << "trending_up" << false;
    }
    void nextActions() {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QFETCH(bool, opens);
        QCOMPARE(insight_card_texts::nextAction(key).label, label);
        QCOMPARE(insight_card_texts::nextAction(key).icon, icon);
        QCOMPARE(insight_card_texts::opensPlayScreen(key), opens);
    }

    void insightTexts() {
        RegeneratePreview p;
        p.strategy = QStringLiteral("harder");
        p.improvement = 12;
        p.firstAccuracy = 55;
        p.latestAccuracy = 67;
        p.attemptCount = 3;
        // The line is built from the two accuracies and the attempt count; the improvement of 12
        // does not appear in it as a number.
        QCOMPARE(insight_card_texts::improvementLine(p), QString::fromUtf8("55% \u2192 67% across 3 attempts"));
        p.attemptCount = 1;
        p.improvement = -4;
        // A negative improvement still gives a line, so the test is for change and not for gain. A
        // single attempt takes the singular.
        QVERIFY(insight_card_texts::improvementLine(p).endsWith(QStringLiteral("across 1 attempt")));
        p.improvement = 0;
        // With no improvement there is no line at all, even though the two accuracies are still
        // set to 55 and 67. The improvement field decides, not their difference.
        QVERIFY(insight_card_texts::improvementLine(p).isEmpty());
        QCOMPARE(insight_card_texts::nextAction(QStringLiteral("review_wrong")).label, QStringLiteral("Review wrong answers"));
        QCOMPARE(insight_card_texts::nextAction(QStringLiteral("odd")).label, QStringLiteral("Continue practising"));
        QVERIFY(!insight_card_texts::opensPlayScreen(QStringLiteral("odd")));
        QVERIFY(insight_card_texts::opensPlayScreen(QStringLiteral("continue")));
        QCOMPARE(insight_card_texts::weakSpotsLine(1), QStringLiteral("1 topic with wrong answers"));
        QList<TopicBreakdown> rows(3);
        rows[0].accuracy = 80;
        rows[1].accuracy = 45;
        rows[2].accuracy = 60;
        // The order is ascending by accuracy: 80, 45, 60 becomes 45, 60, 80, so the topic needing
        // most work is on top.
        const auto sorted = insight_card_texts::weakestFirst(rows);
        QCOMPARE(sorted[0].accuracy, 45);
        QCOMPARE(sorted[2].accuracy, 80);
        QList<ScorePoint> zero(2);
        // With all points at zero there is no highest value to scale by, so the division has to be
        // avoided. Both bars still get a height of 30 and stay visible.
        QCOMPARE(insight_card_texts::trajectoryHeights(zero), (QList<int>{30, 30}));
        QList<ScorePoint> two(2);
        two[0].accuracy = 40;
        two[1].accuracy = 80;
        // The highest point, 80, gets 60 and the point at half its accuracy gets 30. Heights are
        // relative to the best point in the list, not to 100%.
        QCOMPARE(insight_card_texts::trajectoryHeights(two), (QList<int>{30, 60}));
    }

    // Sessions read from objects only; dates as written (UTC with a zone), "—" when unreadable.
    // The session colours and the date label, both sides of each boundary.
    void analyticsBands_data() {
        // These limits differ from the hub's: the middle band starts at 40 here, not 50. The value
        // is a double and is not rounded first, so 69.9 stays in the accent band although it would
        // be shown as 70.
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<int>("band");
        using B = CustomModuleAnalytics::Band;
        QTest::newRow("70") << 70.0 << int(B::success);
        QTest::newRow("69.9") << 69.9 << int(B::accent);
        QTest::newRow("40") << 40.0 << int(B::accent);
        QTest::newRow("39.99") << 39.99 << int(B::danger);
        QTest::newRow("0") << 0.0 << int(B::danger);
    }
    void analyticsBands() {
        QFETCH(double, accuracy);
        QFETCH(int, band);
        QCOMPARE(int(CustomModuleAnalytics::band(accuracy)), band);
    }
    void analyticsDates_data() {
        QTest::addColumn<QString>("attemptedAt");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("zone");
        // A time without a zone is shown as written, even when the machine runs on another zone.
        // Reading it as UTC would move it to 13:37.
        QTest::newRow("no zone") << "2024-03-05T08:07:00" << QString::fromUtf8("2024-03-05 \u00B7 08:07") << QByteArray("Asia/Kolkata");
        QTest::newRow("utc in utc") << "2024-03-05T08:07:00Z" << QString::fromUtf8("2024-03-05 \u00B7 08:07") << QByteArray("UTC");
        QTest::newRow("utc on the student's clock") << "2024-03-05T08:07:00Z" << QString::fromUtf8("2024-03-05 \u00B7 13:37")
                                                    << QByteArray("Asia/Kolkata");
        // India is 5 hours 30 minutes ahead of UTC, so 20:00 becomes 01:30 on the following day.
        // The date has to be taken after the conversion, not from the original text.
        QTest::newRow("late utc is the next day there") << "2024-03-05T20:00:00Z" << QString::fromUtf8("2024-03-06 \u00B7 01:30")
                                                        << QByteArray("Asia/Kolkata");
        QTest::newRow("unreadable") << "yesterday" << QString::fromUtf8("\u2014") << QByteArray("UTC");
    }
    void analyticsDates() {
        QFETCH(QString, attemptedAt);
        QFETCH(QString, label);
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        // An unset variable and an empty one both read back as empty bytes, so whether it existed
        // is remembered separately.
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone);
        // A failing QCOMPARE returns from the function at once. The guard's destructor still runs
        // then, so a failed row does not leave its zone behind for the tests after it.
        const auto restore = qScopeGuard([&] { hadZone ? qputenv("TZ", before) : qunsetenv("TZ"); });
        QCOMPARE(CustomModuleAnalytics::dateLabel(attemptedAt), label);
    }

    void analyticsReply() {
        const Json data = Json::parse(R"({"module":{"timesCompleted":2.7,"bestAccuracy":66.6,"averageAccuracy":50},
            "sessions":[{"accuracy":40,"correct":4,"incorrect":6,"attemptedAt":"2025-02-04T09:05:00Z"}, 7, {"accuracy":66.6}]})");
        const CustomModuleAnalytics a = CustomModuleAnalytics::fromJson(data);
        // The count of 2.7 is cut to 2, not rounded to 3.
        QCOMPARE(a.timesCompleted.value_or(-1), 2);
        // The bare 7 in the list is not an object and is passed over, so the third entry of the
        // reply becomes the second session. Its missing counts read as 0.
        QCOMPARE(a.sessions.size(), 2);
        QCOMPARE(a.sessions[0].incorrect, 6);
        QCOMPARE(a.sessions[1].skipped, 0);
        // Sets the zone so that the label's 09:05 equals the UTC time in the reply, whatever zone
        // the machine uses.
        qputenv("TZ", "UTC");
        QCOMPARE(CustomModuleAnalytics::dateLabel(a.sessions[0].attemptedAt), QString::fromUtf8("2025-02-04 \u00B7 09:05"));
        qunsetenv("TZ");
        QCOMPARE(CustomModuleAnalytics::dateLabel(QString()), QString::fromUtf8("\u2014"));
        // A reply without a module leaves the count absent, which keeps "not known" apart from a
        // count of zero.
        QVERIFY(!CustomModuleAnalytics::fromJson(Json::object()).timesCompleted);
    }

    // The configuration sheet: every row with its default, the muted difficulty default, and
    // the filter rows from the module's filters.
    // Every known value of each setting: its chip on the card (none at the default) and its row
    // in the configuration sheet.
    void settingLabels_data() {
        // The field number does two jobs: it picks the argument to set and it is the index of the
        // matching row in the configuration sheet. The first five rows of the sheet must keep this
        // order.
        QTest::addColumn<int>("field");  // 0 order, 1 source pool, 2 timer, 3 marking, 4 explanation
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("chip");  // empty: no chip
        QTest::addColumn<QString>("row");
        QTest::newRow("order random") << 0 << "random" << "" << "Random";
        QTest::newRow("order topic") << 0 << "topic" << "Grouped by topic" << "By topic";
        QTest::newRow("order difficulty") << 0 << "difficulty" << QString::fromUtf8("Easy → Hard") << QString::fromUtf8("Easy → Hard");
        QTest::newRow("order book") << 0 << "book" << "Grouped by book" << "By book";
        // An unknown value is treated differently in the two places: the chip says that something
        // is set, while the sheet falls back to the default's text. The "other" rows of the
        // remaining settings follow the same pattern.
        QTest::newRow("order other") << 0 << "shuffled" << "Custom order" << "Random";
        QTest::newRow("pool all") << 1 << "all" << "" << "All questions";
        QTest::newRow("pool unattempted") << 1 << "unattempted" << "New only" << "Unattempted only";
        QTest::newRow("pool wrong") << 1 << "wrong_only" << "Wrong only" << "Wrong before";
        QTest::newRow("pool correct") << 1 << "correct_only" << "Correct only" << "Correct before";
        QTest::newRow("pool bookmarked") << 1 << "bookmarked" << "Bookmarked" << "Bookmarked";
        QTest::newRow("pool mixed") << 1 << "mixed" << "50/50 mix" << "50/50 mix";
        QTest::newRow("pool other") << 1 << "odd" << "Filtered" << "All questions";
        QTest::newRow("timer overall") << 2 << "overall" << "" << "Overall timer";
        // No seconds are given in this test, so both texts show the default of 60.
        QTest::newRow("timer per question") << 2 << "per_question" << "60s per Q" << "60s per question";
        QTest::newRow("timer none") << 2 << "no_timer" << "No timer" << "No timer";
        QTest::newRow("timer other") << 2 << "odd" << "Custom" << "Overall timer";
        QTest::newRow("marking neet") << 3 << "neet_ss" << "" << QString::fromUtf8("+4 / −1 (NEET SS)");
        QTest::newRow("marking no penalty") << 3 << "no_penalty" << "+1 / 0" << "+1 / 0";
        QTest::newRow("marking none") << 3 << "none" << "No marking" << "No marking";
        QTest::newRow("marking other") << 3 << "odd" << "Custom marking" << QString::fromUtf8("+4 / −1 (NEET SS)");
        QTest::newRow("explain each") << 4 << "after_each" << "" << "After each question";
        QTest::newRow("explain at end") << 4 << "after_all" << "Explain at end" << "After all questions";
        QTest::newRow("explain never") << 4 << "never" << "No explanations" << "Never shown";
        QTest::newRow("explain other") << 4 << "odd" << "Custom" << "After each question";
    }
    void settingLabels() {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, chip);
        QFETCH(QString, row);
        CustomModuleHubArgs a;
        // Pointers to the members let one table drive five settings. Their order must match the
        // field numbers; swapping two would put a value into the wrong setting. The source pool is
        // held in repeatPolicy.
        std::optional<QString>* fields[] = {&a.questionOrder, &a.repeatPolicy, &a.timerMode, &a.negativeMarkingPreset, &a.explanationMode};
        *fields[field] = value;
        const auto chips = module_config_labels::configChips(a);
        // The yes-or-no check and the list of chips have to agree, or the card could announce
        // settings it does not show. One changed setting gives exactly one chip.
        QCOMPARE(module_config_labels::hasNonDefaultConfig(a), !chip.isEmpty());
        QCOMPARE(chips.isEmpty() ? QString() : chips.first().label, chip);
        QCOMPARE(int(chips.size()), chip.isEmpty() ? 0 : 1);
        QCOMPARE(module_config_labels::configurationRows(a, std::nullopt, false).at(field).value, row);
    }
    void difficultyRows_data() {
        QTest::addColumn<QString>("mode");  // null: absent
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("muted");
        // "absent" and "fixed" read the same and differ just in the muted flag, which marks a
        // default nobody chose. An unknown mode is also unmuted, since a value was given.
        QTest::newRow("absent") << QString() << "As selected" << true;
        QTest::newRow("fixed") << "fixed" << "As selected" << false;
        QTest::newRow("progressive") << "progressive" << QString::fromUtf8("Easy → Hard") << false;
        QTest::newRow("adaptive") << "adaptive" << "Adaptive (per-Q)" << false;
        QTest::newRow("other") << "odd" << "As selected" << false;
    }
    void difficultyRows() {
        QFETCH(QString, mode);
        QFETCH(QString, row);
        QFETCH(bool, muted);
        const auto rows = module_config_labels::configurationRows({}, mode.isNull() ? std::nullopt : std::optional<QString>(mode), false);
        QCOMPARE(rows.at(5).label, QStringLiteral("Difficulty progression"));
        QCOMPARE(rows.at(5).value, row);
        QCOMPARE(rows.at(5).muted, muted);
    }

    void configurationSheet() {
        CustomModuleHubArgs a;
        a.timerMode = QStringLiteral("per_question");
        auto rows = module_config_labels::configurationRows(a, std::nullopt, false);
        // Five settings, then the difficulty at index 5 and an on/off row at index 6 that follows
        // the last argument. The rows are read by position here, so a new row in the middle would
        // shift these checks.
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[0].value, QStringLiteral("Random"));
        QCOMPARE(rows[2].value, QStringLiteral("60s per question"));
        QCOMPARE(rows[3].value, QString::fromUtf8("+4 / \u22121 (NEET SS)"));
        QCOMPARE(rows[5].value, QStringLiteral("As selected"));
        QVERIFY(rows[5].muted);
        QCOMPARE(rows[6].value, QStringLiteral("Off"));
        rows = module_config_labels::configurationRows(a, QStringLiteral("adaptive"), true);
        QCOMPARE(rows[5].value, QStringLiteral("Adaptive (per-Q)"));
        QVERIFY(!rows[5].muted);
        QCOMPARE(rows[6].value, QStringLiteral("On"));
        const auto filters = module_config_labels::filterRows(Json::parse(R"({"has_image":"true","difficulty":["easy","","HARD"],"answer_state":"all"})"));
        // Four things are checked at once: the text "true" counts as a set flag, the empty
        // difficulty is dropped, "HARD" is shown as "Hard", and an answer state of "all" filters
        // nothing and so gets no row. That leaves two rows.
        QCOMPARE(filters.size(), 2);
        QCOMPARE(filters[0].label, QStringLiteral("Has image"));
        QCOMPARE(filters[1].value, QString::fromUtf8("Easy \u00B7 Hard"));
        // A key the sheet does not know gives no row, and neither does an absent filter object.
        QVERIFY(module_config_labels::filterRows(Json::parse(R"({"other":1})")).isEmpty());
        QVERIFY(module_config_labels::filterRows(std::nullopt).isEmpty());
    }

    void openersKeys() {
        // The two ways into the hub name the same facts differently: the home screen sends id,
        // name, questionCount and duration, the handoff sends moduleId, moduleName,
        // numberOfQuestions and timeDuration. Each needs its own reader, and a key from the other
        // set would not be found.
        const auto home = CustomModuleHubArgs::fromHomeArguments(
            {{"id", "cm-1"}, {"name", "Renal"}, {"questionCount", 25}, {"duration", "00:30:00"}, {"timerMode", "no_timer"}});
        QCOMPARE(home.moduleId, QStringLiteral("cm-1"));
        QCOMPARE(home.numberOfQuestions, 25);
        QCOMPARE(home.timerMode.value_or(QString()), QStringLiteral("no_timer"));
        // A setting whose key is missing stays absent, so the label rules can apply their default
        // instead of seeing an empty text.
        QVERIFY(!home.repeatPolicy);
        const auto handoff = CustomModuleHubArgs::fromHandoffArguments(
            {{"moduleId", "cm-2"}, {"moduleName", "Cardio"}, {"numberOfQuestions", 10}, {"timeDuration", "20"}, {"questionOrder", QVariant()}});
        QCOMPARE(handoff.moduleName, QStringLiteral("Cardio"));
        QCOMPARE(handoff.numberOfQuestions, 10);
        QVERIFY(!handoff.questionOrder);  // null travels as absent
    }
};

// A class with Q_OBJECT inside a .cpp file needs its generated .moc included at the end of that
// same file, after the class is complete. Without it the build fails for want of the class's
// meta-object.
REGISTER_TEST(CustomModuleHubRulesTest);
#include "custom_module_hub_rules_test.moc"
