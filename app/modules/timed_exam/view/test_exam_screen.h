#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/modules/timed_exam/store/classic_test_engine.h"
#include "app/modules/timed_exam/store/classic_test_session.h"

class AttemptEngineServices;
class AttemptPaletteButton;
class ExamOptionCard;
class KitSpinner;
class KitText;
class MarkGuessButton;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QuestionPallet;
class QuestionPalletDrawer;
class SubmissionSummaryDialog;
class TestCategoryStore;
namespace sheet_parts {
class CtaButton;
}

// The classic timed MCQ test (route "testExams"): the countdown and "Submit" in the app bar, the
// side palette on wide windows (the palette sheet otherwise), the question with its options,
// "Mark for review" and "Guess", and the round Previous and Next controls. Every option tap is
// saved to the server at once; Submit (or Next on the last question) offers the submission
// sheet, the end of the time the time-up sheet, and both hand over to the test report.
class TestExamScreen : public QWidget {
    Q_OBJECT
public:
    explicit TestExamScreen(ClassicTestLaunch launch, QWidget* parent = nullptr);
    ~TestExamScreen() override;

    ClassicTestEngine* engine() const { return engine_; }
    // The parts a student reaches (tests drive them as a student does).
    QList<ExamOptionCard*> optionCards() const;
    MarkGuessButton* markButton() const { return mark_; }
    MarkGuessButton* guessButton() const { return guess_; }
    sheet_parts::CtaButton* previousButton() const { return previous_; }
    sheet_parts::CtaButton* nextButton() const { return next_; }
    sheet_parts::CtaButton* submitButton() const { return submit_; }
    sheet_parts::CtaButton* backButton() const { return back_; }
    AttemptPaletteButton* paletteIcon() const { return paletteIcon_; }
    QuestionPalletDrawer* sideDrawer() const { return drawer_; }
    // The slide-in palette drawer while it is open (a drag from the window's left edge opens it).
    QuestionPallet* slideDrawer() const;
    // The paper the screen holds, with the states its palettes painted into it.
    const TestExamPaperListModel& paper() const { return launch_.paper; }
    void openPalletDrawer();
    // The time left from the holder, and as the app bar shows it.
    QString countdownText() const;
    QString countdownLabel() const;
    QString headerText() const;
    QString counterText() const;
    bool busyShown() const;

    // The back action (Esc): one question back, or the exit question on the first.
    QCoro::Task<void> onBackPressed();
    // The app bar's back arrow: always the exit question.
    QCoro::Task<void> askExit();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    ClassicTestBackend makeBackend();
    void buildChrome();
    QWidget* buildAppBar();
    QWidget* buildQuestionColumn();
    QWidget* buildBottomPanel();
    void refresh();
    void refreshQuestion();
    void refreshToggles();
    void refreshLayout();
    void refreshDrawer();
    void onGuess();
    void openPaletteSheet();
    void jumpFromDrawer(int position);
    void keepPaintedStates(const QList<test_data::TestData>& painted);
    // A jump of the palette sheet or the slide-in drawer to the question numbered `queNo`.
    void jumpTo(qint64 queNo);
    void openHelp(bool report);
    QCoro::Task<void> showSubmissionSheet(bool timeUp);
    QCoro::Task<void> generateReport();
    // The attempt's session follows the answer posted, and the time used.
    void keepAnswer(const ApiService::AnswerWrite& write);
    void keepTime(bool now);
    qint64 elapsedSeconds() const;

    ClassicTestLaunch launch_;
    QPointer<TestCategoryStore> store_;
    QPointer<AttemptEngineServices> services_;
    ClassicTestEngine* engine_ = nullptr;
    std::optional<ClassicTestSession> session_;
    bool started_ = false;
    bool wide_ = false;
    QPointer<SubmissionSummaryDialog> sheet_;
    // The countdown holder the app bar listens to (a palette re-start brings a new one).
    QPointer<RemainingTimeNotifier> watchedHolder_;

    sheet_parts::CtaButton* back_ = nullptr;
    AttemptPaletteButton* paletteIcon_ = nullptr;
    KitText* countdown_ = nullptr;
    KitSpinner* spinner_ = nullptr;
    sheet_parts::CtaButton* submit_ = nullptr;
    QuestionPalletDrawer* drawer_ = nullptr;
    QPointer<QuestionPallet> slideDrawer_;
    std::optional<QPoint> edgeDragFrom_;
    KitText* header_ = nullptr;
    KitText* counter_ = nullptr;
    QScrollArea* questionScroll_ = nullptr;
    QWidget* questionHost_ = nullptr;
    QVBoxLayout* questionColumn_ = nullptr;
    QWidget* bottomPanel_ = nullptr;  // Mark, Guess, Previous and Next
    QHBoxLayout* togglesRow_ = nullptr;
    MarkGuessButton* mark_ = nullptr;
    MarkGuessButton* guess_ = nullptr;
    sheet_parts::CtaButton* previous_ = nullptr;
    sheet_parts::CtaButton* next_ = nullptr;
    QList<QPointer<ExamOptionCard>> cards_;
    QString shownQuestionKey_;
    QString togglesKey_;
    QString drawerKey_;
};
