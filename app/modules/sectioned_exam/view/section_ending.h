#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/sectioned_exam/view/section_screen_args.h"

class CountdownTimer;
class TestCategoryStore;
class QWidget;

// How a section of a section-wise mock ends. At its time-up the section's answers are saved;
// then, before the last section, the interstitial and the next section's hub, which replaces the
// section's screen; in the last section the "Test Submission" sheet. The confirmation and the
// final submission send every answer not yet sent before the attempt is closed, then the mock's
// own page opens with the attempt among its attempts. The screen keeps the answering and lends the ending its clocks.
class SectionEnding : public QObject {
    Q_OBJECT
public:
    // What the screen does for the ending.
    struct Host {
        std::function<CountdownTimer*()> overall;  // the whole mock's countdown (null before the start)
        std::function<CountdownTimer*()> section;  // the section's countdown
        std::function<void()> stopAnswering;       // no more answers once the section ends
    };
    SectionEnding(QWidget* screen, const SectionExamArgs& args, QPointer<SectionExamStore> store, QPointer<TestCategoryStore> tests,
                  QPointer<AttemptEngineServices> services, Host host);

    // Whether the section has ended (its interstitial or the final submission has begun).
    bool ended() const { return ended_; }
    QCoro::Task<void> onSectionTimeUp();
    // The section's end: the interstitial, then the next hub replaces the screen.
    QCoro::Task<void> onSubmit(bool timedOut);
    // The "Test Submission" sheet.
    QCoro::Task<void> openBottomSheet();
    QCoro::Task<void> showSubmitConfirmation();
    QCoro::Task<void> doFinalSubmit();
    // Sends every answer not yet sent, then ends the attempt; false when something could not be
    // sent (nothing is discarded then).
    QCoro::Task<bool> finalSubmission();

private:
    void end();
    // Which page the handed-in mock's own page takes the place of.
    void openMockPage();
    section_screen_rules::CurrentCounts currentCounts() const;

    QWidget* screen_;
    const SectionExamArgs& args_;  // the screen's, which owns this object
    QPointer<SectionExamStore> store_;
    QPointer<TestCategoryStore> testStore_;
    QPointer<AttemptEngineServices> services_;
    Host host_;
    QList<GetSectionListModel> sectionListWithCurrent_;
    bool ended_ = false;
};
