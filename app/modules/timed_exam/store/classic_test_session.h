#pragma once
#include <QPointer>
#include <QString>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/classic_test_launch.h"

// The resumable session of a classic timed test: started when the test opens (or taken up from
// the resume the student chose), kept up with every answer, move and the time used, and let go
// of when the screen closes, so that closing the window or quitting the program mid-test leaves
// it paused with its answers, its question and its clock. Ended with the attempt (submitted, or
// left with the exit question, which ends it).
class ClassicTestSession {
public:
    // Every this many seconds of the countdown the session learns the time used, so that a kill
    // loses at most that much.
    static constexpr qint64 kTimerWriteSeconds = 10;

    explicit ClassicTestSession(QPointer<AttemptEngineServices> services) : services_(std::move(services)) {}

    // The record of a new attempt opened with `launch`: a timed test with the paper it was given,
    // so that a resume anywhere opens it in the timed exam with its answers and time left.
    static McqSessionState newRecord(const ClassicTestLaunch& launch);

    // Takes up the resume held for this attempt (its record is returned, for the screen to open
    // at its question with its time left), else starts a new record. Nothing without an attempt
    // id, and nothing is kept when another window of this home has the attempt open or the
    // paused-session limit refuses it.
    std::optional<McqSessionState> begin(const ClassicTestLaunch& launch);
    // The launch a resumed record opens with: at its question, the countdown at the time it had left.
    static ClassicTestLaunch resumedLaunch(ClassicTestLaunch launch, const McqSessionState& session);

    // An answer as it was posted, at question `index`.
    void answered(int index, const ApiService::AnswerWrite& write);
    void moved(int index);
    // The time used so far; written every few seconds, or at once when `now`.
    void keepTime(qint64 elapsedSeconds, bool now = false);
    // The attempt ended: the record is no longer one to resume.
    void complete();
    // The screen closes: the record is saved as it stands and let go of.
    void release();

private:
    // The store while the current record is this attempt's (null otherwise).
    McqSessionPersistence* ours() const;

    QPointer<AttemptEngineServices> services_;
    SessionHold hold_;
    QString attemptId_;
    qint64 lastTimeWrite_ = 0;
};
