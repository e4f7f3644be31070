#pragma once
#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/linear_mock_launch.h"
#include "app/modules/shared_attempt/shared_attempt.h"

// The student's answer to the saved-session question.
enum class PracticeResumeChoice { resume, review, fresh, wrongOnly };

// What the practice mock needs from the app around it (practice_mock_backend.h wires production).
struct PracticeMockBackend {
    std::function<QCoro::Task<std::optional<PracticeSession>>(QString contentId)> getModuleSession;
    std::function<QCoro::Task<std::optional<PracticeSession>>(QString contentId, QString name, Json questions)> startSession;
    // Pauses the server practice session.
    std::function<QCoro::Task<void>(QString sessionId)> pauseSession;
    // Records one answer in the server practice session.
    std::function<QCoro::Task<void>(QString sessionId, int questionIndex, QString option, bool isCorrect, int currentIndex)>
        saveSessionAnswer;
    // Posts one answer to the mock's user exam.
    std::function<QCoro::Task<void>(ApiService::AnswerWrite)> postAnswer;
    // Saves a bookmark flip (server, daily-review pool).
    std::function<void(test_data::TestData question, QString examId, bool bookmarked)> bookmark;
    // The option just picked, for the daily review's mistakes (a right pick takes the question out).
    std::function<void(test_data::TestData question, QString picked)> picked;
    // The screen opened: resume card, engine, analytics.
    std::function<void(MockLaunch launch)> opened;
    // The screen closed: analytics (answered, content id, total) and the engine let go.
    std::function<void(int answered, QString contentId, int total)> closed;
    // An answer for analytics: question id, topic, correct, seconds spent, guessed.
    std::function<void(QString questionId, QString topic, bool correct, int seconds, bool guessed)> answered;
    // An answer counts for the daily streak.
    std::function<void()> markActivity;
    // The paused session this device keeps of the attempt (its answers, its place, its time),
    // when the screen continues one.
    std::function<std::optional<McqSessionState>(QString userExamId)> keptSession;
    // The attempt's time so far, written to the session it keeps.
    std::function<void(QString userExamId, qint64 elapsedSeconds)> recordTime;
};

// The practice mode of a mock: the student works at their own pace in the shared attempt
// screen, each answer goes to the mock's user exam at once and to the server practice session
// that lets the next visit resume. The screen shows `bundle()` and passes the player's hooks to
// the intents.
class PracticeMockStore : public QObject {
    Q_OBJECT
public:
    PracticeMockStore(MockLaunch launch, PracticeMockBackend backend, QObject* parent = nullptr);
    ~PracticeMockStore() override;

    void start();
    void close();

    // The paper has questions: the shared player shows it (otherwise the classic page).
    bool hasQuestions() const { return !questions_.isEmpty(); }
    const MockLaunch& launch() const { return launch_; }
    const QList<test_data::TestData>& questions() const { return questions_; }
    int currentIndex() const { return index_; }
    const std::optional<QString>& practiceSessionId() const { return sessionId_; }
    // "Mock test" unless the paper names itself.
    QString title() const;
    QString contentId() const { return launch_.paperId(); }
    // Questions with a chosen option.
    int answeredCount() const;
    // The attempt's time so far: what it had run before this screen and the time since it opened.
    qint64 elapsedSeconds() const;
    // The paper as the attempt's session keeps it: its questions, and marked as a practice, so
    // that it is continued here and not in the timed screens.
    QString keptPaper() const;

    // The player's input, built afresh from the paper and the position; `onExit` leaves the screen.
    AttemptBundle bundle(std::function<void()> onExit);
    // The player's question list alone (tests).
    static AttemptQuestion bundleQuestion(const test_data::TestData& q);

    // ---- the player's hooks ------------------------------------------------------------------
    void answer(int index, const QString& key, qint64 elapsedMs);
    void navigate(int index);
    void toggleBookmark(int index);
    // Pauses the practice session (when there is one, saying where the next visit resumes) and
    // asks the screen to leave (leaveRequested).
    void pauseAndLeave();
    // Acts on the saved-session question (none: dismissed).
    QCoro::Task<void> applyResumeChoice(std::optional<PracticeResumeChoice> choice, PracticeSession session);

signals:
    void changed();
    // A saved session exists: the screen asks what to do with it and calls applyResumeChoice.
    void resumeOffered(const PracticeSession& session);
    void snackBar(const QString& text, int ms);
    void toast(const QString& text);
    // The student paused: the screen closes.
    void leaveRequested();

private:
    QCoro::Task<void> startPracticeSession();
    QCoro::Task<void> createFreshSession();
    Json sessionQuestions() const;
    void takeUpKeptSession();
    void recordTime();

    MockLaunch launch_;
    PracticeMockBackend backend_;
    QList<test_data::TestData> questions_;
    int index_ = 0;
    std::optional<QString> sessionId_;
    bool closed_ = false;
    qint64 openedAtMs_ = 0;
    qint64 elapsedBeforeSeconds_ = 0;  // the time the attempt had run when this screen opened
};
