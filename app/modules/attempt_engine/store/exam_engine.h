#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/modules/attempt_engine/store/app_lifecycle.h"
#include "app/modules/attempt_engine/store/clock_ticker.h"
#include "app/modules/attempt_engine/store/exam_state.h"

class ExamModeService;
class LocalExamStorage;
class ServerTimeSync;
class SessionLockService;

// A section change: the section left, the one entered, and how many ran out in between
// without ever being shown.
struct APP_EXPORT SectionChange {
    int from = 0;
    int to = 0;
    int skipped = 0;
    bool operator==(const SectionChange&) const = default;
};

// Runs one timed attempt at a time: owns the live ExamState, books the time spent on each
// question to the question on screen, ticks once a second, moves from section to section when a
// section's time is used up (several at once after a sleep), finalises once when the whole time
// is used up, and saves the state after every change through LocalExamStorage. It does not talk
// to the exam server about answers or submission: the screens do.
//
// The attempt's running time is measured on the monotonic clock while the program runs, so a
// wall clock set back never moves an attempt to an earlier section nor makes a time negative;
// an attempt read back after a restart continues from the wall-clock time since its start.
//
// Saves are synchronous and complete before an operation returns, so they never overlap; the
// signals are delivered later in the event loop, in emission order.
class APP_EXPORT ExamEngine : public QObject {
    Q_OBJECT
public:
    // The failure of an answer operation when no attempt runs.
    class StateError : public std::logic_error {
    public:
        StateError();
    };

    struct Hooks {
        // The device name recorded at start-up ("" or "unknown" when unknown).
        std::function<QString()> deviceName;
        // Records a study session with the offline study analytics.
        std::function<QCoro::Task<void>(QString contentId, QString contentType, QDateTime start, QDateTime end, Json metadata)>
            recordStudySession;
    };

    static constexpr qint64 kTickMs = 1000;
    static constexpr qint64 kSaveMs = 10'000;
    static constexpr qint64 kBoundaryGraceMs = 499;
    static constexpr qint64 kLongestBookedSpan = 86'400;

    ExamEngine(LocalExamStorage& storage, ServerTimeSync& serverTime, ExamModeService& examMode, SessionLockService& lock,
               AppLifecycle& lifecycle, Hooks hooks, QObject* parent = nullptr);
    ~ExamEngine() override;

    // The attempt being run, or null when idle. Only the engine changes it.
    const ExamState* state() const { return state_.get(); }
    bool observingLifecycle() const { return lifecycleConnection_.has_value(); }

    // Starts a new attempt (replacing any the engine holds, whose time is booked and saved
    // first) and returns it once it has been saved. Throws std::invalid_argument without seeds:
    // an attempt needs at least one section.
    const ExamState& startNewAttempt(const QString& attemptId, const QString& examId, const QString& examName,
                                     bool isSectionBased, const QList<SectionSeed>& seeds);
    // Continues a stored attempt (crash recovery): its time runs on from the wall-clock time
    // since its start, never from before the start of its current section.
    const ExamState& resumeAttempt(ExamState stored);

    // Answer operations on a question of the current section; an index outside the section
    // changes nothing. They throw StateError when no attempt runs.
    void selectAnswer(int questionIndex, const QString& optionId);
    void clearAnswer(int questionIndex);
    void toggleGuess(int questionIndex);
    void toggleReview(int questionIndex);
    // The student moved to another question of the current section (the index is clamped).
    // Nothing without an attempt; throws std::invalid_argument in a section without questions.
    void goToQuestion(int questionIndex);
    // Closes the attempt locally before the screen submits it: time booked, every section
    // completed, saved, the row marked awaiting submission, the timers stopped.
    void finalizeForSubmit();
    // The screen is closing: the engine saves and lets go of the attempt.
    void detach();

    // The engine's handler of the application's lifecycle notifications.
    void didChangeAppLifecycleState(AppLifecycleState state);

signals:
    // A second has passed: read `state` again.
    void timerTick();
    void sectionChanged(const SectionChange& change);
    // After each persisted change and each section change.
    void stateChanged();

private:
    struct QuestionClock {
        qint64 startMonotonicMs = 0;
        int sectionIndex = 0;
        int questionIndex = 0;
    };

    void adopt(std::unique_ptr<ExamState> state);
    void attachLifecycle();
    void detachLifecycle();
    void startTimers();
    void stopTimers();
    void onTick();
    void emitTick();
    void detectSectionBoundary();
    void detectExamComplete();
    void restartQuestionClock(int sectionIndex, int questionIndex);
    void accumulateTimeOnCurrentQuestion();
    SectionState& requireCurrentSection();
    void changeAnswer(int questionIndex, const std::function<void(QuestionAnswer&)>& change);
    void save();
    void persist();
    QString resolveDeviceId() const;
    // Delivers a signal later in the event loop (events are asynchronous for listeners).
    void post(std::function<void()> emitter);

    LocalExamStorage& storage_;
    ServerTimeSync& serverTime_;
    ExamModeService& examMode_;
    SessionLockService& lock_;
    AppLifecycle& lifecycle_;
    Hooks hooks_;

    std::unique_ptr<ExamState> state_;
    // The attempt's elapsed time when this engine took it up: what it ran before (a resumed
    // attempt, its time lying paused included) is not studied in this sitting.
    qint64 adoptedElapsedMs_ = 0;
    std::optional<QuestionClock> questionClock_;
    std::optional<QMetaObject::Connection> lifecycleConnection_;
    ClockTicker tickTimer_;
    ClockTicker saveTimer_;
};

QT_DECL_METATYPE_EXTERN(SectionChange, )
