#pragma once
#include <QCoroTask>
#include <QPointer>

#include "app/models/mcq_exam_data.h"
#include "app/modules/bookmark_tests/store/bookmark_launch.h"
#include "app/modules/bookmark_tests/store/bookmark_paused_test.h"
#include "app/modules/bookmark_tests/view/bookmark_test_parts.h"

class BookmarkNewStore;
class QVBoxLayout;

// What the launcher's body shows, from the store: only the analysis of this very test.
struct BookmarkExamContent {
    bool loading = false;
    std::optional<McqExamData> analysis;  // none: only the header and the question card

    static BookmarkExamContent from(const BookmarkNewStore* store, const BookmarkLaunch& launch);
};

// The hub of one test built from bookmarks or of one custom module: its question count, the
// practice session and the timed attempts, and the starts of a practice, a timed attempt, a
// re-attempt of one pool, the solutions and the analysis of an attempt. Loads the analysis on
// first show; the screens it starts reload it when they end.
class BookmarkExamScreen : public bookmark_test_parts::BookmarkPage {
    Q_OBJECT
public:
    explicit BookmarkExamScreen(BookmarkLaunch launch, QWidget* parent = nullptr);
    const BookmarkLaunch& launch() const { return launch_; }
    // The attempt the test-mode card shows (its position in the attempt list).
    int selectedAttempt() const { return selectedAttempt_; }
    void selectAttempt(int index);

    QCoro::Task<void> startPractice();
    // Whether another attempt may be kept for later (the paused slots are not all taken); when
    // not, the student is told and may open the paused sessions.
    QCoro::Task<bool> roomForAnotherAttempt();
    void attemptNow();
    // Takes up the timed attempt of this test left paused, where it stopped, with its clock.
    // Resumes a paused session of this launcher (its test or its practice) where it stood.
    QCoro::Task<void> resumeSession(McqSessionState session);
    void openAnalysis();
    QCoro::Task<void> openReview();
    QCoro::Task<void> reattempt();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void addPracticeBlock(const McqExamData& data);
    void addTestBlock(const McqExamData& data);
    void addTestModeCard(const McqExamData& data);
    void addPausedTestBlock(const McqSessionState& paused);
    void readPausedTest();
    void openInstructions(BookmarkTimedStart start);
    std::optional<mcq_exam_data::Attempt> attempt() const;
    void say(const QString& message);

    BookmarkLaunch launch_;
    QPointer<BookmarkNewStore> store_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* title_ = nullptr;
    int selectedAttempt_ = 0;
    std::optional<McqSessionState> pausedTest_;  // read again each time the page is shown
    QList<McqSessionState> paused_;              // every paused session, read with it
    bool started_ = false;
    bool busy_ = false;
    bool reloadOnReturn_ = false;  // a practice was opened above, or the record changed out of sight
};
