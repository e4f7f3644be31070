#pragma once
#include <QWidget>

#include "app/modules/practice_player/store/practice_solution_rules.h"

class KitText;

// The card of four score pills over a practice's questions: "Correct", "Wrong", "Attempted" and
// "Unattempted", spread evenly across its width.
class PracticeScoreStrip : public QWidget {
    Q_OBJECT
public:
    explicit PracticeScoreStrip(QWidget* parent = nullptr);
    void setMetrics(const practice_solution_rules::ExamMetrics& metrics);
    // The pills' values in their order (tests).
    QStringList values() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<KitText*> values_;
};
