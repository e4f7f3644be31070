/*
 * Holds the state of one practice mock screen: its own copy of the questions with picks and
 * bookmarks, the current index, the time spent and the id of the practice session. start takes up
 * what an earlier visit kept, tells the backend and looks for a practice session to resume; the
 * player built from bundle then drives answer, navigate and toggleBookmark. Those change the local
 * state first, signal it, and pass it on through backend callbacks whose posts run as tasks that
 * are not waited for. close ends it once, and coroutines that resume afterwards check for a closed
 * or destroyed store before touching it.
 */
#include "app/modules/mock_attempt/store/practice_mock_store.h"

#include <QPointer>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/mock_attempt/store/mock_answer_rules.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"

// The question list is read from the already moved-in launch, which needs `launch_` to be declared
// before `questions_`, as members are initialised in order of declaration.
PracticeMockStore::PracticeMockStore(MockLaunch launch, PracticeMockBackend backend, QObject* parent)
    : QObject(parent), launch_(std::move(launch)), backend_(std::move(backend)), questions_(launch_.questions()) {}

// Covers a screen that goes away without closing; after an explicit close this does nothing.
PracticeMockStore::~PracticeMockStore() { close(); }

QString PracticeMockStore::title() const {
    const QString name = launch_.examName();
    return name.isEmpty() ? QStringLiteral("Mock test") : name;
}

// An empty option counts as unanswered, the same as an absent one.
int PracticeMockStore::answeredCount() const {
    return int(std::count_if(questions_.begin(), questions_.end(),
                             [](const test_data::TestData& q) { return !q.selectedOption.value_or(QString()).isEmpty(); }));
}

void PracticeMockStore::start() {
    openedAtMs_ = Clock::nowMs();
    if (const auto at = launch_.queNoIndex()) index_ = *at;
    // Runs after the launch's own position is set, so that the position in the kept session, when
    // it is in range, wins.
    takeUpKeptSession();
    if (backend_.opened) backend_.opened(launch_);
    // Only a launch marked as practice gets a practice session; an unknown mode is treated like a
    // real attempt.
    if (launch_.isPracticeExam == std::optional<bool>(true)) startTask(QStringLiteral("PracticeMock.session"), startPracticeSession());
}

void PracticeMockStore::close() {
    if (closed_) return;
    // Must come before the flag is set, because recordTime does nothing on a closed store and the
    // last stretch of time would be lost.
    recordTime();
    closed_ = true;
    if (backend_.closed) {
        const QString content = !launch_.paperId().isEmpty() ? launch_.paperId() : launch_.userExamId;
        backend_.closed(answeredCount(), content, int(questions_.size()));
    }
}

// A continued attempt shows the answers its session kept, at the question it was left on; its
// time goes on from what the session counted.
void PracticeMockStore::takeUpKeptSession() {
    if (!backend_.keptSession || launch_.userExamId.isEmpty()) return;
    const std::optional<McqSessionState> kept = backend_.keptSession(launch_.userExamId);
    if (!kept) return;
    for (const McqQuestionAnswer& a : kept->answers) {
        const QString option = a.selectedOptionId.value_or(QString());
        // An entry without a pick is passed over, so it cannot wipe an option the question already
        // has.
        if (option.isEmpty()) continue;
        for (test_data::TestData& q : questions_)
            if (q.sId.value_or(QString()) == a.questionId) q.selectedOption = option;
    }
    // A position outside the paper is ignored and the launch's position stays.
    if (kept->currentQuestionIndex >= 0 && kept->currentQuestionIndex < questions_.size()) index_ = kept->currentQuestionIndex;
    elapsedBeforeSeconds_ = std::max<qint64>(0, kept->elapsedSeconds);
}

qint64 PracticeMockStore::elapsedSeconds() const {
    // Zero before start has run, and also when the clock was set back behind the opening time.
    // With 120 s kept from before and 65900 ms since opening, the total is 120 + 65 = 185.
    const qint64 since = openedAtMs_ > 0 ? std::max<qint64>(0, Clock::nowMs() - openedAtMs_) / 1000 : 0;
    return elapsedBeforeSeconds_ + since;
}

void PracticeMockStore::recordTime() {
    if (closed_ || !backend_.recordTime || launch_.userExamId.isEmpty()) return;
    backend_.recordTime(launch_.userExamId, elapsedSeconds());
}

QString PracticeMockStore::keptPaper() const {
    TestExamPaperListModel paper = launch_.paper.value_or(TestExamPaperListModel{});
    // The launch's id stands in only when the paper carries none.
    if (!paper.sId && !launch_.id.isEmpty()) paper.sId = launch_.id;
    paper.test = launch_.questions();
    paper.isPracticeMode = true;
    return QString::fromStdString(paper.toJson().dump());
}

Json PracticeMockStore::sessionQuestions() const {
    Json list = Json::array();
    for (const auto& q : questions_) {
        const QString id = q.sId.value_or(QString());
        // A question without an id cannot be named to the session, so it is left out; one without
        // a known key stays in with a null correct option.
        if (id.isEmpty()) continue;
        Json row{{"question_id", id.toStdString()}};
        row["correct_option"] = q.correctOption ? Json(q.correctOption->toStdString()) : Json();
        list.push_back(row);
    }
    return list;
}

QCoro::Task<void> PracticeMockStore::startPracticeSession() {
    const QString content = contentId();
    // With no content id or no question that has an id, there is nothing a session could be kept
    // for.
    if (content.isEmpty() || sessionQuestions().empty()) co_return;
    QPointer<PracticeMockStore> self(this);
    // Kept here: the screen (and this store) may be gone when the lookup ends.
    const auto start = backend_.startSession;
    // Name and questions are copied before the wait for the same reason as the callback: after it,
    // members may be read only through `self` once that is checked.
    const QString name = launch_.examName();
    const Json questions = sessionQuestions();
    std::optional<PracticeSession> found;
    if (backend_.getModuleSession) {
        auto looking = backend_.getModuleSession(content);
        found = co_await std::move(looking);
    }
    if (!self || self->closed_) {
        // The paper still gets its session on the server, so the next visit finds one to resume.
        // A session that was found is left as it is: a new one would become the paper's latest
        // and hide the progress it holds.
        if (!found && start) {
            auto creating = start(content, name, questions);
            (void)co_await std::move(creating);
        }
        co_return;
    }
    if (!found) {
        auto creating = self->createFreshSession();
        co_await std::move(creating);
        co_return;
    }
    // The session id stays unset until applyResumeChoice gets the student's choice, so answers
    // given before that are not written to a practice session.
    emit self->resumeOffered(*found);
}

QCoro::Task<void> PracticeMockStore::createFreshSession() {
    if (!backend_.startSession || closed_) co_return;
    QPointer<PracticeMockStore> self(this);
    auto starting = backend_.startSession(contentId(), launch_.examName(), sessionQuestions());
    const std::optional<PracticeSession> made = co_await std::move(starting);
    // When no session was made the id stays unset and the mock goes on; answers are still posted,
    // just not to a practice session.
    if (!self || self->closed_ || !made) co_return;
    self->sessionId_ = made->id;
    emit self->changed();
}

// The session is taken by value, so it does not depend on the caller's copy while this coroutine
// is suspended. No choice at all counts as a fresh start.
QCoro::Task<void> PracticeMockStore::applyResumeChoice(std::optional<PracticeResumeChoice> choice, PracticeSession session) {
    if (closed_) co_return;
    switch (choice.value_or(PracticeResumeChoice::fresh)) {
    case PracticeResumeChoice::resume:
        // The session goes on as it is: no second start on the server.
        sessionId_ = session.id;
        // An index outside the paper keeps the current question, but the session is resumed all
        // the same.
        if (session.currentQuestionIndex >= 0 && session.currentQuestionIndex < questions_.size())
            index_ = int(session.currentQuestionIndex);
        emit changed();
        co_return;
    case PracticeResumeChoice::review:
        emit snackBar(QStringLiteral("Review mode coming soon — your answers are saved."), 4000);
        break;
    case PracticeResumeChoice::wrongOnly:
        emit snackBar(QStringLiteral("Wrong-only practice coming soon — starting fresh for now."), 4000);
        break;
    case PracticeResumeChoice::fresh: break;
    }
    // Review, wrong-only and fresh all end here with a new session; the first two differ only in
    // the message shown.
    auto creating = createFreshSession();
    co_await std::move(creating);
}

// ---- the bundle ---------------------------------------------------------------------------------

AttemptQuestion PracticeMockStore::bundleQuestion(const test_data::TestData& q) {
    AttemptQuestion f;
    f.id = q.sId.value_or(QString());
    f.questionText = q.questionText.value_or(QString());
    f.questionTextFormatted = q.questionTextFormatted.value_or(QString());
    f.questionImages = q.questionImage.value_or(QStringList{});
    f.correctOption = std::nullopt;  // practice on a mock never reveals the key
    // An empty pick stays unset, so the player does not take the question for an answered one.
    if (const QString s = q.selectedOption.value_or(QString()); !s.isEmpty()) f.selectedOption = s;
    f.bookmarked = q.bookmarks.value_or(false);
    f.number = q.questionNumber ? Json(*q.questionNumber) : Json();
    f.topicName = q.topicName.value_or(QString());
    f.explanation = q.explanation.value_or(QString());
    f.conciseExplanation = q.conciseExplanation.value_or(QString());
    f.explanationImages = q.explanationImage.value_or(QStringList{});
    f.explanationTables = q.explanationTables.value_or(QList<Json>{});
    f.mcqDisplayId = q.mcqDisplayId.value_or(QString());
    f.solutionEnrichment = q.solutionEnrichment;
    f.subtopicName = q.subtopicName.value_or(QString());
    // The source reference is used only when the textbook is absent; a textbook that is present
    // but empty is kept.
    f.sourceTextbook = q.sourceTextbook.value_or(q.sourceReference.value_or(QString()));
    f.difficulty = q.difficulty.value_or(QString());
    f.calibratedDifficultyLabel = q.calibratedDifficultyLabel.value_or(QString());
    f.questionType = q.questionType.value_or(QString());
    if (q.estimatedTimeSeconds) f.estimatedTimeSeconds = int(*q.estimatedTimeSeconds);
    if (q.wordCount) f.wordCount = int(*q.wordCount);
    f.isImageBased = q.isImageBased;
    f.tags = q.tags.value_or(QStringList{});
    QList<Json> raw;
    const QList<test_data::Options> options = q.options.value_or(QList<test_data::Options>{});
    // The key comes from the option's place in the list, so the third option (j = 2) gets "C". The
    // player hands these keys back as answers, which makes the order of the options part of their
    // meaning.
    for (int j = 0; j < options.size(); ++j) {
        const QString text = options[j].answerTitle.value_or(options[j].value.value_or(QString()));
        raw << Json{{"key", QString(QChar(u'A' + j)).toStdString()},
                    {"text", text.toStdString()},
                    {"image", options[j].answerImage.value_or(QString()).toStdString()}};
    }
    return AttemptBundleBuilder::question(std::move(f), raw);
}

AttemptBundle PracticeMockStore::bundle(std::function<void()> onExit) {
    // The hooks can outlive the store inside the player. They go through this guarded pointer and
    // do nothing once the store is gone.
    QPointer<PracticeMockStore> self(this);
    AttemptCallbacks hooks;
    hooks.onAnswer = [self](int i, const QString& key, qint64 ms) {
        if (self) self->answer(i, key, ms);
    };
    hooks.onNavigate = [self](int i) {
        if (self) self->navigate(i);
    };
    // The player's own flag is ignored: toggleBookmark flips the state held here, which is also
    // what the next bundle shows.
    hooks.onToggleBookmark = [self](int i, bool) {
        if (self) self->toggleBookmark(i);
    };
    hooks.onExit = std::move(onExit);
    // The session-context hook is filled with the paper on purpose: the player saves it with its
    // session, so a paused practice mock resumes with its questions and choices.
    hooks.paperJsonProvider = [self]() -> std::optional<QString> {
        if (!self) return std::nullopt;
        return self->keptPaper();
    };
    QList<AttemptQuestion> list;
    for (const auto& q : questions_) list << bundleQuestion(q);
    const QString name = launch_.examName();
    // Read at each rebuild: the opener's countdown may have moved on since the last one.
    const std::optional<qint64> remaining = launch_.remainingNow();
    // The bundle opens at the store's current index with the picks and bookmarks made so far, so a
    // rebuild continues where the student is. Without a countdown the remaining time is passed as
    // none, not as 0.
    return AttemptBundleBuilder::build(std::move(hooks), index_, launch_.paperId(), name.isEmpty() ? QStringLiteral("Mock Exam") : name,
                                       AttemptMode::mock, std::move(list),
                                       remaining ? std::optional<int>(int(*remaining)) : std::nullopt,
                                       mock_time_rules::bundleTotalSeconds(launch_.paper ? launch_.paper->timeDuration : std::nullopt),
                                       launch_.userExamId);
}

// ---- hooks --------------------------------------------------------------------------------------

void PracticeMockStore::answer(int index, const QString& key, qint64 elapsedMs) {
    if (index < 0 || index >= questions_.size()) return;
    test_data::TestData& q = questions_[index];
    // Written to the store's own copy before anything is sent, so the pick stands whatever becomes
    // of the post.
    q.selectedOption = key;
    emit changed();
    ApiService::AnswerWrite w;
    w.userExamId = launch_.userExamId;
    w.questionId = q.sId.value_or(QString());
    w.selectedOption = key;
    w.attempted = true;
    w.time = mock_time_rules::elapsedText(elapsedMs);
    w.timePerQuestion = QStringLiteral("00:00:00");
    if (backend_.postAnswer) startTask(QStringLiteral("PracticeMock.answer"), backend_.postAnswer(w));
    // The practice session follows the answers, so the next visit resumes where this one stopped.
    const bool correct = q.correctOption && !key.isEmpty() && *q.correctOption == key;
    // Two positions go along: `index` is the question answered and `index_` the one the screen
    // stands on. Correctness is false when the question has no known key.
    if (sessionId_ && backend_.saveSessionAnswer)
        startTask(QStringLiteral("PracticeMock.sessionAnswer"), backend_.saveSessionAnswer(*sessionId_, index, key, correct, index_));
    if (backend_.answered) {
        const QString topic = launch_.examName().isEmpty() ? QStringLiteral("Mock test") : launch_.examName();
        // The hook's time is the attempt's clock, not the question's: no time on the question is
        // known here (as in the timed exam), and the mock has no guess flag.
        backend_.answered(w.questionId, topic, correct, 0, false);
    }
    if (backend_.picked) backend_.picked(q, key);
    if (backend_.markActivity) backend_.markActivity();
    // Saving the time with each answer and each move keeps the loss small if the app ends without
    // closing the screen.
    recordTime();
}

void PracticeMockStore::pauseAndLeave() {
    // Without a practice session there is nothing to pause or announce, but the screen is still
    // asked to leave. The pause is not waited for. Index 4 is announced as Q5.
    if (sessionId_) {
        if (backend_.pauseSession) startTask(QStringLiteral("PracticeMock.pause"), backend_.pauseSession(*sessionId_));
        emit snackBar(QStringLiteral("Session paused. Resume from Q%1 anytime.").arg(index_ + 1), 3000);
    }
    emit leaveRequested();
}

void PracticeMockStore::navigate(int index) {
    // A repeat of the current index is dropped, so it causes neither a redraw nor a time write.
    if (index < 0 || index >= questions_.size() || index == index_) return;
    index_ = index;
    emit changed();
    recordTime();
}

void PracticeMockStore::toggleBookmark(int index) {
    if (index < 0 || index >= questions_.size()) return;
    // Bookmarking also makes that question the current one, so a bundle rebuilt after the change
    // opens on it.
    index_ = index;
    test_data::TestData& q = questions_[index];
    const bool now = !q.bookmarks.value_or(false);
    q.bookmarks = now;
    emit changed();
    // The question is passed after its flag was changed, so the backend sees the new state both in
    // it and in `now`.
    if (backend_.bookmark) backend_.bookmark(q, launch_.paperId(), now);
    emit toast(now ? QStringLiteral("Question Bookmarked Successfully!") : QStringLiteral("Bookmark Removed!"));
}
