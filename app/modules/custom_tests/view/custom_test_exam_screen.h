#pragma once
#include <QCoroTask>
#include <QPointer>
#include <optional>

#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/modules/custom_tests/store/custom_exam_session.h"
#include "app/modules/custom_tests/view/custom_attempt_page.h"

class HandoffRegistry;

// The timed custom test. The questions are the shared attempt screen's (through the custom
// adapter); this screen owns the one countdown (its figure is what the attempt's clock shows),
// the saved session (new, or the resumed one the resume service holds, written every 10 s), the
// meta settings and the end: at time-up (or the student's submit) the attempt's counts in "Test
// Submission" and, on "Submit", this attempt's own report. Opened with only a module id and
// "isResume" (a paused session), it loads the test and continues the held session.
class CustomTestExamScreen : public CustomAttemptPage, public HandoffCapable {
    Q_OBJECT
public:
    explicit CustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent = nullptr);
    ~CustomTestExamScreen() override;

    custom_exam_session::Countdown* countdown() const { return countdown_; }
    // The "Test Submission" sheet's content while it is shown.
    QWidget* submissionSheet() const { return sheet_; }

    std::optional<HandoffState> buildHandoffState() const override { return custom_exam_session::handoffState(launch_); }

    // The countdown ran out (or the student submitted an untimed test): the counts, then the
    // submission sheet.
    void timeUp();
    // The student hands the timed test in before its time: the time left and the attempt's counts
    // to confirm; on "Submit" the countdown stops and this attempt's report follows.
    void confirmSubmission();
    // The confirmation while it is shown (tests).
    QWidget* confirmationSheet() const { return confirm_; }
    // "Submit" on the sheet: this attempt's report, or a message and the button again.
    void submitToReport();
    // Opens the palette panel; a cell moves this attempt (its countdown and session go on).
    void openPallet() override;
    // The shared screen's bookmark hook: the flag flips at once and the bookmark and the daily
    // review are told without waiting; what they report to the student is theirs.
    void onBookmark(int index, bool on);

signals:
    // The test was loaded for a resume, or could not be (tests).
    void ready();

protected:
    void showEvent(QShowEvent* event) override;
    void refresh() override;

private:
    void start();
    void begin();
    void bootSession();
    // Whether the pause limit will refuse this attempt's session (it is neither resumed nor kept).
    bool pauseLimitRefuses();
    void startCountdown();
    void keepTimeLeft();
    static QCoro::Task<void> loadForResume(QPointer<CustomTestExamScreen> self);
    static QCoro::Task<void> openSubmission(QPointer<CustomTestExamScreen> self);
    static QCoro::Task<void> askToSubmit(QPointer<CustomTestExamScreen> self);
    static QCoro::Task<std::optional<CustomTestQuestionPalleteCountModel>> loadCounts(QString userExamId);
    static QCoro::Task<void> fetchReport(QPointer<CustomTestExamScreen> self);
    void completeSession();
    void leaveHeld();

    bool started_ = false;
    bool ended_ = false;
    bool submitting_ = false;
    bool confirming_ = false;
    custom_exam_session::Countdown* countdown_ = nullptr;
    QPointer<QWidget> placeholder_;
    QPointer<QWidget> sheet_;
    QPointer<QWidget> confirm_;
    QPointer<HandoffRegistry> handoff_;
};
