/*
 * Sets two texts at opposite ends of one row. Both labels start empty and are filled together by
 * setTexts; the getters read back from the labels themselves.
 */
#include "app/widgets/attempt/attempt_question_heading.h"

#include <QHBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_text.h"

AttemptQuestionHeading::AttemptQuestionHeading(QWidget* parent)
    : QWidget(parent),
      left_(new KitText(QString(), [](const QObject* c) { return AppTokens::titleMd(c); }, this)),
      right_(new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 14, AppTokens::ink2(c)); }, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(left_);
    // The stretch takes up the spare width, which pushes the second text to the far end.
    row->addStretch();
    row->addWidget(right_);
}

void AttemptQuestionHeading::setTexts(const QString& left, const QString& right) {
    left_->setText(left);
    right_->setText(right);
}

QString AttemptQuestionHeading::leftText() const { return left_->text(); }
QString AttemptQuestionHeading::rightText() const { return right_->text(); }
