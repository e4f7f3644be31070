#pragma once
#include "app/helpers/exam_duration.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>
#include <tuple>

#include "app/models/exam_ans_model.h"
#include "app/models/user_exam_answer.h"
#include "app/widgets/attempt/attempt_answer_body.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/view/exam_session_tracker.h"
#include "app/modules/timed_exam/view/mock_exit_dialog_provider.h"
#include "app/services/handoff/handoff_state.h"

class AttemptEngineServices;
class OncePerTurn;
class AttemptFeed;
class CountdownTimer;
class KitText;
class ExamAnswerRecorder;
class ExamAppBar;
class ExamDesktopRightPanel;
class PaletteLegend;
class ExamFontScale;
class ExamKeyboardShortcuts;
class ExamOptionCard;
class ExamPallet;
class HandoffRegistry;
class ExamStore;
class ExamSubmission;
class ExamTimerChip;
class KitText;
class MarkGuessButton;
class MiniPaletteStrip;
class PrevNextRow;
class QAbstractButton;
class QStackedWidget;
class QTimer;
class SaveIndicator;
class SignInAgainPrompt;

// The timed attempt of a test or mock: the countdown, the current question with its options,
// "Mark" and "Guess", previous and next, the question palettes, pause, exit, time-up and the
// submission. Each answer change and each move is written to the exam store (which sends the
// unsaved answers in batches), the local exam engine, the local resumable session and, for tests
// and mocks, posted on its own.
//
// The screen starts its attempt when first shown and ends it (countdown, batch timer, engine)
// when it is closed by any path; a screen closed without submission leaves its local session
// resumable.
class ExamScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit ExamScreen(ExamLaunch launch, QWidget* parent = nullptr);
    ~ExamScreen() override;

    const ExamLaunch& launch() const { return launch_; }
    ExamStore* store() const;
    CountdownTimer* countdown() const { return countdown_; }
    int totalQuestions() const { return launch_.totalQuestions(); }
    std::optional<HandoffState> buildHandoffState() const override;

    // The parts a student reaches (tests drive them like a student does).
    QList<ExamOptionCard*> optionCards() const;
    MarkGuessButton* markButton() const;
    MarkGuessButton* guessButton() const;
    PrevNextRow* prevNextRow() const;
    QAbstractButton* appBarAction() const;
    QAbstractButton* paletteIcon() const;
    MiniPaletteStrip* miniPalette() const;
    ExamDesktopRightPanel* desktopPanel() const { return panel_; }
    PaletteLegend* paletteLegend() const { return legend_; }
    ExamPallet* pallet() const { return pallet_; }
    SaveIndicator* saveIndicator() const;
    QString headerLeftText() const;
    QString headerRightText() const;
    bool isCompact() const { return compact_; }
    bool isWide() const { return wide_; }
    bool timeUpPending() const { return timeUpContext_ != nullptr; }
    bool expired() const { return expiredFlag_; }

    // The answering actions (also reached by keys, clicks and the palettes).
    void selectOption(int index);
    void toggleMark();
    void toggleGuess();
    void next();
    void previous();
    void jump(int index);
    void skip();
    // Opens the question palette drawer (also a drag from the left edge).
    void openPalletDrawer();

    // The device's Back: one question back, or the exit question on the first question.
    QCoro::Task<void> onBackPressed();
    // Escape and Alt+Left: the exit question, from whichever question is shown.
    QCoro::Task<void> askToLeave();
    QCoro::Task<void> onPauseTap();
    // Leaves a test the student made, kept for resuming, once the student confirms `asking`
    // (the leave question when none is given).
    QCoro::Task<void> leaveKeptTest(std::optional<ExitConfirmDialog::Texts> asking = std::nullopt);
    void onTimerExpired();
    QCoro::Task<void> showSubmitConfirmation();
    QCoro::Task<void> openBottomSheet();
    QCoro::Task<void> doFinalSubmit();

    static constexpr qint64 kTimeUpGraceMs = 10'000;
    static constexpr int kSkipNudgeSeconds = AttemptAnswerBody::kSkipNudgeSeconds;
    static constexpr qint64 kTimerWriteSeconds = ExamSessionTracker::kTimerWriteSeconds;
    static inline const QString kUnreadableTimeLimit = ExamDuration::kCannotStart;
    // The paper's time limit named no time: the screen says so and runs nothing.
    bool refusedForItsTimeLimit() const { return unreadableTimeLimit_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> init();
    void startCountdown();
    // The remaining time on the app bar's chip.
    void showOnChip(qint64 seconds);
    void showUnreadableTimeLimit();
    // Stops (or lets go on) the attempt's clock and the time of the question on screen together.
    void holdTime(bool held);
    void bootSessionPersistence();
    QCoro::Task<void> showPauseLimit(int current, int max);
    void leaveForOtherWindow();
    // Back from signing in again: the held answers go out with the new sign-in.
    void resumeAfterSignIn();
    void restoreFromSession();
    // The answers the server holds of an attempt kept by no session here, and its clock.
    QCoro::Task<void> readServerAnswers();
    void restoreFromServer();
    void tearDown();
    QCoro::Task<void> keepBeforeClose();
    // Saves the answer, question and time on screen before a leave resets the store.
    void keepThePlace();

    void buildChrome();
    void refresh();
    void refreshQuestion();
    void refreshBottomBar();
    void refreshPalettes();
    void redrawPalettes();
    void updateLayoutMode();

    // The per-answer save of the current question.
    void saveAns(bool afterOptionChange);
    void mirrorToEngine(int index, const QString& chosen, bool marked, bool guessed);
    void move(const std::function<void()>& storeMove);
    QString timeText() const;
    // The answered count and time left this screen shows, for the mock's leave question.
    MockExitDialogProvider::LiveFigures liveFigures() const;

    void bottomBarSubmit();
    void panelSubmit();
    void closeScreens(int pages);
    void closeToItsPage();
    void openPaletteSheet();

    ExamLaunch launch_;
    QPointer<ExamStore> store_;
    QPointer<AttemptEngineServices> services_;
    QPointer<HandoffRegistry> handoff_;
    AttemptFeed* feed_ = nullptr;
    ExamFontScale* fontScale_ = nullptr;
    CountdownTimer* countdown_ = nullptr;
    std::unique_ptr<ExamAnswerRecorder> recorder_;
    bool expiredFlag_ = false;
    QObject* timeUpContext_ = nullptr;  // alive while the time-up grace runs
    bool started_ = false;
    bool tornDown_ = false;
    bool resumed_ = false;            // it goes on with a paused attempt's saved session
    bool restoreWhenLoaded_ = false;  // that session (or the server's answers) waits for the questions to arrive
    QList<UserExamAnswer> serverAnswers_;  // read from the server, not laid on the questions yet
    std::optional<qint64> serverSecondsLeft_;  // what those answers say the clock has left
    bool countdownWaitsForFrame_ = false;  // a resumed test's clock waits for its first frame
    // While the leave question of a kept test is read, the chip shows the time it quotes.
    bool chipHeld_ = false;
    ExamSessionTracker* session_ = nullptr;
    SignInAgainPrompt* signInPrompt_ = nullptr;
    bool compact_ = false;
    bool wide_ = false;
    std::optional<QPoint> edgeDragFrom_;

    // App bar.
    ExamAppBar* appBar_ = nullptr;
    // Body.
    QStackedWidget* bodyStack_ = nullptr;
    KitText* loadingText_ = nullptr;
    bool unreadableTimeLimit_ = false;
    ExamKeyboardShortcuts* shortcuts_ = nullptr;
    AttemptAnswerBody* answering_ = nullptr;
    PaletteLegend* legend_ = nullptr;
    QWidget* panelDivider_ = nullptr;
    ExamDesktopRightPanel* panel_ = nullptr;
    ExamPallet* pallet_ = nullptr;
    // Both palettes redraw once per turn of the event loop, however many store values moved.
    OncePerTurn* palettes_ = nullptr;
    ExamSubmission* submission_ = nullptr;
};
