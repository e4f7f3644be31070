#include "app/modules/recall/view/hide_reveal_mode.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/hidden_words_chip.h"
#include "app/modules/recall/view/plain_click_through.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/modules/recall/view/rounded_blur_effect.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/smart_content/smart_content.h"
#include "app/widgets/styled_text.h"

QString HideRevealMode::hiddenValue(const VozazaItem& item) { return item.hidden_text.isEmpty() ? item.answer : item.hidden_text; }

QString HideRevealMode::before(const VozazaItem& item) {
    const qsizetype at = item.context_text.indexOf(item.hidden_text);
    return at < 0 ? item.context_text : item.context_text.left(at);
}

QString HideRevealMode::after(const VozazaItem& item) {
    const qsizetype at = item.context_text.indexOf(item.hidden_text);
    return at < 0 ? QString() : item.context_text.mid(at + item.hidden_text.size());
}

QString HideRevealMode::bullets(int length, int lo, int hi) { return QString(qBound(lo, length, hi), QChar(0x2022)); }

HideRevealMode::HideRevealMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    column()->addWidget(recall_parts::pill(QStringLiteral("visibility_off"), item_.topic.isEmpty() ? QStringLiteral("Hidden recall") : item_.topic, this,
                                           QStringLiteral("recallChip")),
                        0, Qt::AlignLeft);
    card_ = new RecallTapCard([this] { flip(); }, this);
    card_->setObjectName(QStringLiteral("recallCard"));
    card_->setRaised(true);
    column()->addWidget(card_, 1);
    build();
}

void HideRevealMode::flip() {
    revealed_ = !revealed_;
    build();
}

void HideRevealMode::build() {
    clearLayout(card_->column());
    QVBoxLayout* col = card_->column();
    card_->setAccessibleName(revealed_ ? QStringLiteral("Revealed card, click to hide") : QStringLiteral("Hidden recall card, click to reveal"));
    col->addWidget(recall_parts::overline(revealed_ ? QStringLiteral("Revealed") : QStringLiteral("Hidden recall"), card_));
    // The body scrolls between the label and the hint when it is taller than the card; a click
    // on it still turns the card (the scroll area passes clicks on).
    PageScroll scroll = PageScroll::make(card_, {}, 14);
    scroll.area->setObjectName(QStringLiteral("hideRevealScroll"));
    scroll.area->setFocusPolicy(Qt::NoFocus);
    QVBoxLayout* face = scroll.column;
    const QString value = hiddenValue(item_);
    const bool inlineHide = !item_.context_text.isEmpty() && !item_.hidden_text.isEmpty();
    if (inlineHide) {
        // One paragraph; while hidden, a blurred chip of bullets stands in for the words (set in
        // the line as a picture) and the words are never drawn.
        const QColor accent = AppTokens::accent(this), soft = AppTokens::accentSoft(this), muted = AppTokens::muted(this);
        const QString dots = bullets(int(value.size()), 3, 12);
        // Revealed, the words stand on the accent-soft colour; rich text draws a span's
        // background square, so its corners are not rounded.
        const QString chip = revealed_ ? QStringLiteral("<span style=\"background:%1;color:%2;font-weight:800\">&nbsp;%3&nbsp;</span>")
                                             .arg(soft.name(), accent.name(), value.toHtmlEscaped())
                                       : HiddenWordsChip::html(HiddenWordsChip::image(dots, AppTokens::bodyLg(this).font, muted, devicePixelRatioF()), dots);
        auto* para = new QLabel(before(item_).toHtmlEscaped() + chip + after(item_).toHtmlEscaped(), scroll.body);
        para->setObjectName(QStringLiteral("hideRevealSentence"));
        para->setTextFormat(Qt::RichText);
        para->setWordWrap(true);
        para->setFont(AppTokens::bodyLg(this).font);
        QPalette pal = para->palette();
        pal.setColor(QPalette::WindowText, AppTokens::ink(this));
        para->setPalette(pal);
        // A drag selects the words; a plain click on them still turns the card. The keys stay
        // with the card (Space reveals), so the label takes no focus.
        para->setTextInteractionFlags(Qt::TextSelectableByMouse);
        para->setFocusPolicy(Qt::NoFocus);
        QPointer<RecallTapCard> card(card_);
        PlainClickThrough::install(para, [para] { return para->hasSelectedText(); }, [card] {
            if (card) card->click();
        });
        face->addWidget(para);
    } else {
        face->addWidget(recall_parts::cardContent(item_.front.isEmpty() ? item_.prompt : item_.front, 15.5, card_, scroll.body));
        auto* box = new RoundedBox(revealed_ ? ColorRole(&AppTokens::accentSoft) : ColorRole([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.15); }),
                                   revealed_ ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), 12, scroll.body);
        box->setObjectName(QStringLiteral("hideRevealAnswer"));
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(14, 12, 14, 12);
        auto* shown = namedText(revealed_ ? value : bullets(int(value.size()), 6, 20), [this](const QObject* c) {
            if (revealed_) return recall_parts::tone(AppTokens::bodyLg(c), AppTokens::accent(c), 700);
            TextStyle dots = recall_parts::tone(AppTokens::titleMd(c), AppTokens::muted(c), 500);
            dots.font.setLetterSpacing(QFont::AbsoluteSpacing, kBlockDotSpacing);
            return dots;
        }, box, QStringLiteral("hideRevealValue"));
        // The dots sit behind a blur: even their spacing gives nothing away.
        if (!revealed_) shown->setGraphicsEffect(new RoundedBlurEffect(kBlockBlurSigma, kBlockBlurRadius, shown));
        l->addWidget(shown, 0, Qt::AlignLeft);
        face->addWidget(box);
    }
    face->addStretch(1);
    col->addWidget(scroll.area, 1);
    if (!revealed_) {
        auto* hint = recall_parts::caption(QStringLiteral("Tap to reveal"), card_);
        hint->setObjectName(QStringLiteral("hideRevealHint"));
        col->addWidget(hint);
    }
    delete under_;
    under_ = nullptr;
    if (revealed_) {
        under_ = recall_parts::ratingBarFilled([this](VozazaRating r) { report(r, recall_answer::correctFor(r)); }, this);
        column()->addWidget(under_);
    }
}
