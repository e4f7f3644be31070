#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/mock/mock_exam_home.h"

class MockExamAnalysisService;
class QVBoxLayout;

// Three server-made cards about one mock attempt: the AI performance summary with a strategy tip,
// the what-if score simulator, and the post-mock drill built from the attempt's wrong topics.
// Each loads once, on its own, when the panels are first shown. A drill topic with questions
// opens through `onDrillTopic`; "Start Post-Mock Drill" opens the whole drill through the same
// action.
class MockExamAiPanels : public QWidget {
    Q_OBJECT
public:
    MockExamAiPanels(QString attemptId, std::function<void(const MockExamDrillBreakdown&)> onDrillTopic, QWidget* parent = nullptr);

    bool loading() const { return summaryLoading_ || whatIfLoading_ || drillLoading_; }
    // The whole drill as one topic: every question id with its source.
    static MockExamDrillBreakdown wholeDrill(const MockExamPostDrill& drill);
    // "+12.0", "0.0", "-1.5".
    static QString deltaText(double delta);
    // A scenario's colour: success for the best one (whatever its change), warning for a gain,
    // muted otherwise.
    static QColor scenarioTone(const MockExamWhatIfScenario& scenario, const QString& bestTitle, const QObject* context);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadSummary(MockExamAnalysisService* service);
    QCoro::Task<void> loadWhatIf(MockExamAnalysisService* service);
    QCoro::Task<void> loadDrill(MockExamAnalysisService* service);
    void rebuild();
    QWidget* summaryCard(QWidget* parent);
    QWidget* whatIfCard(QWidget* parent);
    QWidget* drillCard(QWidget* parent);

    QString attemptId_;
    std::function<void(const MockExamDrillBreakdown&)> onDrillTopic_;
    bool started_ = false;
    bool summaryLoading_ = true, whatIfLoading_ = true, drillLoading_ = true;
    std::optional<MockExamAiSummary> summary_;
    std::optional<MockExamWhatIf> whatIf_;
    std::optional<MockExamPostDrill> drill_;
    QVBoxLayout* column_ = nullptr;
};
