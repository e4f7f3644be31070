/*
 * Tests SectionExamStore without a network: ScriptedBackend plays the server and records the
 * batches it gets, and a VirtualClock drives the periodic save and the reply delays. init() gives
 * each test a store with an attempt id, a paper of four questions and the first question open. A
 * test records answers with onAns(), then either moves the clock or starts a save, and compares
 * the received batches with the saved flags. The backend's coroutines may finish only once the
 * clock moves or the event loop runs, so the order of those steps is part of each case.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "tests/app/modules/timed_exam/store/scripted_exam_backend.h"
#include "tests/support/test_registry.h"

using exam_fixture::paper;
using exam_fixture::ScriptedBackend;
using test_data::TestData;

// Lets outcomes, and lists of them, be used as columns in the test tables.
Q_DECLARE_METATYPE(AnswerBatchOutcome)

namespace {

// Builds a record for attempt "ue1", the id that init() gives the store. The defaults describe a
// plain answer, neither marked nor guessed, with no time spent.
ExamAnsModel sectionAnswer(const QString& q, const QString& option, bool marked = false, bool guess = false,
                           const QString& spent = QStringLiteral("00:00:00")) {
    return makeExamAnswer({"ue1", q, option, marked, guess, "00:40:00", spent});
}

TestExamPaperListModel sectionPaper() {
    return TestExamPaperListModel::fromJson(Json{{"_id", "mock-sectional-1"}, {"exam_name", "Sectional"}});
}

// The batches a scripted server saw, as "q1=A q2=B" per batch.
QStringList batchesOf(const ScriptedBackend& server) {
    QStringList out;
    for (const auto& b : server.batches) out << b.ids().join(QLatin1Char(' '));
    return out;
}

}  // namespace

// The section store on a virtual clock against a scripted server: the 120 s save and the saves
// at a section's end never send one record twice, a queued answer is never shown as saved, the
// end of a section archives it and carries what could not be sent, and a screen closing late
// never resets the section after it.
class SectionExamStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<VirtualClock> clock_;
    // The scripted server outlives the store, whose backend was made from it; cleanup() keeps to
    // that order.
    std::unique_ptr<ScriptedBackend> server_;
    std::unique_ptr<SectionExamStore> store_;
    // The paper the device has kept, empty for none. The backend reads it at each call, so a test
    // may fill it after init() has built the store.
    std::optional<Json> cached_;

    SectionExamStore& store() { return *store_; }
    // One entry per record in list order: "q1+" is saved and "q1-" is not, which covers both an
    // unsent and a queued answer.
    QStringList savedFlags() {
        QStringList out;
        for (const ExamAnsModel& r : store().ansList()) out << r.questionId + (r.isSaved ? "+" : "-");
        return out;
    }
    // Runs the section-end save to its end (the clock moves past any reply delay).
    std::optional<bool> saveNow(bool flag) {
        // Stays empty if the save has not finished after the clock moved, so a hanging save
        // differs from one that returned false.
        std::optional<bool> result;
        // The lambda captures nothing and takes all it needs as parameters. The closure is gone
        // after this statement, while the coroutine may still be suspended; its parameters live on
        // in the coroutine, captures would not.
        auto run = [](SectionExamStore& s, bool f, std::optional<bool>& out) -> QCoro::Task<void> {
            auto save = s.onAnsSave(f);
            out = co_await std::move(save);
        }(store(), flag, result);
        // Four reply delays leave room for a flight already under way and for the save's own
        // batches after it.
        clock_->advance(server_->replyDelayMs * 4);
        return result;
    }

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        // The virtual clock is installed before the store is built, so the store's timers and
        // tracker run on it from the start.
        Clock::setSource(clock_.get());
        server_ = std::make_unique<ScriptedBackend>();
        SectionExamBackend backend;
        backend.exam = server_->backend();
        cached_.reset();
        backend.cachedPaper = [this](QString) -> QCoro::Task<std::optional<Json>> { co_return cached_; };
        store_ = std::make_unique<SectionExamStore>(std::move(backend));
        store().setUserExamId(QStringLiteral("ue1"));
        store().setSectionData(paper(4), sectionPaper(), QStringLiteral("00:50:00"));
        store().changeIndex(0);
    }
    void cleanup() {
        // The store goes first because it uses the server and the clock. The clock source is then
        // cleared before the clock itself is destroyed.
        store_.reset();
        server_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
    }

    // A store can be built with an empty backend, as construction calls none of its functions. The
    // last check shows that setSectionData() replaced the starting time of 00:00:59 in the
    // fixture's store.
    void freshStore() {
        SectionExamStore fresh(SectionExamBackend{});
        QCOMPARE(fresh.timeDuration(), QStringLiteral("00:00:59"));
        QCOMPARE(fresh.type(), QStringLiteral("MockExam"));
        QCOMPARE(fresh.selectedOptionIndex(), -1);
        QCOMPARE(fresh.currentQuestionIndex(), 0);
        QCOMPARE(fresh.tracker().getCurrentTime(), QStringLiteral("00:00:00"));
        QCOMPARE(store().timeDuration(), QStringLiteral("00:50:00"));
    }

    // The diagnostic text: every value in its declared order, ",\n" between, "\n    " at the end.
    void toStringListsTheValues() {
        SectionExamStore fresh(SectionExamBackend{});
        const QString text = fresh.toString();
        QVERIFY(text.startsWith(QStringLiteral("isLoading: false,\nisSubmitting: false,\nanswerCountSinceLastTrigger: 0,\ntimeDuration: 00:00:59,\n")));
        QVERIFY(text.endsWith(QStringLiteral("isSubmit: false,\nreportsExam: null\n    ")));
        QStringList names;
        // Each piece is cut at its first colon, which leaves the name. This works on a fresh store
        // because none of its values contains the separator.
        for (const QString& line : text.split(QStringLiteral(",\n"))) names << line.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(names, (QStringList{"isLoading", "isSubmitting", "answerCountSinceLastTrigger", "timeDuration", "questionList",
                                     "testExamPaperListModel", "getSectionListModel", "ansList", "savedAnsList", "sectionAnsList",
                                     "sectionQuestionList", "type", "question", "currentQuestionIndex", "selectedOptionIndex", "tracker",
                                     "reportsMasterExam", "isGuess", "isMarkedForReview", "showSheet", "isSaving", "isSubmit", "reportsExam"}));
        QVERIFY(text.contains(QStringLiteral("type: MockExam,\n")));
        QVERIFY(text.contains(QStringLiteral("tracker: 00:00:00,\n")));
        store().onAns(sectionAnswer("q1", "A"), std::nullopt);
        QVERIFY(store().toString().contains(QStringLiteral("ansList: [q1],\n")));
    }

    // The periodic save as a script of steps: "a q1 A" answers, "w 120" waits seconds, "s"
    // starts the section-end save, "off"/"on" switch the connection. `batches` lists what the
    // server received, one entry per request.
    void savesNeverSendARecordTwice_data() {
        // The outcomes are used up one per received batch, and a batch beyond the list counts as
        // saved. An empty list therefore means that the server accepts everything.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<AnswerBatchOutcome>>("outcomes");
        QTest::addColumn<int>("replyDelayMs");
        QTest::addColumn<QStringList>("batches");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<int>("queued");
        using O = AnswerBatchOutcome;
        // One second short of the tick: the answer stays unsaved and no request has gone out.
        QTest::newRow("nothing before 120 s") << QStringList{"a q1 A", "w 119"} << QList<O>{} << 0 << QStringList{}
                                              << QStringList{"q1-"} << 0;
        QTest::newRow("one tick, then nothing new") << QStringList{"a q1 A", "a q2 B", "w 120", "w 120"} << QList<O>{} << 0
                                                    << QStringList{"q1=A q2=B"} << QStringList{"q1+", "q2+"} << 0;
        // The first tick is refused, so the record stays unsaved and the tick at 240 s sends it
        // again, this time with success.
        QTest::newRow("refused batch goes again at the next tick")
            << QStringList{"a q1 A", "w 120", "w 120"} << QList<O>{O::rejected} << 0 << QStringList{"q1=A", "q1=A"}
            << QStringList{"q1+"} << 0;
        // The offline queue now has the answer, so neither the next tick nor the section-end save
        // may send it a second time. It keeps its "-" flag and counts as queued.
        QTest::newRow("queued is neither saved nor resent")
            << QStringList{"a q1 A", "w 120", "w 120", "s"} << QList<O>{O::queued} << 0 << QStringList{"q1=A"}
            << QStringList{"q1-"} << 1;
        // The batch leaves at 120 s and its reply comes at 125 s. At 121 s q1 changes from A to C,
        // so the reply confirms an older choice and may mark only q2 as saved. The run ends before
        // the next tick at 240 s.
        QTest::newRow("answer changed during the flight stays unsaved")
            << QStringList{"a q1 A", "a q2 B", "w 120", "w 1", "a q1 C", "w 10"} << QList<O>{} << 5000
            << QStringList{"q1=A q2=B"} << QStringList{"q1-", "q2+"} << 0;
        // The save starts at 121 s with the tick's batch still in flight until 125 s. It waits for
        // that reply and then finds nothing left, hence a single batch.
        QTest::newRow("section-end save waits for the tick's flight")
            << QStringList{"a q1 A", "w 120", "w 1", "s"} << QList<O>{} << 5000 << QStringList{"q1=A"}
            << QStringList{"q1+"} << 0;
        // After the tick only q2 has changed, so the second batch is "q2=D" alone, and the later
        // tick has nothing to add.
        QTest::newRow("section-end save after a change sends only the change")
            << QStringList{"a q1 A", "a q2 B", "w 120", "a q2 D", "s", "w 120"} << QList<O>{} << 0
            << QStringList{"q1=A q2=B", "q2=D"} << QStringList{"q1+", "q2+"} << 0;
        QTest::newRow("offline section-end save sends nothing")
            << QStringList{"a q1 A", "off", "s"} << QList<O>{} << 0 << QStringList{} << QStringList{"q1-"} << 0;
    }
    void savesNeverSendARecordTwice() {
        QFETCH(QStringList, steps);
        QFETCH(QList<AnswerBatchOutcome>, outcomes);
        QFETCH(int, replyDelayMs);
        QFETCH(QStringList, batches);
        QFETCH(QStringList, flags);
        QFETCH(int, queued);
        server_->outcomes = outcomes;
        server_->replyDelayMs = replyDelayMs;
        store().startTimer();
        // The saves are started without waiting for them, so the following steps can happen while
        // one is still in flight.
        std::vector<QCoro::Task<bool>> saves;
        for (const QString& step : steps) {
            const QStringList w = step.split(QLatin1Char(' '));
            if (w[0] == "a") store().onAns(sectionAnswer(w[1], w[2]), std::nullopt);
            else if (w[0] == "w") clock_->advance(w[1].toLongLong() * 1000);
            else if (w[0] == "s") saves.push_back(store().onAnsSave(true));
            else if (w[0] == "off") server_->online = false;
            else if (w[0] == "on") server_->online = true;
        }
        // Lets a flight still open after the last step land; with no delay this moves the clock by
        // nothing.
        clock_->advance(replyDelayMs * 2);
        QTRY_VERIFY(!store().isSaving());  // a save waiting for a flight goes on in the event loop
        QCOMPARE(batchesOf(*server_), batches);
        QCOMPARE(savedFlags(), flags);
        QCOMPARE(store().queuedCount(), queued);
    }

    // The daily streak is refreshed after a save the student asked for (a section's end), not
    // after the periodic one running behind the questions.
    void onlyTheSectionEndSaveRefreshesTheStreak() {
        int refreshes = 0;
        SectionExamBackend backend;
        backend.exam = server_->backend();
        backend.cachedPaper = [this](QString) -> QCoro::Task<std::optional<Json>> { co_return cached_; };
        backend.markActivity = [&refreshes] { ++refreshes; };
        // Replaces the store from init(), because the activity hook has to be in the backend
        // before it is moved into the store. The attempt, paper and first question are set again
        // for the same reason.
        store_ = std::make_unique<SectionExamStore>(std::move(backend));
        store().setUserExamId(QStringLiteral("ue1"));
        store().setSectionData(paper(4), sectionPaper(), QStringLiteral("00:50:00"));
        store().changeIndex(0);
        store().startTimer();
        store().onAns(sectionAnswer(QStringLiteral("q1"), QStringLiteral("A")), std::nullopt);
        // Exactly one period after startTimer(), so the periodic save fires once.
        clock_->advance(120 * 1000);
        QTRY_COMPARE(batchesOf(*server_), QStringList{QStringLiteral("q1=A")});
        QTRY_COMPARE(savedFlags(), QStringList{QStringLiteral("q1+")});
        QCOMPARE(refreshes, 0);
        store().onAns(sectionAnswer(QStringLiteral("q2"), QStringLiteral("B")), std::nullopt);
        // q1 is already saved, so this save carries q2 alone, and it is the one that must raise
        // the count to 1.
        QCOMPARE(saveNow(true), std::optional<bool>(true));
        QCOMPARE(refreshes, 1);
    }

    // An attempt the device keeps no paused session of: every answer goes to the server as it
    // is recorded, answers given while a request is in flight follow together in the next one,
    // and none waits for the 120 s save. With a kept session the periodic save stays the road.
    void eachAnswerIsSentAtOnceWithoutAKeptSession_data() {
        QTest::addColumn<bool>("unkept");
        QTest::addColumn<int>("replyDelayMs");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("batches");
        QTest::addColumn<QStringList>("flags");
        // The control row: without the immediate sending, both answers are still unsent when the
        // test ends, since 120 s never pass.
        QTest::newRow("kept session: the periodic save sends") << false << 0 << QStringList{"q1 A", "q2 B"} << QStringList{}
                                                              << QStringList{"q1-", "q2-"};
        QTest::newRow("no kept session: each at once") << true << 0 << QStringList{"q1 A", "q2 B"} << QStringList{"q1=A", "q2=B"}
                                                      << QStringList{"q1+", "q2+"};
        // "q1=A" leaves at once and takes 3 s. Meanwhile q2=B and q1=C are recorded, and both go
        // in the next batch. q1 comes first there because a changed answer keeps its place in the
        // list.
        QTest::newRow("answers during a flight go together") << true << 3000 << QStringList{"q1 A", "q2 B", "q1 C"}
                                                            << QStringList{"q1=A", "q1=C q2=B"} << QStringList{"q1+", "q2+"};
    }
    void eachAnswerIsSentAtOnceWithoutAKeptSession() {
        QFETCH(bool, unkept);
        QFETCH(int, replyDelayMs);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, batches);
        QFETCH(QStringList, flags);
        server_->replyDelayMs = replyDelayMs;
        store().startTimer();
        // Has to be set before the first answer, as each answer is sent from the moment it is
        // recorded.
        store().setSavesEachAnswer(unkept);
        for (const QString& a : answers) store().onAns(sectionAnswer(a.section(' ', 0, 0), a.section(' ', 1, 1)), std::nullopt);
        // Well inside the periodic save's 120 s: the flights land one after the other.
        for (int i = 0; i < 6; ++i) {
            // Six rounds of at most 3001 ms make about 18 s, far from the 120 s tick. The short
            // real wait lets suspended coroutines go on and start the next flight before the clock
            // moves again.
            clock_->advance(replyDelayMs + 1);
            QTest::qWait(1);
        }
        QCOMPARE(batchesOf(*server_), batches);
        QCOMPARE(savedFlags(), flags);
        // The next section decides again: a reset leaves the periodic save alone.
        store().disposeSectiomStore(QStringLiteral("00:30:00"));
        QVERIFY(!store().savesEachAnswer());
    }

    // A closing window sends what is left: the answers a finished section could not deliver and
    // the current section's, in one go, without a notice; a refused save says so.
    void sendUnsavedBeforeClosing_data() {
        QTest::addColumn<QList<AnswerBatchOutcome>>("outcomes");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QStringList>("batches");
        using O = AnswerBatchOutcome;
        // Two batches are expected, the finished section's answer first and then the current
        // section's. The outcomes in each row apply in that order.
        QTest::newRow("delivered") << QList<O>{} << true << QStringList{"q1=A", "q11=B"};
        QTest::newRow("queued by the offline queue") << QList<O>{O::saved, O::queued} << true << QStringList{"q1=A", "q11=B"};
        // The older answer gets through and the current one is refused, so the result is false
        // although nothing is carried any more.
        QTest::newRow("refused") << QList<O>{O::saved, O::rejected} << false << QStringList{"q1=A", "q11=B"};
    }
    void sendUnsavedBeforeClosing() {
        QFETCH(QList<AnswerBatchOutcome>, outcomes);
        QFETCH(bool, sent);
        QFETCH(QStringList, batches);
        // The failed offline save followed by the end of the section is what turns q1 into a
        // carried answer. The connection returns only after q11 has been recorded in the next
        // section.
        server_->online = false;
        store().onAns(sectionAnswer("q1", "A"), std::nullopt);
        QCOMPARE(saveNow(true), std::optional<bool>(false));
        store().disposeSectiomStore(QStringLiteral("00:30:00"));
        store().setSectionData(paper(3, 11), sectionPaper(), std::nullopt);
        store().onAns(sectionAnswer("q11", "B"), std::nullopt);
        server_->online = true;
        server_->outcomes = outcomes;
        QSignalSpy notices(&store(), &SectionExamStore::notice);
        std::optional<bool> result;
        auto run = [](SectionExamStore& s, std::optional<bool>& out) -> QCoro::Task<void> {
            auto send = s.sendUnsaved();
            out = co_await std::move(send);
        }(store(), result);
        // The result arrives through the event loop, so it is awaited here instead of being read
        // straight after the call.
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, sent);
        QCOMPARE(batchesOf(*server_), batches);
        QCOMPARE(store().carriedCount(), 0);
        QCOMPARE(notices.size(), 0);
    }

    // What the section-end save reports and what it leaves on the store.
    void sectionEndSave_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QList<AnswerBatchOutcome>>("outcomes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("flagsSet");
        QTest::addColumn<QString>("notice");
        using O = AnswerBatchOutcome;
        QTest::newRow("saved") << true << true << QList<O>{} << true << true << QString();
        // A queued batch gives true and sets the flags just like a saved one, so a student is not
        // held back by the connection.
        QTest::newRow("queued counts as delivered") << true << true << QList<O>{O::queued} << true << true << QString();
        // With no answers the save succeeds, yet isSubmit() and showSheet() stay false: they
        // follow a delivery, not merely a result of true.
        QTest::newRow("nothing to send leaves the flags") << true << false << QList<O>{} << true << false << QString();
        QTest::newRow("refused") << true << true << QList<O>{O::rejected} << false << false
                                 << SectionExamStore::kSaveFailedMessage;
        QTest::newRow("offline") << false << true << QList<O>{} << false << false << SectionExamStore::kOfflineMessage;
    }
    void sectionEndSave() {
        QFETCH(bool, online);
        QFETCH(bool, answered);
        QFETCH(QList<AnswerBatchOutcome>, outcomes);
        QFETCH(bool, ok);
        QFETCH(bool, flagsSet);
        QFETCH(QString, notice);
        server_->online = online;
        server_->outcomes = outcomes;
        if (answered) store().onAns(sectionAnswer("q1", "A"), std::nullopt);
        QSignalSpy notices(&store(), &SectionExamStore::notice);
        QCOMPARE(saveNow(true), std::optional<bool>(ok));
        QCOMPARE(store().isSubmit(), flagsSet);
        QCOMPARE(store().showSheet(), flagsSet);
        QVERIFY(!store().isSaving());
        // A failed save gives exactly one notice and a successful one gives none.
        QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
        if (!notice.isEmpty()) QCOMPARE(notices[0][0].toString(), notice);
        if (answered) QCOMPARE(store().ansList().size(), 1);  // never discarded
    }

    // The first question is open for 30 s and its answer is stored with that time. Coming back
    // restores the third option and the guess mark, and the tracker goes on from the stored time:
    // 30 s plus 5 s reads 00:00:35. The second question starts from zero in between.
    void movingBackRestoresTheAnswer() {
        clock_->advance(30'000);
        store().onAns(sectionAnswer("q1", "C", false, true, store().tracker().getCurrentTime()), std::nullopt);
        store().changeIndex(1);
        QCOMPARE(store().selectedOptionIndex(), -1);
        QCOMPARE(store().tracker().getCurrentTime(), QStringLiteral("00:00:00"));
        store().changeIndex(0);
        QCOMPARE(store().currentQuestionIndex(), 0);
        QCOMPARE(store().selectedOptionIndex(), 2);
        QVERIFY(store().isGuess());
        QVERIFY(!store().isMarkedForReview());
        clock_->advance(5000);
        QCOMPARE(store().tracker().getCurrentTime(), QStringLiteral("00:00:35"));
    }

    // Answering q1 again replaces its record even though the option is still A. The new record
    // takes the previous choice passed in and is unsaved again. The counter rises with both calls
    // and is not reset by the save between them.
    void onAnsKeepsOneRecordPerQuestion() {
        store().onAns(sectionAnswer("q1", "A"), std::nullopt);
        QVERIFY(saveNow(false).value_or(false));
        store().onAns(sectionAnswer("q1", "A"), QStringLiteral("B"));
        QCOMPARE(store().ansList().size(), 1);
        QCOMPARE(store().ansList()[0].previousSelected, std::optional<QString>(QStringLiteral("B")));
        QVERIFY(!store().ansList()[0].isSaved);
        QCOMPARE(store().answerCountSinceLastTrigger(), 2);
    }

    // The end of a section hands the time on, archives the section and resets it; the end of
    // the attempt keeps the time and the archives.
    void sectionEndsAndTheAttemptEnds() {
        store().startTimer();
        store().onAns(sectionAnswer("q1", "A"), std::nullopt);
        QVERIFY(saveNow(true).value_or(false));
        QVERIFY(store().isSubmit());
        // The text passed in becomes the next section's time as it stands. The answers and the
        // questions are archived as one entry each, and the timer stops with the section.
        store().disposeSectiomStore(QStringLiteral("00:30:01"));
        QCOMPARE(store().timeDuration(), QStringLiteral("00:30:01"));
        QCOMPARE(store().sectionAnsList().size(), 1);
        QCOMPARE(store().sectionAnsList()[0].size(), 1);
        QCOMPARE(store().sectionQuestionList()[0].size(), 4);
        QVERIFY(store().ansList().isEmpty() && store().questionList().isEmpty() && !store().question());
        QVERIFY(!store().isSubmit());
        QVERIFY(!store().batchTimerActive());

        // No time is given here, so the time handed on by the previous section stays in force.
        store().setSectionData(paper(3, 11), sectionPaper(), std::nullopt);
        QCOMPARE(store().timeDuration(), QStringLiteral("00:30:01"));
        store().startTimer();
        store().disposeStore();
        QCOMPARE(store().timeDuration(), QStringLiteral("00:30:01"));
        // Ending the attempt adds no archive entry for the section that was running; the one from
        // the first section remains.
        QCOMPARE(store().sectionAnsList().size(), 1);
        QVERIFY(!store().batchTimerActive());
    }

    // The old section's screen closes after the next hub started the next section: its reset
    // must not empty the new lists or stop the new timer.
    void lateCloseOfAnOldScreenKeepsTheNextSection() {
        // The number is taken while the first section runs, as its screen would do. It no longer
        // matches once the next section is set up, so releaseSection() with it does nothing, while
        // the current number really empties the lists.
        const quint64 first = store().sectionEpoch();
        store().disposeSectiomStore(QStringLiteral("00:30:00"));
        store().setSectionData(paper(3, 11), sectionPaper(), std::nullopt);
        store().startTimer();
        store().releaseSection(first);
        QCOMPARE(store().questionList().size(), 3);
        QVERIFY(store().batchTimerActive());
        store().releaseSection(store().sectionEpoch());
        QVERIFY(store().questionList().isEmpty());
    }

    // A section that ended offline keeps its unsent answers; the next save sends them once,
    // before the new section's.
    void unsentAnswersOutliveTheirSection() {
        server_->online = false;
        store().onAns(sectionAnswer("q1", "A"), std::nullopt);
        QCOMPARE(saveNow(true), std::optional<bool>(false));
        store().disposeSectiomStore(QStringLiteral("00:30:00"));
        QCOMPARE(store().carriedCount(), 1);
        store().setSectionData(paper(3, 11), sectionPaper(), std::nullopt);
        store().onAns(sectionAnswer("q11", "B"), std::nullopt);
        server_->online = true;
        // One refusal, used up by the carried q1. The save then stops with false before q11 is
        // sent, and q1 stays carried for another try.
        server_->outcomes = {AnswerBatchOutcome::rejected};
        QCOMPARE(saveNow(true), std::optional<bool>(false));
        QCOMPARE(store().carriedCount(), 1);
        QCOMPARE(saveNow(true), std::optional<bool>(true));
        // q1 was sent twice because its first batch was refused, and q11 followed only after q1
        // had been accepted.
        QCOMPARE(batchesOf(*server_), (QStringList{"q1=A", "q1=A", "q11=B"}));
        QCOMPARE(store().carriedCount(), 0);
        store().startTimer();
        // One full period later the tick finds everything delivered, so the number of batches
        // stays at three.
        clock_->advance(SectionExamStore::kBatchSaveMs);
        QCOMPARE(server_->batches.size(), 3);
    }

    void loadsASection_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("questionsAfter");
        QTest::addColumn<int>("redirects");
        // Each source has its own size: 2 questions from the server, 3 from the cached paper and 4
        // already in the store from init(). The count alone tells where the list came from.
        QTest::newRow("server") << true << false << false << 2 << 0;
        QTest::newRow("server fails, cached paper") << true << true << true << 3 << 0;
        // A failed load without a copy empties the list. The offline row without a copy keeps the
        // old four questions instead and asks for another route.
        QTest::newRow("server fails, no copy") << true << true << false << 0 << 0;
        QTest::newRow("offline, cached paper") << false << false << true << 3 << 0;
        QTest::newRow("offline, no copy keeps the list") << false << false << false << 4 << 1;
    }
    void loadsASection() {
        QFETCH(bool, online);
        QFETCH(bool, serverFails);
        QFETCH(bool, cached);
        QFETCH(int, questionsAfter);
        QFETCH(int, redirects);
        server_->online = online;
        // Without a load result the scripted server fails the request, which is how the failing
        // rows are made.
        if (!serverFails) server_->loadResult = paper(2, 21);
        if (cached) {
            Json list = Json::array();
            for (const TestData& q : paper(3, 31)) list.push_back(q.toJson());
            cached_ = Json{{"questions", list}};
        }
        QSignalSpy routes(&store(), &SectionExamStore::routeRequested);
        // With no reply delay the load has finished by the time the call returns, so the checks
        // can follow directly.
        auto call = store().onTestApiCall(QStringLiteral("sec-1"));
        QCOMPARE(store().questionList().size(), questionsAfter);
        QCOMPARE(routes.size(), redirects);
        if (redirects) QCOMPARE(routes[0][0].toString(), SectionExamStore::kOfflineRoute);
        // Whatever the source, the first question of the list becomes the current one, including
        // when the old list was kept.
        if (questionsAfter) QCOMPARE(store().question()->sId, store().questionList().first().sId);
        QVERIFY(!store().isLoading());
    }

    void cachedPaperShapes_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("data") << R"({"data":[{"_id":"a"},{"_id":"b"}]})" << QStringList{"a", "b"};
        QTest::newRow("questions without data") << R"({"questions":[{"_id":"a"}]})" << QStringList{"a"};
        QTest::newRow("items") << R"({"items":[{"_id":"c"}]})" << QStringList{"c"};
        QTest::newRow("a bare list") << R"([{"_id":"d"}])" << QStringList{"d"};
        // The presence of "data" decides alone: it is not a list here, so the result is empty and
        // "questions" is not tried.
        QTest::newRow("data not a list wins over questions") << R"({"data":{"x":1},"questions":[{"_id":"a"}]})" << QStringList{};
        // The number, the string and the map with a numeric id are passed over without giving up
        // the rest. The entry "a" is kept although its question_number is text.
        QTest::newRow("non-maps and unreadable skipped")
            << R"({"data":[1,"x",{"_id":"a","question_number":"7"},{"_id":5}]})" << QStringList{"a"};
    }
    void cachedPaperShapes() {
        QFETCH(QString, payload);
        QFETCH(QStringList, ids);
        QStringList got;
        for (const TestData& q : questionsFromCachedPaper(json_kit::parse(payload.toUtf8()))) got << q.sId.value_or(QString());
        QCOMPARE(got, ids);
    }
};

REGISTER_TEST(SectionExamStoreTest);
#include "section_exam_store_test.moc"
