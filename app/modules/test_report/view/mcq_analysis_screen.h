#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/mcq_analysis.h"
#include "app/models/test_exam_paper_list_model.h"

class TestCategoryStore;
class QStackedLayout;
class QVBoxLayout;

// The analysis of one attempt at an MCQ test (page "mcqAnalysisScreen"): the score summary with
// the peer line, the AI summary on request, the insight cards, the question review and the
// classic breakdowns, in one scrolling column. The analysis is loaded into the app-wide test
// store when the page opens; the page shows only an analysis that arrived for this attempt:
// offline or after a failed load it shows an error with Retry rather than whatever analysis the
// store held before, and only a loaded analysis sends "exam_complete".
class McqAnalysisScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kRoute = "mcqAnalysisScreen";
    enum class State { loading, failed, shown };

    McqAnalysisScreen(TestExamPaperListModel testData, QString userExamId, QWidget* parent = nullptr);

    State state() const { return state_; }
    const std::optional<McqAnalysis>& analysis() const { return analysis_; }
    bool reviewExpanded() const { return reviewExpanded_; }

    // Loads this attempt's analysis (also "Retry").
    QCoro::Task<void> load();
    // "Generate": the AI summary of this attempt, merged into the analysis when it arrives.
    QCoro::Task<void> generateSummary();
    void toggleReview();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setState(State state);
    void rebuild();
    void notice(const QString& message);
    QWidget* buildFailed();

    TestExamPaperListModel testData_;
    QString userExamId_;
    QPointer<TestCategoryStore> store_;
    std::optional<McqAnalysis> analysis_;
    State state_ = State::loading;
    bool reviewExpanded_ = false;
    bool generating_ = false;
    bool started_ = false;
    bool loading_ = false;
    QStackedLayout* pages_ = nullptr;
    QWidget* loadingPage_ = nullptr;
    QWidget* failedPage_ = nullptr;
    QWidget* contentPage_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};
