#pragma once
#include <QWidget>
#include <functional>

#include "app/widgets/tappable.h"

// The way into the Quiz-Me player from the book: a card in the accent gradient with the brain,
// "Quiz Me on Errors" over its one-line promise, and a forward arrow. The whole card is one
// button (Tab, Enter and a click start the quiz).
class QuizMeEntryCard : public Tappable {
    Q_OBJECT
public:
    static QString title();
    static QString subtitle();

    QuizMeEntryCard(std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
};
