/*
 * Shows one recall item as a two-sided card and takes a self-rating once the answer is open. The
 * revealed_ flag drives the whole view: flip() inverts it and buildFace() then rebuilds the card's
 * contents and the widget under the card from it, so no part is patched in place. The constructor
 * draws the front through the same method. A rating exists as a choice only on the revealed side,
 * and rate() passes it on to the base view's report().
 */
#include "app/modules/recall/view/flashcard_mode.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/store/vozaza_figures.h"
#include "app/modules/recall/view/cross_source_strip.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/smart_content/smart_content.h"

namespace {
// The source chip: the question's display id, else the topic, else the source's label.
QWidget* flashcardSourceChip(const VozazaItem& item, QWidget* parent) {
    // First non-empty text wins: an item with no display id but the topic "Cardiology" shows
    // "Cardiology", while the icon comes from the source in every case.
    const QString label = !item.mcq_display_id.isEmpty() ? item.mcq_display_id : !item.topic.isEmpty() ? item.topic : vozaza_figures::friendlySource(item.source);
    return recall_parts::pill(vozaza_figures::sourceIcon(item.source), label, parent, QStringLiteral("recallSourceChip"));
}
}  // namespace

FlashcardMode::FlashcardMode(VozazaItem item, RecallRate rate, VozazaService* service, QWidget* parent)
    : RecallModeView(std::move(item), std::move(rate), service, parent) {
    column()->addWidget(flashcardSourceChip(item_, this), 0, Qt::AlignLeft);
    card_ = new RecallTapCard([this] { flip(); }, this);
    card_->setObjectName(QStringLiteral("recallCard"));
    card_->setRaised(true);
    card_->setInnerSpacing(18);
    column()->addWidget(card_, 1);
    buildFace();
}

void FlashcardMode::flip() {
    // The picture has to be taken before buildFace() clears the card, since the cross-fade starts
    // from the old face and its widgets are no longer in the layout afterwards.
    const QPixmap before = CrossFadeCover::picture(card_);
    revealed_ = !revealed_;
    buildFace();
    CrossFadeCover::start(card_, before, kFaceFadeMs, QEasingCurve::OutQuad);
}

void FlashcardMode::buildFace() {
    // The card itself stays and only its contents are replaced, so its click handler and object
    // name, set once in the constructor, survive each turn.
    clearLayout(card_->column());
    QVBoxLayout* col = card_->column();
    card_->setFill(revealed_ ? ColorRole(&AppTokens::successSoft) : ColorRole(&AppTokens::surface));
    card_->setAccessibleName(revealed_ ? QStringLiteral("Answer card, click to turn back") : QStringLiteral("Recall card, click to reveal"));
    col->addWidget(recall_parts::overline(revealed_ ? QStringLiteral("ANSWER") : QStringLiteral("RECALL"), card_));
    // An item without a front falls back to its prompt, and an empty back gets a placeholder, so a
    // turn still shows some text.
    const QString front = item_.front.isEmpty() ? item_.prompt : item_.front;
    const QString back = item_.back.isEmpty() ? QStringLiteral("(no answer provided)") : item_.back;
    // The face's content scrolls between the label and the hint when it is taller than the card;
    // a click on it still turns the card (the scroll area passes clicks on).
    PageScroll scroll = PageScroll::make(card_, {}, 10);
    scroll.area->setObjectName(QStringLiteral("recallFaceScroll"));
    scroll.area->setFocusPolicy(Qt::NoFocus);
    QVBoxLayout* face = scroll.column;
    auto* body = recall_parts::cardContent(revealed_ ? back : front, 15, card_, scroll.body);
    body->setObjectName(revealed_ ? QStringLiteral("recallBack") : QStringLiteral("recallFront"));
    face->addWidget(body);
    if (revealed_) {
        if (!item_.mnemonic.isEmpty()) face->addWidget(recall_parts::mnemonicBox(item_.mnemonic, scroll.body));
        if (!item_.frequency_note.isEmpty()) face->addWidget(recall_parts::frequencyChip(item_.frequency_note, scroll.body), 0, Qt::AlignLeft);
        face->addWidget(new CrossSourceStrip(item_.id, service_, scroll.body));
    }
    face->addStretch(1);
    col->addWidget(scroll.area, 1);
    if (!revealed_) {
        auto* hint = recall_parts::caption(QStringLiteral("Tap to reveal"), card_, true);
        hint->setAlignment(Qt::AlignHCenter);
        col->addWidget(hint);
    }
    // This widget sits in the page's column, not in the card's, so clearing the card does not
    // remove it. On the first build it is null, which delete accepts; later the deletion also
    // takes it out of the column before its replacement is added.
    delete under_;
    if (revealed_) {
        under_ = recall_parts::ratingBar([this](VozazaRating r) { rate(r); }, this);
    } else {
        under_ = recall_parts::caption(QStringLiteral("Recall from memory first. Then tap to reveal."), this);
        under_->setObjectName(QStringLiteral("recallSoftHint"));
        under_->setContentsMargins(0, 10, 0, 10);
    }
    column()->addWidget(under_);
}

void FlashcardMode::rate(VozazaRating rating) { report(rating, recall_answer::correctFor(rating)); }
