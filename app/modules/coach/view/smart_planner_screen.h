/*
 * Declares a coach screen that keeps its inputs, its optional plan and its progress flags as
 * members, with coroutines for loading, generating and completing tasks, and separate builders for
 * the form and the plan view. Callers see the state through const accessors, and generate() is the
 * one public action.
 */
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "app/modules/coach/store/planner_inputs.h"
#include "app/modules/coach/view/coach_screen.h"

class BrainService;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class IconButton;
namespace sheet_parts { class CtaButton; }

// The coach's smart planner: the inputs form while the server holds no plan (exam date, hours,
// MCQs, mocks, study days, off days, textbooks; saved under "brain_planner.*"), the active plan
// with today's tasks and the coming week otherwise.
class SmartPlannerScreen : public CoachScreen {
    Q_OBJECT
public:
    // Both pointers may be null. The service is held in a QPointer, which turns null when the
    // service is destroyed, so it needs a fresh test after each suspension.
    explicit SmartPlannerScreen(BrainService* service = nullptr, QWidget* parent = nullptr);

    const PlannerInputs& inputs() const { return inputs_; }
    bool loading() const { return loading_; }
    bool generating() const { return generating_; }
    // Returns a reference to the member, so a caller that needs the plan across a reload should
    // copy it.
    const std::optional<SmartPlanTodayRaw>& plan() const { return plan_; }
    void generate();

protected:
    void firstShown() override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> load();
    QCoro::Task<void> loadTextbooks();
    QCoro::Task<void> runGenerate();
    // The strings are taken by value because a coroutine can outlive its caller's arguments;
    // references could dangle after the first suspension.
    QCoro::Task<void> completeTask(QString date, QString planId, int index);
    void rebuild();
    void buildForm();
    void buildPlanView();
    void pickDate();
    QWidget* choiceRow(const QList<qint64>& values, const QString& suffix, qint64 current, const char* name, std::function<void(qint64)> set);
    QWidget* planTaskTile(const Json& task, int index, const QString& date, const QString& planId);
    QWidget* rationalePanel(const Json& rationale, QWidget* parent);
    QWidget* factChip(const QString& label, const QString& value, QWidget* parent);
    void openLink(const QString& link);

    QPointer<BrainService> service_;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    IconButton* regenerate_ = nullptr;
    PlannerInputs inputs_;
    QList<AvailableTextbook> textbooks_;
    bool textbooksLoading_ = false;
    // Starts true, so a screen that has not loaded yet does not pass for one without a plan.
    bool loading_ = true;
    bool generating_ = false;
    std::optional<SmartPlanTodayRaw> plan_;
    QSet<QString> expanded_;
    int loads_ = 0;
};
