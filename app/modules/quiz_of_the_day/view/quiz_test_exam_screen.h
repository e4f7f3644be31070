#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "app/modules/quiz_of_the_day/store/quiz_answer_state.h"
#include "app/modules/quiz_of_the_day/store/quiz_attempt_launch.h"
#include "app/modules/quiz_of_the_day/store/quiz_palette_cells.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"

class ExamKeyboardShortcuts;
class KitText;
class QScrollArea;
class QVBoxLayout;
class QuizAttemptCountdown;
class QuizQuestionPallet;
class QuizSubmissionSheet;
class TestCategoryStore;
class QuizFlagButton;
class QuizRoundButton;
namespace sheet_parts {
class CtaButton;
}

// The timed attempt at today's quiz: one question at a time with its options, "Mark for review",
// "Guess", Previous and Next, the countdown and the palette drawer. Next decides the question's
// state and saves it (offline the save waits in the queue), then reads the next question's saved
// state back; Submit, Next on the last question and the time-up open the counts in a submission
// sheet, whose "Submit" sends what still waits in the queue and then fetches this attempt's report.
class QuizTestExamScreen : public QWidget {
    Q_OBJECT
public:
    explicit QuizTestExamScreen(QuizAttemptLaunch launch, TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
    ~QuizTestExamScreen() override;

    int currentIndex() const { return index_; }
    const quiz_answer_state::QuestionChoice& choice() const { return choice_; }
    bool firstFlag() const { return first_; }
    bool lastFlag() const { return last_; }
    QuizAttemptCountdown* countdown() const { return countdown_; }
    QString countdownText() const;
    QuizSubmissionSheet* submitSheet() const;
    QuizSubmissionSheet* timeUpSheet() const;
    QuizQuestionPallet* pallet() const;
    const QuizAttemptLaunch& launch() const { return launch_; }

    // The student's actions (the buttons call them; tests may too).
    void tapOption(int index);
    void pickOption(int index);
    void tapGuess();
    void tapMark();
    void showNextQuestion();
    void showPreviousQuestion();
    void submit();
    void openPallet();
    // A palette cell: this attempt moves to the question at `position` (its countdown goes on).
    void jumpTo(int position);
    // The system back: Previous after the first question, else the exit dialog.
    void onBackPressed();
    void openExitDialog();
    // What the exit dialog asks: "No" stays, "Yes" leaves for the quiz home.
    static ExitConfirmDialog::Texts exitQuestion();

signals:
    // The shown question's saved state was read back and drawn (tests).
    void questionShown(int index);
    // A save finished (tests).
    void saved(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void start();
    void buildChrome();
    void refresh();
    void refreshButtons();
    void onTimeUp();
    QString chosenValue() const;
    const quiz_of_the_day::TestData* current() const;
    static QCoro::Task<void> next(QPointer<QuizTestExamScreen> self);
    static QCoro::Task<void> move(QPointer<QuizTestExamScreen> self, int position);
    static QCoro::Task<void> readBack(QPointer<QuizTestExamScreen> self, int index);
    static QCoro::Task<void> saveShown(QPointer<QuizTestExamScreen> self);
    static QCoro::Task<void> openSubmission(QPointer<QuizTestExamScreen> self, bool timeUp);
    static QCoro::Task<void> generateReport(QPointer<QuizTestExamScreen> self, QPointer<QuizSubmissionSheet> sheet);
    static QCoro::Task<void> exitDialog(QPointer<QuizTestExamScreen> self);

    QuizAttemptLaunch launch_;
    QPointer<TestCategoryStore> store_;
    QuizAttemptCountdown* countdown_ = nullptr;
    int index_ = 0;
    quiz_answer_state::QuestionChoice choice_;
    quiz_answer_state::QuestionChoice restored_;  // what the server (or the queue) holds for it
    bool first_ = true;
    bool last_ = false;
    bool busy_ = false;
    bool started_ = false;
    bool ended_ = false;
    QHash<QString, quiz_palette_cells::CellState> cells_;  // the palette's colours, kept between openings
    QVBoxLayout* body_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ExamKeyboardShortcuts* keys_ = nullptr;
    QWidget* strip_ = nullptr;
    KitText* clock_ = nullptr;
    QuizFlagButton* mark_ = nullptr;
    QuizFlagButton* guess_ = nullptr;
    QString usedTime_;  // the last time spent computed, sent with each save
    QuizRoundButton* previous_ = nullptr;
    QuizRoundButton* next_ = nullptr;
    QList<QWidget*> optionCards_;
    QPointer<QuizSubmissionSheet> submitSheet_;
    QPointer<QuizSubmissionSheet> timeUpSheet_;
    QPointer<QuizQuestionPallet> pallet_;
};
