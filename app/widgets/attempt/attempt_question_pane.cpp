#include "app/widgets/attempt/attempt_question_pane.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/models/test_data.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/page_scroll_keys.h"

AttemptQuestionPane::AttemptQuestionPane(AttemptViewMakers makers, ExamFontScale* scale, std::function<void(int)> onChoose, QWidget* parent)
    : QScrollArea(parent), makers_(std::move(makers)), onChoose_(std::move(onChoose)), host_(new QWidget) {
    column_ = new QVBoxLayout(host_);
    column_->setContentsMargins(0, 0, Space::s8, 0);
    column_->setSpacing(Space::s12);
    column_->addStretch();
    setWidget(new FontScaledTextArea(host_, scale));
    setWidgetResizable(true);
    // The question sits on the page's own background in both themes.
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The letters, digits and arrows are the exam's; Page Up and Page Down, Home and End, which
    // the exam leaves alone, scroll a long question to the options below it.
    PageScrollKeys::serve(this);
}

bool AttemptQuestionPane::event(QEvent* event) {
    // The scroll area would take the arrow keys for scrolling; in the exam they move questions.
    if (event->type() == QEvent::KeyPress && keys_) {
        QApplication::sendEvent(keys_, event);
        return true;
    }
    return QScrollArea::event(event);
}

bool AttemptQuestionPane::showQuestion(const test_data::TestData* question, const QString& key, int chosen) {
    if (key == shownKey_) {
        // Same question: only the chosen card changes.
        for (int i = 0; i < shownOptions_; ++i)
            if (cards_[i]) makers_.setChosen(cards_[i], i == chosen);
        return false;
    }
    shownKey_ = key;
    if (!question) {
        if (stem_) stem_->hide();
    } else if (!stem_) {
        stem_ = makers_.makeStem(*question, host_);
        column_->insertWidget(0, stem_);
    } else {
        makers_.showStem(stem_, *question);
    }
    if (question) stem_->show();
    showOptions(question ? question->options.value_or(QList<AnswerOptionWithShare>()) : QList<AnswerOptionWithShare>(), chosen);
    verticalScrollBar()->setValue(0);
    return true;
}

void AttemptQuestionPane::showOptions(const QList<AnswerOptionWithShare>& options, int chosen) {
    for (int i = 0; i < options.size(); ++i) {
        if (i < cards_.size() && cards_[i]) {
            makers_.showOption(cards_[i], options[i], i == chosen);
            cards_[i]->show();
            continue;
        }
        QWidget* card = makers_.makeCard(options[i], i == chosen, [this, i] { if (onChoose_) onChoose_(i); }, host_);
        // After the question and the cards before it, above the closing stretch; shown at once
        // (a layout would show it on the next turn of the event loop, and a click before that
        // would fall through it).
        column_->insertWidget(1 + i, card);
        card->show();
        cards_ << card;
    }
    // Cards past this question's options wait, hidden, for a question with more.
    for (qsizetype i = options.size(); i < cards_.size(); ++i)
        if (cards_[i]) cards_[i]->hide();
    shownOptions_ = int(options.size());
}

QList<QWidget*> AttemptQuestionPane::optionCards() const {
    QList<QWidget*> out;
    for (int i = 0; i < shownOptions_ && i < cards_.size(); ++i)
        if (cards_[i]) out << cards_[i];
    return out;
}

bool AttemptQuestionPane::holdsFocus() const { return host_->isAncestorOf(QApplication::focusWidget()); }
