#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/models/user_exam_answer.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/classic_answer_rules.h"
#include "app/modules/timed_exam/store/classic_test_launch.h"

// What the classic timed test needs from the rest of the app; the screen wires it to the test
// store, the device claim, the exam-mode flag and the resume cards, tests to fakes.
struct ClassicTestBackend {
    // Posts one answer record (failures are the store's to log).
    std::function<QCoro::Task<void>(ApiService::AnswerWrite)> postAnswer;
    // The question's saved answer, or none when it could not be read.
    std::function<QCoro::Task<std::optional<UserExamAnswer>>(QString userExamId, QString questionId)> fetchAnswer;
    // Loads the attempt's answer-state counts (finishes whatever the outcome).
    std::function<QCoro::Task<void>(QString userExamId)> loadCounts;
    // Claims the attempt for this device (`transfer`: take it over from another device).
    std::function<QCoro::Task<MockClaimResult>(QString claimId, bool transfer)> claim;
    // Asks whether to move an attempt held elsewhere to this device.
    std::function<QCoro::Task<bool>(MockClaimResult)> askTransfer;
    std::function<void(QString claimId)> release;
    // Records a review mark set (true) or cleared on the question at `index` for the daily review.
    std::function<void(int index, bool marked)> reviewMark;
    std::function<void(bool on)> setExamMode;
    // Records the resume card (practice: a custom test card, else a mock card).
    std::function<void(bool practice, QString examId, QString title, int total, QString userExamId)> recordResume;
};

// The engine of the classic timed test: walks the paper one question at a time, counts its time
// down once a second, posts each answer the moment it is given, and says when the submission
// or the time-up sheet is due. A palette re-starts it in place at another question with the
// countdown carried over.
//
// Holds only its own state; the screen draws from the getters and redraws on `changed()`
// (not on ticks: the countdown holder has its own signal).
class ClassicTestEngine : public QObject {
    Q_OBJECT
public:
    using Toggles = classic_answer_rules::Toggles;

    ClassicTestEngine(ClassicTestLaunch launch, ClassicTestBackend backend, QObject* parent = nullptr);
    ~ClassicTestEngine() override;

    // Claims the attempt, turns exam mode on (not in practice), starts the countdown, opens the
    // starting question and records the resume card.
    void start();

    const ClassicTestLaunch& launch() const { return launch_; }
    const QList<test_data::TestData>& questions() const { return questions_; }
    int index() const { return index_; }
    const test_data::TestData* current() const;
    int selectedIndex() const { return selected_; }
    // The "value" of the selected option, or empty.
    QString selection() const;
    const Toggles& toggles() const { return toggles_; }
    bool atStart() const { return atStart_; }
    bool lastQuestion() const { return last_; }
    bool busy() const { return inFlight_ > 0; }
    bool claimed() const { return claimed_; }
    bool timedOut() const { return timedOut_; }
    bool hasTimeLimit() const { return total_.has_value(); }
    // The countdown holder (none for a paper without a time limit).
    const RemainingTimeHolder& remainingTime() const { return remaining_; }
    QTimer* timer() { return &timer_; }

    // An option card's tap: selects it, or clears the selection and the toggles when it was the
    // selected one, then posts the result.
    void tapOption(int optionIndex);
    // Mark for review: clears Guess and flips the plain mark (no option) or the answered mark.
    void tapMark();
    // Guess: false when no option is selected (nothing changes).
    bool tapGuess();
    // Saves the current question and, once posted, moves on (or, on the last question, asks for
    // the submission sheet).
    QCoro::Task<void> next();
    // One question back, without saving.
    void previous();
    // The back action: true when the exit question is due (first question), else one back.
    bool backPressed();
    // Re-starts in place at another question with a handed-over countdown (the side palette).
    void updateParameter(ClassicTestLaunch launch);
    // Loads the counts, then asks for the submission sheet.
    void requestSubmission();
    // Submit of a sheet: the countdown stops for good.
    void stopCountdown();
    // One countdown step (the 1 s timer calls it).
    void tick();
    // While the screen's guided tour is up the countdown stands still: those seconds are the
    // student's own, not the test's.
    void holdClock(bool held) { clockHeld_ = held; }
    // The attempt's elapsed time as the next post would send it.
    QString elapsedText() const;

signals:
    void changed();
    // The counts are loaded; show the submission sheet.
    void submissionDue();
    // The time ran out (the toast); `timeUpSheetDue` follows once the counts are loaded.
    void timeUp();
    void timeUpSheetDue();
    // The student declined to take the attempt over from another device.
    void claimAbandoned();
    // The claim failed for a reason other than a missing sign-in.
    void claimFailed();

private:
    void init();
    void updateTimer();
    void openQuestion(int index);
    QCoro::Task<void> save();
    void restoreCurrent();
    void loadCountsThen(void (ClassicTestEngine::*signal)());
    static QCoro::Task<void> restore(QPointer<ClassicTestEngine> self, QString questionId, int token);
    static QCoro::Task<void> claimTask(QPointer<ClassicTestEngine> self, QString claimId);
    static QCoro::Task<void> countsTask(QPointer<ClassicTestEngine> self, QString userExamId, void (ClassicTestEngine::*signal)());
    void setBusy(int delta);

    ClassicTestLaunch launch_;
    ClassicTestBackend backend_;
    QList<test_data::TestData> questions_;
    int index_ = 0;
    int selected_ = -1;
    Toggles toggles_;
    bool atStart_ = true;
    bool last_ = false;
    std::optional<qint64> total_;
    RemainingTimeHolder remaining_;
    QTimer timer_;
    int inFlight_ = 0;
    int restoreToken_ = 0;
    QString claimId_;
    bool claimed_ = false;
    bool timedOut_ = false;
    bool clockHeld_ = false;
    bool started_ = false;
    bool disposed_ = false;
};
