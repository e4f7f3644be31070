#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "app/models/mcq_exam_data.h"
#include "app/services/practice/practice_insights.h"
#include "app/services/practice/practice_state.h"

class ShowTestHub;

// The practice status card of one question set: not started, paused or complete, and what to
// do next (start, resume at the right question, review, drill wrong or bookmarked answers,
// restart). Folded, it is one line that unfolds when pressed. It keeps no state: the host
// passes the data and the actions and owns the fold flag.
class PracticeModeCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        PracticeState state;
        int totalQuestions = 0;
        std::function<void()> onStart;
        std::function<void()> onResume;
        std::function<void()> onReviewAll;
        std::function<void()> onDrillWrong;
        std::function<void()> onPracticeBookmarked;
        std::function<void()> onRestart;
        std::optional<practice_insights::PracticeRecommendation> recommendation;
        std::optional<practice_insights::WeakConceptsResult> weakConcepts;
        std::optional<practice_insights::DifficultyBreakdown> difficulty;
        std::optional<practice_insights::TimePattern> timePattern;
        std::optional<practice_insights::TestGap> testGap;
        std::optional<practice_insights::RelatedModulesResult> relatedModules;
        std::optional<practice_insights::ExamPrediction> prediction;
        std::function<void()> onRecommendationAction;
        std::function<void()> onTakeTimedTest;
        std::function<void(const practice_insights::RelatedModule&)> onOpenRelatedModule;
        bool collapsed = true;
        std::function<void()> onToggleCollapse;
        bool showBookmarked = false;
    };

    explicit PracticeModeCard(Props props, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildCollapsed();
    void buildNotStarted();
    void buildInProgress();
    void buildCompleted();
    void addHeader(const QString& status, const QString& statusTone, const QString& statusIcon);
    void addRecommendation(const QString& suppressedKey);
    void addProgress(int answered, int total);
    void addStatsAndChips(const PracticeSessionStats& stats);
    void addInsightBlocks();
    void addRestart();
    void confirmRestart();

    Props props_;
    class QVBoxLayout* column_ = nullptr;
};

// The hub's practice card: the hub's practice state and AI results, its launches as actions.
QWidget* buildPracticeModeCard(ShowTestHub& hub, const McqExamData& summary, bool collapsed, std::function<void()> toggle,
                               QWidget* parent);
