/*
 * Checks the hub's decision and wording functions directly, with plain values going in and a
 * result coming out, so neither a hub, a store nor a network is involved. Small builders make
 * sessions, attempts, summaries and practice states. Where a test has a _data function, Qt Test
 * runs the test slot of the same name once per row, and QFETCH reads the row's columns by name.
 * The current time is passed in wherever a label depends on it, which keeps the expected texts
 * fixed.
 */
#include <QTest>

#include "app/modules/test_hub/store/practice_card_rules.h"
#include "app/modules/test_hub/store/show_test_args.h"
#include "app/modules/test_hub/store/show_test_rules.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace show_test_rules;
using mcq_exam_data::Attempt;

namespace {

// Empty ids are left unset instead of being stored as empty texts, so a row can describe a session
// that lacks them. The session id joins both, as in exam-7/ue-1, and lets a result be told apart
// by its text alone.
McqSessionState session(McqSessionType type, QString examId, QString userExamId) {
    McqSessionState s;
    s.sessionType = type;
    if (!examId.isEmpty()) s.mockExamId = examId;
    if (!userExamId.isEmpty()) s.userExamId = userExamId;
    s.sessionId = examId + QLatin1Char('/') + userExamId;
    return s;
}

// A test of bookmarks as the timed exam screen keeps it: a practice under its timed type.
McqSessionState keptAsPractice(QString examId, QString userExamId) {
    McqSessionState s = session(McqSessionType::practice, std::move(examId), std::move(userExamId));
    // The exam type is the one thing that sets this session apart from a plain practice of the
    // same test. It decides whether the Test tile may reopen the session.
    s.examType = QStringLiteral("McqBookmark");
    return s;
}

// Correct answers are half of those attempted, in whole numbers: 5 attempted gives 2 correct.
Attempt attempt(QString id, qint64 attempted, bool exit = false, QString type = QString(), bool practice = false) {
    Attempt a;
    a.userExamId = std::move(id);
    a.attemptedQuestion = attempted;
    a.correctAnswersCount = attempted / 2;
    a.isExit = exit;
    a.userExamType = std::move(type);
    a.isPracticeMode = practice;
    return a;
}

// Sets nothing but the list. Tests that depend on isAttempt or on the last test's id fill those in
// themselves.
McqExamData summaryOf(QList<Attempt> attempts) {
    McqExamData s;
    s.attemptList = std::move(attempts);
    return s;
}

// An open practice with a session id that may be empty and, if given, the index of the question to
// go on with.
PracticeState practiceWith(QString sessionId, std::optional<int> resume = std::nullopt) {
    PracticeSessionStats stats;
    stats.sessionId = std::move(sessionId);
    stats.status = PracticeStatus::inProgress;
    stats.resumeQuestionIndex = resume;
    return PracticeState::of(stats);
}

}  // namespace

// QFETCH and addColumn need these types known to Qt's meta-type system, and the macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LaunchKind)
Q_DECLARE_METATYPE(mcq_exam_data::Attempt)

// The hub's rules: route arguments, which saved work belongs to the test, which attempts are
// listed, the hero card's wording and the practice launches' inputs.
class ShowTestRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The Read card reviews a submitted attempt only: a paused one (an exit on the server) has
    // no solutions to show, so the newest submitted test attempt is taken, or none.
    void readReviewsASubmittedAttempt_data() {
        QTest::addColumn<QString>("lastTestModeId");
        QTest::addColumn<QList<Attempt>>("attempts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the last test is submitted") << "ue-2" << QList<Attempt>{attempt("ue-1", 5), attempt("ue-2", 6)} << "ue-2";
        // The last id points at an exit and the list has nothing else, so the result is empty and
        // not the paused attempt.
        QTest::newRow("only a paused attempt") << "ue-1" << QList<Attempt>{attempt("ue-1", 6, true)} << "";
        // ue-2 is the last test but is paused, so the choice falls back to ue-1, which was
        // submitted.
        QTest::newRow("paused after a submitted one") << "ue-2" << QList<Attempt>{attempt("ue-1", 5), attempt("ue-2", 6, true)} << "ue-1";
        // The fallback looks for tests only: the one submitted attempt is a practice, so nothing
        // is left to review.
        QTest::newRow("a submitted practice does not count")
            << "ue-2" << QList<Attempt>{attempt("ue-1", 5, false, QString(), true), attempt("ue-2", 6, true)} << "";
        // Without a last id it is the first attempt of the list that counts, ue-1, and not the
        // latest one.
        QTest::newRow("no last id: the first attempt") << "" << QList<Attempt>{attempt("ue-1", 5), attempt("ue-2", 6)} << "ue-1";
        // The exit check needs the attempt itself. When the list does not hold it, the server's id
        // is used unchecked.
        QTest::newRow("an id the list lacks is taken as it is") << "ue-9" << QList<Attempt>{attempt("ue-1", 5)} << "ue-9";
    }
    void readReviewsASubmittedAttempt() {
        QFETCH(QString, lastTestModeId);
        QFETCH(QList<Attempt>, attempts);
        QFETCH(QString, expected);
        McqExamData summary = summaryOf(attempts);
        // Set by hand, as summaryOf leaves it alone and the summary should read as one of a test
        // already attempted.
        summary.isAttempt = true;
        summary.lastTestModeId = lastTestModeId;
        QCOMPARE(reviewId(summary), expected);
    }

    void routeArguments_data() {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<int>("pretestCount");
        QTest::addColumn<std::optional<int>>("resumeHint");
        QTest::addColumn<QStringList>("topics");
        // Arguments that are no map give the defaults: a pretest count of 4, no hint and no
        // topics.
        QTest::newRow("not a map") << QVariant(QStringLiteral("x")) << 4 << std::optional<int>() << QStringList();
        // The two numbers are read by different rules: the count is taken from a real number, the
        // hint from text as well.
        QTest::newRow("real count, text hint") << QVariant(QVariantMap{{"pretestCount", 6.0}, {"resumeIndexHint", "12"}}) << 6
                                               << std::optional<int>(12) << QStringList();
        // Cut off, not rounded: 6.9 gives 6.
        QTest::newRow("real count truncated") << QVariant(QVariantMap{{"pretestCount", 6.9}}) << 6 << std::optional<int>()
                                              << QStringList();
        // A count given as text is not read at all, so the default 4 stands. A hint that is no
        // number gives none, not 0, which would be a real question index.
        QTest::newRow("text count, bad hint") << QVariant(QVariantMap{{"pretestCount", "6"}, {"resumeIndexHint", "x"}}) << 4
                                              << std::optional<int>() << QStringList();
        // The hint is cut off from 7.9 to 7. Of the topics, the empty one is dropped and the
        // number 3 is kept as text.
        QTest::newRow("real hint truncated, topics") << QVariant(QVariantMap{{"resumeIndexHint", 7.9},
                                                                             {"interleaveTopicIds", QVariantList{"t1", "", 3}}})
                                                     << 4 << std::optional<int>(7) << QStringList{"t1", "3"};
    }
    void routeArguments() {
        QFETCH(QVariant, arguments);
        QFETCH(int, pretestCount);
        QFETCH(std::optional<int>, resumeHint);
        QFETCH(QStringList, topics);
        const ShowTestArgs args = ShowTestArgs::fromRoute(arguments);
        QCOMPARE(args.pretestCount, pretestCount);
        QCOMPARE(args.resumeIndexHint, resumeHint);
        QCOMPARE(args.interleaveTopicIds, topics);
        // None of the rows carries a paper or a resume flag, so both have to keep their empty
        // defaults whatever else the arguments hold.
        QVERIFY(!args.paper);
        QVERIFY(!args.autoResume);
    }

    // Route values are taken by type. The paper has to be a real model and autoResume a real bool,
    // while an id may be a number and becomes text.
    void paperOnlyWhenItIsOne() {
        TestExamPaperListModel paper;
        paper.sId = QStringLiteral("exam-1");
        const ShowTestArgs given = ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)},
                                                                       {"id", 42}, {"type", "topic"}});
        QVERIFY(given.paper);
        QCOMPARE(given.id, QStringLiteral("42"));
        QCOMPARE(given.type, QStringLiteral("topic"));
        // A map with the right key is not turned into a paper; the arguments then simply have
        // none.
        QVERIFY(!ShowTestArgs::fromRoute(QVariantMap{{"testExamPaperListModel", QVariantMap{{"_id", "exam-1"}}}}).paper);
        QVERIFY(ShowTestArgs::fromRoute(QVariantMap{{"autoResume", true}}).autoResume);
        // The text "true" does not count. A loose conversion to bool would accept it and start a
        // resume nobody asked for.
        QVERIFY(!ShowTestArgs::fromRoute(QVariantMap{{"autoResume", "true"}}).autoResume);
    }

    // Which saved session marks the hub paused. The saved id is compared whole.
    void pausedSession_data() {
        QTest::addColumn<QList<McqSessionState>>("sessions");
        QTest::addColumn<QString>("hubId");
        QTest::addColumn<QString>("expected");  // the session id found, empty for none
        QTest::newRow("by exam id") << QList<McqSessionState>{session(McqSessionType::test, "exam-7", "ue-1")} << "exam-7"
                                    << "exam-7/ue-1";
        // The hub may itself have been opened with a user exam id, so the hub's id is compared
        // with that field as well.
        QTest::newRow("by user exam id") << QList<McqSessionState>{session(McqSessionType::test, "x", "exam-7")} << "exam-7"
                                         << "x/exam-7";
        // The Test tile reopens a timed attempt; the test's practice is the practice card's.
        QTest::newRow("the test's practice never") << QList<McqSessionState>{session(McqSessionType::practice, "exam-7", "ue-1")}
                                                   << "exam-7" << "";
        // Stored under the practice type, but its exam type shows that it came from the timed
        // screen, so the Test tile may reopen it.
        QTest::newRow("a test kept as a practice") << QList<McqSessionState>{keptAsPractice("exam-7", "ue-1")} << "exam-7"
                                                   << "exam-7/ue-1";
        // Both ids contain exam-7 as a part. A search for contained text would wrongly mark this
        // hub paused.
        QTest::newRow("part of another id") << QList<McqSessionState>{session(McqSessionType::test, "exam-70", "ue-exam-7-b")}
                                            << "exam-7" << "";
        // Neither of the session's ids is the hub's. The link is the summary below, where ue-exit
        // is an attempt left part-way.
        QTest::newRow("via exited attempt") << QList<McqSessionState>{session(McqSessionType::test, "other", "ue-exit")}
                                            << "exam-7" << "other/ue-exit";
        // ue-done is in the same summary but was submitted, so a leftover session of it does not
        // mark the test paused.
        QTest::newRow("finished attempt does not count") << QList<McqSessionState>{session(McqSessionType::test, "other", "ue-done")}
                                                         << "exam-7" << "";
        QTest::newRow("mock never") << QList<McqSessionState>{session(McqSessionType::mock, "exam-7", "ue-1")} << "exam-7" << "";
        QTest::newRow("custom test never") << QList<McqSessionState>{session(McqSessionType::customTest, "exam-7", "ue-1")}
                                           << "exam-7" << "";
        // Sessions come newest first and the first match is taken. The times are not set here, so
        // the order in the list is what decides.
        QTest::newRow("newest of two wins") << QList<McqSessionState>{keptAsPractice("exam-7", "new"),
                                                                      session(McqSessionType::test, "exam-7", "old")}
                                            << "exam-7" << "exam-7/new";
        // The newer session is a practice and is passed over, so the search has to go on to the
        // next match and not stop at the first session of the exam.
        QTest::newRow("a newer practice gives way") << QList<McqSessionState>{session(McqSessionType::bookmarkPractice, "exam-7", "new"),
                                                                              session(McqSessionType::test, "exam-7", "old")}
                                                    << "exam-7" << "exam-7/old";
        // The first session has no ids at all. An empty hub id must not be seen as equal to a
        // missing one, so only the second session, through its exited attempt, is found.
        QTest::newRow("empty hub id only via attempts")
            << QList<McqSessionState>{session(McqSessionType::test, "", ""), session(McqSessionType::test, "z", "ue-exit")} << ""
            << "z/ue-exit";
    }
    void pausedSession() {
        QFETCH(QList<McqSessionState>, sessions);
        QFETCH(QString, hubId);
        QFETCH(QString, expected);
        // The same summary serves all rows: ue-exit was left after 3 answers, ue-done was
        // submitted with 10.
        const std::optional<McqExamData> summary =
            summaryOf({attempt(QStringLiteral("ue-exit"), 3, true), attempt(QStringLiteral("ue-done"), 10)});
        const auto found = pausedSessionFor(sessions, hubId, summary);
        // No match is compared as an empty text, which is how the rows write it.
        QCOMPARE(found ? found->sessionId : QString(), expected);
    }

    // A mock session never marks the hub paused, but it still hides its attempt from the list.
    void listedAttempts() {
        // Each attempt but two fails one condition: a2 has no answers, a3 was left part-way, a4 is
        // a drill by its type despite the spaces around it, a5 is flagged as practice and a6 has a
        // saved session. a1 and the attempt without an id remain.
        const McqExamData summary = summaryOf({attempt("a1", 10), attempt("a2", 0), attempt("a3", 5, true),
                                               attempt("a4", 5, false, QStringLiteral(" InCorrect Questions ")),
                                               attempt("a5", 5, false, QString(), true), attempt("a6", 8), attempt("", 4)});
        const QList<McqSessionState> sessions{session(McqSessionType::mock, "m", "a6")};
        // The hub's id and the mock's differ here, and a6 is not an exit either, so nothing ties
        // this session to the hub.
        QVERIFY(!pausedSessionFor(sessions, QStringLiteral("exam"), summary));
        QStringList ids;
        for (const Attempt& a : shownAttempts(summary, resumableUserExamIds(sessions))) ids << a.userExamId;
        // An attempt without an id stays listed: it cannot be matched to a session, but its
        // answers are real.
        QCOMPARE(ids, (QStringList{"a1", ""}));
    }

    void heroNudge_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("practised");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("nudge");
        QTest::newRow("empty") << 0 << 0 << 0 << "This module is empty — try a different test.";
        QTest::newRow("untouched") << 20 << 0 << 0
                                   << "Untouched module. Hit Practice for instant feedback or Test to score yourself.";
        // 8 right out of 10 is 80%, and no question is left. With the same accuracy and questions
        // still open, the next row gets another text.
        QTest::newRow("mastered") << 10 << 10 << 8 << "Mastered. Re-attempt to keep the recall sharp.";
        // 8 of 10 is 80%, and 25 - 10 leaves the 15 questions named in the text.
        QTest::newRow("strong") << 25 << 10 << 8 << "Strong run (80%). 15 Qs left to lock in this module.";
        // 4 of 10 is 40%. The low accuracy decides the text here, not the 15 questions still open.
        QTest::newRow("weak") << 25 << 10 << 4
                              << "Accuracy's at 40%. Switch to Read mode to dissect wrong picks, then re-attempt.";
        // 6 of 10 is 60%, between the weak and the strong text, so the finished coverage decides.
        QTest::newRow("all touched") << 10 << 10 << 6 << "All Qs touched. Try Test mode for a scored run.";
        // Again 60%, but only 10 of 30 questions are done: 33.3% is shown as 33%.
        QTest::newRow("going") << 30 << 10 << 6 << "10 / 30 done. Keep going — 33% covered so far.";
    }
    void heroNudge() {
        QFETCH(int, total);
        QFETCH(int, practised);
        QFETCH(int, correct);
        QFETCH(QString, nudge);
        McqExamData s;
        s.totalQuestions = total;
        s.practiceReport.attemptedQuestion = practised;
        s.practiceReport.correctAnswersCount = correct;
        // Right and wrong add up to the practised questions here, so accuracy is taken over that
        // same number. The next test covers the case where they differ.
        s.practiceReport.incorrectAnswersCount = practised - correct;
        const HeroFigures f = HeroFigures::of(s);
        QCOMPARE(aiHeroNudge(f), nudge);
        // An empty module must give 0 and not a division by its zero questions.
        if (total == 0) QCOMPARE(f.coverage, 0);
    }

    // The pool's accuracy is over its answers: four questions answered twice each (two wrong the
    // first time, all right the second) read 6 of 8, not 6 over the 4 questions.
    void heroAccuracyCountsEveryAnswer() {
        McqExamData s;
        s.totalQuestions = 10;
        s.practiceReport.attemptedQuestion = 4;
        s.practiceReport.correctAnswersCount = 6;
        s.practiceReport.incorrectAnswersCount = 2;
        const HeroFigures f = HeroFigures::of(s);
        // 6 right out of 6 + 2 answers is 75%. Divided by the 4 questions it would come to 150%.
        QCOMPARE(f.accuracy, std::optional<int>(75));
        // Coverage still goes by questions and not by answers: 4 of 10.
        QCOMPARE(f.coverage, 40);
    }

    // Pins both sides of each limit: 50 already is a warning and 70 already a success. The
    // practice card's chip has its upper limit at 75 instead, so the two functions cannot stand in
    // for each other.
    void accuracyTones() {
        QCOMPARE(accuracyTone(49), show_test_rules::Tone::danger);
        QCOMPARE(accuracyTone(50), show_test_rules::Tone::warning);
        QCOMPARE(accuracyTone(69), show_test_rules::Tone::warning);
        QCOMPARE(accuracyTone(70), show_test_rules::Tone::success);
        // A half is rounded up, 66.5 to 67, and text that is no number counts as 0.
        QCOMPARE(pillAccuracy(QStringLiteral("66.5")), 67);
        QCOMPARE(pillAccuracy(QStringLiteral("n/a")), 0);
    }

    void timestampLabels_data() {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("label");
        // Takes a local clock time and writes it as a UTC stamp. The label has to turn it back
        // into local time, or the hours would be off wherever local time is not UTC.
        const auto at = [](int daysBack, QTime time) {
            return QDateTime(QDate(2026, 3, 24).addDays(-daysBack), time).toUTC().toString(Qt::ISODateWithMs);
        };
        QTest::newRow("today") << at(0, QTime(9, 5)) << "Today · 09:05";
        // Only 18 hours and a minute before the given now of 18:00, yet on the day before. The
        // label counts calendar days and not spans of 24 hours.
        QTest::newRow("yesterday") << at(1, QTime(23, 59)) << "Yesterday · 23:59";
        QTest::newRow("three days") << at(3, QTime(7, 0)) << "3d ago · 07:00";
        // Further back the count of days gives way to a date: 20 days before 24 March is 4 March.
        QTest::newRow("twenty days") << at(20, QTime(17, 40)) << "4 Mar · 17:40";
        // A stamp that cannot be read is shown as it came, without a clock time.
        QTest::newRow("unreadable") << "last week" << "last week";
    }
    void timestampLabels() {
        QFETCH(QString, stamp);
        QFETCH(QString, label);
        QCOMPARE(attemptTimestampLabel(stamp, QString(), QDateTime(QDate(2026, 3, 24), QTime(18, 0))), label);
        // The same stamp as second argument: when the first is empty the second is used, and the
        // label must come out the same.
        QCOMPARE(attemptTimestampLabel(QString(), stamp, QDateTime(QDate(2026, 3, 24), QTime(18, 0))), label);
    }

    // Practice attempts first in list order, then every attempt from the end, then the session.
    void reviewOrder() {
        // p1 is a practice by its type, p2 by its flag; both ways count.
        const McqExamData summary = summaryOf({attempt("t1", 5), attempt("p1", 5, false, "Practice"), attempt("t2", 5),
                                               attempt("p2", 5, false, QString(), true)});
        // After p1 and p2 the list is walked from its end as p2, t2, p1, t1. Ids already taken are
        // skipped, which leaves t2 and t1, and the open session s1 closes the list.
        QCOMPARE(reviewCandidates(summary, practiceWith("s1")), (QStringList{"p1", "p2", "t2", "t1", "s1"}));
        // Without a summary and a session the list is empty, so a caller has to expect no
        // candidate at all.
        QCOMPARE(reviewCandidates(std::nullopt, std::nullopt), QStringList());
    }

    void launchIds_data() {
        QTest::addColumn<LaunchKind>("kind");
        QTest::addColumn<QString>("session");  // "-" for no practice state
        QTest::addColumn<QString>("exitId");
        QTest::addColumn<QString>("expected");
        // A fresh start does not take up the exited attempt. An empty id means that there is none
        // to reuse.
        QTest::newRow("fresh, no session") << LaunchKind::fresh << "-" << "exit-1" << "";
        // An open session is taken up even by a fresh start, so the paper does not get a second
        // one.
        QTest::newRow("fresh, open session") << LaunchKind::fresh << "s1" << "exit-1" << "s1";
        QTest::newRow("fresh, empty session id") << LaunchKind::fresh << "" << "exit-1" << "";
        QTest::newRow("resume, session") << LaunchKind::resume << "s1" << "exit-1" << "s1";
        // A resume looks past an empty session id to the exited attempt. The wrong-only drill
        // below, given the same input, does not.
        QTest::newRow("resume, empty session id") << LaunchKind::resume << "" << "exit-1" << "exit-1";
        QTest::newRow("wrong, no session") << LaunchKind::wrongOnly << "-" << "exit-1" << "exit-1";
        QTest::newRow("wrong, nothing") << LaunchKind::wrongOnly << "-" << "" << "";
        // The session exists and so takes precedence, although its id is empty. Only a missing
        // practice state makes a drill fall back to the exited attempt.
        QTest::newRow("wrong, empty session id") << LaunchKind::wrongOnly << "" << "exit-1" << "";
        QTest::newRow("bookmarked, session") << LaunchKind::bookmarkedOnly << "s1" << "" << "s1";
    }
    void launchIds() {
        QFETCH(LaunchKind, kind);
        QFETCH(QString, session);
        QFETCH(QString, exitId);
        QFETCH(QString, expected);
        TestExamPaperListModel paper;
        paper.exitUserExamId = exitId;
        // The dash is needed because an empty text is a case of its own: a practice state whose
        // session id is empty.
        const std::optional<PracticeState> practice =
            session == QLatin1String("-") ? std::nullopt : std::optional<PracticeState>(practiceWith(session));
        QCOMPARE(launchUserExamId(kind, practice, paper), expected);
    }

    // A drill opens at the open session's question before the hub's hint.
    void drillStart_data() {
        QTest::addColumn<int>("sessionIndex");  // -1: none; -2: no practice state
        QTest::addColumn<int>("hint");          // -1: none
        QTest::addColumn<int>("expected");      // -1: none
        QTest::newRow("both: the session's") << 5 << 3 << 5;
        // 0 is a real index, the first question. A check for a non-zero value would wrongly pass
        // on to the hint.
        QTest::newRow("session at 0 beats a hint") << 0 << 3 << 0;
        QTest::newRow("session without index: the hint") << -1 << 3 << 3;
        QTest::newRow("no practice: the hint") << -2 << 3 << 3;
        QTest::newRow("neither") << -2 << -1 << -1;
    }
    void drillStart() {
        QFETCH(int, sessionIndex);
        QFETCH(int, hint);
        QFETCH(int, expected);
        // Turns the negative markers of the rows into no value, for the inputs as well as for the
        // expected result.
        const auto opt = [](int v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        // -2 leaves out the practice state altogether, while -1 keeps the state and only leaves
        // its index unset. Both have to end at the hint.
        const std::optional<PracticeState> practice =
            sessionIndex == -2 ? std::nullopt : std::optional<PracticeState>(practiceWith(QStringLiteral("s1"), opt(sessionIndex)));
        QCOMPARE(drillStartIndex(practice, opt(hint)), opt(expected));
    }

    void recommendedLaunches_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("kind");
        using T = RecommendedLaunch::Target;
        QTest::newRow("resume") << "resume" << int(T::practice) << int(LaunchKind::resume);
        QTest::newRow("practice_wrong") << "practice_wrong" << int(T::practice) << int(LaunchKind::wrongOnly);
        QTest::newRow("practice_bookmarked") << "practice_bookmarked" << int(T::practice) << int(LaunchKind::bookmarkedOnly);
        // For this target and the timed test the kind is only a filler; the test compares it for
        // practice launches alone.
        QTest::newRow("review_all") << "review_all" << int(T::reviewAll) << int(LaunchKind::fresh);
        QTest::newRow("take_test") << "take_test" << int(T::timedTest) << int(LaunchKind::fresh);
        QTest::newRow("start") << "start" << int(T::practice) << int(LaunchKind::fresh);
        QTest::newRow("none") << "" << int(T::practice) << int(LaunchKind::fresh);
        // Keys are compared with their case: "Resume" is not "resume" and gets a fresh practice.
        QTest::newRow("unknown") << "Resume" << int(T::practice) << int(LaunchKind::fresh);
    }
    // Each recommendation key starts its own launch; any other key a fresh practice.
    void recommendedLaunches() {
        QFETCH(QString, key);
        QFETCH(int, target);
        QFETCH(int, kind);
        const RecommendedLaunch launch = recommendedLaunch(key);
        QCOMPARE(int(launch.target), target);
        // Where no practice is launched the kind has no meaning, so it is not pinned.
        if (launch.target == RecommendedLaunch::Target::practice) QCOMPARE(int(launch.kind), kind);
    }

    void practiceAttempts_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("practice");
        QTest::newRow("flagged") << "" << true << true;
        // A timed test's type also ends in "Questions", like several of the drills below, so the
        // ending alone must not make it a practice.
        QTest::newRow("timed test") << "All Questions" << false << false;
        QTest::newRow("plain type") << "" << false << false;
        // Each type stands in a row named after itself with the flag off, so the type alone has to
        // be enough. The spaces around Practice must be ignored.
        for (const char* t : {" Practice ", "McqBookmark", "Correct Questions", "InCorrect Questions", "Skipped Questions",
                              "Answered", "Unanswered Questions"})
            QTest::newRow(t) << QString::fromLatin1(t) << false << true;
    }
    // A practice attempt: flagged as one, or whose type names a practice kind in any case.
    void practiceAttempts() {
        QFETCH(QString, type);
        QFETCH(bool, flag);
        QFETCH(bool, practice);
        QCOMPARE(isPracticeAttempt(attempt(QStringLiteral("ue"), 3, false, type, flag)), practice);
    }

    void practiceWindows() {
        // The 250 milliseconds show that the fraction of the start time is kept in both ends of
        // the window.
        const QDateTime start(QDate(2026, 5, 1), QTime(10, 0, 0, 250));
        // Two parts are not read as hours and minutes. The duration counts as zero and the window
        // ends where it starts.
        QCOMPARE(practiceWindow(start, QStringLiteral("1:30")),
                 (QPair<QString, QString>{"2026-05-01T10:00:00.250", "2026-05-01T10:00:00.250"}));
        // Three parts are hours, minutes and seconds: 10:00 plus an hour and a half is 11:30.
        QCOMPARE(practiceWindow(start, QStringLiteral("01:30:00")).second, QStringLiteral("2026-05-01T11:30:00.250"));
        // An unreadable part counts as 0 and the others still apply: one hour and ten seconds.
        QCOMPARE(practiceWindow(start, QStringLiteral("01:xx:10")).second, QStringLiteral("2026-05-01T11:00:10.250"));
    }

    void questionFilters() {
        const auto q = [](QString selected, QString correct, bool bookmarked) {
            ExamPaperDataModel m;
            m.selectedOption = std::move(selected);
            m.correctOption = std::move(correct);
            m.bookmarks = bookmarked;
            return m;
        };
        // Answered right once the spaces are trimmed; answered wrong and bookmarked; not answered,
        // with only spaces as its selection, and bookmarked.
        const QList<ExamPaperDataModel> questions{q(" b ", "b", false), q("a", "c", true), q("  ", "a", true)};
        // Only the second question is wrong. Without trimming, the first would be counted as wrong
        // too, and so would the blank third.
        QCOMPARE(filterQuestions(questions, QStringLiteral("InCorrect Questions")).size(), 1);
        QCOMPARE(filterQuestions(questions, QStringLiteral("Bookmarked Questions")).size(), 2);
        // A selection of spaces counts as no answer, which gives the third question.
        QCOMPARE(filterQuestions(questions, QStringLiteral("Unanswered Questions")).size(), 1);
        QCOMPARE(filterQuestions(questions, QStringLiteral("All Questions")).size(), 3);
        QCOMPARE(emptyFilterMessage(QStringLiteral("Skipped")), QStringLiteral("No questions in Skipped yet."));

        // Ten default entries will do, as the cut goes by number and does not look into the
        // questions.
        QList<test_data::TestData> ten(10);
        QCOMPARE(pretestCut(ten, QStringLiteral("pretest"), 4).size(), 4);
        // A paper shorter than the count stays as it is: 3 questions with a count of 4 give 3.
        QCOMPARE(pretestCut(ten.mid(0, 3), QStringLiteral("pretest"), 4).size(), 3);
        // The count applies to the pretest variant only; under any other it is ignored and all ten
        // remain.
        QCOMPARE(pretestCut(ten, QStringLiteral("review"), 4).size(), 10);
    }

    void crashLines() {
        SectionState a;
        a.totalQuestions = 10;
        QuestionAnswer answered;
        answered.selectedOptionId = QStringLiteral("b");
        QuestionAnswer cleared;
        // A selection taken back: the answer entry is still there, but its option is empty.
        cleared.selectedOptionId = QString();
        a.answers = {answered, cleared, answered};
        SectionState b;
        b.totalQuestions = 5;
        b.answers = {answered};
        ExamState state(QStringLiteral("exam-1"), QStringLiteral("att-1"), QStringLiteral("Cardio"), IsoInstant(), 3600, {a, b},
                        QString(), false);
        // Two answered in the first section and one in the second make 3; the cleared one does not
        // count. The 15 is 10 + 5 from the sections' totals, not the 4 answer entries.
        QCOMPARE(crashProgressLine(state), QStringLiteral("3 of 15 answered · tap to resume"));
        TestExamPaperListModel same;
        same.sId = QStringLiteral("exam-1");
        same.examName = QStringLiteral("Other name");
        TestExamPaperListModel namesake;
        namesake.sId = QStringLiteral("exam-2");
        namesake.examName = QStringLiteral("Cardio");
        // The id decides, not the name: the same exam under another name belongs, while another
        // exam that shares the name does not.
        QVERIFY(crashBelongsTo(state, same));
        QVERIFY(!crashBelongsTo(state, namesake));
    }

    // The practice card's times and figures.
    // An attempt's score on the paper's page is the one its report gives, a negative one too.
    void attemptScores_data() {
        QTest::addColumn<qint64>("mymark");
        QTest::addColumn<QString>("text");
        QTest::newRow("scored") << qint64(4) << "4 / 20";
        QTest::newRow("nothing") << qint64(0) << "0 / 20";
        QTest::newRow("below zero") << qint64(-1) << "-1 / 20";
    }
    void attemptScores() {
        QFETCH(qint64, mymark);
        QFETCH(QString, text);
        // The builder gives this attempt 5 right answers out of 10, which must not appear in the
        // text: the score goes by marks.
        Attempt a = attempt(QStringLiteral("ue-1"), 10);
        a.mymark = mymark;
        a.totalMarks = 20;
        QCOMPARE(scoreText(a), text);
    }

    void cardWording() {
        using namespace practice_card_rules;
        // Below a minute the seconds are shown; from there on they are dropped, so 3599 seconds
        // are 59 min and not rounded up to an hour. Full hours leave the minutes out.
        QCOMPARE(formatMinutes(59), QStringLiteral("59s"));
        QCOMPARE(formatMinutes(60), QStringLiteral("1 min"));
        QCOMPARE(formatMinutes(3599), QStringLiteral("59 min"));
        QCOMPARE(formatMinutes(3600), QStringLiteral("1h"));
        QCOMPARE(formatMinutes(3660), QStringLiteral("1h 1m"));
        const QDateTime now(QDate(2026, 3, 24), QTime(12, 0));
        // Elapsed time is cut off, not rounded: 90 seconds read as 1 minute, and 26 hours further
        // down as 1 day.
        QCOMPARE(timeAgo(now.addSecs(-90), now), QStringLiteral("1 min ago"));
        QCOMPARE(shortTimeAgo(now.addSecs(-90), now), QStringLiteral("1m ago"));
        QCOMPARE(timeAgo(now.addSecs(-26 * 3600), now), QStringLiteral("1 day ago"));
        QCOMPARE(shortTimeAgo(now.addSecs(-26 * 3600), now), QStringLiteral("1d ago"));
        // After ten days the long form has turned into a date, while the short form still counts
        // days.
        QCOMPARE(timeAgo(now.addDays(-10), now), QStringLiteral("14 Mar 2026"));
        QCOMPARE(shortTimeAgo(now.addDays(-10), now), QStringLiteral("10d ago"));
        // A moment in the future, as from a clock that is ahead, must not give a negative time.
        QCOMPARE(timeAgo(now.addSecs(3600), now), QStringLiteral("just now"));
        // The pool's last activity: the server's moment reads as the page's other times, not raw.
        const QDateTime nowUtc(QDate(2027, 1, 2), QTime(2, 10), Qt::UTC);
        // From 02:04:50.906 to 02:10 it is 5 minutes and about 9 seconds, shown as 5 min.
        QCOMPARE(lastActivityTime(QStringLiteral("2027-01-02T02:04:50.906Z"), nowUtc), QStringLiteral("5 min ago"));
        // The three hours cross midnight and the turn of the year, so the span and not the date
        // decides the wording.
        QCOMPARE(lastActivityTime(QStringLiteral("2027-01-01T23:10:00Z"), nowUtc), QStringLiteral("3 hours ago"));
        QCOMPARE(lastActivityTime(QStringLiteral("yesterday"), nowUtc), QStringLiteral("yesterday"));
        // 167 hours, one short of seven days, give no value at all. From exactly seven days on,
        // the number of days is returned.
        QVERIFY(!daysSinceCompletion(now.addSecs(-(7 * 24 - 1) * 3600), now));
        QCOMPARE(daysSinceCompletion(now.addDays(-7), now), std::optional<int>(7));
        QCOMPARE(accuracyChipTone(49), QStringLiteral("danger"));
        QCOMPARE(accuracyChipTone(74), QStringLiteral("warning"));
        // The success tone starts at 75 here, against 70 for accuracyTone in the hub's rules.
        QCOMPARE(accuracyChipTone(75), QStringLiteral("success"));
    }

    // A related module's row: muted until practised, then by its accuracy at 50 and 75.
    void relatedModuleTone_data() {
        QTest::addColumn<int>("accuracy");  // -1: none
        QTest::addColumn<QString>("tone");
        QTest::newRow("untouched") << -1 << "muted";
        // An accuracy of 0 is a result and a bad one. It must not be confused with no accuracy,
        // which is muted.
        QTest::newRow("0") << 0 << "danger";
        QTest::newRow("49") << 49 << "danger";
        QTest::newRow("50") << 50 << "warning";
        QTest::newRow("74") << 74 << "warning";
        QTest::newRow("75") << 75 << "success";
        QTest::newRow("100") << 100 << "success";
    }
    void relatedModuleTone() {
        QFETCH(int, accuracy);
        QFETCH(QString, tone);
        // -1 stands for a module without an accuracy, as an optional has no plain number for that.
        QCOMPARE(practice_card_rules::relatedModuleTone(accuracy < 0 ? std::nullopt : std::optional<int>(accuracy)), tone);
    }

    // The insight blocks' wording and colours.
    void insightWording() {
        using namespace practice_card_rules;
        practice_insights::TestGap gap;
        gap.practiceAccuracy = 82;
        gap.testAccuracyAvg = 64;
        gap.gap = 18;
        // The signal picks the wording, while the figures only fill it in: 82 - 64 gives the 18%
        // drop.
        gap.signal = QStringLiteral("speed_issue");
        Insight i = testGapInsight(gap);
        QCOMPARE(i.tone, QStringLiteral("warning"));
        QVERIFY(i.offersTimedTest);
        // Only the start of the text is pinned, so the advice after it can be reworded without
        // breaking the test.
        QVERIFY(i.text.startsWith(QStringLiteral("You're at 82% in practice but 64% under timed pressure — 18% drop.")));
        // Clears the fields of the earlier case, so that none of them can carry over into this
        // one.
        gap = {};
        gap.practiceAccuracy = 60;
        gap.testAccuracyAvg = 71;
        // Negative because the test went better than the practice, 60 - 71. The text says which
        // one is ahead and shows the 11 without its sign.
        gap.gap = -11;
        gap.signal = QStringLiteral("inverse");
        QVERIFY(testGapInsight(gap).text.startsWith(QStringLiteral("Test accuracy (71%) beats practice (60%) by 11%")));
        gap.signal = QStringLiteral("flat");
        // The test accuracy of 71 stays from the case before. With a flat signal the practice
        // accuracy sets the tone: 69 is a warning, 70 a success.
        gap.practiceAccuracy = 69;
        QCOMPARE(testGapInsight(gap).tone, QStringLiteral("warning"));
        gap.practiceAccuracy = 70;
        QCOMPARE(testGapInsight(gap).tone, QStringLiteral("success"));
        // A missing accuracy is written as 0%, so the title stays whole.
        gap.practiceAccuracy.reset();
        QCOMPARE(testGapInsight(gap).title, QStringLiteral("Practice ≈ test (0% vs 71%)"));
        QCOMPARE(testCountLabel(1), QStringLiteral("1 test"));
        QCOMPARE(testCountLabel(0), QStringLiteral("0 tests"));

        practice_insights::TimePattern t;
        t.correctAvgSeconds = 40;
        t.avgSeconds = 42;
        // Changes the shared pattern and reads it again on each call, so the later change of
        // correctAvgSeconds applies to the calls after it.
        const auto speed = [&t](int wrong) {
            t.wrongAvgSeconds = wrong;
            return timePatternInsight(t);
        };
        // Wrong answers take 44 against 40 seconds. A difference of 4 is too small to remark on,
        // so only the average is shown.
        QCOMPARE(speed(44).title, QStringLiteral("Avg 42s per question"));
        // From a difference of 5 seconds on, the title speaks of it. At 11 seconds, with 51
        // against 40, the tone becomes danger.
        QCOMPARE(speed(45).title, QStringLiteral("You spend 5s longer when wrong"));
        QCOMPARE(speed(45).tone, QStringLiteral("accent"));
        QCOMPARE(speed(51).tone, QStringLiteral("danger"));
        // 29 against 40 is 11 seconds faster, so the sign turns the wording round.
        QCOMPARE(speed(29).title, QStringLiteral("Wrong answers come 11s faster — guessing?"));
        QCOMPARE(speed(29).tone, QStringLiteral("success"));
        // Without a time for right answers there is nothing to compare with. 60 seconds for wrong
        // ones must not read as 60 seconds longer.
        t.correctAvgSeconds = 0;
        QCOMPARE(speed(60).title, QStringLiteral("Avg 42s per question"));

        practice_insights::DifficultyBucket bucket;
        // Twelve questions but no accuracy yet: a dash stands in for the figure, and the tone is
        // muted instead of bad.
        bucket.total = 12;
        QCOMPARE(bucketText(bucket), QStringLiteral("— (12)"));
        QCOMPARE(bucketTone(bucket), QStringLiteral("muted"));

        practice_insights::ExamPrediction p;
        p.predictedScoreLow = 410;
        // The same value written as a whole and as a real number: both ends are equal, so one
        // figure is shown, without decimals.
        p.predictedScoreHigh = 410.0;
        QCOMPARE(scoreLabel(p), QStringLiteral("410"));
        p.predictedScoreLow = 380.5;
        p.predictedScoreHigh = 412;
        // A half is kept and a whole number gets no decimals, so the two ends may be written
        // differently.
        QCOMPARE(scoreLabel(p), QStringLiteral("380.5–412"));
        p.predictedRankLow = 1200;
        p.predictedRankHigh = 1200;
        QCOMPARE(rankLabel(p), QStringLiteral("Rank 1200"));
        // Readiness is not set yet at this point and gives the same tone as a low one.
        QCOMPARE(predictionTone(p), QStringLiteral("warning"));
        p.readinessPct = 74;
        QCOMPARE(predictionTone(p), QStringLiteral("accent"));
        p.readinessPct = 75;
        QCOMPARE(predictionTone(p), QStringLiteral("success"));
        // The estimate falls as the days since the practice grow: 85 after 7, 60 after 15 and 50
        // after 31.
        QCOMPARE(retentionEstimate(7), 85);
        QCOMPARE(retentionEstimate(15), 60);
        QCOMPARE(retentionEstimate(31), 50);
    }

    void restartAdvice_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("avg");
        QTest::addColumn<bool>("drill");
        QTest::addColumn<int>("drillMinutes");
        QTest::addColumn<int>("restartMinutes");
        // With no average the pace is 45 seconds a question. Three wrong ones take 135 seconds,
        // rounded to 2 minutes, and the 20 questions take 15.
        QTest::newRow("3 of 5") << 3 << 5 << 20 << 0 << true << 2 << 15;
        // Two wrong take 90 seconds, and the half minute rounds up to 2. So few wrong among 50
        // answers do not call for a drill.
        QTest::newRow("2 of 50") << 2 << 50 << 60 << 0 << false << 2 << 45;
        // All four answers are wrong and still no drill is advised, while 3 of 5 above gets one.
        // The share of wrong answers alone is therefore not the rule.
        QTest::newRow("4 of 4") << 4 << 4 << 60 << 0 << false << 3 << 45;
        // 10 x 45 seconds are 7.5 minutes, rounded to 8; 120 x 45 seconds are 90 minutes.
        QTest::newRow("default pace") << 10 << 40 << 120 << 0 << true << 8 << 90;
        // At the user's own 37 seconds, ten questions take 370 seconds or 6 minutes, and 120 take
        // 4440 seconds or 74 minutes.
        QTest::newRow("own pace") << 10 << 40 << 120 << 37 << true << 6 << 74;
    }
    void restartAdvice() {
        QFETCH(int, wrong);
        QFETCH(int, answered);
        QFETCH(int, total);
        QFETCH(int, avg);
        QFETCH(bool, drill);
        QFETCH(int, drillMinutes);
        QFETCH(int, restartMinutes);
        PracticeSessionStats s;
        s.wrongCount = wrong;
        s.answeredCount = answered;
        s.totalQuestions = total;
        // An average of 0 means that no pace is known. Used as it is, it would make both times
        // zero.
        s.avgTimeSeconds = avg;
        const auto advice = practice_card_rules::restartAdvice(s);
        QCOMPARE(advice.drillFirst, drill);
        // The minutes are filled in even when the drill is not advised, so they do not tell which
        // way the advice went.
        QCOMPARE(advice.drillMinutes, drillMinutes);
        QCOMPARE(advice.restartMinutes, restartMinutes);
    }
};

REGISTER_TEST(ShowTestRulesTest);
#include "show_test_rules_test.moc"
