#include "app/modules/timed_exam/store/classic_test_session.h"

#include <QLoggingCategory>

#include "app/modules/timed_exam/store/classic_answer_rules.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"

Q_LOGGING_CATEGORY(lcClassicSession, "pelskora.timed_exam.session")

McqSessionState ClassicTestSession::newRecord(const ClassicTestLaunch& launch) {
    McqSessionState s;
    s.sessionId = launch.userExamId;
    s.userExamId = launch.userExamId;
    s.sessionType = McqSessionType::test;
    s.startedAt = IsoInstant::now();
    s.examName = launch.title();
    const QList<test_data::TestData> questions = launch.questions();
    s.totalQuestions = int(questions.size());
    for (const test_data::TestData& q : questions) s.questionIds << q.sId.value_or(QString());
    s.totalTimeLimitSeconds = classic_answer_rules::parseDuration(launch.paper.timeDuration).value_or(0);
    // The paper (a module's has no id of its own) goes with the record: a resume opens it from
    // there, wherever it is pressed.
    const QString examId = launch.claimId();
    if (!examId.isEmpty()) s.mockExamId = examId;
    s.paperJson = QString::fromStdString(launch.paper.toJson().dump());
    s.categoryId = launch.paper.categoryId;
    // A custom module's test is kept as the timed exam keeps a custom test (a session of the
    // test's type), listed as the custom test it is; kept under the module as its exam, it goes
    // on in this screen, handed in and reported as the module's test.
    if (launch.type == QLatin1String("Custom")) {
        s.sessionType = exam_type_rules::rulesFor(launch.type).sessionType;
        s.examType = launch.type;
        if (!examId.isEmpty()) s.topicId = examId;
    }
    return s;
}

std::optional<McqSessionState> ClassicTestSession::begin(const ClassicTestLaunch& launch) {
    attemptId_ = launch.userExamId;
    if (attemptId_.isEmpty() || !services_) return std::nullopt;
    McqSessionPersistence& sessions = services_->sessions();
    if (sessions.openInAnotherWindow(attemptId_)) return std::nullopt;
    std::optional<McqSessionState> resumed;
    std::optional<McqSessionState> pending = services_->resume().consumePendingResume();
    try {
        if (pending && pending->userExamId.value_or(pending->sessionId) == attemptId_) {
            if (sessions.attachExistingSession(sessions.freshest(*pending))) resumed = sessions.currentSession();
        } else {
            sessions.startSession(newRecord(launch));
        }
    } catch (const PausedSessionLimitReachedException&) {
        qCInfo(lcClassicSession) << "pause limit reached: this attempt keeps no session";
    } catch (const std::exception& e) {
        qCWarning(lcClassicSession).noquote() << "starting the session failed:" << e.what();
    }
    hold_.note(sessions, attemptId_);
    if (resumed) lastTimeWrite_ = resumed->elapsedSeconds;
    return resumed;
}

ClassicTestLaunch ClassicTestSession::resumedLaunch(ClassicTestLaunch launch, const McqSessionState& session) {
    const QList<test_data::TestData> questions = launch.questions();
    // Named even when it is the first: the screen dresses a question opened by its number with
    // the answer the server holds for it.
    const int at = session.currentQuestionIndex;
    if (at >= 0 && at < questions.size()) launch.queNo = questions[at].questionNumber.value_or(at + 1);
    const std::optional<qint64> total = classic_answer_rules::parseDuration(launch.paper.timeDuration);
    if (total) {
        // The countdown goes on from what was left, as a palette's re-start carries it.
        launch.fromPallete = true;
        launch.remainingTime = std::make_shared<RemainingTimeNotifier>(std::max<qint64>(*total - session.elapsedSeconds, 0));
    }
    return launch;
}

McqSessionPersistence* ClassicTestSession::ours() const {
    McqSessionPersistence* sessions = hold_.sessions();
    if (!sessions) return nullptr;
    const std::optional<McqSessionState>& current = sessions->currentSession();
    return current && current->sessionId == attemptId_ ? sessions : nullptr;
}

void ClassicTestSession::answered(int index, const ApiService::AnswerWrite& write) {
    McqSessionPersistence* sessions = ours();
    if (!sessions || index < 0) return;
    // A guess carries its option in the guess field alone.
    const QString option = !write.selectedOption.isEmpty() ? write.selectedOption : write.guess;
    sessions->updateAnswer(write.questionId, index, option, !write.guess.isEmpty(),
                           write.markedForReview || write.attemptedMarkedForReview);
}

void ClassicTestSession::moved(int index) {
    McqSessionPersistence* sessions = ours();
    if (sessions && sessions->currentSession()->currentQuestionIndex != index) sessions->updateCurrentIndex(index);
}

void ClassicTestSession::keepTime(qint64 elapsedSeconds, bool now) {
    McqSessionPersistence* sessions = ours();
    if (!sessions || elapsedSeconds < 0) return;
    if (!now && elapsedSeconds - lastTimeWrite_ < kTimerWriteSeconds) return;
    lastTimeWrite_ = elapsedSeconds;
    sessions->updateTimer(elapsedSeconds, elapsedSeconds);
}

void ClassicTestSession::complete() {
    if (McqSessionPersistence* sessions = ours()) sessions->completeSession();
    hold_ = SessionHold();
}

void ClassicTestSession::release() { hold_.release(); }
