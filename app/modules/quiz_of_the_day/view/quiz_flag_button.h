#pragma once
#include <QColor>
#include <functional>

#include "app/modules/quiz_of_the_day/store/quiz_answer_state.h"
#include "app/widgets/tappable.h"

// "Mark for review" and "Guess" under the question: a rounded button that is neutral (the kit's
// ghost look) or filled with the colour of the state it stands for, with white text then.
class QuizFlagButton : public Tappable {
    Q_OBJECT
public:
    QuizFlagButton(QString label, std::function<void()> onTap, QWidget* parent = nullptr);

    // The fill colour; invalid for the neutral look.
    void setFill(const QColor& fill);
    QColor fill() const { return fill_; }
    QString label() const { return label_; }
    QSize sizeHint() const override;

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    QColor fill_;
    std::function<void()> onTap_;
};

// The fills of the two buttons: "Mark for review" blue while marked for review, else orange while
// answered and marked, else neutral; "Guess" brown while the guess is set.
namespace quiz_flag_fill {
QColor mark(const quiz_answer_state::AnswerFlags& flags);
QColor guess(const quiz_answer_state::AnswerFlags& flags);
}  // namespace quiz_flag_fill
