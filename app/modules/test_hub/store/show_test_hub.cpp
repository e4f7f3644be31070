/*
 * Runs the page of one test: it finds the paper, loads what is known about past and unfinished
 * attempts, and opens the screens for timed tests, practice and reviews. Control enters at open(),
 * which settles the paper first, because its sid keys most loads and its sId fetches questions.
 * The loads then run as separate tasks that fill members and emit changed(). Launches go through
 * the Shell callbacks and wait for the opened page, and after the practice player closes the
 * overview and summary are read again. The hub can be destroyed during a wait, so many coroutines
 * hold a QPointer to it and test that before using members.
 */
#include "app/modules/test_hub/store/show_test_hub.h"

#include <QRandomGenerator>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/test_hub/store/test_hub_log.h"
#include "app/services/practice/practice_ai_surfaces.h"

using namespace show_test_rules;

namespace show_test_hub_detail {

const QString kAllQuestions = QStringLiteral("All Questions");

// These tests go to loadAi as plain function pointers. A result that fails its test is dropped and
// the slot keeps what it held, so a forced reload that brings nothing usable leaves the earlier
// card in place.
bool keepRecommendation(const practice_insights::PracticeRecommendation& r) { return !r.isEmpty(); }
bool keepWeakConcepts(const practice_insights::WeakConceptsResult& r) { return !r.isEmpty(); }
bool keepDifficulty(const practice_insights::DifficultyBreakdown& r) { return r.hasAnyData(); }
bool keepTimePattern(const practice_insights::TimePattern& r) { return r.isShowable(); }
bool keepTestGap(const practice_insights::TestGap& r) { return r.isShowable(); }
bool keepRelated(const practice_insights::RelatedModulesResult& r) { return !r.isEmpty(); }
bool keepPrediction(const practice_insights::ExamPrediction& r) { return r.isShowable(); }

}  // namespace show_test_hub_detail

using namespace show_test_hub_detail;

ShowTestHub::ShowTestHub(ShowTestArgs args, TestCategoryStore* store, Sources sources, Shell shell, QObject* parent)
    : QObject(parent), args_(std::move(args)), store_(store), sources_(std::move(sources)), shell_(std::move(shell)) {
    // A hub without a store is allowed: nothing is connected here, and the methods that need the
    // store test it themselves.
    if (!store_) return;
    connect(store_, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field field) {
        if (field == TestCategoryStore::Field::mcqExamData) {
            // A change that arrives while one of this hub's own loads is running marks the summary
            // as this hub's. The mark stays set afterwards, so later changes made by others are
            // shown too.
            if (summaryLoads_ > 0) summaryMine_ = true;
            emit changed();
            // A summary read by someone else (the exam screen after a submission, behind the
            // instruction page this hub opened) comes with sessions that may have ended: the
            // paused session and the attempts it hides are checked again, so the list shows the
            // attempt its report just showed.
            if (summaryLoads_ == 0 && store_->mcqExamData()) startTask(QStringLiteral("hub paused recheck"), checkPausedTest());
        }
    });
    // summaryLoading() also reads the store's loading flag, so a change of that flag has to reach
    // whoever listens to this hub.
    connect(store_, &TestCategoryStore::isLoadingChanged, this, &ShowTestHub::changed);
}

// The loader belongs to the shell and would outlive the hub, so one still showing is taken down
// here.
ShowTestHub::~ShowTestHub() { dismissLoader(); }

// Empty when there is no paper or the paper has no sid. Callers take an empty result as "nothing
// to load" and skip the request.
QString ShowTestHub::sid() const { return effectivePaper() ? effectivePaper()->sid.value_or(QString()) : QString(); }

// The store is shared, so a summary it held before this hub's own load brought a change is
// withheld. The result is a reference, which is why the empty case needs a static object to refer
// to.
const std::optional<McqExamData>& ShowTestHub::summary() const {
    static const std::optional<McqExamData> none;
    return summaryMine_ && store_ ? store_->mcqExamData() : none;
}

// A count rather than a flag, because the opening load, a retry and the refresh after the player
// can overlap. With two running, the first to finish takes it from 2 to 1 and the page still shows
// loading.
bool ShowTestHub::summaryLoading() const { return summaryLoads_ > 0 || (store_ && store_->isLoading()); }

// ---- opening -----------------------------------------------------------------------------------

void ShowTestHub::open() {
    // Must come first: it may fill args_.paper from a session saved on this device, and then no
    // fetch is needed.
    takePaperOfPausedAttempt();
    // A brain launch is left out because autoLaunchFromBrain fetches its paper itself.
    if (!args_.paper && !brainPaper_ && !args_.id.isEmpty() && !wantsBrainLaunch()) {
        // A link names the test by its id alone: its paper is fetched first, and the loads that
        // key on it start once it is known.
        linkedPaperLoading_ = true;
        startTask(QStringLiteral("hub linked paper"), fetchLinkedPaper());
        return;
    }
    startOpeningLoads();
}

// Starts the loads without waiting, so they may finish in any order. The paused check runs at
// once, perhaps before a summary exists, and loadSummaryThenCheck repeats it when the summary is
// in, since the summary has a say in which session counts as paused.
void ShowTestHub::startOpeningLoads() {
    const QString id = sid();
    if (!id.isEmpty()) {
        startTask(QStringLiteral("hub attempt summary"), loadSummaryThenCheck(id));
        startTask(QStringLiteral("hub practice session"), hydrateSession(id));
    }
    startTask(QStringLiteral("hub practice overview"), hydratePracticeOverview(false));
    startTask(QStringLiteral("hub crash recovery"), hydrateCrashRecovery());
    startTask(QStringLiteral("hub paused check"), checkPausedTest());
    const auto& paper = effectivePaper();
    // Asked for only when the paper came without a duration and has an sId to look it up by.
    if (paper && paper->timeDuration.value_or(QString()).isEmpty() && !paper->sId.value_or(QString()).isEmpty() && sources_.paperById)
        startTask(QStringLiteral("hub paper time"), completePaperTime());
}

// Fills in a missing duration from the full paper. The id is noted before the wait so that the
// answer can be matched to the paper it was asked for.
QCoro::Task<void> ShowTestHub::completePaperTime() {
    QPointer<ShowTestHub> self(this);
    const QString id = effectivePaper()->sId.value_or(QString());
    auto fetch = sources_.paperById(id);
    const std::optional<TestExamPaperListModel> full = co_await std::move(fetch);
    if (!self || !full || full->timeDuration.value_or(QString()).isEmpty()) co_return;
    auto& paper = mutablePaper();
    // The paper may have been replaced, or its time filled in, during the wait. An answer for
    // another paper or a second duration is dropped.
    if (!paper || paper->sId.value_or(QString()) != id || !paper->timeDuration.value_or(QString()).isEmpty()) co_return;
    paper->timeDuration = full->timeDuration;
    // A question count the paper already has wins over the fetched one.
    if (!paper->totalQuestions) paper->totalQuestions = full->totalQuestions;
    emit changed();
}

void ShowTestHub::takePaperOfPausedAttempt() {
    // A link names the test by its id alone (the coach's "Finish …", a link given at start): the
    // attempt left part-way on this device keeps the paper it was sat on, so the page can show it
    // and offer to resume it.
    if (args_.paper || args_.id.isEmpty() || wantsBrainLaunch() || !sources_.listResumable) return;
    // Takes the first saved session of this id whose paper is a JSON object and passes over the
    // others. An exception ends the search with args_.paper still unset, so open() goes on to
    // fetch the paper.
    try {
        for (const McqSessionState& s : sources_.listResumable()) {
            if (s.mockExamId.value_or(QString()) != args_.id || !s.paperJson || s.paperJson->isEmpty()) continue;
            const Json raw = json_kit::parse(s.paperJson->toStdString());
            if (!raw.is_object()) continue;
            TestExamPaperListModel paper = TestExamPaperListModel::fromJson(raw);
            // sid() keys the summary and session loads, and without a value both would be skipped.
            if (paper.sid.value_or(QString()).isEmpty()) paper.sid = args_.id;
            args_.paper = std::move(paper);
            return;
        }
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "paused attempt's paper unreadable:" << error.what();
    }
}

// Tries the topic's paper list first and the single paper second, then starts the opening loads
// that open() held back.
QCoro::Task<void> ShowTestHub::fetchLinkedPaper() {
    QPointer<ShowTestHub> self(this);
    // The link's word names a topic (its paper of that id, else its first) or one test.
    auto fetch = fetchBrainPaper();
    std::optional<TestExamPaperListModel> paper = co_await std::move(fetch);
    if (!self) co_return;
    // Reached when the arguments name no topic, or its list failed, was empty or gave a paper
    // without ids.
    if (!paper && sources_.paperById) {
        auto byId = sources_.paperById(args_.id);
        paper = co_await std::move(byId);
        if (!self) co_return;
    }
    // Cleared before changed() is emitted, so listeners see either the paper or the missing mark
    // and no longer the loading state.
    linkedPaperLoading_ = false;
    // Without a paper the page says the test could not be loaded; what needs no paper (a paused
    // attempt handed over from another device) still runs.
    if (!paper) brainPaperMissing_ = true;
    else {
        // Lists may give only sId. Copying it lets the loads keyed on sid() run for this paper.
        if (paper->sid.value_or(QString()).isEmpty()) paper->sid = paper->sId;
        brainPaper_ = std::move(paper);
    }
    emit changed();
    startOpeningLoads();
}

// True for a variant such as "practice", false for none, an empty one or "resume". A "resume" link
// therefore takes the ordinary opening path in open().
bool ShowTestHub::wantsBrainLaunch() const {
    return args_.brainVariant && !args_.brainVariant->isEmpty() && *args_.brainVariant != QLatin1String("resume");
}

// Holds summaryLoads_ up for the whole wait. That is how the store's change handler knows the
// summary is this hub's, and why it leaves the paused check to this method.
QCoro::Task<void> ShowTestHub::loadSummaryThenCheck(QString sid) {
    if (!store_) co_return;
    QPointer<ShowTestHub> self(this);
    ++summaryLoads_;
    emit changed();
    auto load = store_->onExamAttemptList(sid);
    co_await std::move(load);
    if (!self) co_return;
    --summaryLoads_;
    emit changed();
    // Runs after the count has dropped and the summary is in place, so the sessions are judged
    // against the new attempts.
    co_await checkPausedTest();
}

void ShowTestHub::retrySummary() {
    const QString id = sid();
    if (!id.isEmpty()) startTask(QStringLiteral("hub attempt summary retry"), loadSummaryThenCheck(id));
}

// The refreshed session is not read here and no member is used after the wait. A failure is only
// logged and the page carries on without it.
QCoro::Task<void> ShowTestHub::hydrateSession(QString sid) {
    if (!sources_.refreshModuleSession) co_return;
    try {
        auto refresh = sources_.refreshModuleSession(sid);
        co_await std::move(refresh);
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "module session refresh failed:" << error.what();
    }
}

// Loads the practice state for sid() and then starts the insights. The force flag is handed on to
// both, so a forced refresh renews the cards together with the figures.
QCoro::Task<void> ShowTestHub::hydratePracticeOverview(bool force) {
    const QString id = sid();
    if (id.isEmpty() || !sources_.practice) co_return;
    QPointer<ShowTestHub> self(this);
    auto get = sources_.practice->getActive(id, force);
    PracticeState state = co_await std::move(get);
    if (!self) co_return;
    // The card's "Resume from Q…" and the player's opening question are one figure.
    if (state.stats && sources_.listResumable) {
        // If the saved sessions can't be read, the question index that came with the stats is kept
        // and the rest of the state is still shown.
        try {
            state.stats->resumeQuestionIndex = show_test_rules::practiceLeftOn(sources_.listResumable(), *state.stats);
        } catch (const std::exception& error) {
            qCDebug(lcTestHub) << "saved sessions unreadable:" << error.what();
        }
    }
    practiceState_ = state;
    emit changed();
    // Starts separate tasks, so a caller that awaits this method waits for the practice state but
    // not for the insights.
    hydrateAiSurfaces(force);
}

// Looks at args_.paper, not at a paper fetched later into brainPaper_. The crash state is kept
// only when it belongs to that paper, so another test's crash is not offered here.
QCoro::Task<void> ShowTestHub::hydrateCrashRecovery() {
    const auto& paper = args_.paper;
    if (!paper || paper->examName.value_or(QString()).isEmpty() || !sources_.anyActiveExam) co_return;
    try {
        std::optional<ExamState> state = sources_.anyActiveExam();
        if (state && crashBelongsTo(*state, *paper)) {
            crashedExam_ = std::move(state);
            emit changed();
        }
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "crash state unreadable:" << error.what();
    }
    co_return;
}

// Has no waits: it reads the saved sessions afresh and replaces both results together. If reading
// fails, the earlier results stay and changed() is not emitted.
QCoro::Task<void> ShowTestHub::checkPausedTest() {
    if (!sources_.listResumable) co_return;
    QList<McqSessionState> sessions;
    try {
        sessions = sources_.listResumable();
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "saved sessions unreadable:" << error.what();
        co_return;
    }
    pausedSession_ = show_test_rules::pausedSessionFor(sessions, args_.id, summary());
    resumable_ = show_test_rules::resumableUserExamIds(sessions);
    emit changed();
    // This check runs at opening, after each summary load and after some pages close. The flag is
    // set before the resume is scheduled, so later runs can't start a second one.
    if (args_.autoResume && pausedSession_ && !handoffResumeStarted_) {
        handoffResumeStarted_ = true;
        QPointer<ShowTestHub> self(this);
        // The zero delay lets this check return to its caller before the instruction page is
        // opened. The QPointer covers a hub that is gone by then.
        Clock::singleShot(0, this, [self] {
            if (self) startTask(QStringLiteral("hub handoff resume"), self->launchResumeFromHandoff());
        });
    }
}

QCoro::Task<void> ShowTestHub::launchResumeFromHandoff() {
    if (!args_.paper) co_return;
    // The paused session's own attempt id comes first, and the store's current one is used only
    // when that is empty.
    QString userExamId = pausedSession_ ? pausedSession_->userExamId.value_or(QString()) : QString();
    if (userExamId.isEmpty() && store_) userExamId = store_->userExamId().value_or(QString());
    co_await openInstruction(userExamId, true);
}

// Finds the paper, reads its saved sessions, then either resumes a paused timed test or starts
// practice.
QCoro::Task<void> ShowTestHub::autoLaunchFromBrain() {
    if (brainLaunchStarted_) co_return;
    QPointer<ShowTestHub> self(this);
    if (!args_.paper && !brainPaper_) {
        auto fetch = fetchBrainPaper();
        std::optional<TestExamPaperListModel> paper = co_await std::move(fetch);
        if (!self) co_return;
        if (!paper) {
            // brainLaunchStarted_ is still false on this path, so calling the method again tries
            // the fetch once more.
            brainPaperMissing_ = true;
            emit changed();
            co_return;
        }
        brainPaper_ = std::move(paper);
        emit changed();
    }
    // Tested again because two calls can both pass the first test and wait for a paper. The first
    // to get here goes on and the other stops.
    if (brainLaunchStarted_) co_return;
    brainLaunchStarted_ = true;
    emit changed();
    // One session per paper: a drill of a paper left part-way takes that session up again (a
    // timed test where it was paused, a practice at its question) instead of starting a second
    // one beside it. A paper found through the topic was unknown when the page opened, so its
    // sessions are read now.
    auto sessions = readSessionsOfBrainPaper();
    co_await std::move(sessions);
    if (!self) co_return;
    // A paused timed test comes before practice. Without one the launch is of the fresh kind,
    // which still continues an existing attempt when launchUserExamId returns its id.
    if (const std::optional<McqSessionState> paused = pausedTestOfBrainPaper()) {
        co_await openInstruction(paused->userExamId.value_or(QString()), true);
        co_return;
    }
    co_await launchPracticeDirect(LaunchKind::fresh);
}

// Awaits both reads one after the other, unlike the opening loads, because the caller decides from
// practiceState_ and summary() directly afterwards.
QCoro::Task<void> ShowTestHub::readSessionsOfBrainPaper() {
    const QString id = sid();
    if (id.isEmpty()) co_return;
    QPointer<ShowTestHub> self(this);
    auto practice = hydratePracticeOverview(false);
    co_await std::move(practice);
    if (!self || !store_) co_return;
    auto summary = loadSummaryThenCheck(id);
    co_await std::move(summary);
}

// Compares with sid() where checkPausedTest uses args_.id, since a drill may be opened under a
// topic id that no session carries. Unreadable sessions count as none, and the launch goes on to
// practice.
std::optional<McqSessionState> ShowTestHub::pausedTestOfBrainPaper() const {
    if (!sources_.listResumable) return std::nullopt;
    try {
        return show_test_rules::pausedSessionFor(sources_.listResumable(), sid(), summary());
    } catch (const std::exception& error) {
        qCDebug(lcTestHub) << "saved sessions unreadable:" << error.what();
    }
    return std::nullopt;
}

QCoro::Task<std::optional<TestExamPaperListModel>> ShowTestHub::fetchBrainPaper() {
    // The coach's topic drills ("mcq/topic/<topic id>") name their topic by the page's id.
    QString topic = args_.brainTopicId.value_or(QString());
    if (topic.isEmpty() && args_.type == QLatin1String("topic")) topic = args_.id;
    if (topic.isEmpty() || !sources_.topicPapers) co_return std::nullopt;
    QList<TestExamPaperListModel> papers;
    try {
        auto list = sources_.topicPapers(topic);
        papers = co_await std::move(list);
    } catch (const std::exception& error) {
        // A failed list is treated like an empty one: the caller gets no paper and decides what to
        // try next.
        qCDebug(lcTestHub) << "coach paper list failed:" << error.what();
        co_return std::nullopt;
    }
    if (papers.isEmpty()) co_return std::nullopt;
    // The page's id may be either of a paper's two ids. With papers A and B, opening under B's id
    // picks B, while opening under the topic's id matches neither and picks A, the first.
    auto match = std::find_if(papers.cbegin(), papers.cend(), [this](const TestExamPaperListModel& p) {
        return p.sId.value_or(QString()) == args_.id || p.sid.value_or(QString()) == args_.id;
    });
    const TestExamPaperListModel chosen = match != papers.cend() ? *match : papers.first();
    // A paper with neither id could not be used for any later load, so it counts as not found.
    if (chosen.sId.value_or(QString()).isEmpty() && chosen.sid.value_or(QString()).isEmpty()) co_return std::nullopt;
    co_return chosen;
}

// ---- AI surfaces ---------------------------------------------------------------------------------

template <typename Model>
QCoro::Task<void> ShowTestHub::loadAi(QCoro::Task<Model> call, std::optional<Model> ShowTestHub::*slot,
                                      bool (*keep)(const Model&)) {
    // Serves all the insight cards: the slot is a pointer to member, so the same steps can fill
    // fields of different types. The task is taken by value and so lives in the coroutine's frame
    // during the wait.
    QPointer<ShowTestHub> self(this);
    Model result = co_await std::move(call);
    if (!self || !keep(result)) co_return;
    this->*slot = std::move(result);
    emit changed();
}

void ShowTestHub::hydrateAiSurfaces(bool force) {
    const QString id = sid();
    if (id.isEmpty() || !sources_.ai) return;
    PracticeAiSurfaces& ai = *sources_.ai;
    // Has to come before the requests below, so that a forced reload does not meet the old
    // entries.
    if (force) ai.invalidateAi(id);
    // Each insight is a task of its own that fills one slot and emits changed(), so cards appear
    // as they arrive and a slow one does not hold back the others.
    startTask(QStringLiteral("hub recommendation"),
              loadAi(ai.getRecommendation(id, force), &ShowTestHub::recommendation_, &keepRecommendation));
    startTask(QStringLiteral("hub weak concepts"),
              loadAi(ai.getWeakConcepts(id, force), &ShowTestHub::weakConcepts_, &keepWeakConcepts));
    startTask(QStringLiteral("hub difficulty"), loadAi(ai.getDifficulty(id, force), &ShowTestHub::difficulty_, &keepDifficulty));
    startTask(QStringLiteral("hub time pattern"),
              loadAi(ai.getTimePattern(id, force), &ShowTestHub::timePattern_, &keepTimePattern));
    startTask(QStringLiteral("hub test gap"), loadAi(ai.getTestGap(id, force), &ShowTestHub::testGap_, &keepTestGap));
    startTask(QStringLiteral("hub related modules"),
              loadAi(ai.getRelatedModules(id, force), &ShowTestHub::relatedModules_, &keepRelated));
    startTask(QStringLiteral("hub prediction"), loadAi(ai.getPrediction(id, force), &ShowTestHub::prediction_, &keepPrediction));
}

// ---- instruction screen, timed test and attempt cards -------------------------------------------

QVariantMap ShowTestHub::baseArguments() const {
    // The id is the one the hub was opened under, not the paper's sid. The paper goes in as a
    // copy, so later changes to the hub's paper don't reach a page that is already open.
    QVariantMap arguments{{QStringLiteral("type"), args_.type}, {QStringLiteral("id"), args_.id}};
    if (effectivePaper()) arguments.insert(QStringLiteral("testExamPaperListModel"), QVariant::fromValue(*effectivePaper()));
    return arguments;
}

// The common way to the instruction page. Callers that may resume a session pass recheckAfter as
// true, because the session can have moved on or ended by the time the page closes.
QCoro::Task<void> ShowTestHub::openInstruction(QString userExamId, bool recheckAfter) {
    if (!shell_.open) co_return;
    QPointer<ShowTestHub> self(this);
    QVariantMap arguments = baseArguments();
    arguments.insert(QStringLiteral("userExamType"), kAllQuestions);
    arguments.insert(QStringLiteral("userExamId"), userExamId);
    auto page = shell_.open(instructionPage(), arguments);
    co_await std::move(page);
    if (self && recheckAfter) co_await self->checkPausedTest();
}

QCoro::Task<void> ShowTestHub::openTestCard() {
    // Same order of ids as the handoff resume: the paused session's attempt, then the store's,
    // then an empty id.
    QString userExamId = pausedSession_ ? pausedSession_->userExamId.value_or(QString()) : QString();
    if (userExamId.isEmpty() && store_) userExamId = store_->userExamId().value_or(QString());
    co_await openInstruction(userExamId, true);
}

QCoro::Task<void> ShowTestHub::launchTestMode() {
    if (!effectivePaper()) co_return;
    // Ignores a paused session and passes the store's attempt id, or an empty one when there is no
    // store.
    co_await openInstruction(store_ ? store_->userExamId().value_or(QString()) : QString(), false);
}

QCoro::Task<void> ShowTestHub::reattempt(mcq_exam_data::Attempt attempt) {
    // The main attempt's id is preferred. With main "M1" and own id "A7" the page gets "M1", and
    // with an empty main id it gets "A7".
    co_await openInstruction(attempt.mainUserExamId.isEmpty() ? attempt.userExamId : attempt.mainUserExamId, false);
}

QCoro::Task<void> ShowTestHub::openAnalysis(mcq_exam_data::Attempt attempt) {
    if (!shell_.open) co_return;
    QVariantMap arguments;
    if (effectivePaper()) arguments.insert(QStringLiteral("testExamPaperListModel"), QVariant::fromValue(*effectivePaper()));
    // Analysis is about this one sitting, so the attempt's own id is passed and not the main one
    // as in reattempt.
    arguments.insert(QStringLiteral("userExamId"), attempt.userExamId);
    auto page = shell_.open(analysisPage(), arguments);
    co_await std::move(page);
}

// Loads the questions of the crashed attempt's paper, puts them into the paper and opens the exam
// page on the same attempt.
QCoro::Task<void> ShowTestHub::onResumeCrashedAttempt() {
    if (!crashedExam_ || !effectivePaper()) co_return;
    QPointer<ShowTestHub> self(this);
    // Copied because crashedExam_ is a member that may change while the questions load.
    const ExamState state = *crashedExam_;
    if (shell_.loadingDialog) shell_.loadingDialog(true);
    QList<test_data::TestData> questions;
    if (sources_.crashQuestions) {
        auto load = sources_.crashQuestions(effectivePaper()->sId.value_or(QString()));
        questions = co_await std::move(load);
    }
    if (!self) co_return;
    if (shell_.loadingDialog) shell_.loadingDialog(false);
    // An empty answer leaves the paper's present questions alone, and the exam page is still
    // opened.
    if (!questions.isEmpty()) setTestList(std::move(questions));
    if (!shell_.open) co_return;
    // Copied only after setTestList, so the paper handed to the page carries the questions just
    // loaded.
    const TestExamPaperListModel paper = *effectivePaper();
    // The attempt id goes in under three keys, so the page works on the crashed attempt whichever
    // of them it reads.
    const QVariantMap arguments{
        {QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
        {QStringLiteral("id"), state.attemptId},
        {QStringLiteral("userexamId"), state.attemptId},
        {QStringLiteral("customTestId"), state.attemptId},
        {QStringLiteral("remainingTime"), paper.timeDuration.value_or(QString())},
        {QStringLiteral("examName"), paper.examName.value_or(QString())},
        {QStringLiteral("isTrend"), false},
        {QStringLiteral("isAllQSolve"), true},
        {QStringLiteral("type"), QStringLiteral("McqExam")},
    };
    auto page = shell_.open(examPage(), arguments);
    co_await std::move(page);
}

// ---- practice launches ---------------------------------------------------------------------------

void ShowTestHub::showLoader(const QString& text) {
    // Takes down a loader of this hub that is still up, so there is at most one to hide.
    dismissLoader();
    loaderShown_ = true;
    if (shell_.showLoader) shell_.showLoader(text);
}

// May be called repeatedly. A launch hides the loader before opening the player and
// launchPracticeDirect calls this again at the end, where the flag turns the second call into a
// no-op.
void ShowTestHub::dismissLoader() {
    if (!loaderShown_) return;
    loaderShown_ = false;
    if (shell_.hideLoader) shell_.hideLoader();
}

void ShowTestHub::message(const QString& text, int durationMs) {
    if (shell_.message) shell_.message(text, durationMs);
}

void ShowTestHub::setTestList(QList<test_data::TestData> questions) {
    // Without a paper there is nowhere to keep the questions and they are dropped.
    if (auto& paper = mutablePaper()) paper->test = std::move(questions);
}

// Chooses between two ways: an empty attempt id means a new attempt has to be created, otherwise
// the existing attempt's questions are loaded through the filter of this kind.
QCoro::Task<void> ShowTestHub::launchPracticeDirect(LaunchKind kind) {
    const auto& paper = effectivePaper();
    if (!paper || paper->sId.value_or(QString()).isEmpty()) co_return;
    QPointer<ShowTestHub> self(this);
    showLoader(loaderText(kind));
    const QString userExamId = launchUserExamId(kind, practiceState_, paper);
    try {
        if (userExamId.isEmpty()) {
            co_await launchFreshPractice(paper->sId.value_or(QString()));
        } else {
            co_await launchFilteredPractice(filterOf(kind), userExamId);
        }
    } catch (...) {
        // The loader must not stay up after a failure. The exception is passed on so that whoever
        // started the launch still learns of it.
        if (self) self->dismissLoader();
        throw;
    }
    // Covers the early returns of both launches, which may leave the loader showing.
    if (self) dismissLoader();
}

// The steps depend on each other: load the paper, shape the question list, store it, create the
// attempt, and only then open the player with the new attempt's id.
QCoro::Task<void> ShowTestHub::launchFreshPractice(QString examId) {
    if (!store_ || !effectivePaper()) co_return;
    QPointer<ShowTestHub> self(this);
    // The store can go away separately from the hub, so it is watched by a pointer of its own.
    // Between the first two waits only the store is used, and so only it is tested.
    QPointer<TestCategoryStore> store = store_;
    const auto window = practiceWindow(Clock::now(), effectivePaper()->timeDuration.value_or(QString()));
    auto history = store->onCreateTestHistoryCall(examId, QStringLiteral("exam"));
    co_await std::move(history);
    if (!store) co_return;
    auto paperLoad = store->onGetExamPaperDataApiCall(examId, true);
    co_await std::move(paperLoad);
    if (!self || !store) co_return;
    if (store->examPaperData().isEmpty()) {
        dismissLoader();
        if (shell_.retryMessage) {
            // Retrying runs this whole method again with the same exam id. The lambda holds a
            // QPointer because the message can outlast the hub.
            shell_.retryMessage(QStringLiteral("Couldn't load questions. Tap retry — we'll bypass the cache."), [self, examId] {
                if (self) startTask(QStringLiteral("hub practice retry"), self->launchFreshPractice(examId));
            });
        }
        co_return;
    }
    QList<test_data::TestData> questions;
    for (const ExamPaperDataModel& q : store->examPaperData()) questions.append(testDataFromPaperQuestion(q));
    const QString variant = args_.brainVariant.value_or(QString());
    // The cut comes before the shuffle, so shuffling changes the order of the chosen questions but
    // not which ones are chosen.
    questions = pretestCut(std::move(questions), variant, args_.pretestCount);
    if (variant == QLatin1String("practice") && !args_.interleaveTopicIds.isEmpty())
        std::shuffle(questions.begin(), questions.end(), *QRandomGenerator::global());
    // The list goes to the store and into the paper that openPlayer passes on, so both hold the
    // same questions in the same order.
    store->setQutestionList(questions);
    setTestList(questions);

    // Read before the creation call, since startExam() is also where that call's outcome is looked
    // up below.
    const std::optional<QString> mainId = store->startExam() ? store->startExam()->sId : std::nullopt;
    auto create = store->startCreateExam(examId, window.first, window.second, true, QString(), mainId.value_or(QString()));
    const QString userExamId = co_await std::move(create);
    if (!self || !store) co_return;
    // A message from the server is shown as it is and takes precedence over the general text used
    // for an empty attempt id.
    const QString error = store->startExam() && store->startExam()->err ? store->startExam()->err->message.value_or(QString())
                                                                        : QString();
    if (!error.isEmpty()) {
        dismissLoader();
        message(error);
        co_return;
    }
    // A creation that failed without a server message gives no attempt: opening the player
    // with an empty attempt id would lose every answer, so the student is told instead.
    if (userExamId.isEmpty()) {
        dismissLoader();
        message(QStringLiteral("Couldn't start practice — check your connection and try again."));
        co_return;
    }
    // openPlayer waits until the player closes, so the loader has to go first or it would stay up
    // the whole time.
    dismissLoader();
    co_await openPlayer(userExamId, {});
}

// Opens an existing attempt with the questions that pass the filter, and creates no new attempt.
QCoro::Task<void> ShowTestHub::launchFilteredPractice(QString filter, QString userExamId) {
    if (!store_) co_return;
    QPointer<ShowTestHub> self(this);
    QPointer<TestCategoryStore> store = store_;
    auto load = store->onGetPracticeExamPaperDataApiCall(userExamId, filter, true);
    co_await std::move(load);
    if (!self || !store) co_return;
    QList<ExamPaperDataModel> kept = filterQuestions(store->examPracticePaperData(), filter);
    // The store's list is narrowed to match what the player shows. If nothing was loaded there is
    // nothing to narrow and the store is left alone.
    if (!store->examPracticePaperData().isEmpty()) store->setExamPracticePaperData(kept);
    // Covers both an empty answer and a filter that matched nothing. The text depends on the
    // filter.
    if (kept.isEmpty()) {
        dismissLoader();
        message(emptyFilterMessage(filter));
        co_return;
    }
    QList<test_data::TestData> questions;
    for (const ExamPaperDataModel& q : kept) questions.append(testDataFromPaperQuestion(q));
    store->setQutestionList(questions);
    setTestList(questions);
    dismissLoader();
    QVariantMap extra;
    if (filter == QLatin1String("Bookmarked Questions")) extra.insert(QStringLiteral("isFromBookmarks"), true);
    // Without a start index the key is left out entirely, so the player is not told to begin at
    // any particular question.
    if (const std::optional<int> start = drillStartIndex(practiceState_, args_.resumeIndexHint)) extra.insert(QStringLiteral("startIndex"), *start);
    co_await openPlayer(userExamId, extra);
}

QCoro::Task<void> ShowTestHub::openPlayer(QString userExamId, QVariantMap extra) {
    if (!shell_.open) co_return;
    QPointer<ShowTestHub> self(this);
    QVariantMap arguments{{QStringLiteral("userexamId"), userExamId},
                          {QStringLiteral("isPracticeExam"), true},
                          {QStringLiteral("id"), args_.id},
                          {QStringLiteral("type"), args_.type}};
    if (effectivePaper()) arguments.insert(QStringLiteral("testData"), QVariant::fromValue(*effectivePaper()));
    // Inserted last, so a key in extra replaces one of the same name set above.
    arguments.insert(extra);
    auto page = shell_.open(practiceRoute(), arguments);
    co_await std::move(page);
    if (self) co_await self->refreshAfterPlayer();
}

// Runs when the player has closed. The forced overview also drops the cached insights, and the
// summary load ends with a paused check, so the page reflects the answers just given.
QCoro::Task<void> ShowTestHub::refreshAfterPlayer() {
    QPointer<ShowTestHub> self(this);
    co_await hydratePracticeOverview(true);
    if (!self) co_return;
    const QString id = sid();
    if (!id.isEmpty()) co_await loadSummaryThenCheck(id);
}

QCoro::Task<void> ShowTestHub::onRecommendationTap() {
    if (!recommendation_) co_return;
    // Worked out before any wait, because recommendation_ may be replaced while a launch is
    // running.
    const RecommendedLaunch launch = recommendedLaunch(recommendation_->actionKey);
    switch (launch.target) {
    case RecommendedLaunch::Target::reviewAll:
        co_await onPracticeReviewAll();
        break;
    case RecommendedLaunch::Target::timedTest:
        co_await launchTestMode();
        break;
    case RecommendedLaunch::Target::practice:
        co_await launchPracticeDirect(launch.kind);
        break;
    }
}

// ---- reviews -------------------------------------------------------------------------------------

QCoro::Task<void> ShowTestHub::onPracticeReviewAll() {
    // Candidates are tried in the given order until one has rows. With counts 0, 12 and 5 the
    // second is opened and the third is not asked for.
    const QStringList candidates = reviewCandidates(summary(), practiceState_);
    if (candidates.isEmpty()) {
        message(QStringLiteral("No attempt to review yet."));
        co_return;
    }
    if (!sources_.solutionReport) co_return;
    QPointer<ShowTestHub> self(this);
    if (shell_.loadingDialog) shell_.loadingDialog(true);
    QString found;
    QVariant rows;
    for (const QString& id : candidates) {
        auto report = sources_.solutionReport(id);
        const QPair<QVariant, int> answer = co_await std::move(report);
        if (!self) co_return;
        if (answer.second > 0) {
            found = id;
            rows = answer.first;
            break;
        }
    }
    if (shell_.loadingDialog) shell_.loadingDialog(false);
    if (found.isEmpty()) {
        // Reached when every candidate answered with a count of zero, which differs from having no
        // candidate at all.
        message(QStringLiteral("Could not load the review — the attempt isn't ready yet."));
        co_return;
    }
    if (!shell_.open) co_return;
    auto page = shell_.open(solutionRoute(), {{QStringLiteral("solutionReport"), rows},
                                              {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                              {QStringLiteral("userExamId"), found}});
    co_await std::move(page);
}

// Reviews exactly the attempt it is given. Unlike onPracticeReviewAll it does not look at the
// count and opens the page even when the report has no rows.
QCoro::Task<void> ShowTestHub::openReviewForAttempt(QString userExamId) {
    if (userExamId.isEmpty() || !sources_.solutionReport) co_return;
    QPointer<ShowTestHub> self(this);
    if (shell_.loadingDialog) shell_.loadingDialog(true);
    auto report = sources_.solutionReport(userExamId);
    const QPair<QVariant, int> answer = co_await std::move(report);
    if (!self) co_return;
    if (shell_.loadingDialog) shell_.loadingDialog(false);
    if (!shell_.open) co_return;
    auto page = shell_.open(solutionRoute(), {{QStringLiteral("solutionReport"), answer.first},
                                              {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                              {QStringLiteral("userExamId"), userExamId}});
    co_await std::move(page);
}

// ---- restart, filtered re-attempt, related module --------------------------------------------------

QCoro::Task<void> ShowTestHub::onPracticeRestart() {
    const QString id = sid();
    if (id.isEmpty() || !sources_.practice) co_return;
    QPointer<ShowTestHub> self(this);
    auto restart = sources_.practice->restart(id);
    const PracticeRestartResult result = co_await std::move(restart);
    if (!self) co_return;
    // A refused restart leaves practiceState_ untouched, so the page keeps showing the session as
    // it was.
    if (!result.ok) {
        message(QStringLiteral("Could not restart practice — try again."));
        co_return;
    }
    // The forced reload is awaited before the message, so the page has been refreshed by the time
    // the student reads that the session is ready.
    co_await hydratePracticeOverview(true);
    if (self) self->message(QStringLiteral("Fresh practice session ready."));
}

QCoro::Task<void> ShowTestHub::launchFilteredAttempt(QString filter) {
    // The filter works on the id the hub was opened under, not the paper's sid, so it can run even
    // when no paper is known.
    if (args_.id.isEmpty()) {
        message(QStringLiteral("Missing exam id — cannot filter."));
        co_return;
    }
    if (!sources_.reattempt) co_return;
    QPointer<ShowTestHub> self(this);
    if (shell_.progressMessage) shell_.progressMessage(QStringLiteral("Loading questions…"), 6000);
    auto create = sources_.reattempt(args_.id, filter);
    const std::optional<ExamReattemptResult> result = co_await std::move(create);
    if (!self) co_return;
    // Clears the progress text before any result is reported. Done later, it would wipe the error
    // message as well.
    if (shell_.clearMessages) shell_.clearMessages();
    // No result at all is reported as a network error, while a result without success means the
    // request was answered but gave no test, and the server's hint is preferred there.
    if (!result) {
        message(QStringLiteral("Network error. Try again."));
        co_return;
    }
    if (!result->success) {
        message(result->hint && !result->hint->isEmpty() ? *result->hint : QStringLiteral("No questions match this filter."));
        co_return;
    }
    if (!shell_.open) co_return;
    // Question count and time are passed as text, so 12 questions go in as "12".
    auto page = shell_.open(customTestPage(), {{QStringLiteral("type"), QStringLiteral("Custom")},
                                               {QStringLiteral("id"), result->customTestId},
                                               {QStringLiteral("title"), result->testName},
                                               {QStringLiteral("questionCount"), QString::number(result->totalQuestions)},
                                               {QStringLiteral("time"), QString::number(result->estimatedMinutes)},
                                               {QStringLiteral("isCustom"), true},
                                               {QStringLiteral("isBookmark"), false}});
    co_await std::move(page);
}

// The related module's hub is a page of its own above this one: it knows only the module's ids
// and name, and keeps this hub's type and id so the screens it opens are keyed alike.
QCoro::Task<void> ShowTestHub::onOpenRelatedModule(practice_insights::RelatedModule module) {
    if (module.examId.isEmpty() || !shell_.openHub) co_return;
    TestExamPaperListModel paper;
    // The module has one exam id, used for both fields: sid keys the new hub's summary and
    // practice loads, and sId its question loads.
    paper.sId = module.examId;
    paper.examName = module.examName;
    paper.sid = module.examId;
    paper.day = QStringLiteral("0");
    ShowTestArgs related;
    related.paper = paper;
    related.type = args_.type;
    related.id = args_.id;
    auto page = shell_.openHub(std::move(related), relatedHubPage());
    co_await std::move(page);
}
