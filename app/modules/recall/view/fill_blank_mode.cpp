#include "app/modules/recall/view/fill_blank_mode.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"

bool FillBlankMode::hasBlank(const QString& text) {
    static const QRegularExpression blank(QStringLiteral("_{3,}"));
    return blank.match(text).hasMatch();
}

FillBlankMode::FillBlankMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    column()->addWidget(recall_parts::pill(QStringLiteral("edit_note"), item_.topic.isEmpty() ? QStringLiteral("Fill the blank") : item_.topic, this,
                                           QStringLiteral("recallChip")),
                        0, Qt::AlignLeft);
    auto* card = recall_parts::card(this, QStringLiteral("recallCard"));
    cardColumn_ = new QVBoxLayout(card);
    cardColumn_->setContentsMargins(18, 16, 18, 16);
    cardColumn_->setSpacing(10);
    const QString fact = item_.front.isEmpty() ? item_.prompt : item_.front;
    cardColumn_->addWidget(recall_parts::content(fact, 15.5, card));
    if (!hasBlank(fact)) cardColumn_->addWidget(recall_parts::caption(QStringLiteral("Type the answer that completes this fact:"), card, true));
    field_ = recall_parts::field(QStringLiteral("Type the answer…"), card, QStringLiteral("fillBlankAnswer"));
    field_->lineEdit()->setMaxLength(120);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    cardColumn_->addWidget(field_);
    cardColumn_->addStretch(1);
    column()->addWidget(card, 1);
    actions_ = new QWidget(this);
    actionRow_ = new QHBoxLayout(actions_);
    actionRow_->setContentsMargins(0, 0, 0, 0);
    actionRow_->addWidget(recall_parts::primary(QStringLiteral("Submit"), QString(), [this] { submit(); }, actions_, QStringLiteral("fillBlankSubmit")));
    column()->addWidget(actions_);
}

void FillBlankMode::showEvent(QShowEvent* event) {
    RecallModeView::showEvent(event);
    QTimer::singleShot(0, field_->lineEdit(), [e = field_->lineEdit()] { e->setFocus(); });
}

void FillBlankMode::submit() {
    if (submitted_) return;
    submitted_ = true;
    correct_ = recall_answer::fillBlankMatches(field_->text(), expected());
    field_->setEnabled(false);
    cardColumn_->insertWidget(cardColumn_->count() - 1,
                              recall_parts::verdict(correct_, correct_ ? QStringLiteral("Correct.") : QStringLiteral("Expected:"), correct_ ? QString() : expected(), this));
    clearLayout(actionRow_);
    actionRow_->addWidget(recall_parts::textButton(QStringLiteral("Mark hard"), [this] { override(VozazaRating::hard); }, actions_, QStringLiteral("fillBlankHard")), 1);
    actionRow_->addWidget(recall_parts::textButton(QStringLiteral("Mark easy"), [this] { override(VozazaRating::easy); }, actions_, QStringLiteral("fillBlankEasy")), 1);
    report(correct_ ? VozazaRating::good : VozazaRating::again, correct_);
}

void FillBlankMode::override(VozazaRating rating) {
    if (!submitted_) return;
    report(rating, true);
}
