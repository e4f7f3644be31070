#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/sectioned_exam/view/section_screen_args.h"
#include "app/services/handoff/handoff_state.h"

class AttemptAnswerBody;
class AttemptFeed;
class OncePerTurn;
class CountdownTimer;
class ExamFontScale;
class ExamKeyboardShortcuts;
class SectionTransitionListener;
class HandoffRegistry;
class MarkGuessButton;
class MiniPaletteStrip;
class PaletteSummaryStrip;
class PrevNextRow;
class QAbstractButton;
class QStackedWidget;
class SectionEnding;
class SectionExamPallet;
class SectionSideRailPalette;
class SectionTimerBand;
namespace sheet_parts {
class CtaButton;
}

// The timed attempt of one section of a section-wise mock: two countdowns (the section's and
// the whole mock's), one question at a time from the section store, every answer recorded in the
// store, the local exam engine and the paused session, and at the section's end either the
// interstitial and the next hub, or in the last section the final submission. Back never leaves:
// a sectioned mock runs to completion.
class SectionExamScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit SectionExamScreen(SectionExamArgs args, QWidget* parent = nullptr);
    ~SectionExamScreen() override;

    const SectionExamArgs& args() const { return args_; }
    SectionExamStore* store() const { return store_; }
    CountdownTimer* overallCountdown() const { return overall_; }
    CountdownTimer* sectionCountdown() const { return section_; }
    std::optional<HandoffState> buildHandoffState() const override;

    // The parts a student reaches (tests drive them like a student does).
    SectionTimerBand* timerBand() const { return band_; }
    PaletteSummaryStrip* summaryStrip() const { return summary_; }
    SectionSideRailPalette* sideRail() const { return rail_; }
    // The listener the whole page sits in (the section-change notice covers the page).
    SectionTransitionListener* transitions() const { return transitions_; }
    MiniPaletteStrip* miniPalette() const;
    QList<QWidget*> optionCards() const;
    // The option tiles' look: the option's text at most 70 % of the window's width, its picture
    // in a box 220 high and 60 % of the window wide (the stem keeps the exam's own look).
    static QuestionLook optionLook();
    MarkGuessButton* markButton() const;
    MarkGuessButton* guessButton() const;
    PrevNextRow* prevNextRow() const;
    QAbstractButton* paletteIcon() const { return paletteIcon_; }
    sheet_parts::CtaButton* railSubmitButton() const { return railSubmit_; }
    SectionExamPallet* pallet() const { return pallet_; }
    QString headerLeftText() const;
    QString headerRightText() const;
    bool loadingShown() const;

    // The answering actions (also reached by keys, clicks and the palettes).
    void selectOption(int index);
    void toggleMark();
    void toggleGuess();
    QCoro::Task<void> next();
    QCoro::Task<void> previous();
    void jump(int index);
    QCoro::Task<void> skip();
    void openPalletDrawer();
    // "Submit exam" on the last question of the last section.
    QCoro::Task<void> submitExamTap();

    QCoro::Task<void> onBackPressed();
    // The notice that a running mock cannot be left.
    QCoro::Task<void> showMockInProgress();
    // The paused-session limit refused a kept session: "Back" or "Manage" (the paused sessions).
    QCoro::Task<void> showPauseLimit(QString text);
    QCoro::Task<void> onSectionTimeUp();
    // The section's end: the interstitial, then the next hub replaces this page.
    QCoro::Task<void> onSubmit(bool timedOut);
    // The "Test Submission" sheet.
    QCoro::Task<void> openBottomSheet();
    QCoro::Task<void> showSubmitConfirmation();
    QCoro::Task<void> doFinalSubmit();
    // Sends every answer not yet sent, then ends the attempt; false when something could not be
    // sent (nothing is discarded then).
    QCoro::Task<bool> finalSubmission();
    void didChangeAppLifecycleState(AppLifecycleState state);

    static constexpr int kWideBody = 1400;
    static constexpr int kNarrow = 900;
    static constexpr int kRailWidth = 320;

signals:
    // The countdowns are running and the first question is on screen.
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> init();
    QCoro::Task<void> reloadResumedAnswers();
    QCoro::Task<void> keepBeforeClose();
    void bootSessionPersistence();
    // `move`: after a move between questions alone, kept as moves are (see moveInSection).
    void persistSectionProgress(bool move = false);
    qint64 overallUsedAtStart() const;
    // The seconds of the attempt gone when its kept session starts here.
    qint64 keptUsedSeconds() const;
    // The seconds a resumed attempt has run by now, as the server counts them.
    qint64 resumedOverallElapsed() const;
    void keepPosition();
    QCoro::Task<void> saveAns(bool leaving);
    void mirrorToEngine(int index, const QString& chosen, bool marked, bool guessed);
    QString chosenValue() const;
    QString overallText() const;
    QString sectionText() const;

    void buildChrome();
    QWidget* buildAppBar();
    QWidget* buildMainColumn(QWidget* parent);
    void refresh();
    void refreshQuestion();
    void refreshBottomBar();
    void refreshPalettes();
    void redrawPalettes();
    void refreshTimers();
    void updateLayoutMode();

    SectionExamArgs args_;
    QPointer<SectionExamStore> store_;
    QPointer<TestCategoryStore> testStore_;
    QPointer<AttemptEngineServices> services_;
    QPointer<HandoffRegistry> handoff_;
    quint64 epoch_ = 0;
    // The session record this screen started or attached (0: none).
    quint64 sessionGeneration_ = 0;
    bool begun_ = false;
    bool running_ = false;
    std::optional<QString> previousSelected_;
    CountdownTimer* overall_ = nullptr;
    CountdownTimer* section_ = nullptr;
    AttemptFeed* feed_ = nullptr;
    ExamFontScale* fontScale_ = nullptr;

    QAbstractButton* paletteIcon_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* railHolder_ = nullptr;
    ExamKeyboardShortcuts* shortcuts_ = nullptr;
    SectionTransitionListener* transitions_ = nullptr;
    SectionTimerBand* band_ = nullptr;
    PaletteSummaryStrip* summary_ = nullptr;
    AttemptAnswerBody* answering_ = nullptr;
    SectionSideRailPalette* rail_ = nullptr;
    sheet_parts::CtaButton* railSubmit_ = nullptr;
    SectionExamPallet* pallet_ = nullptr;
    // The palettes redraw once per turn of the event loop, however many store values moved.
    OncePerTurn* palettes_ = nullptr;
    SectionEnding* ending_ = nullptr;
};
