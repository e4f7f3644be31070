#include "app/modules/timed_exam/view/exam_session_tracker.h"

#include <QTimer>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/countdown_timer.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"

ExamSessionTracker::ExamSessionTracker(const ExamLaunch& launch, QPointer<ExamStore> store, QPointer<AttemptEngineServices> services,
                                       QObject* parent)
    : QObject(parent), launch_(launch), store_(std::move(store)), services_(std::move(services)) {}

ExamSessionTracker::Beginning ExamSessionTracker::begin() {
    const QString sessionId = launch_.userexamId;
    if (sessionId.isEmpty() || !services_) return {};
    McqSessionPersistence& sessions = services_->sessions();
    if (sessions.openInAnotherWindow(sessionId)) return {Begun::openElsewhere};
    std::optional<McqSessionState> pending = services_->resume().consumePendingResume();
    if (pending && pending->userExamId == sessionId) {
        if (!sessions.attachExistingSession(sessions.freshest(*pending))) return {Begun::openElsewhere};
        resumedAfter(timeRunAtResume(*sessions.currentSession()));
        return {Begun::resumed};
    }
    const McqSessionState state = newRecord(launch_, store_ ? store_->questionList() : QList<test_data::TestData>());
    try {
        if (!sessions.startSession(state)) return {Begun::openElsewhere};
    } catch (const PausedSessionLimitReachedException& e) {
        return {Begun::overPauseLimit, e.current(), e.max()};
    }
    return {Begun::started};
}

bool ExamSessionTracker::resumesHere() const {
    if (launch_.userexamId.isEmpty() || !services_) return false;
    const std::optional<McqSessionState>& pending = services_->resume().pendingResume();
    return pending && pending->userExamId == launch_.userexamId;
}

McqSessionState ExamSessionTracker::newRecord(const ExamLaunch& launch, const QList<test_data::TestData>& held) {
    McqSessionState state;
    state.sessionId = launch.userexamId;
    state.sessionType = exam_type_rules::rulesFor(launch.type).sessionType;
    state.startedAt = IsoInstant::now();
    // A test of bookmarks or a custom test arrives with its questions in the store, not in a
    // paper: the session keeps them as its paper, so that it can be opened again anywhere.
    QList<test_data::TestData> questions = launch.questions();
    if (questions.isEmpty()) questions = held;
    state.totalQuestions = int(questions.size());
    for (const test_data::TestData& q : questions) state.questionIds << q.sId.value_or(QString());
    // The limit is the time the countdown runs for, its 90 s a question too for a paper without a
    // time: the time left a resume goes on from (and each card shows) is this limit less the time
    // used. A limit of none would start the resumed clock afresh, above where it was left.
    state.totalTimeLimitSeconds = launch.countdownSeconds();
    state.mockExamId = launch.id;
    state.userExamId = launch.userexamId;
    state.examName = launch.title(QString());
    if (launch.paper) {
        state.paperJson = QString::fromStdString(launch.paper->toJson().dump());
        state.categoryId = launch.paper->categoryId;
    } else if (!questions.isEmpty()) {
        TestExamPaperListModel paper;
        paper.examName = state.examName;
        paper.test = questions;
        state.paperJson = QString::fromStdString(paper.toJson().dump());
    }
    // Kept as a practice, such a test resumes in this screen by its type.
    if (state.sessionType == McqSessionType::practice && !launch.type.isEmpty()) state.examType = launch.type;
    if (!launch.customTestId.isEmpty()) state.topicId = launch.customTestId;
    return state;
}

void ExamSessionTracker::setCountdown(CountdownTimer* countdown) {
    countdown_ = countdown;
    countdownStartSeconds_ = countdown ? exam_type_rules::parseHmsToSeconds(countdown->getCurrentTime()) : 0;
}

// The time the attempt's clock had run when it is taken up again: its limit less the time the
// countdown goes on from. A real mock's clock ran on while it was left, so that is more than the
// session booked, and the time used from here on (what its hand-in says) must count it.
qint64 ExamSessionTracker::timeRunAtResume(const McqSessionState& session) const {
    qint64 limit = session.totalTimeLimitSeconds;
    if (limit <= 0 && launch_.paper && launch_.paper->timeDuration) limit = exam_type_rules::parseHmsToSeconds(*launch_.paper->timeDuration);
    const qint64 ran = countdown_ && limit > 0 ? limit - countdownStartSeconds_ : 0;
    return qMax(session.elapsedSeconds, ran);
}

void ExamSessionTracker::resumedAfter(qint64 seconds) {
    elapsedAtOpen_ = qMax<qint64>(0, seconds);
    lastTimerWrite_ = elapsedAtOpen_;
}

void ExamSessionTracker::tick() {
    if (elapsedSeconds() - lastTimerWrite_ >= kTimerWriteSeconds) writeTimer();
}

qint64 ExamSessionTracker::elapsedSeconds() const {
    if (leftAt_) return *leftAt_;
    const qint64 left = countdown_ ? exam_type_rules::parseHmsToSeconds(countdown_->getCurrentTime()) : countdownStartSeconds_;
    return elapsedAtOpen_ + qMax<qint64>(0, countdownStartSeconds_ - left);
}

void ExamSessionTracker::writeTimer() {
    if (!services_ || !countdown_ || (store_ && store_->isSubmit())) return;
    const qint64 elapsed = elapsedSeconds();
    lastTimerWrite_ = elapsed;
    services_->sessions().updateTimer(elapsed, elapsed);
}

void ExamSessionTracker::leaveAt(qint64 elapsed) {
    leftAt_ = qMax<qint64>(0, elapsed);
    writeTimer();
}

void ExamSessionTracker::leaving(const QString& questionId, int index) { leftQuestion_ = std::make_pair(questionId, index); }

// Whatever moved the store (a key, a button, either palette), the engine's per-question clock
// and the saved session follow the question on screen.
void ExamSessionTracker::followCurrentQuestion() {
    // The position is written once the move is painted (a timer event comes after the posted
    // paint), once however far the store moved; the answer itself was saved before the move.
    // Each write rewrites the whole attempt record, which would cost the frame.
    if (!positionWrite_) {
        positionWrite_ = new QTimer(this);
        positionWrite_->setSingleShot(true);
        positionWrite_->setInterval(0);
        connect(positionWrite_, &QTimer::timeout, this, [this] {
            if (!finished_) writeCurrentQuestion();
        });
    }
    positionWrite_->start();
}

void ExamSessionTracker::finish() {
    if (finished_) return;
    // A move of this very turn still reaches the saved session.
    if (positionWrite_ && positionWrite_->isActive()) {
        positionWrite_->stop();
        writeCurrentQuestion();
    }
    // However the screen closes (pause, exit, the program quitting), the time used stays used,
    // and so does the time of the question on screen since its last change: a resume carries
    // both on.
    if (!writeQuestionOnScreen() && elapsedSeconds() != lastTimerWrite_) writeTimer();
    finished_ = true;
}

bool ExamSessionTracker::writeQuestionOnScreen() {
    if (!services_ || !countdown_ || !store_ || store_->isSubmit() || !store_->question()) return false;
    const QString questionId = store_->question()->sId.value_or(QString());
    if (questionId.isEmpty()) return false;
    const int index = store_->currentQuestionIndex();
    const qint64 elapsed = elapsedSeconds();
    lastTimerWrite_ = elapsed;
    services_->sessions().updatePosition(
        index, elapsed, McqSessionPersistence::QuestionTime{questionId, index, exam_type_rules::parseHmsToSeconds(store_->tracker().getCurrentTime())});
    return true;
}

void ExamSessionTracker::writeCurrentQuestion() {
    if (!services_ || !store_) return;
    const int index = store_->currentQuestionIndex();
    std::optional<McqSessionPersistence::QuestionTime> left;
    if (leftQuestion_) {
        if (const ExamAnsModel* record = store_->answerFor(leftQuestion_->first))
            left = McqSessionPersistence::QuestionTime{leftQuestion_->first, leftQuestion_->second,
                                                       exam_type_rules::parseHmsToSeconds(record->timePerQuestion)};
        leftQuestion_.reset();
    }
    const qint64 elapsed = elapsedSeconds();
    lastTimerWrite_ = elapsed;
    services_->sessions().updatePosition(index, elapsed, left);
    try {
        if (services_->engine().state() && services_->engine().state()->attemptId == launch_.userexamId)
            services_->engine().goToQuestion(index);
    } catch (const std::exception&) {
        // The engine's clock is a convenience; the move stands.
    }
}
