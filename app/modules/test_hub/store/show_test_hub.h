#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/test_hub/store/show_test_args.h"
#include "app/modules/test_hub/store/show_test_rules.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/practice/practice_insights.h"
#include "app/services/practice/practice_overview_service.h"

class PracticeAiSurfaces;

// The state and the operations of one per-test hub: what it loads when it opens (the test's
// attempt summary, its paused session, its crash state, its practice session and the AI
// results), and every launch it starts (timed test, practice kinds, reviews, re-attempts).
// The screen draws from it and redraws on `changed()`; the hub reaches the rest of the app only
// through `Sources` (data) and `Shell` (pages, messages, overlays), so it runs without widgets.
// Every step that resumes after a wait first checks that the hub still exists.
class ShowTestHub : public QObject {
    Q_OBJECT
public:
    // Where the hub's data comes from. An absent function reads as "nothing".
    struct Sources {
        // Saved MCQ sessions that can still be resumed, newest save first.
        std::function<QList<McqSessionState>()> listResumable;
        // The newest in-progress timed attempt of any test.
        std::function<std::optional<ExamState>()> anyActiveExam;
        // Refreshes the device's copy of the module's practice session (result unused).
        std::function<QCoro::Task<void>(QString sid)> refreshModuleSession;
        PracticeOverviewService* practice = nullptr;
        PracticeAiSurfaces* ai = nullptr;
        // The tests of a topic (for a coach launch without a paper).
        std::function<QCoro::Task<QList<TestExamPaperListModel>>(QString topicId)> topicPapers;
        // One test's paper by the test's own id (none when the server knows no such test).
        std::function<QCoro::Task<std::optional<TestExamPaperListModel>>(QString examId)> paperById;
        std::function<QCoro::Task<std::optional<ExamReattemptResult>>(QString examId, QString filter)> reattempt;
        // Loads a test's questions into the exam store and returns them (crash resume).
        std::function<QCoro::Task<QList<test_data::TestData>>(QString examId)> crashQuestions;
        // The solution report of an attempt: its rows as the report route takes them, and how many.
        std::function<QCoro::Task<QPair<QVariant, int>>(QString userExamId)> solutionReport;
    };
    // What the hub asks of its screen.
    struct Shell {
        // Opens a page or route with arguments; completes when it closes.
        std::function<QCoro::Task<QVariant>(QString name, QVariantMap arguments)> open;
        // A short message at the bottom of the window.
        std::function<void(QString text, int durationMs)> message;
        // A message with a "Retry" action, kept until the student acts on it.
        std::function<void(QString text, std::function<void()> retry)> retryMessage;
        // A message with a small progress indicator for `durationMs`; `clearMessages` removes
        // every message shown.
        std::function<void(QString text, int durationMs)> progressMessage;
        std::function<void()> clearMessages;
        // The full-window launch loader with its text; `hideLoader` removes it.
        std::function<void(QString text)> showLoader;
        std::function<void()> hideLoader;
        // The small modal loading dialog.
        std::function<void(bool shown)> loadingDialog;
        // Pushes a further hub page named `pageName` on top of this one; completes when it closes.
        std::function<QCoro::Task<QVariant>(ShowTestArgs args, QString pageName)> openHub;
    };

    // Page and route names the hub opens.
    static QString instructionPage() { return QStringLiteral("testInstructionScreen"); }
    static QString practiceRoute() { return QStringLiteral("practicetestExams"); }
    static QString solutionRoute() { return QStringLiteral("solutionreport"); }
    static QString analysisPage() { return QStringLiteral("mcqAnalysisScreen"); }
    static QString customTestPage() { return QStringLiteral("bookmarkExamScreen"); }
    static QString examPage() { return QStringLiteral("examScreen"); }
    static QString hubRoute() { return QStringLiteral("ShowTestScreen"); }
    // The page name of a hub opened for a related module above the current one.
    static QString relatedHubPage() { return QStringLiteral("showTestScreen-related"); }
    static constexpr int kMessageMs = 4000;

    ShowTestHub(ShowTestArgs args, TestCategoryStore* store, Sources sources, Shell shell, QObject* parent = nullptr);
    ~ShowTestHub() override;

    const ShowTestArgs& args() const { return args_; }
    TestCategoryStore* store() const { return store_; }
    // The given paper, else the one fetched for a coach launch.
    const std::optional<TestExamPaperListModel>& effectivePaper() const { return args_.paper ? args_.paper : brainPaper_; }
    // The "sid" of the effective paper (empty without one): the key of the summary and practice.
    QString sid() const;

    // The test's attempt summary, once this hub has loaded it (a summary the store still holds
    // from the test opened before is never shown as this test's).
    const std::optional<McqExamData>& summary() const;
    // The attempt summary is loading.
    bool summaryLoading() const;

    const std::optional<McqSessionState>& pausedSession() const { return pausedSession_; }
    const QSet<QString>& resumableUserExamIds() const { return resumable_; }
    const std::optional<PracticeState>& practiceState() const { return practiceState_; }
    const std::optional<ExamState>& crashedExam() const { return crashedExam_; }
    bool brainLaunchStarted() const { return brainLaunchStarted_; }
    // A coach launch that found no paper to practise on: the page says so instead of waiting.
    bool brainPaperMissing() const { return brainPaperMissing_; }
    // A page opened by the test's id alone is fetching its paper.
    bool linkedPaperLoading() const { return linkedPaperLoading_; }
    bool handoffResumeStarted() const { return handoffResumeStarted_; }
    bool launchLoaderShown() const { return loaderShown_; }

    const std::optional<practice_insights::PracticeRecommendation>& recommendation() const { return recommendation_; }
    const std::optional<practice_insights::WeakConceptsResult>& weakConcepts() const { return weakConcepts_; }
    const std::optional<practice_insights::DifficultyBreakdown>& difficulty() const { return difficulty_; }
    const std::optional<practice_insights::TimePattern>& timePattern() const { return timePattern_; }
    const std::optional<practice_insights::TestGap>& testGap() const { return testGap_; }
    const std::optional<practice_insights::RelatedModulesResult>& relatedModules() const { return relatedModules_; }
    const std::optional<practice_insights::ExamPrediction>& prediction() const { return prediction_; }

    // ---- opening ---------------------------------------------------------------------------
    // Starts the opening loads together; none waits for another.
    void open();
    // Whether the coach launch should run once the first frame is drawn.
    bool wantsBrainLaunch() const;
    QCoro::Task<void> checkPausedTest();
    QCoro::Task<void> hydratePracticeOverview(bool force);
    QCoro::Task<void> hydrateCrashRecovery();
    void hydrateAiSurfaces(bool force);
    QCoro::Task<void> autoLaunchFromBrain();
    // Finds the paper of a page opened by its id alone, then starts the loads that need it.
    QCoro::Task<void> fetchLinkedPaper();
    // A paper handed over without its time (search knows a test by its id and name alone) takes
    // the test's duration from the server, so the attempt runs, is saved and is reported on the
    // time the server holds for it.
    QCoro::Task<void> completePaperTime();
    // The loads that key on the paper (when there is one) and those that need none.
    void startOpeningLoads();
    // Reloads the attempt summary (the empty state's retry).
    void retrySummary();

    // ---- launches ----------------------------------------------------------------------------
    QCoro::Task<void> openTestCard();
    QCoro::Task<void> launchTestMode();
    QCoro::Task<void> reattempt(mcq_exam_data::Attempt attempt);
    QCoro::Task<void> launchPracticeDirect(show_test_rules::LaunchKind kind);
    QCoro::Task<void> onRecommendationTap();
    QCoro::Task<void> onPracticeReviewAll();
    QCoro::Task<void> openReviewForAttempt(QString userExamId);
    QCoro::Task<void> openAnalysis(mcq_exam_data::Attempt attempt);
    QCoro::Task<void> onPracticeRestart();
    QCoro::Task<void> launchFilteredAttempt(QString filter);
    QCoro::Task<void> onResumeCrashedAttempt();
    QCoro::Task<void> onOpenRelatedModule(practice_insights::RelatedModule module);
    // Removes the launch loader if it is up (the hub is closing).
    void dismissLoader();

signals:
    // Something the screen draws changed.
    void changed();

private:
    QCoro::Task<void> loadSummaryThenCheck(QString sid);
    QCoro::Task<void> hydrateSession(QString sid);
    QCoro::Task<void> launchResumeFromHandoff();
    QCoro::Task<std::optional<TestExamPaperListModel>> fetchBrainPaper();
    // The coach launch's paper's saved practice and attempts, and its timed test paused on this
    // device (none when there is none).
    QCoro::Task<void> readSessionsOfBrainPaper();
    std::optional<McqSessionState> pausedTestOfBrainPaper() const;
    QCoro::Task<void> openInstruction(QString userExamId, bool recheckAfter);
    QCoro::Task<void> launchFreshPractice(QString examId);
    QCoro::Task<void> launchFilteredPractice(QString filter, QString userExamId);
    QCoro::Task<void> openPlayer(QString userExamId, QVariantMap extra);
    QCoro::Task<void> refreshAfterPlayer();
    template <typename Model>
    QCoro::Task<void> loadAi(QCoro::Task<Model> call, std::optional<Model> ShowTestHub::*slot, bool (*keep)(const Model&));
    void showLoader(const QString& text);
    void message(const QString& text, int durationMs = kMessageMs);
    QVariantMap baseArguments() const;
    void setTestList(QList<test_data::TestData> questions);
    // Opened by the test's id alone: the paper of this test's attempt paused on this device.
    void takePaperOfPausedAttempt();
    std::optional<TestExamPaperListModel>& mutablePaper() { return args_.paper ? args_.paper : brainPaper_; }

    ShowTestArgs args_;
    QPointer<TestCategoryStore> store_;
    Sources sources_;
    Shell shell_;

    std::optional<McqSessionState> pausedSession_;
    QSet<QString> resumable_;
    bool handoffResumeStarted_ = false;
    std::optional<PracticeState> practiceState_;
    std::optional<practice_insights::PracticeRecommendation> recommendation_;
    std::optional<practice_insights::WeakConceptsResult> weakConcepts_;
    std::optional<practice_insights::DifficultyBreakdown> difficulty_;
    std::optional<practice_insights::TimePattern> timePattern_;
    std::optional<practice_insights::TestGap> testGap_;
    std::optional<practice_insights::RelatedModulesResult> relatedModules_;
    std::optional<practice_insights::ExamPrediction> prediction_;
    bool brainLaunchStarted_ = false;
    bool brainPaperMissing_ = false;
    bool linkedPaperLoading_ = false;
    std::optional<TestExamPaperListModel> brainPaper_;
    std::optional<ExamState> crashedExam_;
    bool loaderShown_ = false;
    bool summaryMine_ = false;
    int summaryLoads_ = 0;
};
