#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>

#include <QCoroTask>

#include "app/modules/practice_player/store/practice_solution_rules.h"
#include "app/modules/review_queue/review_queue.h"

class KitText;
class PracticeScoreStrip;
class QVBoxLayout;
class AttemptPrevNextFab;
class TestCategoryStore;

// The walk through a practice attempt's solutions. With questions to show it hands them to the
// shared solution screen; without (the bookmark dashboard opens it with only the attempt id) it
// shows its own frame: the four score pills, Previous and Next that lead to the end-of-review
// summary, and exits to the MCQ bank home. It loads the attempt's practice counts for the
// summaries itself and never shows counts loaded for another attempt.
class PracticeTestSolutionExamScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "practiceSolutionTestExams";
    static constexpr const char* kFocusModeKey = "mcq_focus_mode";

    explicit PracticeTestSolutionExamScreen(practice_solution_rules::SolutionLaunch launch, QWidget* parent = nullptr);
    ~PracticeTestSolutionExamScreen() override;

    const practice_solution_rules::SolutionLaunch& launch() const { return launch_; }
    const QList<test_data::TestData>& displayedQuestions() const { return questions_; }
    int currentIndex() const { return index_; }
    // Questions to hand to the solution screen.
    bool dataReady() const { return !questions_.isEmpty(); }
    SolutionReviewBundle buildBundle() const;
    // The shared solution screen, or null while the frame shows.
    QWidget* solutionScreen() const { return solution_; }
    const practice_solution_rules::FrameSteps& steps() const { return steps_; }
    // This attempt's practice counts, once loaded.
    const std::optional<ReportPracticeCountModel>& counts() const { return counts_; }
    int chosenOption() const { return chosen_; }
    // The palette drawer while it is open, else null.
    QWidget* palletDrawer() const { return pallet_; }
    // A drag that starts this close to the left edge and goes this far right opens the drawer.
    static constexpr int kDrawerEdgeGrab = 16;
    static constexpr int kDrawerEdgeDrag = 48;

    // The frame's actions (its controls call them; tests too).
    void showNextQuestion();
    void showPreviousQuestion();
    void openPracticeSummary();

signals:
    // The practice counts of this attempt arrived (tests).
    void countsLoaded();
    // A summary dialog opened (tests).
    void summaryOpened(QWidget* dialog);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A drag from the window's left edge over the frame opens the palette drawer, the frame's
    // only way to it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The round previous / next over the frame's bottom corners.
    void placeFabs();
    void start();
    QWidget* buildFrame();
    QWidget* buildAppBar(QWidget* parent);
    void applyFocusMode();
    void leaveToBank();
    static QCoro::Task<void> loadCounts(QPointer<PracticeTestSolutionExamScreen> self, QString userExamId, QString type);
    static QCoro::Task<void> openReviewSummary(QPointer<PracticeTestSolutionExamScreen> self);
    static QCoro::Task<void> enrol(QPointer<ReviewQueueEnrolment> enrolment, QString userExamId);
    static QCoro::Task<void> loadSelectedAnswer(QPointer<PracticeTestSolutionExamScreen> self, QString questionId);

    practice_solution_rules::SolutionLaunch launch_;
    QList<test_data::TestData> questions_;
    int index_ = 0;
    int chosen_ = -1;
    practice_solution_rules::FrameSteps steps_;
    std::optional<ReportPracticeCountModel> counts_;
    QPointer<TestCategoryStore> store_;
    QPointer<QWidget> pallet_;
    std::optional<QPoint> edgeDragFrom_;
    QPointer<ReadingPrefs> readingPrefs_;
    bool started_ = false;
    QVBoxLayout* column_;
    QPointer<QWidget> solution_;
    QPointer<QWidget> appBar_;
    PracticeScoreStrip* strip_ = nullptr;
    QPointer<QWidget> frame_;
    QPointer<AttemptPrevNextFab> previous_;
    QPointer<AttemptPrevNextFab> next_;
};
