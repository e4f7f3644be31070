#pragma once
#include <QWidget>
#include <functional>
#include <optional>

#include "app/services/practice/study_plans.h"

class QVBoxLayout;

// The content of the notes home's "Today's plan" card: the plan's summary with its source and
// "Re-plan", then one row per item (kind, title, minutes, why); while there is no plan, the
// spinner of a request in flight or the hint with "Try again".
class NotesPlanCard : public QWidget {
    Q_OBJECT
public:
    // What its taps ask of the home.
    struct Actions {
        std::function<void()> onReplan;
        std::function<void(const practice_plans::StudyPlanItem&)> onOpenItem;
    };

    NotesPlanCard(const std::optional<practice_plans::StudyPlan>& plan, bool loading, Actions actions, QWidget* parent = nullptr);

private:
    void addNoPlan(QVBoxLayout* column, bool loading);
    void addHeader(QVBoxLayout* column, const practice_plans::StudyPlan& plan, bool loading);
    QWidget* itemRow(const practice_plans::StudyPlanItem& item);

    Actions actions_;
};
