#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/models/mcq_exam_data.h"
#include "app/models/test_data.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_module_hub/store/custom_module_hub_args.h"
#include "app/services/custom_modules/module_hub_models.h"
#include "app/services/handoff/handoff_state.h"

class BookmarkNewStore;
class CustomModuleServices;
class HandoffRegistry;
class QVBoxLayout;

// The hub of one custom module: what it holds and how it is set up, how far the student has
// practised it, the practice and test starts, the past attempts and the AI reading. It loads on
// first show and reloads the module's analysis whenever an attempt it opened ends.
class CustomModuleDetailScreen : public QWidget, public HandoffCapable {
    Q_OBJECT
public:
    explicit CustomModuleDetailScreen(CustomModuleHubArgs args, QWidget* parent = nullptr);
    ~CustomModuleDetailScreen() override;

    const CustomModuleHubArgs& args() const { return args_; }
    // The module's own analysis, or none while another module's (or nothing) is in the store.
    std::optional<McqExamData> analysis() const;
    const std::optional<McqSessionState>& pausedPractice() const { return pausedPractice_; }
    const std::optional<McqSessionState>& pausedTest() const { return pausedTest_; }
    std::optional<HandoffState> buildHandoffState() const override;

    // The student's intents (also driven by tests).
    QCoro::Task<void> startPracticeDirectly();
    QCoro::Task<void> resumeInlinePractice();
    QCoro::Task<void> startPracticeFreshInstead();
    QCoro::Task<void> onPracticeReviewAll();
    QCoro::Task<void> openCustomSolutionReview(QString userExamId);
    QCoro::Task<void> resumeInlineTest();
    QCoro::Task<void> refresh();
    void onSmartStartOrResume();
    void openPracticeFiltered();
    void openTestInstructions();
    void openLatestTestSolutionReview();
    void refreshPausedSession();
    // Builds an AI follow-up module (one request at a time) and opens it; `strategy` overrules
    // the server's proposal.
    QCoro::Task<void> runRegenerate(std::optional<QString> strategy = std::nullopt);
    void openAttemptFlow();
    bool regenerating() const { return regenerating_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QVBoxLayout* page);
    void rebuild();
    // Whether this page is the one on top of the stack, on show.
    bool onTop() const;
    void addPracticeBlock(const McqExamData& data);
    void onRecommendationTap(const QString& actionKey);
    void reloadAnalysis();
    QCoro::Task<void> loadInsight();
    QCoro::Task<void> loadWeakAndRelated();
    QCoro::Task<void> loadRegenPreview();
    void addInsightCards();
    void openPlayScreen(const QString& id, const QString& name, const QString& minutes, const QString& count, bool refreshAfter);
    // The practice start guarded: a fault closes the loading dialog and says why.
    QCoro::Task<void> startPractice(QString replacedSessionId);
    QCoro::Task<void> startPracticeSteps(QString replacedSessionId, std::shared_ptr<QPointer<QWidget>> box);
    QCoro::Task<void> resumePracticeSteps();
    QCoro::Task<void> resumeTestSteps();
    QCoro::Task<QList<test_data::TestData>> moduleQuestions(bool withFallback);
    QCoro::Task<void> openPracticePlayer(QList<test_data::TestData> questions, QString userExamId);
    void say(const QString& message, qint64 durationMs = 3000);

    CustomModuleHubArgs args_;
    QPointer<BookmarkNewStore> store_;
    QPointer<CustomModuleServices> services_;
    QPointer<HandoffRegistry> handoff_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool started_ = false;
    bool insightPending_ = true;
    std::optional<CustomModuleInsightResponse> insight_;
    std::optional<McqSessionState> pausedTest_;
    std::optional<McqSessionState> pausedPractice_;
    bool poolCollapsed_ = true;
    bool practiceCollapsed_ = true;
    bool attemptsExpanded_ = false;
    bool attemptsJustToggled_ = false;  // the next drawing of the attempts card animates the fold
    int selectedAttempt_ = -1;
    QList<Json> weakSpots_;
    QList<Json> related_;
    std::optional<RegeneratePreview> preview_;
    bool regenerating_ = false;
};
