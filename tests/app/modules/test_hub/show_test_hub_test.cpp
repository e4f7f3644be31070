/*
 * Drives ShowTestHub with scripted network answers and hand-written sources, and judges it by what
 * it asks of its screen. A test registers answers on a McqBankWorld, fills a Sources struct, hands
 * the hub a Shell that writes into a ShellLog, then runs one of the hub's tasks and reads the log,
 * the hub's getters and the store. Tasks are awaited where the next line needs their result, or
 * started and polled with the QTRY macros where the work goes on in the event loop. Answers have
 * to be registered before the call that requests them, and world, sources and log are declared
 * before the hub because it works on them through pointers and captured references.
 */
#include <QTest>

#include "app/core/task_starter.h"
#include "app/helpers/service_roots.h"
#include "app/modules/test_hub/store/show_test_hub.h"
#include "app/services/practice/practice_overview_service.h"
#include "tests/support/await_task.h"
#include "tests/app/modules/mcq_bank/mcq_bank_world.h"
#include "tests/support/test_registry.h"

using namespace mcq_bank_testing;
using show_test_rules::LaunchKind;

namespace {

// What the hub asked of its screen.
struct ShellLog {
    // Route name and arguments in the order the pages were opened, so opened[0] is the first page
    // and last() the latest.
    QList<QPair<QString, QVariantMap>> opened;
    // Plain, retry and progress messages share this one list. A test that compares the whole list
    // therefore also proves that no message of another kind was shown.
    QStringList messages;
    QStringList loaders;
    int loaderHides = 0;
    int clears = 0;
    std::function<void()> retry;
};

// A coroutine with its name and arguments taken by value, so they live in its own frame and not in
// the caller's. QCoro tasks start at once, so the page is logged during the call itself, and the
// empty result lets the hub go on as if the page had been closed again without an answer.
QCoro::Task<QVariant> recordOpen(ShellLog* log, QString name, QVariantMap arguments) {
    log->opened.append({name, arguments});
    co_return QVariant();
}

// The callbacks keep a reference to the log, so the log has to outlive the hub that receives this
// shell. The tests declare it before the hub for that reason.
ShowTestHub::Shell shellFor(ShellLog& log) {
    ShowTestHub::Shell shell;
    shell.open = [&log](QString name, QVariantMap arguments) { return recordOpen(&log, name, arguments); };
    shell.message = [&log](QString text, int) { log.messages << text; };
    shell.retryMessage = [&log](QString text, std::function<void()> retry) {
        log.messages << text;
        log.retry = std::move(retry);
    };
    shell.progressMessage = [&log](QString text, int) { log.messages << text; };
    shell.clearMessages = [&log] { ++log.clears; };
    shell.showLoader = [&log](QString text) { log.loaders << text; };
    shell.hideLoader = [&log] { ++log.loaderHides; };
    // Does nothing and leaves no trace in the log, so a test cannot tell from the log whether the
    // dialog was asked for.
    shell.loadingDialog = [](bool) {};
    return shell;
}

// Both id fields get the same value, so a test does not depend on which of the two the hub reads.
// The duration is 30 minutes, the same span as the 1800 seconds of the crash state used further
// down.
TestExamPaperListModel paper(QString id = QStringLiteral("exam-1")) {
    TestExamPaperListModel p;
    p.sId = id;
    p.sid = id;
    p.examName = QStringLiteral("Coronary disease test");
    p.timeDuration = QStringLiteral("00:30:00");
    p.totalQuestions = 10;
    return p;
}

// The default id, list-1, differs from the paper's exam-1. A test can so tell which of the two a
// request or a page carried: the summary is requested for exam-1, while the instruction page
// receives list-1.
ShowTestArgs argsWith(std::optional<TestExamPaperListModel> p, QString id = QStringLiteral("list-1")) {
    ShowTestArgs args;
    args.paper = std::move(p);
    args.id = std::move(id);
    args.type = QStringLiteral("topic");
    return args;
}

// Builds the body through the model's own toJson, so the fake answer has the field names the model
// itself writes. isAttempt follows from the list: with no attempts it is false.
QByteArray summaryBody(const QList<mcq_exam_data::Attempt>& attempts = {}) {
    McqExamData s;
    s.totalQuestions = 10;
    s.isAttempt = !attempts.isEmpty();
    s.attemptList = attempts;
    return QByteArray::fromStdString(s.toJson().dump());
}

// With exit set, the attempt counts as left part-way and not as submitted, which is what lets a
// saved session be matched to the test through it.
mcq_exam_data::Attempt attemptOf(QString id, qint64 answered, bool exit = false) {
    mcq_exam_data::Attempt a;
    a.userExamId = std::move(id);
    a.attemptedQuestion = answered;
    a.isExit = exit;
    return a;
}

// mockExamId carries the exam id whatever the session type is, a timed test's as well as a mock's.
McqSessionState sessionOf(McqSessionType type, QString examId, QString userExamId) {
    McqSessionState s;
    s.sessionType = type;
    s.mockExamId = examId;
    s.userExamId = userExamId;
    return s;
}

// The first `wrong` questions have b selected against the correct a, the others have an empty
// selection and so are unanswered, not right. questions(6, 2) gives q0 and q1 wrong and q2 to q5
// unanswered.
QByteArray questions(int count, int wrong = 0) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"_id", "q" + std::to_string(i)}, {"question_text", "Question " + std::to_string(i)},
                            {"correct_option", "a"}, {"selected_option", i < wrong ? "b" : ""}});
    return QByteArray::fromStdString(list.dump());
}

}  // namespace

// The hub's loads and launches on fake sources: the three kinds of interrupted work, the
// handoff resume's one start, the summary it trusts, and each launch's pages and messages.
class ShowTestHubTest : public QObject {
    Q_OBJECT
private slots:
    // A paused session, a crash state and the summary each land in their own place.
    void openingFindsInterruptedWork() {
        McqBankWorld w;
        // One attempt left after 2 answers and one submitted with all 10. The two sessions below
        // point at one of them each.
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"),
             Answer::json(200, summaryBody({attemptOf("ue-exit", 2, true), attemptOf("ue-done", 10)})));
        ShowTestHub::Sources sources;
        int listed = 0;
        // Counts its calls, because the sessions have to be read a second time: the match through
        // an exited attempt cannot be made before the summary is there.
        sources.listResumable = [&listed] {
            ++listed;
            // The mock session does not mark the hub paused but still hides ue-done from the list.
            // The test session is saved under another exam id, so only its user exam id, found
            // among the exited attempts, ties it to this hub.
            return QList<McqSessionState>{sessionOf(McqSessionType::mock, "m-1", "ue-done"),
                                          sessionOf(McqSessionType::test, "other", "ue-exit")};
        };
        SectionState section;
        section.totalQuestions = 10;
        // 1800 is the time left in seconds; the exam screen is expected to receive it as 00:30:00.
        ExamState crash(QStringLiteral("exam-1"), QStringLiteral("att-9"), QStringLiteral("Coronary disease test"), IsoInstant(),
                        1800, {section}, QString(), false);
        // The state is captured by value, so the source can return it again and again without
        // touching the local variable.
        sources.anyActiveExam = [crash] { return std::optional<ExamState>(crash); };
        ShellLog log;
        ShowTestHub hub(argsWith(paper()), &w.store(), sources, shellFor(log));
        hub.open();
        QTRY_VERIFY(hub.summary().has_value());
        QTRY_COMPARE(listed, 2);  // on open, and again once the summary is in
        QVERIFY(hub.pausedSession());
        // Only the second session can match, and only through the exited attempt, so this also
        // shows that the check after the summary took effect.
        QCOMPARE(hub.pausedSession()->userExamId.value_or(QString()), QStringLiteral("ue-exit"));
        QVERIFY(hub.resumableUserExamIds().contains(QStringLiteral("ue-done")));
        QVERIFY(hub.crashedExam());
        // Both attempts are hidden although the summary holds two: ue-exit was left part-way and
        // has a session, ue-done is covered by the mock session. Hence 0.
        QCOMPARE(show_test_rules::shownAttempts(hub.summary(), hub.resumableUserExamIds()).size(), 0);

        startTask(QStringLiteral("test crash resume"), hub.onResumeCrashedAttempt());
        QTRY_COMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].first, QStringLiteral("examScreen"));
        // The exam screen and the practice player take the key userexamId, the instruction,
        // analysis and solution pages userExamId. Map keys are case-sensitive, so reading the
        // wrong spelling would give an empty text.
        QCOMPARE(log.opened[0].second.value("userexamId").toString(), QStringLiteral("att-9"));
        QCOMPARE(log.opened[0].second.value("remainingTime").toString(), QStringLiteral("00:30:00"));
    }

    // The store still holds the summary of the test opened before; this hub shows it only once
    // its own load replaced it.
    void summaryOfAnotherTestIsNotShown_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("shown");
        QTest::newRow("loaded") << 200 << false << true;
        QTest::newRow("server error") << 500 << false << false;
        // The 200 is not delivered in this row: the world goes offline before the hub sends its
        // request.
        QTest::newRow("offline") << 200 << true << false;
    }
    void summaryOfAnotherTestIsNotShown() {
        QFETCH(int, status);
        QFETCH(bool, offline);
        QFETCH(bool, shown);
        McqBankWorld w;
        // Fills the store with another test's summary first, holding one attempt. The hub is given
        // the same store and must not take that summary for its own.
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-0"), Answer::json(200, summaryBody({attemptOf("old", 5)})));
        testing_support::awaitTask(w.store().onExamAttemptList(QStringLiteral("exam-0")));
        // Guards the premise: with an empty store the failing rows would pass without proving
        // anything.
        QVERIFY(w.store().mcqExamData());
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(status, status == 200 ? summaryBody() : "{}"));
        // Goes offline only now, since the load of exam-0 above needs an answer.
        if (offline) w.goOffline();
        ShellLog log;
        ShowTestHub hub(argsWith(paper()), &w.store(), {}, shellFor(log));
        hub.open();
        // Waits for the end of the load and not for a summary, because in the two failing rows no
        // summary arrives.
        QTRY_VERIFY(!hub.summaryLoading());
        QCOMPARE(hub.summary().has_value(), shown);
        // The old summary had one attempt and the new one has none, so a size of 0 shows that the
        // value comes from this hub's own load.
        if (shown) QCOMPARE(hub.summary()->attemptList.size(), 0);
    }

    // The handoff resume opens the instruction page once although the paused check runs twice;
    // without a paper it opens nothing.
    void handoffResumesOnce() {
        for (const bool withPaper : {true, false}) {
            McqBankWorld w;
            w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summaryBody()));
            ShowTestHub::Sources sources;
            // Saved under exam-9, the hub's id in this test, while the paper is exam-1. The match
            // is therefore made by the hub's id and does not need the summary.
            sources.listResumable = [] { return QList<McqSessionState>{sessionOf(McqSessionType::test, "exam-9", "ue-7")}; };
            ShellLog log;
            ShowTestArgs args = argsWith(withPaper ? std::optional(paper()) : std::nullopt, QStringLiteral("exam-9"));
            args.autoResume = true;
            ShowTestHub hub(args, &w.store(), sources, shellFor(log));
            hub.open();
            // Becomes true without a paper too, so it cannot be used as a sign that a page was
            // opened. The log decides that below.
            QTRY_VERIFY(hub.handoffResumeStarted());
            // A further check finds the same session again. If the start were not remembered, this
            // would open the instruction page a second time.
            startTask(QStringLiteral("test second check"), hub.checkPausedTest());
            // Gives a wrongly repeated opening time to show up, since a count taken at once could
            // miss it.
            McqBankWorld::settle(200);
            if (!withPaper) {
                QCOMPARE(log.opened.size(), 0);
                continue;
            }
            int instructions = 0;
            for (const auto& [name, arguments] : log.opened)
                if (name == QLatin1String("testInstructionScreen")) {
                    ++instructions;
                    QCOMPARE(arguments.value("userExamId").toString(), QStringLiteral("ue-7"));
                    // The type of a timed attempt, as opposed to the types that name a practice or
                    // a question filter.
                    QCOMPARE(arguments.value("userExamType").toString(), QStringLiteral("All Questions"));
                }
            QCOMPARE(instructions, 1);
        }
    }

    // A fresh practice: questions loaded, the coach's pretest cut, a user exam created, the
    // player opened with it; each failure is told instead.
    void freshPractice_data() {
        QTest::addColumn<QByteArray>("paperBody");
        QTest::addColumn<int>("createStatus");
        QTest::addColumn<QByteArray>("createBody");
        QTest::addColumn<QString>("message");
        // -1 marks a row that has to fail: a message is expected and no player. Other values are
        // the number of questions the player gets.
        QTest::addColumn<int>("questionsInPlayer");
        // Ten questions are cut to 4, the pretest count that the arguments hold when a test does
        // not set one.
        QTest::newRow("pretest of ten") << questions(10) << 201 << QByteArray(R"({"_id":"ue-new"})") << "" << 4;
        // Creation would succeed here with 201, so the empty paper alone has to stop the launch.
        QTest::newRow("no questions") << questions(0) << 201 << QByteArray(R"({"_id":"ue-new"})")
                                      << "Couldn't load questions. Tap retry — we'll bypass the cache." << -1;
        // The server gives its own reason under err.message, and that text is shown in place of
        // the general one.
        QTest::newRow("refused") << questions(10) << 500 << QByteArray(R"({"err":{"message":"Plan expired"}})")
                                 << "Plan expired" << -1;
        // A failure without a reason in the body falls back to the hub's general wording.
        QTest::newRow("creation failed") << questions(10) << 404 << QByteArray("{}")
                                         << "Couldn't start practice — check your connection and try again." << -1;
    }
    void freshPractice() {
        QFETCH(QByteArray, paperBody);
        QFETCH(int, createStatus);
        QFETCH(QByteArray, createBody);
        QFETCH(QString, message);
        QFETCH(int, questionsInPlayer);
        McqBankWorld w;
        w.on("GET", QStringLiteral("/Exam/getAllQuestion/exam-1"), Answer::json(200, paperBody));
        w.on("POST", QStringLiteral("/CreateWatchingTest"), Answer::json(200, "{}"));
        w.on("POST", QStringLiteral("/v2/UserExam/create"), Answer::json(createStatus, createBody));
        ShellLog log;
        ShowTestArgs args = argsWith(paper());
        // The variant is what causes the cut. Without it the same ten questions would reach the
        // player whole.
        args.brainVariant = QStringLiteral("pretest");
        ShowTestHub hub(args, &w.store(), {}, shellFor(log));
        // Awaits the whole launch, so loaders, messages and pages can be read directly afterwards
        // without polling.
        testing_support::awaitTask(hub.launchPracticeDirect(LaunchKind::fresh));
        QCOMPARE(log.loaders, QStringList{QStringLiteral("Preparing your practice…")});
        // Checked before the outcomes part, so it holds for the failing rows as well: a launch
        // that ends early has to take its loader down too.
        QVERIFY(!hub.launchLoaderShown());
        if (questionsInPlayer < 0) {
            QCOMPARE(log.messages, QStringList{message});
            // Only the player is ruled out here; the test does not forbid other pages.
            for (const auto& entry : log.opened) QVERIFY(entry.first != QLatin1String("practicetestExams"));
            return;
        }
        // Also keeps the index access below in range. The number of pages is left open; the first
        // one has to be the player.
        QVERIFY(!log.opened.isEmpty());
        QCOMPARE(log.opened[0].first, QStringLiteral("practicetestExams"));
        QCOMPARE(log.opened[0].second.value("userexamId").toString(), QStringLiteral("ue-new"));
        QCOMPARE(log.opened[0].second.value("isPracticeExam").toBool(), true);
        // The paper travels inside a QVariant. A wrong type would give a default model without
        // questions, and the size check below would then fail.
        const auto player = log.opened[0].second.value("testData").value<TestExamPaperListModel>();
        QCOMPARE(player.test.value_or(QList<test_data::TestData>{}).size(), questionsInPlayer);
        // The store's list has to be cut along with the player's paper, or the two would disagree:
        // 4 in one and 10 in the other.
        QCOMPARE(w.store().qutestionList().size(), questionsInPlayer);
    }

    // A drill of wrong answers reads the last exit attempt's practice paper; nothing left to
    // drill is said, not opened.
    void wrongOnlyDrill_data() {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("message");
        QTest::newRow("two wrong") << 2 << "";
        QTest::newRow("none wrong") << 0 << "No wrong answers to drill yet.";
    }
    void wrongOnlyDrill() {
        QFETCH(int, wrong);
        QFETCH(QString, message);
        McqBankWorld w;
        // The questions are asked for under the exited attempt's id, not the paper's, because the
        // answers given belong to the attempt.
        w.on("GET", QStringLiteral("/getPracticeQuestionList/ue-exit"), Answer::json(200, questions(6, wrong)));
        ShellLog log;
        TestExamPaperListModel p = paper();
        p.exitUserExamId = QStringLiteral("ue-exit");
        ShowTestArgs args = argsWith(p);
        // There is no open practice session whose index could come first, so this hint has to
        // arrive as startIndex.
        args.resumeIndexHint = 3;
        ShowTestHub hub(args, &w.store(), {}, shellFor(log));
        testing_support::awaitTask(hub.launchPracticeDirect(LaunchKind::wrongOnly));
        QCOMPARE(log.loaders, QStringList{QStringLiteral("Loading your wrong Qs…")});
        if (!message.isEmpty()) {
            QCOMPARE(log.messages, QStringList{message});
            QVERIFY(log.opened.isEmpty());
            return;
        }
        QCOMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].second.value("userexamId").toString(), QStringLiteral("ue-exit"));
        QCOMPARE(log.opened[0].second.value("startIndex").toInt(), 3);
        // The store keeps only the wrong questions: 2 of the 6 sent. The 4 unanswered ones do not
        // count as wrong.
        QCOMPARE(w.store().examPracticePaperData().size(), wrong);
        // No request for the full paper may go out, since its questions carry no answers to drill.
        // The recorded requests are counted by their whole path, so the API root's own path goes
        // in front, unlike the short paths given to w.on.
        QCOMPARE(w.net().count("GET", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/Exam/getAllQuestion/exam-1")), 0);
    }

    void bookmarkedDrill_data() {
        QTest::addColumn<bool>("anyBookmarked");
        QTest::addColumn<QString>("message");
        QTest::newRow("bookmarks kept") << true << "";
        QTest::newRow("none bookmarked") << false << "No bookmarked questions yet.";
    }
    // The bookmarked drill asks the practice paper under its filter, keeps the bookmarked
    // questions and tells the player they come from the bookmarks.
    void bookmarkedDrill() {
        QFETCH(bool, anyBookmarked);
        QFETCH(QString, message);
        McqBankWorld w;
        Json list = Json::array();
        // In the first row the even questions, q0 and q2, are bookmarked, which gives the 2
        // expected in the store. In the second row the flag is false for all four.
        for (int i = 0; i < 4; ++i)
            list.push_back(Json{{"_id", "q" + std::to_string(i)}, {"question_text", "Question"}, {"correct_option", "a"},
                                {"bookmarks", anyBookmarked && i % 2 == 0}});
        w.on("GET", QStringLiteral("/getPracticeQuestionList/ue-exit"), Answer::json(200, QByteArray::fromStdString(list.dump())));
        ShellLog log;
        TestExamPaperListModel p = paper();
        p.exitUserExamId = QStringLiteral("ue-exit");
        ShowTestHub hub(argsWith(p), &w.store(), {}, shellFor(log));
        testing_support::awaitTask(hub.launchPracticeDirect(LaunchKind::bookmarkedOnly));
        QCOMPARE(log.loaders, QStringList{QStringLiteral("Loading your bookmarks…")});
        QStringList queries;
        // Fully decoded, so the space in the filter name is compared as a space and not as its
        // percent code.
        for (const HttpRequest& r : w.net().requests)
            if (r.url.path().endsWith(QLatin1String("/getPracticeQuestionList/ue-exit"))) queries << r.url.query(QUrl::FullyDecoded);
        // Comparing the whole list checks two things at once: the filter was sent, and the paper
        // was requested just once.
        QCOMPARE(queries, QStringList{QStringLiteral("type=Bookmarked Questions")});
        QVERIFY(!hub.launchLoaderShown());
        if (!message.isEmpty()) {
            QCOMPARE(log.messages, QStringList{message});
            QVERIFY(log.opened.isEmpty());
            return;
        }
        QCOMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].first, ShowTestHub::practiceRoute());
        QVERIFY(log.opened[0].second.value("isFromBookmarks").toBool());
        // Tests for the key itself, because reading a missing key as a number gives 0, which would
        // look like a real start at the first question.
        QVERIFY(!log.opened[0].second.contains("startIndex"));
        QCOMPARE(w.store().qutestionList().size(), 2);
    }

    // A test resumed from the hub and submitted behind it: the exam screen reads the summary again
    // once its session has ended, and the hub checks the sessions again with it, so the attempt
    // the paused session hid is listed.
    void aSummaryReadElsewhereRechecksTheSessions() {
        McqBankWorld w;
        // A submitted attempt with 6 answers, not an exit. Only the saved session can keep it off
        // the list.
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"), Answer::json(200, summaryBody({attemptOf("ue-1", 6)})));
        ShowTestHub::Sources sources;
        bool paused = true;
        // Reads the flag by reference, so the test can end the session later without building the
        // sources again.
        sources.listResumable = [&paused] {
            return paused ? QList<McqSessionState>{sessionOf(McqSessionType::test, "exam-1", "ue-1")} : QList<McqSessionState>{};
        };
        ShellLog log;
        ShowTestHub hub(argsWith(paper()), &w.store(), sources, shellFor(log));
        hub.open();
        QTRY_VERIFY(hub.summary().has_value());
        QTRY_VERIFY(hub.resumableUserExamIds().contains(QStringLiteral("ue-1")));
        // The attempt is in the summary but its session is still resumable, so nothing is listed
        // yet.
        QVERIFY(show_test_rules::shownAttempts(hub.summary(), hub.resumableUserExamIds()).isEmpty());
        paused = false;  // submitted: the session is gone
        // The load goes through the store and the hub is not called. It has to notice the store's
        // change by itself and read the sessions again; a hub that kept its old session ids would
        // go on hiding ue-1.
        testing_support::awaitTask(w.store().onExamAttemptList(QStringLiteral("exam-1")));
        QTRY_COMPARE(show_test_rules::shownAttempts(hub.summary(), hub.resumableUserExamIds()).size(), 1);
    }

    // The instruction page gets the attempt id each control names: a re-attempt its main
    // attempt (else its own), the take-test action the store's id, the Test card the paused
    // session's; the analysis page the attempt's own id with the paper.
    void instructionAndAnalysisIds() {
        McqBankWorld w;
        ShowTestHub::Sources sources;
        // Saved under the hub's id, so the paused check can match it without a summary. None is
        // loaded here, as the hub is not opened.
        sources.listResumable = [] { return QList<McqSessionState>{sessionOf(McqSessionType::test, "list-1", "ue-paused")}; };
        ShellLog log;
        ShowTestHub hub(argsWith(paper()), &w.store(), sources, shellFor(log));
        // Set after the hub was built, so the id has to be read when a control is used and not
        // when the hub is constructed.
        w.store().setUserExamId(QStringLiteral("ue-store"));
        mcq_exam_data::Attempt child = attemptOf("ue-child", 5);
        child.mainUserExamId = QStringLiteral("ue-main");
        testing_support::awaitTask(hub.reattempt(child));
        testing_support::awaitTask(hub.reattempt(attemptOf("ue-own", 5)));
        testing_support::awaitTask(hub.launchTestMode());
        // No paused check has run yet, so the Test card still falls back to the store's id. After
        // checkPausedTest the same call uses the session's.
        testing_support::awaitTask(hub.openTestCard());
        testing_support::awaitTask(hub.checkPausedTest());
        testing_support::awaitTask(hub.openTestCard());
        testing_support::awaitTask(hub.openAnalysis(child));
        QStringList ids;
        for (const auto& [name, arguments] : log.opened) {
            // Leaves out the analysis page, which is opened last and has its own checks below.
            if (name != ShowTestHub::instructionPage()) continue;
            ids << arguments.value("userExamId").toString();
            QCOMPARE(arguments.value("type").toString(), QStringLiteral("topic"));
            QCOMPARE(arguments.value("id").toString(), QStringLiteral("list-1"));
        }
        // The order is part of the proof: the first two come from the re-attempts, then the
        // take-test action, then the Test card before and after the check.
        QCOMPARE(ids, (QStringList{"ue-main", "ue-own", "ue-store", "ue-store", "ue-paused"}));
        QCOMPARE(log.opened.last().first, ShowTestHub::analysisPage());
        // The same attempt was re-attempted under ue-main above, while its analysis has to use
        // ue-child.
        QCOMPARE(log.opened.last().second.value("userExamId").toString(), QStringLiteral("ue-child"));
        QVERIFY(log.opened.last().second.value("testExamPaperListModel").canConvert<TestExamPaperListModel>());
    }

    // Review all tries its candidates in order until one has solutions.
    void reviewAll() {
        McqBankWorld w;
        mcq_exam_data::Attempt practice = attemptOf("p1", 4);
        practice.isPracticeMode = true;
        // The practice attempt stands between the two tests, so the order asked below cannot be
        // the plain list order.
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-1"),
             Answer::json(200, summaryBody({attemptOf("t1", 5), practice, attemptOf("t2", 5)})));
        QStringList asked;
        ShowTestHub::Sources sources;
        // The outer lambda notes the id and hands it as a parameter to a coroutine lambda that
        // captures nothing. Captures belong to the lambda object and not to the coroutine's frame,
        // so they could be gone by the time a suspended coroutine resumes.
        sources.solutionReport = [&asked](QString id) -> QCoro::Task<QPair<QVariant, int>> {
            asked << id;
            return [](QString id) -> QCoro::Task<QPair<QVariant, int>> {
                // The number is the count of solutions: 3 for t2 and 0 for the others, so the
                // search has to go on past p1.
                co_return QPair<QVariant, int>{QVariant(id), id == QLatin1String("t2") ? 3 : 0};
            }(id);
        };
        ShellLog log;
        ShowTestHub hub(argsWith(paper()), &w.store(), sources, shellFor(log));
        hub.open();
        QTRY_VERIFY(hub.summary().has_value());
        testing_support::awaitTask(hub.onPracticeReviewAll());
        // Practice attempts come first, then the list from its end: p1 has no solutions, t2 has 3.
        // The search stops there, so t1 is not asked.
        QCOMPARE(asked, (QStringList{"p1", "t2"}));
        QCOMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].first, QStringLiteral("solutionreport"));
        QCOMPARE(log.opened[0].second.value("userExamId").toString(), QStringLiteral("t2"));
        QCOMPARE(log.opened[0].second.value("filterVal").toString(), QStringLiteral("View all"));

        // This hub is not opened, so it has no summary of its own and no candidates, although the
        // shared store still holds the one of exam-1.
        ShowTestHub empty(argsWith(paper(QStringLiteral("exam-2"))), &w.store(), sources, shellFor(log));
        testing_support::awaitTask(empty.onPracticeReviewAll());
        QCOMPARE(log.messages.last(), QStringLiteral("No attempt to review yet."));
    }

    void filteredReattempt_data() {
        QTest::addColumn<QString>("hubId");
        QTest::addColumn<int>("reply");  // 0 none, 1 refused with hint, 2 refused, 3 created
        QTest::addColumn<QString>("message");
        // The paper does have an id in this row and the source would succeed, so only the hub's
        // own empty id can stop the launch.
        QTest::newRow("no exam id") << "" << 3 << "Missing exam id — cannot filter.";
        QTest::newRow("no reply") << "exam-1" << 0 << "Network error. Try again.";
        QTest::newRow("refused with hint") << "exam-1" << 1 << "Finish one attempt first.";
        QTest::newRow("refused") << "exam-1" << 2 << "No questions match this filter.";
        QTest::newRow("created") << "exam-1" << 3 << "";
    }
    void filteredReattempt() {
        QFETCH(QString, hubId);
        QFETCH(int, reply);
        QFETCH(QString, message);
        McqBankWorld w;
        ShowTestHub::Sources sources;
        QStringList asked;
        sources.reattempt = [reply, &asked](QString examId, QString filter) {
            // Joined into one text, so a single comparison checks the exam id, the filter and the
            // number of calls.
            asked << examId + QLatin1Char(':') + filter;
            return [](int reply) -> QCoro::Task<std::optional<ExamReattemptResult>> {
                // No value at all stands for a request that got no reply, which is kept apart from
                // a reply that says no.
                if (reply == 0) co_return std::nullopt;
                ExamReattemptResult r;
                // Refused replies carry the test id and the counts too, as they are filled in
                // below regardless. Whether the page opens has to depend on success and not on
                // customTestId being there.
                r.success = reply == 3;
                if (reply == 1) r.hint = QStringLiteral("Finish one attempt first.");
                r.customTestId = QStringLiteral("ct-1");
                r.testName = QStringLiteral("Wrong answers");
                r.totalQuestions = 7;
                r.estimatedMinutes = 9;
                co_return r;
            }(reply);
        };
        ShellLog log;
        ShowTestHub hub(argsWith(paper(), hubId), &w.store(), sources, shellFor(log));
        testing_support::awaitTask(hub.launchFilteredAttempt(QStringLiteral("wrong")));
        if (hubId.isEmpty()) {
            // The source must not even be asked, and no loading message may come before the error.
            QVERIFY(asked.isEmpty());
            QCOMPARE(log.messages, QStringList{message});
            return;
        }
        QCOMPARE(asked, QStringList{QStringLiteral("exam-1:wrong")});
        QCOMPARE(log.messages.first(), QStringLiteral("Loading questions…"));
        // The loading message is cleared once on each outcome after the request, failures
        // included, so it does not stay beside the result.
        QCOMPARE(log.clears, 1);
        if (message.isEmpty()) {
            QCOMPARE(log.opened.size(), 1);
            QCOMPARE(log.opened[0].first, QStringLiteral("bookmarkExamScreen"));
            QCOMPARE(log.opened[0].second.value("id").toString(), QStringLiteral("ct-1"));
            QCOMPARE(log.opened[0].second.value("questionCount").toString(), QStringLiteral("7"));
        } else {
            QCOMPARE(log.messages.last(), message);
            QVERIFY(log.opened.isEmpty());
        }
    }

    // A coach launch without a paper fetches the topic's papers, takes the one under the hub's
    // id and starts one practice even when asked twice.
    void coachLaunchStartsOnce() {
        McqBankWorld w;
        // Only exam-b has a paper to answer with, so picking the first paper of the topic would
        // not lead to the expected practice.
        w.on("GET", QStringLiteral("/Exam/getAllQuestion/exam-b"), Answer::json(200, questions(3)));
        w.on("POST", QStringLiteral("/CreateWatchingTest"), Answer::json(200, "{}"));
        w.on("POST", QStringLiteral("/v2/UserExam/create"), Answer::json(201, R"({"_id":"ue-c"})"));
        ShowTestHub::Sources sources;
        int fetched = 0;
        sources.topicPapers = [&fetched](QString topic) {
            ++fetched;
            // As with the solution report, the coroutine gets the topic as a parameter and
            // captures nothing, while the counter is raised outside it.
            return [](QString topic) -> QCoro::Task<QList<TestExamPaperListModel>> {
                Q_UNUSED(topic);
                co_return QList<TestExamPaperListModel>{paper(QStringLiteral("exam-a")), paper(QStringLiteral("exam-b"))};
            }(topic);
        };
        ShellLog log;
        ShowTestArgs args = argsWith(std::nullopt, QStringLiteral("exam-b"));
        args.brainVariant = QStringLiteral("practice");
        args.brainTopicId = QStringLiteral("top-1");
        ShowTestHub hub(args, &w.store(), sources, shellFor(log));
        QVERIFY(hub.wantsBrainLaunch());
        startTask(QStringLiteral("first coach launch"), hub.autoLaunchFromBrain());
        // Called directly after the first, with no wait in between, so the launch has to be marked
        // as started early and not only when its page opens.
        startTask(QStringLiteral("second coach launch"), hub.autoLaunchFromBrain());
        QTRY_COMPARE(log.opened.size(), 1);
        McqBankWorld::settle(150);
        // Checked again after settling: the wait above ends at the first page, and a second one
        // could still have followed.
        QCOMPARE(log.opened.size(), 1);
        QVERIFY(hub.brainLaunchStarted());
        // With no paper in the arguments, the one fetched and matched by id becomes the hub's
        // paper; exam-a, listed first, is passed over.
        QCOMPARE(hub.effectivePaper()->sId.value_or(QString()), QStringLiteral("exam-b"));
        QCOMPARE(log.opened[0].second.value("userexamId").toString(), QStringLiteral("ue-c"));
        // Only a lower bound, since both calls may ask for the papers before one of them gives
        // way. What has to stay single is the practice.
        QVERIFY(fetched >= 1);
    }

    // A coach drill whose paper already has a session takes that session up: a timed test paused
    // on this device opens where it was left, a practice part-way opens at its own attempt; only a
    // paper with neither starts a new practice. No second session of one paper.
    void coachLaunchTakesUpTheSessionOfItsPaper_data() {
        QTest::addColumn<bool>("pausedTest");
        QTest::addColumn<bool>("practiceBegun");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("userExam");
        QTest::newRow("a timed test paused") << true << false << "testInstructionScreen" << "ue-paused";
        QTest::newRow("a practice part-way") << false << true << ShowTestHub::practiceRoute() << "ue-prac";
        QTest::newRow("nothing begun") << false << false << ShowTestHub::practiceRoute() << "ue-new";
    }
    void coachLaunchTakesUpTheSessionOfItsPaper() {
        QFETCH(bool, pausedTest);
        QFETCH(bool, practiceBegun);
        QFETCH(QString, page);
        QFETCH(QString, userExam);
        McqBankWorld w;
        w.on("GET", QStringLiteral("/Exam/getAllQuestion/exam-b"), Answer::json(200, questions(3)));
        w.on("GET", QStringLiteral("/getPracticeQuestionList/ue-prac"), Answer::json(200, questions(3)));
        // In the paused row the server lists the attempt as an exit, agreeing with the session
        // saved on the device. In the other rows the list is empty.
        w.on("GET", QStringLiteral("/getMcqUserTestList/exam-b"),
             Answer::json(200, summaryBody(pausedTest ? QList<mcq_exam_data::Attempt>{attemptOf(QStringLiteral("ue-paused"), 4, true)}
                                                      : QList<mcq_exam_data::Attempt>{})));
        // A running practice names its session, ue-prac, whose questions are registered above.
        // Without one the reply still succeeds but has no data, which has to read as nothing
        // begun.
        const Json active = practiceBegun ? Json{{"success", true}, {"data", {{"status", "in_progress"}, {"session_id", "ue-prac"}, {"total_questions", 3}}}}
                                          : Json{{"success", true}};
        w.on("GET", QStringLiteral("/practice/active"), Answer::json(200, QByteArray::fromStdString(active.dump())));
        w.on("POST", QStringLiteral("/CreateWatchingTest"), Answer::json(200, "{}"));
        w.on("POST", QStringLiteral("/v2/UserExam/create"), Answer::json(201, R"({"_id":"ue-new"})"));
        // Handed to the hub as a plain pointer, so it is declared before the hub and outlives it.
        PracticeOverviewService overview;
        ShowTestHub::Sources sources;
        sources.practice = &overview;
        sources.listResumable = [pausedTest] {
            return pausedTest ? QList<McqSessionState>{sessionOf(McqSessionType::test, "exam-b", "ue-paused")} : QList<McqSessionState>{};
        };
        // This lambda is a coroutine itself, which works here because it captures nothing and
        // takes the topic by value.
        sources.topicPapers = [](QString topic) -> QCoro::Task<QList<TestExamPaperListModel>> {
            Q_UNUSED(topic);
            co_return QList<TestExamPaperListModel>{paper(QStringLiteral("exam-b"))};
        };
        ShellLog log;
        // The hub's id is the topic's and not the paper's. The session saved under exam-b can
        // therefore be tied to this launch only once the paper has been fetched.
        ShowTestArgs args = argsWith(std::nullopt, QStringLiteral("top-1"));
        args.brainVariant = QStringLiteral("practice");
        ShowTestHub hub(args, &w.store(), sources, shellFor(log));
        hub.open();
        // Started right after open without waiting for its loads, so the launch has to find out
        // about existing sessions itself and not rely on open having finished.
        startTask(QStringLiteral("coach launch"), hub.autoLaunchFromBrain());
        QTRY_COMPARE(log.opened.size(), 1);
        McqBankWorld::settle(150);
        QCOMPARE(log.opened.size(), 1);
        QCOMPARE(log.opened[0].first, page);
        const QVariantMap& opened = log.opened[0].second;
        // The two pages spell the key differently, so it is chosen by the page the row expects.
        QCOMPARE(opened.value(page == ShowTestHub::practiceRoute() ? "userexamId" : "userExamId").toString(), userExam);
        const int created = w.net().count("POST", QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/v2/UserExam/create"));
        // Taking up a session must not create a user exam. Only the row with nothing begun sends
        // the request, and sends it once.
        QCOMPARE(created, userExam == QLatin1String("ue-new") ? 1 : 0);
    }
};

// A Q_OBJECT class defined in a source file needs its generated moc code included after the class,
// which the line below does.
REGISTER_TEST(ShowTestHubTest);
#include "show_test_hub_test.moc"
