#pragma once
#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/study_plan.h"

class KitSpinner;
class McqReviewService;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The student's active AI study plan, day by day: generate one for a picked exam date,
// regenerate it, tick tasks done or undone (the server's copy of the plan replaces the shown one
// after every change). Route "studyPlan".
class StudyPlanScreen : public QWidget {
    Q_OBJECT
public:
    explicit StudyPlanScreen(McqReviewService* service = nullptr, QWidget* parent = nullptr);
    ~StudyPlanScreen() override;

    bool loading() const { return loading_; }
    const std::optional<study_plan::StudyPlan>& plan() const { return plan_; }
    // Asks for the exam date, then generates a plan for it (the "Generate plan" and
    // "Regenerate" controls).
    void generate();
    // Generates a plan for `examDate` at once (after the picker).
    void generateFor(QDate examDate);
    void toggle(const study_plan::StudyPlanItem& item);

signals:
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    McqReviewService* service();
    void refresh();
    QWidget* buildEmpty();
    QWidget* buildHeader();
    QWidget* buildTile(const study_plan::StudyPlanItem& item);
    static QCoro::Task<void> loadTask(QPointer<StudyPlanScreen> self);
    static QCoro::Task<void> pickTask(QPointer<StudyPlanScreen> self);
    static QCoro::Task<void> generateTask(QPointer<StudyPlanScreen> self, QDate examDate);
    static QCoro::Task<void> toggleTask(QPointer<StudyPlanScreen> self, QString itemId, QString status);

    QPointer<McqReviewService> service_;
    std::optional<study_plan::StudyPlan> plan_;
    bool loading_ = true;
    bool started_ = false;
    KitSpinner* spinner_;
    QWidget* content_;
    QVBoxLayout* column_;
    sheet_parts::CtaButton* regenerate_;
};
