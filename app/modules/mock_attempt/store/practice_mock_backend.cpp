/*
 * Builds the set of callbacks through which the practice mock store reaches the rest of the app:
 * practice sessions, answer posting, bookmarks, the engine, the resume records and analytics. The
 * callbacks hold guarded pointers to the services and do nothing, or return none, once a service
 * is gone. Opening and closing work as a pair over one shared engine hold: opening takes a share
 * of the engine's run, and closing gives it back and detaches the engine when no other screen
 * holds it. Failures while starting the engine, reading paused sessions or saving time are logged
 * and do not reach the store.
 */
#include "app/modules/mock_attempt/store/practice_mock_backend.h"

#include <QLoggingCategory>
#include <QPointer>
#include <memory>

#include "app/core/task_starter.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/mock_engine_hold.h"
#include "app/modules/mock_attempt/store/mock_engine_start.h"
#include "app/modules/mock_attempt/store/mock_time_rules.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/engagement/analytics_service.h"

Q_LOGGING_CATEGORY(lcPracticeMock, "pelskora.mock_attempt.practice")

namespace practice_mock_backend {

PracticeMockBackend production(TestCategoryStore* store, AttemptEngineServices* attempts, std::function<void()> markActivity,
                               ReportsCategoryStore* reports, QObject* context) {
    // Guarded pointers, because the callbacks may be called after these objects are destroyed;
    // each then reads as null.
    QPointer<TestCategoryStore> st(store);
    QPointer<ReportsCategoryStore> rs(reports);
    QPointer<QObject> where(context);
    QPointer<AttemptEngineServices> at(attempts);
    PracticeMockBackend b;
    b.getModuleSession = [at](QString contentId) -> QCoro::Task<std::optional<PracticeSession>> {
        if (!at) co_return std::nullopt;
        // A lambda's captures live in its closure and not in the coroutine's frame. These
        // coroutines therefore use `at` before they suspend; reading it after the co_await would
        // need the closure to be still alive.
        auto looking = at->practiceSessions().getModuleSession(contentId);
        co_return co_await std::move(looking);
    };
    b.startSession = [at](QString contentId, QString name, Json questions) -> QCoro::Task<std::optional<PracticeSession>> {
        if (!at) co_return std::nullopt;
        auto starting = at->practiceSessions().startSession(contentId, name, questions);
        co_return co_await std::move(starting);
    };
    b.saveSessionAnswer = [at](QString sessionId, int index, QString option, bool correct, int current) -> QCoro::Task<void> {
        if (!at) co_return;
        auto saving = at->practiceSessions().saveAnswer(sessionId, index, option, correct, current);
        co_await std::move(saving);
    };
    b.pauseSession = [at](QString sessionId) -> QCoro::Task<void> {
        if (!at) co_return;
        auto pausing = at->practiceSessions().pauseSession(sessionId);
        co_await std::move(pausing);
    };
    b.postAnswer = [st](ApiService::AnswerWrite w) -> QCoro::Task<void> {
        if (!st) co_return;
        auto posting = st->userAnswerMasterTest(std::move(w));
        co_await std::move(posting);
    };
    b.bookmark = [at, rs, where](test_data::TestData question, QString examId, bool bookmarked) {
        // The two halves are independent: without a reports store the bookmark is not posted, but
        // the daily-review recorder still gets the toggle.
        if (rs) startTask(QStringLiteral("PracticeMock.bookmark"), [rs, where, examId, question, bookmarked]() -> QCoro::Task<void> {
            if (!rs) co_return;
            auto posting = rs->onBookMarkQuestion(where.data(), bookmarked, examId, question.sId.value_or(QString()));
            co_await std::move(posting);
        });
        if (at) at->dailyReviewRecorder().bookmarkToggle(question, examId, bookmarked);
    };
    b.picked = [at](test_data::TestData question, QString picked) {
        if (at) at->dailyReviewRecorder().recordPick(question, picked);
    };
    // This screen's share of the engine's run of its attempt (see `MockEngineHold`).
    auto hold = std::make_shared<MockEngineHold>();
    // The hold is captured by shared pointer, so this callback, `closed` and copies of the backend
    // all work on the same single share.
    b.opened = [at, hold](MockLaunch launch) {
        const QList<test_data::TestData> questions = launch.questions();
        const QString title = launch.examName().isEmpty() ? QStringLiteral("Mock test") : launch.examName();
        if (at && !launch.userExamId.isEmpty()) {
            // The resume record takes a position counted from 1: index 4 is recorded as 5, and a
            // launch without a position as 1.
            const int current = launch.queNoIndex().value_or(0) + 1;
            at->smartResume().recordMockExam(current, launch.paperId(), title, int(questions.size()), launch.userExamId);
            if (const QString failure = mock_engine_start::startAndHold(*at, launch, *hold); !failure.isEmpty())
                qCWarning(lcPracticeMock).noquote() << "[AACK] ExamEngine start failed:" << failure;
        }
        // A paper without an id is counted under its attempt id.
        const QString content = !launch.paperId().isEmpty() ? launch.paperId() : launch.userExamId;
        startTask(QStringLiteral("PracticeMock.analyticsStart"), AnalyticsService::trackMcqPracticeStart(content, int(questions.size()), title));
    };
    b.closed = [at, hold](int answered, QString contentId, int total) {
        startTask(QStringLiteral("PracticeMock.analyticsPause"), AnalyticsService::trackPracticeSessionPause(answered, contentId, total));
        // Names the run this screen held. The engine is detached only if this was the last share
        // and its state still shows this attempt, so a run of another attempt begun since then
        // goes on. The share is given back first in the condition, even when the services are
        // gone.
        const QString attempt = hold->attemptId();
        // A screen of the same attempt still open below keeps the engine running.
        if (hold->give() && at && at->engine().state() && at->engine().state()->attemptId == attempt) at->engine().detach();
    };
    b.answered = [](QString questionId, QString topic, bool correct, int seconds, bool guessed) {
        startTask(QStringLiteral("PracticeMock.analyticsAnswer"), AnalyticsService::trackMcqAnswer(questionId, topic, correct, seconds, guessed));
    };
    // May be empty; the store tests it before calling.
    b.markActivity = std::move(markActivity);
    // The session handed over by the place that resumed it, else the one stored for the attempt.
    b.keptSession = [at](QString userExamId) -> std::optional<McqSessionState> {
        if (!at) return std::nullopt;
        const std::optional<McqSessionState>& pending = at->resume().pendingResume();
        // A pending session that names no attempt is matched by its own session id. The pending
        // one is tried first, so it wins over a stored session of the same attempt.
        if (pending && pending->userExamId.value_or(pending->sessionId) == userExamId) return pending;
        try {
            for (const McqSessionState& s : at->sessions().listResumable())
                if (s.sessionId == userExamId) return s;
        } catch (const std::exception& e) {
            // A failed read counts as no kept session, so the attempt opens without earlier
            // answers instead of not opening.
            qCWarning(lcPracticeMock).noquote() << "[practice mock] reading the paused sessions failed:" << e.what();
        }
        return std::nullopt;
    };
    b.recordTime = [at](QString userExamId, qint64 elapsedSeconds) {
        if (!at) return;
        const std::optional<McqSessionState>& current = at->sessions().currentSession();
        // The session store has one current session; when that belongs to another attempt, writing
        // here would put this screen's time on it.
        if (!current || current->sessionId != userExamId) return;
        // The practice store also records time while closing, which its destructor runs, and an
        // exception leaving a destructor would end the program.
        try {
            at->sessions().updateTimer(elapsedSeconds, elapsedSeconds);
        } catch (const std::exception& e) {
            qCWarning(lcPracticeMock).noquote() << "[practice mock] saving the time failed:" << e.what();
        }
    };
    return b;
}

}  // namespace practice_mock_backend
