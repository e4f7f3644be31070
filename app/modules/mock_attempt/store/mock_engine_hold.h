#pragma once
#include <QString>

class ExamEngine;

// A mock screen's share of the attempt engine. Every screen of one attempt on the stack shares
// the engine's run of that attempt (a practice page pushed over the linear mock of the same
// attempt finds it running); only the last screen to close lets the engine go, so closing a page
// on top never stops the attempt of the screen below it.
class MockEngineHold {
public:
    MockEngineHold() = default;
    MockEngineHold(const MockEngineHold&) = delete;
    MockEngineHold& operator=(const MockEngineHold&) = delete;
    ~MockEngineHold() { give(); }

    // Takes this screen's share of `attemptId` on `engine` (once; an empty id takes nothing).
    void take(const ExamEngine* engine, const QString& attemptId);
    // Gives the share back. True when it was the attempt's last share: the caller lets the engine
    // go, if the engine still runs this attempt.
    bool give();
    bool held() const { return engine_ != nullptr; }
    const QString& attemptId() const { return attemptId_; }

    // Shares of `attemptId` on `engine` still held.
    static int sharesOf(const ExamEngine* engine, const QString& attemptId);

private:
    const ExamEngine* engine_ = nullptr;
    QString attemptId_;
};
