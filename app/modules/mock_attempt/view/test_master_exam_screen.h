#pragma once
#include <QSet>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/mock_attempt/store/linear_mock_store.h"
#include "app/modules/mock_attempt/store/mock_dialog_content.h"
#include "app/modules/mock_attempt/view/linear_mock_dialogs.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_state.h"

class LinearMockTimerBand;
class MarkGuessButton;
class MiniPaletteStrip;
class MockEdgeDrawer;
class MockOptionCard;
class MockSubmitCta;
class PrevNextPill;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class KitText;
class KitSpinner;
class HandoffRegistry;

// The linear mock (route "testMasterExams"): one question at a time against a countdown, every
// answer sent the moment it is chosen. Top bar (back, palette on narrow windows, busy ring, the
// submit pill), the timer band, the mini palette on narrow windows or the palette side panel on
// wide ones, the question, its options, Mark for review / Guess and Previous / Next. A drag from
// the left edge opens the palette drawer; the AI tutor is told the question in progress.
//
// Keys: Escape is the back rule (previous question, or the leave dialog on the first); Left and
// Right move; 1…9 choose an option.
class TestMasterExamScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit TestMasterExamScreen(MockLaunch launch, QWidget* parent = nullptr);
    ~TestMasterExamScreen() override;

    LinearMockStore* store() const { return store_; }
    // Wider than 1160 and taller than 670.
    static bool isWideSize(const QSize& size);
    bool isWide() const { return wide_; }
    QList<MockOptionCard*> optionCards() const { return options_; }
    MockSubmitCta* submitCta() const { return submit_; }
    LinearMockTimerBand* timerBand() const { return band_; }
    MiniPaletteStrip* strip() const { return strip_; }
    QWidget* sidePanel() const { return side_; }
    QString counterText() const;
    QString questionText() const;
    MarkGuessButton* markButton() const { return mark_; }
    MarkGuessButton* guessButton() const { return guess_; }
    PrevNextPill* previousButton() const { return previous_; }
    PrevNextPill* nextButton() const { return next_; }
    // The drawer opened by a drag from the left edge, with the palette.
    MockEdgeDrawer* edgeDrawer() const { return edgeDrawer_; }
    // Where the student is, for the other devices: none without an attempt id.
    std::optional<HandoffState> buildHandoffState() const override;
    // What the AI tutor is told about this screen now.
    DuzeriScreenContext assistantContext() const;
    // The report route was opened (for tests: the submission has run).
    bool reportOpened() const { return reportOpened_; }

    // The back rule: on a later question go back one; on the first ask whether to leave.
    QCoro::Task<void> onBackPressed();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void applyLayout();
    void refresh();
    void refreshTimer();
    void rebuildQuestion();
    void rebuildControls();
    void showDeviceOnPalette();
    void refreshStrip();
    int answeredCount() const;
    QCoro::Task<void> openReview();
    // The question before an attempt whose time still runs is handed in: true to hand it in.
    QCoro::Task<void> openTimeUp();
    QCoro::Task<void> submit();
    // The leave dialog's figures: this screen's answered count and time left.
    std::optional<mock_dialog_content::LiveFigures> liveFigures() const;
    QCoro::Task<void> leave();
    QCoro::Task<void> showPauseLimit(int current, int maximum);
    void openPaletteSheet();
    // The ask-faculty or report-issue sheet for the question on screen.
    void openQuery(bool report);

    MockLaunch launch_;
    QPointer<LinearMockStore> store_;
    // The countdown as a live holder, made once the countdown runs: a side-panel tile that
    // opens the practice mock hands it on.
    RemainingTimeHolder timeLeft_;
    QPointer<HandoffRegistry> handoff_;
    bool started_ = false;
    bool wide_ = false;
    bool reportOpened_ = false;
    bool submitting_ = false;
    int shownIndex_ = -1;
    QSet<int> visited_;  // the questions opened on this screen
    int controlsLook_ = -1;

    QHBoxLayout* body_ = nullptr;
    QWidget* side_ = nullptr;
    QWidget* paletteIcon_ = nullptr;
    KitSpinner* busy_ = nullptr;
    MockSubmitCta* submit_ = nullptr;
    LinearMockTimerBand* band_ = nullptr;
    MiniPaletteStrip* strip_ = nullptr;
    KitText* number_ = nullptr;
    KitText* counter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* questionPane_ = nullptr;
    QVBoxLayout* questionColumn_ = nullptr;
    QList<MockOptionCard*> options_;
    QPointer<QWidget> stem_;  // the question's first text block
    QWidget* controls_ = nullptr;  // Mark, Guess, Previous and Next
    QHBoxLayout* markRow_ = nullptr;
    QHBoxLayout* moveRow_ = nullptr;
    MarkGuessButton* mark_ = nullptr;
    MarkGuessButton* guess_ = nullptr;
    PrevNextPill* previous_ = nullptr;
    PrevNextPill* next_ = nullptr;
    MockEdgeDrawer* edgeDrawer_ = nullptr;
};
