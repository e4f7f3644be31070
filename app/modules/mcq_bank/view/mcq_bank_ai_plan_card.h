#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/services/practice/study_plans.h"

class QVBoxLayout;

// Today's AI plan of the MCQ bank (the open plan section): a spinner while the plan is asked
// for, then one row per suggested item (continue a test, drill a topic, take a new test) that
// opens the right page, or an invitation to attempt a first test with a "Try again" button that
// asks the server for a fresh plan. It asks for the plan when created.
class McqBankAiPlanCard : public QWidget {
    Q_OBJECT
public:
    explicit McqBankAiPlanCard(QWidget* parent = nullptr);

    // Asks for a fresh plan (the server rebuilds it) and shows the spinner until it answers.
    void refresh();
    bool isLoading() const { return loading_; }
    const std::optional<practice_plans::McqBankPlan>& plan() const { return plan_; }
    // Opens what an item leads to (nothing when it has no usable id).
    void openItem(const practice_plans::McqBankPlanItem& item);

private:
    QCoro::Task<void> load(bool forceRefresh);
    void rebuild();
    QWidget* loadingShell();
    QWidget* emptyShell();
    QWidget* planList();

    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    std::optional<practice_plans::McqBankPlan> plan_;
    bool loading_ = true;
    int generation_ = 0;
};

// The closed plan section's line: "AI-curated picks loading…", then the number of picks, their
// minutes and topics. It asks for the plan when created.
class McqPlanSummary : public QWidget {
    Q_OBJECT
public:
    explicit McqPlanSummary(QWidget* parent = nullptr);
    QString text() const;

private:
    QCoro::Task<void> load();
    class KitText* line_ = nullptr;
};
