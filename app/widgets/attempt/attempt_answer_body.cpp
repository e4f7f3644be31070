#include "app/widgets/attempt/attempt_answer_body.h"

#include <QVBoxLayout>

#include "app/helpers/spacing.h"
#include "app/widgets/attempt/attempt_answer_bar.h"
#include "app/widgets/attempt/attempt_question_heading.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/smart_skip_nudge.h"

AttemptAnswerBody::AttemptAnswerBody(AttemptViewMakers makers, AttemptFeed* feed, ExamFontScale* scale, Actions actions, QWidget* parent)
    : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    column_->setSpacing(Space::s12);
    heading_ = new AttemptQuestionHeading(this);
    column_->addWidget(heading_);
    strip_ = new MiniPaletteStrip({}, actions.jump, 36, this);
    column_->addWidget(strip_);
    nudge_ = new SmartSkipNudge(feed, actions.skip, kSkipNudgeSeconds, this);
    column_->addWidget(nudge_);
    pane_ = new AttemptQuestionPane(std::move(makers), scale, actions.choose, this);
    column_->addWidget(pane_, 1);
    bar_ = new AttemptAnswerBar(this);
    column_->addWidget(bar_);
}

void AttemptAnswerBody::addAbove(QWidget* part) {
    part->setParent(this);
    column_->insertWidget(above_++, part);
}

void AttemptAnswerBody::addBelowStrip(QWidget* part) {
    part->setParent(this);
    column_->insertWidget(column_->indexOf(strip_) + 1, part);
}

void AttemptAnswerBody::setKeys(QWidget* keys) {
    pane_->setKeys(keys);
    bar_->setKeys(keys);
}
