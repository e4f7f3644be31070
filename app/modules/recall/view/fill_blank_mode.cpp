/*
 * Shows a fact with a text field, judges the typed answer once and reports the result as a rating.
 * The view moves one way: the constructor builds the question with a Submit button, submit()
 * freezes the field, adds the verdict and swaps the button for two rating buttons, and override()
 * then reports the rating chosen there. submitted_ separates the two stages: submit() does nothing
 * once it is set, and override() does nothing until it is.
 */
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
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

namespace {
// The verdict's tones: the mode's green and red shades in the light theme, the theme's success
// and danger colours in the dark one; the expected answer takes the theme's ink.
using recall_parts::markShade;
QColor blankGoodBorder(const QObject* c) { return markShade(c, QColor(0x66, 0xBB, 0x6A), &AppTokens::success); }
QColor blankGoodIcon(const QObject* c) { return markShade(c, QColor(0x43, 0xA0, 0x47), &AppTokens::success); }
QColor blankGoodTitle(const QObject* c) { return markShade(c, QColor(0x38, 0x8E, 0x3C), &AppTokens::success); }
QColor blankBadFill(const QObject* c) { return markShade(c, QColor(0xFF, 0xEB, 0xEE), &AppTokens::dangerSoft); }
QColor blankBadBorder(const QObject* c) { return markShade(c, QColor(0xE5, 0x73, 0x73), &AppTokens::danger); }
QColor blankBadIcon(const QObject* c) { return markShade(c, QColor(0xEF, 0x53, 0x50), &AppTokens::danger); }
QColor blankBadTitle(const QObject* c) { return markShade(c, QColor(0xD3, 0x2F, 0x2F), &AppTokens::danger); }
QColor blankPaleInk(const QObject* c) { return markShade(c, QColor(0x21, 0x21, 0x21), &AppTokens::ink); }

// ┌─────────────────────────────┐  correct: a check and "Correct." on the success-soft colour;
// │ ⊗  Expected:                │  wrong: a cancel icon and "Expected:" over the expected
// │    the expected answer      │  answer on pale red
// └─────────────────────────────┘
QWidget* fillVerdict(bool correct, const QString& expected, QWidget* parent) {
    auto* box = new RoundedBox(correct ? ColorRole(&AppTokens::successSoft) : ColorRole(&blankBadFill), correct ? &blankGoodBorder : &blankBadBorder, 12, parent);
    box->setObjectName(QStringLiteral("recallVerdict"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    auto* icon = new KitIconView(correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), 20, correct ? &blankGoodIcon : &blankBadIcon, box);
    icon->setObjectName(QStringLiteral("recallVerdictIcon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    // Picked once here and captured by value below, so the style function stays usable after this
    // function has returned.
    const recall_parts::Tone title = correct ? &blankGoodTitle : &blankBadTitle;
    col->addWidget(namedText(
        correct ? QStringLiteral("Correct.") : QStringLiteral("Expected:"),
        [title](const QObject* c) { return recall_parts::tone(AppTokens::body(c), title(c), 800); }, box, QStringLiteral("recallVerdictTitle")));
    // A correct answer is confirmed by the title alone; the expected text appears only after a
    // miss.
    if (!correct)
        col->addWidget(namedText(
            expected, [](const QObject* c) { return recall_parts::tone(AppTokens::titleSm(c), blankPaleInk(c), 700); }, box,
            QStringLiteral("recallVerdictDetail")));
    row->addLayout(col, 1);
    return box;
}
}  // namespace

bool FillBlankMode::hasBlank(const QString& text) {
    // Static, so the pattern is built once for all calls. "The ___ nerve" matches, "The __ nerve"
    // with two underscores does not.
    static const QRegularExpression blank(QStringLiteral("_{3,}"));
    return blank.match(text).hasMatch();
}

// The item and the rating callback are moved into the base class, so the body must read item_ and
// not the emptied parameter.
FillBlankMode::FillBlankMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    column()->addWidget(recall_parts::pill(QStringLiteral("edit_note"), item_.topic.isEmpty() ? QStringLiteral("Fill the blank") : item_.topic, this,
                                           QStringLiteral("recallChip")),
                        0, Qt::AlignLeft);
    const recall_parts::ScrollCard sc = recall_parts::scrollingCard(this, QStringLiteral("recallCard"), {18, 16, 18, 16}, 10);
    QWidget* card = sc.card;
    cardColumn_ = sc.column;
    // The front wins and the prompt stands in when it is empty, the same fallback expected() uses
    // for back and answer.
    const QString fact = item_.front.isEmpty() ? item_.prompt : item_.front;
    cardColumn_->addWidget(recall_parts::content(fact, 15.5, card));
    // A fact without a gap does not show where the typed words belong, so it gets a line that says
    // what to do.
    if (!hasBlank(fact)) {
        auto* instruction = recall_parts::caption(QStringLiteral("Type the answer that completes this fact:"), card, true);
        instruction->setObjectName(QStringLiteral("fillBlankInstruction"));
        cardColumn_->addWidget(instruction);
    }
    field_ = recall_parts::field(QStringLiteral("Type the answer…"), card, QStringLiteral("fillBlankAnswer"));
    field_->lineEdit()->setMaxLength(120);
    field_->setFill([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.08); });
    field_->setCornerRadius(10);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    cardColumn_->addWidget(field_);
    // Keeps the question at the top of the card. It must stay the last entry of the column,
    // because submit() counts back from the end to place the verdict.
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
    // The zero timer sets the focus once control is back in the event loop, after the show event
    // has been handled. The line edit is also the timer's context object, so the call is dropped
    // if the field is destroyed first.
    QTimer::singleShot(0, field_->lineEdit(), [e = field_->lineEdit()] { e->setFocus(); });
}

void FillBlankMode::submit() {
    // Return in the field and the Submit button both lead here; the first one counts and a later
    // one cannot judge or report again.
    if (submitted_) return;
    submitted_ = true;
    correct_ = recall_answer::fillBlankMatches(field_->text(), expected());
    field_->setEnabled(false);
    // The stretch sits at count() - 1, so inserting at that index puts the verdict directly under
    // the field and leaves the stretch last.
    cardColumn_->insertWidget(cardColumn_->count() - 1,
                              fillVerdict(correct_, expected(), this));
    // Submit leaves the row, and the two rating buttons take its place with equal widths.
    clearLayout(actionRow_);
    actionRow_->addWidget(recall_parts::textButton(QStringLiteral("Mark hard"), [this] { override(VozazaRating::hard); }, actions_, QStringLiteral("fillBlankHard")), 1);
    actionRow_->addWidget(recall_parts::textButton(QStringLiteral("Mark easy"), [this] { override(VozazaRating::easy); }, actions_, QStringLiteral("fillBlankEasy")), 1);
    // The judged rating goes out at once, without waiting for either button: good for a match,
    // again for a miss.
    report(correct_ ? VozazaRating::good : VozazaRating::again, correct_);
}

void FillBlankMode::override(VozazaRating rating) {
    if (!submitted_) return;
    // The second argument is true whatever the verdict was; correct() keeps the result of the
    // comparison.
    report(rating, true);
}
