#include "app/modules/recall/view/rapid_fire_mode.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tour_host.h"

RapidFireMode::RapidFireMode(VozazaItem item, RecallRate rate, int seconds, QWidget* parent)
    : RecallModeView(std::move(item), std::move(rate), nullptr, parent), remaining_(seconds) {
    auto* header = new QHBoxLayout;
    auto* pill = new RoundedBox([this](const QObject* c) { return kit_color::at(remaining_ > 3 ? AppTokens::accent(c) : AppTokens::danger(c), 0.12); }, {}, 12, this);
    timerPill_ = pill;
    auto* pl = new QHBoxLayout(pill);
    pl->setContentsMargins(10, 4, 10, 4);
    pl->setSpacing(4);
    // The bolt and the count share the pill's tone: the accent, then the danger colour from 3 s.
    bolt_ = new KitIconView(QStringLiteral("bolt"), 14, &AppTokens::accent, pill);
    pl->addWidget(bolt_);
    timer_ = namedText(QString(), [this](const QObject* c) {
        return recall_parts::tone(AppTokens::caption(c), remaining_ > 3 ? AppTokens::accent(c) : AppTokens::danger(c), 800);
    }, pill, QStringLiteral("rapidFireTimer"));
    pl->addWidget(timer_);
    header->addWidget(pill);
    header->addStretch(1);
    if (!item_.topic.isEmpty())
        header->addWidget(namedText(item_.topic, restyled(&AppTokens::caption, 700), this, QStringLiteral("rapidFireTopic")));
    column()->addLayout(header);

    auto* card = recall_parts::card(this, QStringLiteral("recallCard"));
    cardColumn_ = new QVBoxLayout(card);
    cardColumn_->setContentsMargins(18, 16, 18, 16);
    cardColumn_->setSpacing(10);
    cardColumn_->addWidget(recall_parts::overline(QStringLiteral("PROMPT"), card));
    cardColumn_->addWidget(recall_parts::content(item_.prompt, 15.5, card));
    field_ = recall_parts::field(QStringLiteral("Type the answer"), card, QStringLiteral("rapidFireAnswer"));
    field_->setFillSurface2(true);
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
    cardColumn_->addWidget(field_);
    cardColumn_->addStretch(1);
    column()->addWidget(card, 1);
    button_ = recall_parts::primary(QStringLiteral("Submit"), QStringLiteral("send"), [this] { submit(); }, this, QStringLiteral("rapidFireButton"));
    column()->addWidget(button_);
    // Enter held down on the answer repeats: its repeats must not press "Next" on an unseen verdict.
    button_->installEventFilter(this);
    updateHeader();
}

bool RapidFireMode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat()) return true;
    return RecallModeView::eventFilter(watched, event);
}

void RapidFireMode::showEvent(QShowEvent* event) {
    RecallModeView::showEvent(event);
    field_->lineEdit()->setFocus();
    if (ticking_ || submitted_) return;
    ticking_ = true;
    Clock::singleShot(1000, this, [this] { tick(); });
}

void RapidFireMode::tick() {
    if (submitted_) return;
    // The clock runs on while the card is out of sight, but it counts only the seconds seen:
    // not while a question (the session's tour offer, any dialog or sheet) or a guided tour
    // stands over the card. A card timed out unseen would be recorded as a miss the student
    // could not have answered; one who closes the question finds the count where it stood.
    if (!inSight()) return Clock::singleShot(1000, this, [this] { tick(); });
    --remaining_;
    updateHeader();
    if (remaining_ < 1) return submit(true);
    Clock::singleShot(1000, this, [this] { tick(); });
}

bool RapidFireMode::inSight() const {
    return isVisible() && Overlays::openCount(this) == 0 && !TourHost::runningIn(this);
}

QString RapidFireMode::headerText() const { return timer_->text(); }

void RapidFireMode::updateHeader() {
    timer_->setText(QStringLiteral("Rapid Fire · ") + QString::number(remaining_) + QStringLiteral("s"));
    bolt_->setColor(remaining_ > 3 ? &AppTokens::accent : &AppTokens::danger);
    timer_->update();
    timerPill_->update();
}

void RapidFireMode::submit(bool timedOut) {
    if (submitted_) return;
    submitted_ = true;
    const QString typed = field_->text();
    correct_ = recall_answer::rapidFireCorrect(typed, item_.answer, timedOut);
    // The time can run out mid-word: the rest of that answer, typed on, must not press "Next"
    // (a blank or Enter would) and so spill into the next card's field.
    const bool typing = timedOut && field_->lineEdit()->hasFocus();
    field_->setEnabled(false);
    const QString detail = correct_ ? QStringLiteral("Answer: ") + item_.answer
                                    : QStringLiteral("You: ") + (typed.isEmpty() ? QStringLiteral("—") : typed) + QStringLiteral("\nAnswer: ") + item_.answer;
    cardColumn_->insertWidget(cardColumn_->count() - 1, recall_parts::tintVerdict(correct_, correct_ ? QStringLiteral("Correct") : QStringLiteral("Missed"), detail, this));
    button_->setLabel(QStringLiteral("Next"));
    button_->setIcon(QStringLiteral("arrow_forward"));
    button_->setAccessibleName(QStringLiteral("Next"));
    button_->setOnTap([this] { next(); });
    if (typing) {
        // The view holds the keyboard itself (given the focus whatever its policy, so Tab never
        // stops on it).
        setFocus(Qt::OtherFocusReason);
        holdingKeys_ = true;
        waitForQuietKeys();
    } else {
        giveNextTheKeys();
    }
    Haptics::impactDirect(Haptics::Kind::light);
}

// Each key while the keyboard is held starts the quiet time again; once it passes, "Next" has
// the focus (unless the student moved it meanwhile).
void RapidFireMode::waitForQuietKeys() {
    const int round = ++quietRound_;
    Clock::singleShot(kQuietMs, this, [this, round] {
        if (round != quietRound_ || !holdingKeys_) return;
        holdingKeys_ = false;
        if (hasFocus()) giveNextTheKeys();
    });
}

// Answered by keys (Enter in the field, or typing when the time ran out), "Next" takes the focus
// as a Tab does, its ring in sight, so the student sees where the next Enter goes; clicked, it
// stays plain.
void RapidFireMode::giveNextTheKeys() {
    KeyboardFocus* keys = KeyboardFocus::instance();
    if (keys && keys->lastPressByKeys()) KeyboardFocus::moveTo(button_);
    else button_->setFocus(Qt::OtherFocusReason);
}

void RapidFireMode::keyPressEvent(QKeyEvent* event) {
    if (holdingKeys_ && event->key() != Qt::Key_Escape) {
        waitForQuietKeys();
        event->accept();
        return;
    }
    RecallModeView::keyPressEvent(event);
}

void RapidFireMode::next() {
    // One rating per card: a second press while the first is recorded adds nothing.
    if (!submitted_ || reported_) return;
    reported_ = true;
    report(correct_ ? VozazaRating::good : VozazaRating::again, correct_);
}
