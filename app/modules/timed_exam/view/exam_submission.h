#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/timed_exam/store/exam_launch.h"

class AttemptEngineServices;
class CountdownTimer;
class ExamStore;
class SubmissionSummaryDialog;
class TestCategoryStore;
class QWidget;

// How a timed attempt ends once the student or the clock submits it: the answer on screen and
// every unsaved one go out first; a test is then closed on the server (or its submission held
// until the server is back), a mock lets go of its lock and is no longer offered for resume;
// then the page that follows opens (the test's report, the mock's detail page, or the pages
// beneath). The screen keeps the attempt itself and lends the submission what it needs.
class ExamSubmission : public QObject {
    Q_OBJECT
public:
    // What the screen does for the submission.
    struct Host {
        std::function<QString()> timeText;       // the countdown's "HH:MM:SS"
        std::function<CountdownTimer*()> countdown;  // the countdown itself, once it runs
        std::function<void()> stopCountdown;
        std::function<qint64()> timeUsed;       // seconds the attempt's clock used, over every opening
        std::function<void()> saveCurrent;      // the answer on screen, saved as on every move
        std::function<void()> tearDown;         // ends the attempt's timers, engine and session
        std::function<void(int)> closeScreens;  // pops that many pages
        std::function<void()> closeToItsPage;   // back to the page the attempt belongs to
    };
    ExamSubmission(QWidget* screen, const ExamLaunch& launch, QPointer<ExamStore> store, QPointer<AttemptEngineServices> services,
                   Host host);

    // The final submission (the confirmation's "Submit", the time-up, the summary of a mock).
    QCoro::Task<void> submit();
    // The summary of the attempt with its counts, whose "Submit" ends it.
    QCoro::Task<void> openSummary();
    // The window closes while a mock's hand-in is still on its way (its answers not yet gone):
    // the hand-in is kept on this device and goes once the answers it waited for have gone, so
    // the mock is never offered again as in progress. Nothing when no hand-in was begun, or when
    // it stops for answers the server refused.
    QCoro::Task<void> keepMockHandInAtClose();
    // What the student is told when the server refused `count` answers of a test being handed in.
    static QString refusedAnswersNotice(int count, bool mock = false);
    // What the student is told when a mock's time ran out with `count` answers the server refused.
    static QString handedInWithoutNotice(int count);
    // What the student is told when a mock's hand-in is still on its way as its page opens.
    static QString stillHandingInNotice();

private:
    QCoro::Task<void> submitFromSummary(QPointer<SubmissionSummaryDialog> dialog);
    QCoro::Task<void> refreshAfterSubmit();
    // Submits a test whose answers are on the server; holds the submission otherwise. True
    // when the server has it.
    // `used`: the seconds the test's clock ran (negative when unknown).
    QCoro::Task<bool> submitTest(bool answersKept, qint64 used);
    enum class KeptHandIn { handedIn, held, refused };
    // Hands a test the student made in (a custom test, a test of bookmarks; every other kind:
    // nothing to do): held for answers that still wait, refused when the server did not take it.
    // `used`: the seconds the test's clock ran (negative when unknown).
    QCoro::Task<KeptHandIn> handInKeptTest(qint64 used);
    // Whether the attempt is one the student made (its hand-in decides when its session ends).
    bool isKeptTest() const;
    void leaveUndelivered(bool answersKept);
    // The server refused answers of the attempt for good: it is not handed in as if they were
    // in it; the student is told, and the attempt stays paused with them.
    bool answersRefused() const;
    // The answers the server would not take: those it refused one by one, or for a test the
    // student made every answer of a batch it refused.
    int refusedAnswers() const;
    void leaveWithRefusedAnswers();
    void tellHandedInWithout(int count);
    void tellStillHandingIn();
    // Back on the test's page after a custom test's hand-in was held.
    void leaveHeldCustomTest();
    // The server refused the hand-in: the attempt stays resumable, and its analysis page opens in
    // its error state, whose Retry hands it in.
    void leaveRefusedHandIn(qint64 used);
    // Queues the mock's submission and waits for the queue's first try; true when the server has it.
    QCoro::Task<bool> sendMockSubmission(bool timeUp, qint64 used, TestCategoryStore* tests);
    // What the server is told when a mock is handed in: the attempt, and whether its clock ended it.
    Json submissionPayload(bool timeUp, qint64 used) const;
    void openMockDetail(bool withReport);
    void openTestReport();
    // True when the report of a test the student made opened (or its exam closed to open it).
    bool openKeptTestReport(bool handedIn = true, qint64 used = -1);

    // A mock's hand-in the student or the clock began: with how its clock stood, and whether
    // the pending queue holds it yet.
    struct MockHandIn {
        bool timeUp = false;
        qint64 used = -1;
        bool stored = false;
    };

    QWidget* screen_;
    const ExamLaunch& launch_;  // the screen's, which owns this object
    std::optional<MockHandIn> mockHandIn_;
    QPointer<ExamStore> store_;
    QPointer<AttemptEngineServices> services_;
    Host host_;
};
