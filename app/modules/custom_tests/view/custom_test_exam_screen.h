#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/custom_tests/store/custom_exam_session.h"

class QVBoxLayout;
class TestCategoryStore;
class HandoffRegistry;
#include "app/modules/custom_tests/view/custom_test_question_pallet.h"

// The timed custom test. The questions are the shared attempt screen's (through the custom
// adapter); this screen owns the one countdown (its figure is what the attempt's clock shows),
// the saved session (new, or the resumed one the resume service holds, written every 10 s), the
// meta settings and the end: at time-up (or the student's submit) the attempt's counts in "Test
// Submission" and, on "Submit", this attempt's own report. Opened with only a module id and
// "isResume" (a paused session), it loads the test and continues the held session.
class CustomTestExamScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit CustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent = nullptr);
    ~CustomTestExamScreen() override;

    const custom_exam_session::Launch& launch() const { return launch_; }
    int currentIndex() const { return index_; }
    custom_exam_session::Countdown* countdown() const { return countdown_; }
    QWidget* attemptScreen() const { return attempt_; }
    // The "Test Submission" sheet's content while it is shown.
    QWidget* submissionSheet() const { return sheet_; }

    std::optional<HandoffState> buildHandoffState() const override { return custom_exam_session::handoffState(launch_); }

    // The countdown ran out (or the student submitted): the counts, then the submission sheet.
    void timeUp();
    // "Submit" on the sheet: this attempt's report, or a message and the button again.
    void submitToReport();
    // Opens the palette panel; a cell moves this attempt (its countdown and session go on).
    void openPallet();
    CustomTestQuestionPallet* pallet() const { return pallet_; }
    // The shared screen's bookmark hook: the flag flips at once and the bookmark and the daily
    // review are told without waiting; what they report to the student is theirs.
    void onBookmark(int index, bool on);

signals:
    // The test was loaded for a resume, or could not be (tests).
    void ready();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void begin();
    void bootSession();
    void startCountdown();
    void refresh();
    void onAnswer(int index, const QString& key, qint64 elapsedMs);
    void onNavigate(int index);
    static QCoro::Task<void> loadForResume(QPointer<CustomTestExamScreen> self);
    static QCoro::Task<void> loadMeta(QPointer<CustomTestExamScreen> self, QString id);
    static QCoro::Task<void> openSubmission(QPointer<CustomTestExamScreen> self);
    static QCoro::Task<void> fetchReport(QPointer<CustomTestExamScreen> self);

    custom_exam_session::Launch launch_;
    std::optional<Json> meta_;
    int index_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool submitting_ = false;
    QVBoxLayout* column_;
    custom_exam_session::Countdown* countdown_ = nullptr;
    QPointer<QWidget> attempt_;
    QPointer<QWidget> placeholder_;
    QPointer<QWidget> sheet_;
    QPointer<CustomTestQuestionPallet> pallet_;
    QPointer<TestCategoryStore> store_;
    QPointer<HandoffRegistry> handoff_;
};
