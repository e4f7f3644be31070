#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <utility>

#include "app/models/test_data.h"

class AttemptEngineServices;
class McqSessionState;
class CountdownTimer;
class ExamStore;
struct ExamLaunch;
class QTimer;

// Keeps the resumable session of a timed attempt up to date with the time used and the question
// on screen, so a pause, a quit or a kill gives no time back and a resume opens where the student
// was. Each write rewrites the whole attempt record, so the time goes every few seconds and the
// position once a move has been painted.
class ExamSessionTracker : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kTimerWriteSeconds = 10;

    ExamSessionTracker(const ExamLaunch& launch, QPointer<ExamStore> store, QPointer<AttemptEngineServices> services, QObject* parent);

    // openElsewhere: another window of this home has the attempt open; nothing is kept here.
    enum class Begun { none, resumed, started, overPauseLimit, openElsewhere };
    struct Beginning {
        Begun how = Begun::none;
        int pausedNow = 0;  // over the limit: the paused sessions kept, and the most allowed
        int pausedMax = 0;
    };
    // Takes up the session the resume sheet handed over for this attempt, or starts a new one
    // (none without an attempt id; refused past the paused-session limit).
    Beginning begin();
    // The resume sheet handed over this attempt's session (begin takes it up).
    bool resumesHere() const;
    // The new session of an attempt opened with `launch`, whose questions are the launch's paper
    // or else `held` (the exam store's, as a test of bookmarks or a custom test arrives).
    static McqSessionState newRecord(const ExamLaunch& launch, const QList<test_data::TestData>& held);
    // The attempt's countdown, from which the time used on this screen is counted.
    void setCountdown(CountdownTimer* countdown);
    // A resumed attempt had used `seconds` before this screen.
    void resumedAfter(qint64 seconds);
    // A tick of the countdown: every few seconds the session learns the time used.
    void tick();
    // The seconds the attempt has run: before this screen (a resumed attempt) and on its countdown.
    qint64 elapsedSeconds() const;
    // Writes the time used into the session now.
    void writeTimer();
    // The attempt is left with `elapsed` seconds used (what the leave question showed): the
    // session keeps that time, whatever the countdown ran on while the question was read.
    void leaveAt(qint64 elapsed);
    // The student leaves question `index` (its id `questionId`): its time is written with the next position.
    void leaving(const QString& questionId, int index);
    // The store moved to another question: the position is written once the move is painted.
    void followCurrentQuestion();
    // The screen closes: a move of this very turn and the last seconds still reach the session;
    // nothing is written after this.
    void finish();

private:
    qint64 timeRunAtResume(const McqSessionState& session) const;
    void writeCurrentQuestion();
    // The time used and the question on screen with its time so far; false when there is none.
    bool writeQuestionOnScreen();

    const ExamLaunch& launch_;  // the screen's, which owns this tracker
    QPointer<ExamStore> store_;
    QPointer<AttemptEngineServices> services_;
    CountdownTimer* countdown_ = nullptr;
    qint64 elapsedAtOpen_ = 0;          // the saved session's time used, when resumed
    qint64 countdownStartSeconds_ = 0;  // what the countdown started from on this screen
    qint64 lastTimerWrite_ = 0;         // the elapsed seconds last written to the session
    std::optional<qint64> leftAt_;      // the time used the attempt was left with
    // The question a move left, whose time the next position write records.
    std::optional<std::pair<QString, int>> leftQuestion_;
    // Writes the position after the move's frame: a timer event comes after the posted paint.
    QTimer* positionWrite_ = nullptr;
    bool finished_ = false;
};
