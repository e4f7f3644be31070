#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/models/user_exam_answer.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/mock_attempt/store/linear_mock_launch.h"
#include "app/modules/mock_attempt/store/mock_answer_rules.h"
#include "app/modules/timed_exam/timed_exam.h"

// What the linear mock needs from the app around it; production wires the test store and the
// attempt services (linear_mock_backend.h), tests give scripted ones.
struct LinearMockBackend {
    // How the attempt's session record started: at a staged resume's question, or refused
    // because too many sessions are paused.
    struct Boot {
        std::optional<int> resumeIndex;
        bool limitReached = false;
        int limitCurrent = 0;
        int limitMaximum = 0;
    };
    // Posts one answer; completes when the server took it or the write was queued.
    std::function<QCoro::Task<void>(ApiService::AnswerWrite)> postAnswer;
    // The server's stored answer of one question of the attempt; none when it has none (or offline).
    std::function<QCoro::Task<std::optional<UserExamAnswer>>(QString userExamId, QString questionId)> loadAnswer;
    // The staged resume's spent seconds (wall clock, booked) when it belongs to this attempt.
    std::function<std::optional<std::pair<qint64, qint64>>(QString userExamId)> stagedSpent;
    // Starts the engine's attempt and the session record (takes the staged resume).
    std::function<QCoro::Task<Boot>(MockLaunch launch, qint64 totalSeconds)> boot;
    // Mirrors a choice (empty value: cleared) into the engine, the session and the local answers.
    std::function<void(MockLaunch launch, int index, QString value)> mirrorAnswer;
    // The answer this device holds for question `index` of the attempt: none when the device
    // knows nothing of that question, an empty text when the student cleared it here.
    std::function<std::optional<QString>(QString userExamId, int index)> heldAnswer;
    // Answer writes of the attempt kept on this device until the server takes them.
    std::function<int(QString userExamId)> heldWrites;
    // The screen moved to question `index`: the session record keeps it, so a resume opens there.
    std::function<void(int index)> moved;
    // Writes the session's elapsed seconds.
    std::function<void(qint64 elapsedSeconds)> saveElapsed;
    // Time is up: queue the automatic submission (real attempts), complete the session, release
    // the in-progress lock.
    std::function<void(MockLaunch launch, bool queueSubmission)> timeUp;
    // The screen closed: the engine lets the attempt go.
    std::function<void()> detach;
};

// The linear mock attempt: one question at a time against a local countdown, every answer sent
// the moment it is given. The screen draws from this store and calls its intents; the dialogs
// (review, time-up, report) are the screen's.
//
// Saves never overlap the student: each save takes the status when it starts and, when its post
// completes, clears only the flags it sent (a tap made while it waited stays). A mark or guess
// toggled and then left by Previous or a jump is posted before the move.
class LinearMockStore : public QObject {
    Q_OBJECT
public:
    LinearMockStore(MockLaunch launch, LinearMockBackend backend, QObject* parent = nullptr);
    ~LinearMockStore() override;

    // Starts the countdown, the engine and the session, and opens at "queNo".
    void start();
    // Stops the countdown and lets the engine go (the screen closed).
    void close();

    const MockLaunch& launch() const { return launch_; }
    const QList<test_data::TestData>& questions() const { return questions_; }
    int questionCount() const { return int(questions_.size()); }
    int currentIndex() const { return index_; }
    const test_data::TestData* current() const;
    std::optional<int> selectedOption() const { return selected_; }
    const mock_answer_rules::AnswerFlags& flags() const { return flags_; }
    bool isFirst() const { return first_; }
    bool isLast() const { return last_; }
    bool isBusy() const { return busy_ > 0; }
    // The paper's duration; none when "time_duration" is not "H:M:S" (the countdown never starts).
    std::optional<qint64> fullSeconds() const { return full_; }
    qint64 remainingSeconds() const { return remaining_; }
    bool isTimeUp() const { return timeUp_; }
    // True once time-up has queued this attempt's hand-in: nothing is left for the student to submit.
    bool handedInAtTimeUp() const { return handedInAtTimeUp_; }
    // "HH:MM:SS" of the time used, as the last save sent it.
    QString usedTime() const { return usedTime_; }
    // Saves whose post has not completed.
    int savesInFlight() const { return inFlight_; }
    // An answer of this screen was saved on the device (its first choice or Next).
    bool hasSaved() const { return saved_; }
    // The attempt's answer writes that wait on the device for the server, as last counted.
    int heldWrites() const { return held_; }
    // Counts the waiting writes again (the offline queue changed); `changed` when the count did.
    void recountHeld();
    // What the device holds for question `index` (see LinearMockBackend::heldAnswer).
    std::optional<QString> heldAnswerAt(int index) const;

    // ---- what the student does -----------------------------------------------------------------
    // Chooses option `i` (the chosen one again: deselects it) and sends the answer at once.
    void chooseOption(int i);
    // Toggles the guess mark; false (and nothing changes) while no option is chosen.
    bool toggleGuess();
    void toggleMark();
    // Sends the answer with the question's time stopped and moves on; on the last question it
    // stays and asks for the review (reviewRequested).
    void next();
    void previous();
    // Moves to question `index` (strip, palettes, review grid); outside the paper nothing happens.
    void jumpTo(int index);
    // One second of the countdown.
    void tick();
    // Completes when every save started so far has completed.
    QCoro::Task<void> settleSaves();
    // The student hands the attempt in while its time still runs: the countdown stops, no further
    // choice is taken and the attempt is finished on the device as its time-up finishes it,
    // without the automatic submission (the report asked for next submits it).
    void handIn();
    bool isHandedIn() const { return handedIn_; }
    // Whether the screen took up a paused session of its attempt (a resume), not a fresh start.
    bool isResumed() const { return resumed_; }

signals:
    // The question, its choice, the flags or the busy state changed.
    void changed();
    void remainingChanged(qint64 seconds);
    // Next was pressed on the last question: the screen opens the review.
    void reviewRequested();
    // The countdown reached zero (once).
    void timeUpReached();
    // The session boot was refused: too many paused sessions.
    void pauseLimitReached(int current, int maximum);
    void savesSettled();

private:
    QCoro::Task<void> save(bool stopTracker);
    QCoro::Task<void> loadStored(int index);
    QCoro::Task<void> moveTo(int index);
    QCoro::Task<void> bootSession();
    void setIndex(int index);
    void noteMove();
    QString selectedValue() const;
    void changeBusy(int delta);
    void showHeld(int index);
    void startCountdown();
    void onTimeUp();

    MockLaunch launch_;
    LinearMockBackend backend_;
    QList<test_data::TestData> questions_;
    int index_ = 0;
    std::optional<int> selected_;
    mock_answer_rules::AnswerFlags flags_;
    bool toggledSinceSave_ = false;
    bool first_ = true;
    bool last_ = false;
    int busy_ = 0;
    int inFlight_ = 0;
    bool saved_ = false;
    int held_ = 0;
    quint64 loadRun_ = 0;
    std::optional<qint64> full_;
    qint64 remaining_ = 0;
    bool timeUp_ = false;
    bool handedIn_ = false;
    bool handedInAtTimeUp_ = false;
    bool resumed_ = false;
    bool closed_ = false;
    QString usedTime_;
    std::unique_ptr<TimeTracker> tracker_;
    ClockTicker ticker_;
};
