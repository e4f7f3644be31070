#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/mock_attempt/store/linear_mock_store.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using test_data::TestData;

namespace {

// A backend that writes down what the store sends; posts and loads take `delayMs` of app time.
struct Script {
    QList<ApiService::AnswerWrite> posts;
    QHash<QString, UserExamAnswer> stored;
    std::optional<std::pair<qint64, qint64>> staged;
    QList<qint64> elapsedWrites;
    QList<bool> timeUps;  // queued submission or not
    QList<QPair<int, QString>> mirrored;
    qint64 postDelayMs = 0;
    qint64 loadDelayMs = 0;
    std::optional<LinearMockBackend::Boot> bootResult;
    QList<qint64> bootTotals;
    // What the device holds per question index (absent: nothing); when set, the backend answers.
    std::optional<QHash<int, QString>> held;
    int heldWrites = 0;

    LinearMockBackend backend() {
        LinearMockBackend b;
        b.postAnswer = [this](ApiService::AnswerWrite w) -> QCoro::Task<void> {
            if (postDelayMs > 0) {
                auto pause = Clock::sleep(postDelayMs);
                co_await pause;
            }
            posts << w;
        };
        b.loadAnswer = [this](QString, QString questionId) -> QCoro::Task<std::optional<UserExamAnswer>> {
            if (loadDelayMs > 0) {
                auto pause = Clock::sleep(loadDelayMs);
                co_await pause;
            }
            if (stored.contains(questionId)) co_return stored.value(questionId);
            co_return std::nullopt;
        };
        b.stagedSpent = [this](QString) { return staged; };
        if (bootResult)
            b.boot = [this](MockLaunch, qint64 total) -> QCoro::Task<LinearMockBackend::Boot> {
                bootTotals << total;
                co_return *bootResult;
            };
        b.mirrorAnswer = [this](MockLaunch, int i, QString v) {
            mirrored << qMakePair(i, v);
            if (held) held->insert(i, v);
        };
        if (held) {
            b.heldAnswer = [this](QString, int i) -> std::optional<QString> {
                if (!held->contains(i)) return std::nullopt;
                return held->value(i);
            };
            b.heldWrites = [this](QString) { return heldWrites; };
        }
        b.saveElapsed = [this](qint64 e) { elapsedWrites << e; };
        b.timeUp = [this](MockLaunch, bool queue) { timeUps << queue; };
        return b;
    }
};

MockLaunch launchOf(int questions, const QString& duration = QStringLiteral("01:00:00"), std::optional<bool> practice = false) {
    TestExamPaperListModel paper;
    paper.sId = QStringLiteral("mock-1");
    paper.examName = QStringLiteral("Grand Mock");
    paper.timeDuration = duration;
    QList<TestData> list;
    for (int i = 0; i < questions; ++i) {
        TestData q;
        q.sId = QStringLiteral("q%1").arg(i + 1);
        q.questionNumber = i + 1;
        QList<test_data::Options> options;
        for (const char* v : {"A", "B", "C", "D"}) {
            test_data::Options o;
            o.value = QString::fromLatin1(v);
            o.answerTitle = QStringLiteral("Choice ") + QLatin1String(v);
            options << o;
        }
        q.options = options;
        list << q;
    }
    paper.test = list;
    MockLaunch l;
    l.paper = paper;
    l.userExamId = QStringLiteral("ue-1");
    l.isPracticeExam = practice;
    return l;
}

// The one flag of a sent record that is on.
QString statusOf(const ApiService::AnswerWrite& w) {
    if (w.attemptedMarkedForReview) return QStringLiteral("attemptedMarked");
    if (w.markedForReview) return QStringLiteral("marked");
    if (w.skipped) return QStringLiteral("skipped");
    if (w.attempted) return QStringLiteral("attempted");
    if (!w.guess.isEmpty()) return QStringLiteral("guess");
    return QStringLiteral("none");
}

}  // namespace

// The linear mock's store on a virtual clock: what each tap sends, the moves, the countdown and
// time-up.
class LinearMockStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;

    void settle(qint64 ms = 0) {
        if (ms > 0) clock_->advance(ms);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        Clock::setSource(clock_.get());
    }
    void cleanup() {
        Clock::setSource(nullptr);
        clock_.reset();
    }

    // Each script is a run of taps on the first question; the column lists, per post, the
    // option and the status it carried.
    void taps_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("choose") << QStringList{"0"} << QStringList{"A attempted"};
        QTest::newRow("choose again deselects") << QStringList{"0", "0"} << QStringList{"A attempted", " skipped"};
        QTest::newRow("guess then another option") << QStringList{"0", "guess", "1", "next"}
                                                   << QStringList{"A attempted", "B guess", "B attempted"};
        QTest::newRow("mark with an answer, then next") << QStringList{"2", "mark", "next"} << QStringList{"C attempted", "C attemptedMarked"};
        QTest::newRow("mark without an answer, then next") << QStringList{"mark", "next"} << QStringList{" marked"};
        QTest::newRow("guess without an option sends nothing") << QStringList{"guess"} << QStringList{};
        // A toggle the student leaves behind by moving back still reaches the server.
        QTest::newRow("mark then previous") << QStringList{"next", "1", "mark", "previous"}
                                            << QStringList{" skipped", "B attempted", "B attemptedMarked"};
        QTest::newRow("mark then jump") << QStringList{"1", "mark", "jump2"} << QStringList{"B attempted", "B attemptedMarked"};
    }
    void taps() {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, sent);
        Script script;
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        for (const QString& tap : taps) {
            if (tap == "guess") store.toggleGuess();
            else if (tap == "mark") store.toggleMark();
            else if (tap == "next") store.next();
            else if (tap == "previous") store.previous();
            else if (tap.startsWith("jump")) store.jumpTo(tap.mid(4).toInt());
            else store.chooseOption(tap.toInt());
            settle();
        }
        QStringList got;
        for (const auto& w : script.posts) got << (w.guess.isEmpty() ? w.selectedOption : w.guess) + QLatin1Char(' ') + statusOf(w);
        QCOMPARE(got, sent);
        for (const auto& w : script.posts) {
            QCOMPARE(w.userExamId, QStringLiteral("ue-1"));
            QVERIFY(!w.timePerQuestion.isEmpty());
        }
    }

    // A tap made while a save waits is not wiped when the save completes.
    void finishingSaveKeepsLaterTaps() {
        Script script;
        script.postDelayMs = 500;
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.chooseOption(0);
        settle();
        store.toggleMark();
        settle(600);
        QCOMPARE(script.posts.size(), 1);
        QVERIFY(store.flags().attemptedMarked);
        store.next();
        settle(600);
        QCOMPARE(statusOf(script.posts.last()), QStringLiteral("attemptedMarked"));
        QVERIFY(!store.flags().attemptedMarked);
    }

    // Next on the last question sends, asks for the review and stays there.
    void nextOnLastOpensReview() {
        Script script;
        LinearMockStore store(launchOf(2), script.backend());
        QSignalSpy review(&store, &LinearMockStore::reviewRequested);
        store.start();
        store.next();
        settle();
        QCOMPARE(store.currentIndex(), 1);
        QVERIFY(store.isLast());
        QCOMPARE(review.size(), 0);
        store.next();
        settle();
        QCOMPARE(review.size(), 1);
        QCOMPARE(store.currentIndex(), 1);
        QCOMPARE(script.posts.size(), 2);
    }

    // Moving to a question shows its stored answer; a guess shows as the chosen option.
    void storedAnswerIsRestored() {
        Script script;
        UserExamAnswer a;
        a.questionId = "q2";
        a.guess = "C";
        a.selectedOption = "";
        a.markedForReview = false;
        a.timePerQuestion = "00:01:00";
        script.stored.insert("q2", a);
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.next();
        settle();
        QCOMPARE(store.currentIndex(), 1);
        QCOMPARE(store.selectedOption(), std::optional<int>(2));
        QVERIFY(store.flags().guess);
    }

    // When the student moves on before a load answers, the older load does not overwrite.
    void lateLoadLoses() {
        Script script;
        script.loadDelayMs = 300;
        UserExamAnswer a;
        a.questionId = "q2";
        a.selectedOption = "D";
        script.stored.insert("q2", a);
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.jumpTo(1);
        settle();
        store.jumpTo(2);
        settle(700);
        QCOMPARE(store.currentIndex(), 2);
        QCOMPARE(store.selectedOption(), std::nullopt);
    }

    // A choice made while the question's saved answer is still being read (a slow or failing
    // server) is what the question shows: the read that answers after it does not wipe it.
    void aChoiceOutlivesTheLoadItInterrupts() {
        Script script;
        script.loadDelayMs = 300;
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.jumpTo(1);
        settle();
        store.chooseOption(2);
        QCOMPARE(store.selectedOption(), std::optional<int>(2));
        settle(700);
        QCOMPARE(store.currentIndex(), 1);
        QCOMPARE(store.selectedOption(), std::optional<int>(2));
    }

    // What the device holds for a question shows the moment the student arrives, before the
    // server's copy is read, and stays when that read fails or lags behind the device (a write
    // still held); the server's copy shows only for a question the device knows nothing of.
    void heldAnswerShowsFirst_data() {
        QTest::addColumn<QString>("onDevice");  // "-": nothing held
        QTest::addColumn<QString>("onServer");  // "-": the read fails
        QTest::addColumn<int>("whileLoading");  // -1: none
        QTest::addColumn<int>("shown");
        QTest::newRow("server failing") << "B" << "-" << 1 << 1;
        QTest::newRow("server behind") << "C" << "A" << 2 << 2;
        QTest::newRow("cleared here") << "" << "A" << -1 << -1;
        QTest::newRow("device knows nothing") << "-" << "D" << -1 << 3;
    }
    void heldAnswerShowsFirst() {
        QFETCH(QString, onDevice);
        QFETCH(QString, onServer);
        QFETCH(int, whileLoading);
        QFETCH(int, shown);
        Script script;
        script.loadDelayMs = 300;
        script.held = QHash<int, QString>{};
        if (onDevice != "-") script.held->insert(1, onDevice);
        if (onServer != "-") {
            UserExamAnswer a;
            a.questionId = "q2";
            a.selectedOption = onServer;
            script.stored.insert("q2", a);
        }
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.jumpTo(1);
        settle();
        QCOMPARE(store.selectedOption(), whileLoading < 0 ? std::nullopt : std::optional<int>(whileLoading));
        settle(700);
        QVERIFY(!store.isBusy());
        QCOMPARE(store.selectedOption(), shown < 0 ? std::nullopt : std::optional<int>(shown));
    }

    // Coming back to a question answered here while every read fails shows that answer; the
    // waiting writes are counted after each save and when the queue says it changed.
    void choicesKeptWhileTheServerFails() {
        Script script;
        script.held = QHash<int, QString>{};
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        QVERIFY(!store.hasSaved());
        script.heldWrites = 1;  // the post is kept on the device
        store.chooseOption(1);
        QVERIFY(store.hasSaved());
        QCOMPARE(store.heldAnswerAt(0), std::optional<QString>("B"));
        settle();
        QCOMPARE(store.heldWrites(), 1);
        store.next();
        settle();
        store.previous();
        settle();
        QCOMPARE(store.currentIndex(), 0);
        QCOMPARE(store.selectedOption(), std::optional<int>(1));
        QSignalSpy changed(&store, &LinearMockStore::changed);
        script.heldWrites = 0;
        store.recountHeld();
        QCOMPARE(store.heldWrites(), 0);
        QCOMPARE(changed.count(), 1);
        store.recountHeld();
        QCOMPARE(changed.count(), 1);
    }

    void opensAtQueNo() {
        Script script;
        MockLaunch l = launchOf(4);
        l.queNo = 3;
        LinearMockStore store(l, script.backend());
        store.start();
        settle();
        QCOMPARE(store.currentIndex(), 2);
        QVERIFY(!store.isFirst());
        MockLaunch missing = launchOf(4);
        missing.queNo = 9;
        LinearMockStore other(missing, script.backend());
        other.start();
        QCOMPARE(other.currentIndex(), 0);
        QVERIFY(other.isFirst());
    }

    // Previous never sends: on the first question it stays, reloads and disables itself; from
    // the second it steps back and leaves Previous enabled until it is pressed once more.
    void previousRules() {
        Script script;
        UserExamAnswer a;
        a.questionId = "q1";
        a.selectedOption = "B";
        script.stored.insert("q1", a);
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.next();
        settle();
        QCOMPARE(store.currentIndex(), 1);
        QVERIFY(!store.isFirst());
        const int sent = int(script.posts.size());
        store.previous();
        settle();
        QCOMPARE(store.currentIndex(), 0);
        QVERIFY(!store.isFirst());
        QCOMPARE(store.selectedOption(), std::optional<int>(1));
        store.previous();
        settle();
        QCOMPARE(store.currentIndex(), 0);
        QVERIFY(store.isFirst());
        QVERIFY(!store.isLast());
        QCOMPARE(script.posts.size(), sent);

        LinearMockStore single(launchOf(1), script.backend());
        single.start();
        QVERIFY(single.isLast());
        single.previous();
        settle();
        QCOMPARE(single.currentIndex(), 0);
        QVERIFY(single.isFirst());
    }

    // A choice is mirrored (engine, session, local answers) with its value, a deselection with
    // none; the used time sent is the paper's duration less the time left.
    void mirrorAndUsedTime() {
        Script script;
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        settle(3000);
        store.chooseOption(2);
        settle();
        store.chooseOption(2);
        settle();
        QCOMPARE(script.mirrored, (QList<QPair<int, QString>>{{0, "C"}, {0, ""}}));
        QCOMPARE(script.posts.size(), 2);
        QCOMPARE(script.posts[0].time, QStringLiteral("00:00:03"));
        QCOMPARE(script.posts[0].timePerQuestion, QStringLiteral("00:00:03"));
        QCOMPARE(script.posts[1].selectedOption, QString());
        QVERIFY(script.posts[1].skipped);
    }

    // The session boot: a staged resume's question, clamped to the paper; a refused boot asks
    // for the pause-limit dialog with the figures.
    void sessionBoot_data() {
        QTest::addColumn<int>("resumeAt");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("last");
        QTest::newRow("inside") << 1 << 1 << false;
        QTest::newRow("last") << 2 << 2 << true;
        QTest::newRow("beyond the paper") << 7 << 2 << true;
        QTest::newRow("none") << -1 << 0 << false;
    }
    void sessionBoot() {
        QFETCH(int, resumeAt);
        QFETCH(int, index);
        QFETCH(bool, last);
        Script script;
        script.bootResult = LinearMockBackend::Boot{};
        if (resumeAt >= 0) script.bootResult->resumeIndex = resumeAt;
        LinearMockStore store(launchOf(3, QStringLiteral("01:30:00")), script.backend());
        store.start();
        settle();
        QCOMPARE(script.bootTotals, QList<qint64>{5400});
        QCOMPARE(store.currentIndex(), index);
        QCOMPARE(store.isFirst(), index == 0);
        QCOMPARE(store.isLast(), last);
    }
    void pauseLimit() {
        Script script;
        script.bootResult = LinearMockBackend::Boot{std::nullopt, true, 5, 5};
        LinearMockStore store(launchOf(3), script.backend());
        QSignalSpy limit(&store, &LinearMockStore::pauseLimitReached);
        store.start();
        settle();
        QCOMPARE(limit.size(), 1);
        QCOMPARE(limit.first().at(0).toInt(), 5);
        QCOMPARE(limit.first().at(1).toInt(), 5);
        MockLaunch noAttempt = launchOf(3);
        noAttempt.userExamId.clear();
        LinearMockStore none(noAttempt, script.backend());
        none.start();
        settle();
        QCOMPARE(script.bootTotals.size(), 1);  // nothing booted without an attempt
    }

    // Where the countdown starts.
    void countdownStart_data() {
        QTest::addColumn<bool>("fromPallete");
        QTest::addColumn<qint64>("handedOn");
        QTest::addColumn<qint64>("stagedWall");
        QTest::addColumn<qint64>("stagedBooked");
        QTest::addColumn<qint64>("start");
        QTest::newRow("fresh") << false << qint64(-1) << qint64(-1) << qint64(-1) << qint64(3600);
        QTest::newRow("resume by wall clock") << false << qint64(-1) << qint64(1800) << qint64(0) << qint64(1800);
        QTest::newRow("resume by booked time") << false << qint64(-1) << qint64(0) << qint64(600) << qint64(3000);
        QTest::newRow("resume with nothing spent") << false << qint64(-1) << qint64(0) << qint64(0) << qint64(3600);
        QTest::newRow("palette hand-on") << true << qint64(1234) << qint64(1800) << qint64(0) << qint64(1234);
    }
    void countdownStart() {
        QFETCH(bool, fromPallete);
        QFETCH(qint64, handedOn);
        QFETCH(qint64, stagedWall);
        QFETCH(qint64, stagedBooked);
        QFETCH(qint64, start);
        Script script;
        if (stagedWall >= 0) script.staged = std::make_pair(stagedWall, stagedBooked);
        MockLaunch l = launchOf(2);
        l.fromPallete = fromPallete;
        if (handedOn >= 0) l.remainingSeconds = handedOn;
        LinearMockStore store(l, script.backend());
        store.start();
        QCOMPARE(store.remainingSeconds(), start);
        settle(3000);
        QCOMPARE(store.remainingSeconds(), start - 3);
    }

    // Time-up: the countdown stops at zero and a real attempt is queued for submission.
    void timeUp_data() {
        QTest::addColumn<std::optional<bool>>("practice");
        QTest::addColumn<QString>("userExamId");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<int>("period");
        QTest::newRow("real attempt") << std::optional<bool>(false) << "ue-1" << true << 5;
        QTest::newRow("practice") << std::optional<bool>(true) << "ue-1" << false << 10;
        QTest::newRow("mode unknown") << std::optional<bool>() << "ue-1" << false << 10;
        QTest::newRow("no attempt id") << std::optional<bool>(false) << "" << false << 5;
    }
    void timeUp() {
        QFETCH(std::optional<bool>, practice);
        QFETCH(QString, userExamId);
        QFETCH(bool, queued);
        QFETCH(int, period);
        Script script;
        MockLaunch l = launchOf(2, QStringLiteral("00:00:20"), practice);
        l.userExamId = userExamId;
        LinearMockStore store(l, script.backend());
        QSignalSpy up(&store, &LinearMockStore::timeUpReached);
        store.start();
        settle(20'000);
        QCOMPARE(store.remainingSeconds(), 0);
        QVERIFY(!store.isTimeUp());
        settle(1000);
        QVERIFY(store.isTimeUp());
        QCOMPARE(up.size(), 1);
        QCOMPARE(script.timeUps, QList<bool>{queued});
        // What the time-up dialog offers follows: a queued hand-in leaves nothing to submit.
        QCOMPARE(store.handedInAtTimeUp(), queued);
        settle(5000);
        QCOMPARE(up.size(), 1);
        QList<qint64> expected;
        for (qint64 left = 19; left >= 0; --left)
            if (left % period == 0) expected << 20 - left;
        QCOMPARE(script.elapsedWrites, expected);
    }

    // A paper whose duration is not "H:M:S" never starts a countdown (the screen says why).
    void unreadableDurationHasNoCountdown() {
        Script script;
        LinearMockStore store(launchOf(2, QStringLiteral("90")), script.backend());
        store.start();
        settle(5000);
        QCOMPARE(store.fullSeconds(), std::nullopt);
        QVERIFY(!store.isTimeUp());
        QVERIFY(script.timeUps.isEmpty());
    }

    // The report waits for every save in flight.
    void settleWaitsForSaves() {
        Script script;
        script.postDelayMs = 400;
        LinearMockStore store(launchOf(3), script.backend());
        store.start();
        store.chooseOption(1);
        store.chooseOption(2);
        settle();
        QCOMPARE(store.savesInFlight(), 2);
        bool settled = false;
        auto waiting = [](LinearMockStore* s, bool& done) -> QCoro::Task<void> {
            auto settling = s->settleSaves();
            co_await std::move(settling);
            done = true;
        }(&store, settled);
        settle(100);
        QVERIFY(!settled);
        settle(500);
        QTRY_VERIFY(settled);
        QCOMPARE(script.posts.size(), 2);
    }
};

REGISTER_TEST(LinearMockStoreTest);
#include "linear_mock_store_test.moc"
