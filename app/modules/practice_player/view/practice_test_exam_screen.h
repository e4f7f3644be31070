#pragma once
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <QCoroTask>

#include "app/modules/practice_player/store/practice_attempt_rules.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/attempt_engine/attempt_engine.h"

class QTimer;
class QVBoxLayout;
class TestCategoryStore;
struct CustomTestReportByCategoryModel;

// The practice player of the MCQ bank. It draws no question itself: it holds the questions in
// the test store (loading them from the attempt id when it was opened without them), picks the
// question to open at, keeps the attempt's session record, and shows the shared attempt screen
// with a bundle whose hooks save every answer through the store and toggle bookmarks. Without a
// question to show it shows an empty page.
class BrainService;
class PracticeAiSurfaces;
class PracticeTestExamScreen : public QWidget {
    Q_OBJECT
public:
    explicit PracticeTestExamScreen(practice_attempt_rules::Launch launch, QWidget* parent = nullptr);
    ~PracticeTestExamScreen() override;

    int currentIndex() const { return index_; }
    // The shared attempt screen, or null while the empty page shows.
    QWidget* attemptScreen() const { return attempt_; }
    const practice_attempt_rules::Launch& launch() const { return launch_; }
    AttemptBundle buildBundle() const;

signals:
    // The questions arrived from the server (tests).
    void hydrated();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void refresh();
    // A timed test counts its time down once a second and is handed in when it runs out.
    void startClockIfTimed();
    void tickClock();
    QWidget* buildEmptyPage();
    void bootSession();
    // Reads the student's note of a question into the reports store (the empty note for "").
    void loadNote(const QString& questionId);
    // Shows a continued session's choices and marks on the store's questions.
    void applySession(const McqSessionState& session);
    void onAnswer(int index, const QString& key, qint64 elapsedMs);
    void onNavigate(int index);
    void onBookmark(int index);
    void saveAnswers();
    void recordTime();
    static std::optional<AttemptBundle::CarriedTime> carriedTime(const McqSessionState& session, int index);
    // Hands the test in: its answers reach the server, which scores it, and the attempt's report
    // takes the player's place.
    void submit();
    // `clockRan`: the seconds the test's clock ran, -1 for a test without a clock.
    static QCoro::Task<void> submitToReport(QPointer<PracticeTestExamScreen> self, QPointer<TestCategoryStore> store,
                                            QString userExamId, qint64 clockRan);
    void openReport(const CustomTestReportByCategoryModel& report);
    // Saves an answer, then lets the study coach see whether one of its tasks is now done.
    static QCoro::Task<void> saveThenCheckCoach(QCoro::Task<void> save, QPointer<BrainService> coach, QPointer<PracticeAiSurfaces> insights);
    // `refusal` is the server's reason when it refused the bookmark and said why.
    void bookmarkOutcome(const test_data::TestData& question, const QString& examId, bool bookmarked, bool accepted, bool offline,
                         const QString& refusal);
    static QCoro::Task<void> hydrate(QPointer<PracticeTestExamScreen> self, QPointer<TestCategoryStore> store, QString userExamId);
    // With a paper handed in: the server's choices of the attempt fill the questions the device's
    // copy leaves open.
    static QCoro::Task<void> mergeFromServer(QPointer<PracticeTestExamScreen> self, QPointer<TestCategoryStore> store,
                                             QString userExamId);
    static QCoro::Task<void> sendBookmark(QPointer<PracticeTestExamScreen> self, test_data::TestData question, QString examId,
                                          bool bookmarked);

    practice_attempt_rules::Launch launch_;
    QPointer<TestCategoryStore> store_;
    bool started_ = false;
    bool submitting_ = false;
    int index_ = 0;
    QString contentId_;
    QVBoxLayout* column_;
    QPointer<QWidget> attempt_;
    QPointer<QWidget> empty_;
    // Questions whose bookmark request is on its way: a second click waits for the answer.
    QSet<QString> bookmarking_;
    // The review and guess marks of a continued session (this player sets none itself), and the
    // questions whose choice the device decides (the session's, and those answered here).
    QSet<QString> marked_;
    QSet<QString> guessed_;
    QSet<QString> localChoices_;
    qint64 openedMs_ = 0;        // monotonic time the practice opened on this screen
    // The session record this player took, let go of as it closes.
    SessionHold session_;
    qint64 carriedSeconds_ = 0;  // the time a resumed session had already
    // The time a resumed session's open question had on its clock.
    std::optional<AttemptBundle::CarriedTime> carriedQuestion_;
    std::optional<int> remainingSeconds_;  // the time left the screen shows
    std::optional<int> timeLimit_;         // a timed test's whole time, kept with its session
    QTimer* clock_ = nullptr;              // ticks a timed test's time down
};
