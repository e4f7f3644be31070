#include "app/modules/mock_attempt/store/linear_mock_backend.h"

#include <QLoggingCategory>
#include <QPointer>
#include <memory>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/mock_engine_hold.h"
#include "app/modules/mock_attempt/store/mock_engine_start.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/sync/offline_queue.h"

Q_LOGGING_CATEGORY(lcLinearMock, "pelskora.mock_attempt.linear")

namespace linear_mock_backend {

McqSessionState freshSession(const MockLaunch& launch, qint64 totalSeconds) {
    McqSessionState s;
    s.sessionId = launch.userExamId;
    s.userExamId = launch.userExamId;
    s.sessionType = McqSessionType::mock;
    s.startedAt = IsoInstant::now();
    const QList<test_data::TestData> questions = launch.questions();
    s.totalQuestions = int(questions.size());
    for (const auto& q : questions) s.questionIds << q.sId.value_or(QString());
    s.totalTimeLimitSeconds = totalSeconds;
    s.mockExamId = launch.id;
    s.examName = launch.examName();
    return s;
}

namespace {

void writeLocalAnswer(const MockLaunch& launch, const QString& questionId, const QString& value) {
    if (launch.userExamId.isEmpty() || questionId.isEmpty() || value.isEmpty()) return;
    Box* box = BoxStore::instance().isOpen(QStringLiteral("user_progress")) ? BoxStore::instance().box(QStringLiteral("user_progress")) : nullptr;
    if (!box) return;
    LocalAnswer a;
    a.questionId = questionId;
    a.selectedOptionId = value;
    a.submittedAtMs = Clock::nowMs();
    a.sessionId = launch.userExamId;
    a.attemptType = QStringLiteral("mock");
    a.mockExamId = launch.id;
    try {
        box->put(a.compositeKey(), a.toJson());
    } catch (const std::exception&) {
        // The mirror is a convenience for the daily review: the server holds the answer.
    }
}

}  // namespace

LinearMockBackend production(TestCategoryStore* store, AttemptEngineServices* attempts) {
    QPointer<TestCategoryStore> st(store);
    QPointer<AttemptEngineServices> at(attempts);
    LinearMockBackend b;
    b.postAnswer = [st](ApiService::AnswerWrite write) -> QCoro::Task<void> {
        if (!st) co_return;
        auto posting = st->userAnswerMasterTest(std::move(write));
        co_await std::move(posting);
    };
    b.loadAnswer = [st](QString userExamId, QString questionId) -> QCoro::Task<std::optional<UserExamAnswer>> {
        if (!st) co_return std::nullopt;
        auto loading = st->questionAnswerById(userExamId, questionId);
        co_await std::move(loading);
        // The store keeps the last answer it loaded, whichever question it was: offline or after
        // a failure that is another question's, which must not show here.
        if (!st || !st->userAnswerExam() || st->userAnswerExam()->questionId != questionId) co_return std::nullopt;
        co_return st->userAnswerExam();
    };
    b.stagedSpent = [at](QString userExamId) -> std::optional<std::pair<qint64, qint64>> {
        if (!at || userExamId.isEmpty()) return std::nullopt;
        const auto& staged = at->resume().pendingResume();
        if (!staged || staged->userExamId != userExamId) return std::nullopt;
        if (staged->sessionType != McqSessionType::mock) return std::make_pair(staged->wallClockElapsedSeconds, staged->elapsedSeconds);
        // A real mock's timer keeps running while its screen is closed (the leave question says
        // so, and the resume prompt counts its time left that way): the time spent is the wall
        // clock's since the attempt began, never less than the session last booked.
        const qint64 sinceStart = (Clock::nowMs() * 1000 - staged->startedAt.micros()) / 1'000'000;
        return std::make_pair(std::max(staged->wallClockElapsedSeconds, sinceStart), staged->elapsedSeconds);
    };
    // This screen's share of the engine's run of its attempt (see `MockEngineHold`).
    auto hold = std::make_shared<MockEngineHold>();
    b.boot = [at, hold](MockLaunch launch, qint64 totalSeconds) -> QCoro::Task<LinearMockBackend::Boot> {
        LinearMockBackend::Boot boot;
        if (!at) co_return boot;
        if (const QString failure = mock_engine_start::startAndHold(*at, launch, *hold); !failure.isEmpty())
            qCWarning(lcLinearMock).noquote() << "[AACK] ExamEngine start (test mode) failed:" << failure;
        const std::optional<McqSessionState> staged = at->resume().consumePendingResume();
        try {
            if (staged && staged->userExamId == launch.userExamId) {
                at->sessions().attachExistingSession(*staged);
                boot.resumeIndex = staged->currentQuestionIndex;
            } else {
                at->sessions().startSession(freshSession(launch, totalSeconds));
            }
        } catch (const PausedSessionLimitReachedException& e) {
            boot.limitReached = true;
            boot.limitCurrent = e.current();
            boot.limitMaximum = e.max();
        } catch (const std::exception& e) {
            qCWarning(lcLinearMock) << "session record failed:" << e.what();
        }
        co_return boot;
    };
    b.mirrorAnswer = [at](MockLaunch launch, int index, QString value) {
        if (!at) return;
        try {
            if (at->engine().state()) {
                if (value.isEmpty()) at->engine().clearAnswer(index);
                else at->engine().selectAnswer(index, value);
            }
        } catch (const std::exception&) {
        }
        const QList<test_data::TestData> questions = launch.questions();
        const QString questionId = index >= 0 && index < questions.size() ? questions[index].sId.value_or(QString()) : QString();
        try {
            // A cleared choice is recorded as an empty option: an absent one would keep the old
            // choice in the record, and a resume would show it again.
            at->sessions().updateAnswer(questionId, index, std::optional<QString>(value), {}, {});
        } catch (const std::exception&) {
        }
        writeLocalAnswer(launch, questionId, value);
    };
    b.heldAnswer = [at](QString userExamId, int index) -> std::optional<QString> {
        if (!at || userExamId.isEmpty()) return std::nullopt;
        // This run's engine first; after a restart the engine starts the attempt empty and the
        // session record (kept across runs) holds the answers.
        const ExamState* state = at->engine().state();
        if (state && state->attemptId == userExamId && !state->sections.isEmpty()) {
            const auto& answers = state->sections.first().answers;
            if (index >= 0 && index < answers.size() && !answers[index].selectedOptionId.value_or(QString()).isEmpty())
                return answers[index].selectedOptionId;
        }
        const auto& session = at->sessions().currentSession();
        if (!session || session->userExamId != userExamId) return std::nullopt;
        for (const McqQuestionAnswer& a : session->answers)
            if (a.questionIndex == index) return a.selectedOptionId.value_or(QString());
        return std::nullopt;
    };
    b.heldWrites = [](QString userExamId) {
        if (userExamId.isEmpty()) return 0;
        return OfflineQueue::instance().pendingCountMatching(QStringLiteral("master_answer:") + userExamId + QLatin1Char(':'));
    };
    b.moved = [at](int index) {
        if (!at) return;
        try {
            at->sessions().updateCurrentIndex(index);
        } catch (const std::exception&) {
        }
    };
    b.saveElapsed = [at](qint64 elapsed) {
        if (!at) return;
        try {
            at->sessions().updateTimer(elapsed, elapsed);
        } catch (const std::exception&) {
        }
    };
    b.timeUp = [at](MockLaunch launch, bool queueSubmission) {
        if (!at) return;
        if (queueSubmission)
            startTask(QStringLiteral("LinearMock.autoSubmit"),
                      at->pendingSubmissions().enqueue(launch.mockExamId(),
                                                       Json{{"userExam_id", launch.userExamId.toStdString()},
                                                            {"auto_submitted", true},
                                                            {"auto_submit_reason", "timer_expired"}},
                                                       launch.userExamId));
        try {
            at->sessions().completeSession();
        } catch (const std::exception&) {
        }
        startTask(QStringLiteral("LinearMock.releaseLock"), at->mockExamLock().release());
    };
    b.detach = [at, hold] {
        const QString attempt = hold->attemptId();
        // A screen of the same attempt still open below keeps the engine and the session running.
        if (!hold->give() || !at) return;
        if (at->engine().state() && at->engine().state()->attemptId == attempt) at->engine().detach();
        // The last screen of the attempt lets go of its session record, saved as it stands: left
        // current, the periodic save would keep writing a paused attempt back after another sitting
        // of the program has submitted it.
        at->sessions().releaseSession(attempt);
    };
    return b;
}

}  // namespace linear_mock_backend
