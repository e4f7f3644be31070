#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

#include "app/widgets/attempt/attempt_view_makers.h"

class ExamFontScale;
class QVBoxLayout;

// The question being answered and its option cards, in a scroll area on the page's own
// background, at the exam's text size. The views are made once and shown again with each
// question's content: a move changes texts, it does not build widgets. The arrow keys move
// between questions rather than scroll, so every key that reaches the pane goes to the exam's
// shortcuts.
class APP_EXPORT AttemptQuestionPane : public QScrollArea {
    Q_OBJECT
public:
    AttemptQuestionPane(AttemptViewMakers makers, ExamFontScale* scale, std::function<void(int)> onChoose, QWidget* parent = nullptr);

    // The widget that takes the keys the pane receives (the exam's shortcuts).
    void setKeys(QWidget* keys) { keys_ = keys; }
    // Shows `question` (null: none) with option `chosen` (-1: none); `key` tells one question
    // from another. The same question again only moves the chosen card. True when another
    // question came on screen.
    bool showQuestion(const test_data::TestData* question, const QString& key, int chosen);
    // The key of the question on screen.
    const QString& shownKey() const { return shownKey_; }
    // The question's text (null before the first question).
    QWidget* stem() const { return stem_; }
    // The cards of the question on screen, in order.
    QList<QWidget*> optionCards() const;
    // Whether the keyboard focus is on one of the question's views (a card clicked last).
    bool holdsFocus() const;

protected:
    bool event(QEvent* event) override;

private:
    void showOptions(const QList<AnswerOptionWithShare>& options, int chosen);

    AttemptViewMakers makers_;
    std::function<void(int)> onChoose_;
    QPointer<QWidget> keys_;
    QWidget* host_;
    QVBoxLayout* column_;
    QPointer<QWidget> stem_;
    QList<QPointer<QWidget>> cards_;
    int shownOptions_ = 0;  // the cards of the question on screen come first in cards_
    QString shownKey_;
};
