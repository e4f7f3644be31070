#pragma once
#include <QWidget>

#include "app/modules/solutions/solutions.h"

// One question of the review-mode list, everything shown at once: "Qn / total" and the topic,
// the result of the attempt, the stem, the options with the correct and the chosen answer
// marked (and the share of students who picked each), the AI insights and the explanation.
// The student's saved ink shows over the stem and the explanation; the block takes no drawing.
class ReviewQuestionBlock : public QWidget {
    Q_OBJECT
public:
    // `collection` is where the ink is stored: "masterquestion" or "question".
    ReviewQuestionBlock(const SolutionQuestion& question, int number, int total, QString collection, QWidget* parent = nullptr);

    // The result card's text: "Correct", "Incorrect — you: X · correct: Y" or "Skipped", with
    // " · Ns" when the time spent is known.
    static QString resultText(const SolutionQuestion& question);

private:
    QWidget* resultCard(const SolutionQuestion& question);
    QWidget* optionRow(const SolutionOption& option, int position);
    QWidget* explanationCard(const SolutionQuestion& question);
    QWidget* withInk(QWidget* content, const QString& questionId, const QString& surface);

    QString collection_;
    bool drawingEnabled_ = false;
};
