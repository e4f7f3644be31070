#pragma once
#include <QWidget>

#include "app/modules/solutions/store/solution_review_bundle.h"
#include "app/widgets/smart_content/content_env.h"

// The options of a reviewed question in their order: the correct one and the student's choice
// marked, the AI's verdict on each, and, where the server sent answer statistics, a bar with the
// share of students who chose it and a sentence that puts the choice in context. The wrong option
// most students fell for is singled out.
class OptionsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr double kTrapThreshold = 0.4;
    OptionsCard(const SolutionQuestion& question, double trapThreshold, ContentEnv env, QWidget* parent = nullptr);
    // The option rows, in order; each carries its letter, text and verdict in its accessible name.
    QList<QWidget*> rows() const { return rows_; }

private:
    QList<QWidget*> rows_;
};
