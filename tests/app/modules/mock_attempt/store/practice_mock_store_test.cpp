/*
 * Runs PracticeMockStore against a scripted backend and a virtual clock, so no server or real
 * waiting is involved. A test builds a launch, hands the store the hooks from a PracticeScript,
 * and calls start() and then settle(), which moves the clock and runs the event loop so that
 * waiting coroutines go on. What the store did is read from the script's lists and from signal
 * spies. The hooks point back to their script, so it has to be declared before the store and
 * outlive it. The wording tests near the end call mock_dialog_content directly.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/core/route_args.h"
#include "app/helpers/clock.h"
#include "app/modules/mock_attempt/store/mock_dialog_content.h"
#include "app/modules/mock_attempt/store/practice_mock_store.h"
#include "tests/support/test_registry.h"

using test_data::TestData;

// Makes the optional choice usable as a column in resumeChoice_data, where an absent value stands
// for a dismissed dialog.
Q_DECLARE_METATYPE(std::optional<PracticeResumeChoice>)

namespace {

// Plays the server: found and lookupDelayMs steer the lookup, and the other members record calls
// in the order they came. Copying or moving a script after backend() would leave the hooks writing
// to the old object.
struct PracticeScript {
    // What the lookup returns; empty means that the server has no saved session.
    std::optional<PracticeSession> found;
    int lookups = 0;
    QStringList starts;  // content ids
    QList<ApiService::AnswerWrite> posts;
    // Session id, zero-based question index, option, and whether it was right.
    QList<std::tuple<QString, int, QString, bool>> sessionAnswers;
    QList<QPair<QString, bool>> bookmarks;
    QStringList picks;  // question id and the option picked, for the daily review
    QStringList pauses;
    // Answered count, content id and number of questions.
    QList<std::tuple<int, QString, int>> closes;
    QList<std::tuple<QString, QString, bool>> analytics;  // question, topic, correct
    // Virtual time; at 0 the lookup finishes without a wait.
    qint64 lookupDelayMs = 0;

    PracticeMockBackend backend() {
        PracticeMockBackend b;
        b.getModuleSession = [this](QString) -> QCoro::Task<std::optional<PracticeSession>> {
            // A store closed during the lookup frees this function, captures and all, while the
            // lookup waits: after the wait the script is reached through the coroutine's own frame.
            PracticeScript* script = this;
            // Counted before the wait, so the lookup is on record even if its store is gone by the
            // time it ends.
            ++script->lookups;
            if (script->lookupDelayMs > 0) {
                // This wait ends when a test moves the virtual clock past it, not through real
                // time.
                auto pause = Clock::sleep(script->lookupDelayMs);
                co_await pause;
            }
            co_return script->found;
        };
        // The body has no wait, so it uses the captured script only while the call itself runs,
        // unlike the lookup above. The id takes its number after the append, so the first session
        // is fresh-1.
        b.startSession = [this](QString content, QString, Json) -> QCoro::Task<std::optional<PracticeSession>> {
            starts << content;
            PracticeSession s;
            s.id = QStringLiteral("fresh-%1").arg(starts.size());
            co_return s;
        };
        // The fifth argument is not recorded, so the tests here cannot check it.
        b.saveSessionAnswer = [this](QString id, int index, QString option, bool correct, int) -> QCoro::Task<void> {
            sessionAnswers << std::make_tuple(id, index, option, correct);
            co_return;
        };
        b.pauseSession = [this](QString id) -> QCoro::Task<void> {
            pauses << id;
            co_return;
        };
        b.postAnswer = [this](ApiService::AnswerWrite w) -> QCoro::Task<void> {
            posts << w;
            co_return;
        };
        // Question id and exam id are joined by an @ so that one string shows both; a paper
        // without an id leaves nothing after the @.
        b.bookmark = [this](TestData q, QString examId, bool on) { bookmarks << qMakePair(q.sId.value_or(QString()) + "@" + examId, on); };
        b.picked = [this](TestData q, QString option) { picks << q.sId.value_or(QString()) + "=" + option; };
        b.closed = [this](int answered, QString content, int total) { closes << std::make_tuple(answered, content, total); };
        // Keeps the question, topic and result; the int and the bool that follow are dropped.
        b.answered = [this](QString q, QString topic, bool correct, int, bool) { analytics << std::make_tuple(q, topic, correct); };
        return b;
    }
};

// Builds a paper with questions q1 to qn and B as the right option throughout. With withId false
// the paper has no id, the case for which no session is looked up.
MockLaunch paperLaunch(int n, bool withId = true) {
    TestExamPaperListModel paper;
    if (withId) paper.sId = QStringLiteral("mock-1");
    paper.examName = QStringLiteral("Grand Mock");
    paper.timeDuration = QStringLiteral("02:00:00");
    QList<TestData> list;
    for (int i = 0; i < n; ++i) {
        TestData q;
        q.sId = QStringLiteral("q%1").arg(i + 1);
        // Numbers start at 10, so number, index and id differ: the second question is q2, has
        // number 11 and sits at index 1. A mix-up of the three then shows in a test.
        q.questionNumber = 10 + i;
        q.correctOption = QStringLiteral("B");
        // The options differ in what they carry: the first has a value and a title, the second
        // only a value, the third only an image.
        test_data::Options a, b, c;
        a.value = "A";
        a.answerTitle = "Hepatitis A";
        b.value = "B";
        c.answerImage = "https://example.org/c.png";
        q.options = QList<test_data::Options>{a, b, c};
        list << q;
    }
    paper.test = list;
    MockLaunch l;
    l.paper = paper;
    // Differs from the paper's id, so a test can tell which of the two a call was given.
    l.userExamId = QStringLiteral("ue-7");
    l.isPracticeExam = true;
    return l;
}

// The index is zero-based. The figures are stored as given, with no check that right and wrong add
// up to the answered count.
PracticeSession session(const QString& status, int current, int answered, int correct, int wrong, int total = 40) {
    PracticeSession s;
    s.id = QStringLiteral("saved-1");
    s.contentName = QStringLiteral("Grand Mock");
    s.status = status;
    s.currentQuestionIndex = current;
    s.answeredCount = answered;
    s.correctCount = correct;
    s.incorrectCount = wrong;
    s.totalQuestions = total;
    // Two hours before the instant that init gives the clock, which is why resumeWording expects
    // "2 hours ago". The two times must change together.
    s.lastActiveAt = IsoInstant::fromMs(1'800'000'000'000 - 2 * 3600 * 1000);
    return s;
}

}  // namespace

// The practice mock: the server practice session and its resume choice, the player's hooks, the
// bundle, and the resume dialog's wording.
class PracticeMockStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;
    // Moves the clock first so that due waits can end, then runs the event loop twice, the second
    // time for work that handlers queued during the first. With 0 the time stands still.
    void settle(qint64 ms = 0) {
        if (ms > 0) clock_->advance(ms);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    // QTest calls this before each test function and each data row, so a row starts at the same
    // instant whatever the one before did to the clock.
    void init() {
        clock_ = std::make_unique<VirtualClock>(1'800'000'000'000);
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        // The source is unset before the clock is destroyed; in the other order Clock would be
        // left with a dangling pointer.
        Clock::setSource(nullptr);
        clock_.reset();
    }

    // With no saved session a fresh one starts; a saved one is offered first.
    void sessionLookup() {
        PracticeScript script;
        PracticeMockStore fresh(paperLaunch(3), script.backend());
        fresh.start();
        settle();
        // The session is started for the paper's own id, not for the user exam ue-7.
        QCOMPARE(script.starts, QStringList{"mock-1"});
        QCOMPARE(fresh.practiceSessionId(), std::optional<QString>("fresh-1"));

        PracticeScript saved;
        saved.found = session("paused", 1, 1, 1, 0, 3);
        PracticeMockStore offered(paperLaunch(3), saved.backend());
        // The spy has to be connected before start(), since it counts only signals sent after it
        // was made.
        QSignalSpy offer(&offered, &PracticeMockStore::resumeOffered);
        offered.start();
        settle();
        QCOMPARE(offer.size(), 1);
        // An offer alone must not start a session; that waits for the choice.
        QVERIFY(saved.starts.isEmpty());
    }

    // A screen closed while the lookup runs still gives a paper with no session its fresh one on
    // the server; a saved session found then is left as the latest, so its progress is offered
    // at the next visit.
    void closedDuringLookup_data() {
        QTest::addColumn<bool>("sessionSaved");
        QTest::addColumn<QStringList>("starts");
        QTest::newRow("none saved") << false << QStringList{"mock-1"};
        QTest::newRow("one saved") << true << QStringList{};
    }
    void closedDuringLookup() {
        QFETCH(bool, sessionSaved);
        QFETCH(QStringList, starts);
        PracticeScript script;
        script.lookupDelayMs = 200;
        if (sessionSaved) script.found = session("paused", 1, 1, 1, 0, 3);
        // Held by pointer so that the test can destroy the store while the lookup is still
        // waiting.
        auto store = std::make_unique<PracticeMockStore>(paperLaunch(3), script.backend());
        QSignalSpy offer(store.get(), &PracticeMockStore::resumeOffered);
        store->start();
        // The clock has not moved yet, so the 200 ms wait is still open when the store goes.
        // settle(300) then lets it end with the store already destroyed.
        store.reset();
        settle(300);
        QCOMPARE(script.lookups, 1);
        QCOMPARE(script.starts, starts);
        // The spy outlives the store and keeps its own count, so it can still be read here.
        QCOMPARE(offer.size(), 0);
    }

    // Nothing is looked up for a retake paper (no id) or outside practice.
    void noSession_data() {
        QTest::addColumn<bool>("withId");
        // Practice mode has three states, and an absent one is treated like false.
        QTest::addColumn<std::optional<bool>>("practice");
        QTest::addColumn<bool>("closeDuringLookup");
        QTest::addColumn<int>("lookups");
        QTest::newRow("paper without id") << false << std::optional<bool>(true) << false << 0;
        QTest::newRow("not practice") << true << std::optional<bool>(false) << false << 0;
        QTest::newRow("mode absent") << true << std::optional<bool>() << false << 0;
    }
    void noSession() {
        QFETCH(bool, withId);
        QFETCH(std::optional<bool>, practice);
        QFETCH(bool, closeDuringLookup);
        QFETCH(int, lookups);
        PracticeScript script;
        script.lookupDelayMs = 200;
        MockLaunch l = paperLaunch(3, withId);
        l.isPracticeExam = practice;
        auto store = std::make_unique<PracticeMockStore>(l, script.backend());
        store->start();
        if (closeDuringLookup) store.reset();
        // Goes past the 200 ms delay, so an unwanted lookup would also have had time to start a
        // session.
        settle(300);
        QCOMPARE(script.lookups, lookups);
        QVERIFY(script.starts.isEmpty());
    }

    void resumeChoice_data() {
        QTest::addColumn<std::optional<PracticeResumeChoice>>("choice");
        QTest::addColumn<int>("savedIndex");
        QTest::addColumn<QString>("sessionId");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QString>("snack");
        QTest::newRow("resume") << std::optional(PracticeResumeChoice::resume) << 2 << "saved-1" << 2 << 0 << "";
        // Index 9 does not exist in a paper of three, so the player opens at 0, but the saved
        // session is still the one that goes on.
        QTest::newRow("resume outside the paper") << std::optional(PracticeResumeChoice::resume) << 9 << "saved-1" << 0 << 0 << "";
        // Review and wrong-only end up like a fresh start, with a new session at index 0, and
        // differ only in the message shown.
        QTest::newRow("review") << std::optional(PracticeResumeChoice::review) << 2 << "fresh-1" << 0 << 1
                                << "Review mode coming soon — your answers are saved.";
        QTest::newRow("wrong only") << std::optional(PracticeResumeChoice::wrongOnly) << 2 << "fresh-1" << 0 << 1
                                    << "Wrong-only practice coming soon — starting fresh for now.";
        QTest::newRow("fresh") << std::optional(PracticeResumeChoice::fresh) << 2 << "fresh-1" << 0 << 1 << "";
        // Closing the dialog without a choice also starts a fresh session.
        QTest::newRow("dismissed") << std::optional<PracticeResumeChoice>() << 2 << "fresh-1" << 0 << 1 << "";
    }
    void resumeChoice() {
        QFETCH(std::optional<PracticeResumeChoice>, choice);
        QFETCH(int, savedIndex);
        QFETCH(QString, sessionId);
        QFETCH(int, index);
        QFETCH(int, starts);
        QFETCH(QString, snack);
        PracticeScript script;
        // start() is not called, so a session counted in starts can only come from the choice.
        PracticeMockStore store(paperLaunch(3), script.backend());
        QSignalSpy snacks(&store, &PracticeMockStore::snackBar);
        auto applying = store.applyResumeChoice(choice, session("in_progress", savedIndex, 2, 1, 1, 3));
        settle();
        QCOMPARE(store.practiceSessionId(), std::optional<QString>(sessionId));
        QCOMPARE(store.currentIndex(), index);
        QCOMPARE(script.starts.size(), starts);
        QCOMPARE(snacks.size(), snack.isEmpty() ? 0 : 1);
        if (!snack.isEmpty()) QCOMPARE(snacks.first().first().toString(), snack);
    }

    // An answer is posted to the user exam and recorded in the practice session.
    void answerHook() {
        PracticeScript script;
        PracticeMockStore store(paperLaunch(3), script.backend());
        store.start();
        // The session id must be there before the first answer, because the answers below are
        // recorded under fresh-1.
        settle();
        const AttemptBundle bundle = store.bundle({});
        // Index 1 is q2, whose right option is B. The elapsed 3,723,456 ms are posted as 01:02:03.
        bundle.callbacks.onAnswer(1, QStringLiteral("B"), 3'723'456);
        bundle.callbacks.onAnswer(7, QStringLiteral("A"), 10);  // outside: ignored
        bundle.callbacks.onAnswer(2, QStringLiteral("A"), 3'800'000);
        settle();
        // Every answer reports "mcq_answer", right or wrong.
        QCOMPARE(script.analytics, (QList<std::tuple<QString, QString, bool>>{{"q2", "Grand Mock", true}, {"q3", "Grand Mock", false}}));
        QCOMPARE(script.picks, (QStringList{"q2=B", "q3=A"}));  // each pick goes to the daily review
        QCOMPARE(script.posts.size(), 2);
        const auto& w = script.posts.first();
        QCOMPARE(w.userExamId, QStringLiteral("ue-7"));
        QCOMPARE(w.questionId, QStringLiteral("q2"));
        QCOMPARE(w.selectedOption, QStringLiteral("B"));
        QCOMPARE(w.time, QStringLiteral("01:02:03"));
        QCOMPARE(w.timePerQuestion, QStringLiteral("00:00:00"));
        QVERIFY(w.attempted && !w.skipped && !w.markedForReview);
        QCOMPARE(script.sessionAnswers.size(), 2);
        // The user exam is told the question id, the practice session the zero-based index and
        // whether the pick was right.
        QCOMPARE(script.sessionAnswers.first(), std::make_tuple(QStringLiteral("fresh-1"), 1, QStringLiteral("B"), true));
        // A newly built bundle carries the pick; the one taken above was built before it.
        QCOMPARE(store.bundle({}).questions[1].selectedOption, std::optional<QString>("B"));
        store.close();
        // Two of three questions count as answered; the ignored index 7 adds nothing.
        QCOMPARE(script.closes.first(), std::make_tuple(2, QStringLiteral("mock-1"), 3));
    }

    // Pausing with a session names the question the next visit resumes at; without one the
    // screen only leaves.
    void pauseAndLeave() {
        PracticeScript script;
        PracticeMockStore store(paperLaunch(3), script.backend());
        QSignalSpy snacks(&store, &PracticeMockStore::snackBar);
        QSignalSpy leaves(&store, &PracticeMockStore::leaveRequested);
        store.pauseAndLeave();
        QCOMPARE(leaves.size(), 1);
        QCOMPARE(snacks.size(), 0);
        QVERIFY(script.pauses.isEmpty());
        store.start();
        settle();
        store.navigate(2);
        store.pauseAndLeave();
        settle();
        QCOMPARE(script.pauses, QStringList{"fresh-1"});
        QCOMPARE(snacks.size(), 1);
        // Q3 is index 2 plus one. The question's own number, which is 12 here, is not used.
        QCOMPARE(snacks.first().at(0).toString(), QStringLiteral("Session paused. Resume from Q3 anytime."));
        QCOMPARE(snacks.first().at(1).toInt(), 3000);
        // The spy has counted since the start of the test, so this is one leave for each of the
        // two calls.
        QCOMPARE(leaves.size(), 2);
    }

    void bookmarkAndNavigate() {
        PracticeScript script;
        PracticeMockStore store(paperLaunch(3, false), script.backend());
        QSignalSpy toasts(&store, &PracticeMockStore::toast);
        // The first call sets the bookmark and the second removes it. Toggling also moves the
        // player to that question, as the index check shows.
        store.toggleBookmark(2);
        store.toggleBookmark(2);
        QCOMPARE(store.currentIndex(), 2);
        QCOMPARE(script.bookmarks, (QList<QPair<QString, bool>>{{"q3@", true}, {"q3@", false}}));
        QCOMPARE(toasts.at(0).first().toString(), QStringLiteral("Question Bookmarked Successfully!"));
        QCOMPARE(toasts.at(1).first().toString(), QStringLiteral("Bookmark Removed!"));
        // An index outside the paper is ignored and the position stays where it was.
        store.navigate(5);
        QCOMPARE(store.currentIndex(), 2);
        store.navigate(0);
        QCOMPARE(store.currentIndex(), 0);
    }

    // The player's input: lettered options, no key revealed, the paper's totals.
    void bundle() {
        PracticeScript script;
        MockLaunch l = paperLaunch(2);
        // 11 is the number of the second question, 10 + 1, so the bundle opens at index 1.
        l.queNo = 11;
        l.remainingSeconds = 90;
        PracticeMockStore store(l, script.backend());
        store.start();
        const AttemptBundle b = store.bundle({});
        QCOMPARE(b.currentIndex, 1);
        QCOMPARE(b.title, QStringLiteral("Grand Mock"));
        QCOMPARE(b.mode, AttemptMode::mock);
        // The limit is the paper's 02:00:00 in seconds, while the 90 seconds left come from the
        // launch. Both are passed on side by side.
        QCOMPARE(b.timeLimitSeconds, std::optional<int>(7200));
        QCOMPARE(b.remainingSeconds, std::optional<int>(90));
        // The bundle's sessionId is the id of the user exam, not that of the practice session.
        QCOMPARE(b.sessionId, QStringLiteral("ue-7"));
        const auto& options = b.questions[0].options;
        QCOMPARE(options.size(), 3);
        QCOMPARE(options[0].key, QStringLiteral("A"));
        QCOMPARE(options[0].text, QStringLiteral("Hepatitis A"));
        // An option without a title shows its value; the third has neither, so its text is empty
        // and the image stands for it.
        QCOMPARE(options[1].text, QStringLiteral("B"));
        QCOMPARE(options[2].text, QString());
        QCOMPARE(options[2].image, QStringLiteral("https://example.org/c.png"));
        // The paper has B as the right option, yet the bundle leaves it out.
        QCOMPARE(b.questions[0].correctOption, std::nullopt);
        MockLaunch untitled = paperLaunch(1);
        untitled.paper->examName.reset();
        PracticeMockStore other(untitled, script.backend());
        // A missing name has two fallbacks: the bundle and title() each use their own wording.
        QCOMPARE(other.bundle({}).title, QStringLiteral("Mock Exam"));
        QCOMPARE(other.title(), QStringLiteral("Mock test"));
    }

    // The time left comes from the opener's holder at every rebuild, in whole seconds; without
    // any "remainingTime" the bundle has none. A question without an estimate has none either.
    void bundleReadsTheTimeLeftAtEachRebuild() {
        PracticeScript script;
        QVariantMap args = paperLaunch(2).toArguments();
        // The test and the store share this holder through the route arguments, so setSeconds
        // below reaches the store without another call to it.
        auto holder = std::make_shared<RemainingTimeNotifier>(90);
        args.insert(QStringLiteral("remainingTime"), QVariant::fromValue(holder));
        // The launch is rebuilt from the map so that the inserted holder becomes part of it.
        PracticeMockStore store(MockLaunch::fromArguments(RouteArgs(args)), script.backend());
        store.start();
        QCOMPARE(store.bundle({}).remainingSeconds, std::optional<int>(90));
        holder->setSeconds(41);
        QCOMPARE(store.bundle({}).remainingSeconds, std::optional<int>(41));
        MockLaunch bare = paperLaunch(2);
        (*bare.paper->test)[0].estimatedTimeSeconds = 45;
        // This launch comes straight from paperLaunch, with neither a holder nor remainingSeconds
        // set. A bundle can be built without start().
        PracticeMockStore untimed(bare, script.backend());
        const AttemptBundle b = untimed.bundle({});
        QCOMPARE(b.remainingSeconds, std::nullopt);
        QCOMPARE(b.questions[0].estimatedTimeSeconds, std::optional<int>(45));
        QCOMPARE(b.questions[1].estimatedTimeSeconds, std::nullopt);
    }

    // The resume dialog's wording for the session it is given.
    void resumeWording_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("strip");  // answered, percent, correct, wrong, accuracy
        // Index 4 reads as Q5. Progress is measured against the whole paper, 12 / 40 = 30 percent,
        // but accuracy against the answered questions, 9 / 12 = 75 percent.
        QTest::newRow("paused with answers") << "paused" << 12 << 9 << 3 << "You have an active session"
                                             << QStringList{"Resume from Q5", "Review answered (12 Qs)", "Start fresh"}
                                             << QStringList{"12 / 40", "30", "9 correct", "3 wrong", "75% accuracy"};
        // With nothing answered there is nothing to review and no accuracy to work out, so the
        // button and those texts are left out.
        QTest::newRow("nothing answered") << "in_progress" << 0 << 0 << 0 << "You have an active session"
                                          << QStringList{"Resume from Q5", "Start fresh"} << QStringList{"0 / 40", "0", "", "", ""};
        // 35 / 40 = 87.5 is rounded up to 88. The wrong-only button belongs to a completed
        // session; the paused one above has 3 wrong answers and does not offer it.
        QTest::newRow("completed with wrong answers") << "completed" << 40 << 35 << 5 << "Previous session available"
                                                      << QStringList{"Review all (40 Qs)", "Practice again", "Practice wrong only (5 Qs)"}
                                                      << QStringList{"40 / 40", "100", "35 correct", "5 wrong", "88% accuracy"};
        // Without wrong answers both the wrong-only button and the wrong count disappear.
        QTest::newRow("completed, all right") << "completed" << 40 << 40 << 0 << "Previous session available"
                                              << QStringList{"Review all (40 Qs)", "Practice again"}
                                              << QStringList{"40 / 40", "100", "40 correct", "", "100% accuracy"};
    }
    void resumeWording() {
        QFETCH(QString, status);
        QFETCH(int, answered);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, strip);
        const auto c = mock_dialog_content::resumeContent(session(status, 4, answered, correct, wrong), Clock::now());
        QCOMPARE(c.title, title);
        QStringList labels;
        for (const auto& b : c.buttons) labels << b.label;
        QCOMPARE(labels, buttons);
        QCOMPARE((QStringList{c.answeredText, QString::number(c.percent), c.correctText, c.wrongText, c.accuracyText}), strip);
        // A paused session and one in progress share the same wording; a completed one has its
        // own.
        QCOMPARE(c.status, status == "completed" ? QStringLiteral("2 hours ago · completed") : QStringLiteral("2 hours ago · in progress"));
    }
    void emptySessionStrip() {
        // A total of 0 must give 0 percent and a ratio of 0 instead of a division by zero.
        const auto c = mock_dialog_content::resumeContent(session("in_progress", 0, 0, 0, 0, 0), Clock::now());
        QCOMPARE(c.answeredText, QStringLiteral("0 / 0"));
        QCOMPARE(c.percent, 0);
        QCOMPARE(c.ratio, 0.0);
    }

    // The leave dialog: figure rows only while an attempt runs; the exam row only when it adds.
    // A paper without sections names its one clock the exam's.
    void exitWording_data() {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("wholePaper");
        QTest::addColumn<int>("answered");
        QTest::addColumn<qint64>("examLeft");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("leave");
        QTest::newRow("no attempt") << false << false << 0 << qint64(0) << QStringList{} << "Leave Exam";
        // 50 - 12 = 38 are open. The exam has the same 600 seconds left as the section, so a row
        // for it would add nothing.
        QTest::newRow("some open") << true << false << 12 << qint64(600)
                                   << QStringList{"Answered: 12 of 50", "Unanswered: 38 (would score 0)", "Section time left: 10:00"}
                                   << "Leave (timer keeps running)";
        // 630 - 600 = 30 seconds more is not yet enough for an exam row. With no open question the
        // unanswered row goes too.
        QTest::newRow("all answered, exam 30 s more") << true << false << 50 << qint64(630) << QStringList{"Answered: 50 of 50", "Section time left: 10:00"}
                                                      << "Leave (timer keeps running)";
        // One second further the exam row appears, and 631 seconds read as 10:31.
        QTest::newRow("exam 31 s more") << true << false << 50 << qint64(631)
                                        << QStringList{"Answered: 50 of 50", "Section time left: 10:00", "Exam time left: 10:31"}
                                        << "Leave (timer keeps running)";
        QTest::newRow("no sections") << true << true << 12 << qint64(600)
                                     << QStringList{"Answered: 12 of 50", "Unanswered: 38 (would score 0)", "Exam time left: 10:00"}
                                     << "Leave (timer keeps running)";
    }
    void exitWording() {
        QFETCH(bool, live);
        QFETCH(bool, wholePaper);
        QFETCH(int, answered);
        QFETCH(qint64, examLeft);
        QFETCH(QStringList, rows);
        QFETCH(QString, leave);
        // An empty value stands for no running attempt.
        std::optional<mock_dialog_content::LiveFigures> f;
        // The values are positional: answered, total, section seconds, exam seconds, then two left
        // at their defaults. A new field order in the struct would change what they mean.
        if (live) f = mock_dialog_content::LiveFigures{answered, 50, 600, examLeft, {}, {}, wholePaper};
        const auto c = mock_dialog_content::exitContent(f);
        QStringList got;
        for (const auto& r : c.rows) got << r.label + QStringLiteral(": ") + r.value;
        QCOMPARE(got, rows);
        QCOMPARE(c.leaveLabel, leave);
        QVERIFY(c.message.contains(live ? QStringLiteral("BUT the exam timer keeps running") : QStringLiteral("keeps running in the background")));
    }

    void countTexts() {
        QuestionPalleteCountModel counts;
        counts.attempted = 7;
        counts.skipped = 2;
        counts.notVisited = 1;
        // 2 skipped + 1 not visited = 3; the 7 attempted do not count.
        QCOMPARE(mock_dialog_content::unansweredWarning(counts), QStringLiteral("3 questions have no answer."));
        counts.skipped = 0;
        counts.notVisited = 1;
        QCOMPARE(mock_dialog_content::unansweredWarning(counts), QStringLiteral("1 question has no answer."));
        counts.notVisited = 0;
        QCOMPARE(mock_dialog_content::unansweredWarning(counts), QString());
        counts.notVisited = 1;
        counts.skipped = 2;
        // Absent counts give no warning, just like counts with no open question.
        QCOMPARE(mock_dialog_content::unansweredWarning(std::nullopt), QString());
        const auto rows = mock_dialog_content::timeUpRows(counts);
        QCOMPARE(rows[0].count, QStringLiteral("07"));
        // A count that this test leaves unset shows as a bare 0, while the 7 above is padded to
        // two digits.
        QCOMPARE(rows[1].count, QStringLiteral("0"));
        QCOMPARE(rows[5].label, QStringLiteral("Not Visited"));
        // The index is zero-based, so 2 reads as 3. Only the total is padded.
        QCOMPARE(mock_dialog_content::counterText(2, 5), QStringLiteral("3 / 05"));
    }
};

REGISTER_TEST(PracticeMockStoreTest);
#include "practice_mock_store_test.moc"
