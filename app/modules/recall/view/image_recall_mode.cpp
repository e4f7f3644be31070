/*
 * Builds a card with a picture on top and, depending on whether the item has labels, one of two
 * flows that end in report(). With labels, the constructor makes a field for each, and check()
 * marks them in one pass, puts results in their place and reports the verdict. Without labels,
 * reveal() uncovers the answer and the two rating buttons, and selfRate() reports the one pressed.
 * fields_ and holders_ run parallel to item_.labels until the check, and the flags checked_ and
 * rated_ hold each flow to a single report.
 */
#include "app/modules/recall/view/image_recall_mode.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/helpers/app_tokens.h"
#include "app/modules/recall/store/recall_answer.h"
#include "app/modules/recall/view/fit_width_picture.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

QString ImageRecallMode::labelText(const Json& label) { return json_kit::textForm(json_kit::valueAt(label, "text")); }

// Both arguments are moved into the base class, so the body must read item_ and not item.
ImageRecallMode::ImageRecallMode(VozazaItem item, RecallRate rate, QWidget* parent) : RecallModeView(std::move(item), std::move(rate), nullptr, parent) {
    column()->addWidget(recall_parts::pill(QStringLiteral("image_search"), item_.topic.isEmpty() ? QStringLiteral("Image recall") : item_.topic, this,
                                           QStringLiteral("recallChip")),
                        0, Qt::AlignLeft);
    const recall_parts::ScrollCard sc = recall_parts::scrollingCard(this, QStringLiteral("recallCard"), {14, 14, 14, 14}, 8);
    QWidget* card = sc.card;
    QVBoxLayout* col = sc.column;
    col->addWidget(imageArea());
    // The same heading with or without labels: a card with none asks the student to name what
    // the picture shows to themselves, then rate it.
    col->addWidget(namedText(QStringLiteral("Label the structures"), restyled(&AppTokens::caption, 800, &AppTokens::ink), card, QStringLiteral("imageHeading")));
    // Counts from 1, for the badge and the accessible name alike: the first label gets badge 1 and
    // the name "Label 1".
    int n = 0;
    for ([[maybe_unused]] const Json& label : item_.labels) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(recall_parts::numberBadge(++n, 24, card));
        // The field sits in a holder of its own so that check() can swap it for a result chip
        // while the badge and the line stay in place.
        auto* holder = new QWidget(card);
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        auto* f = recall_parts::field(QStringLiteral("Label…"), holder);
        f->lineEdit()->setAccessibleName(QStringLiteral("Label ") + QString::number(n));
        hl->addWidget(f);
        // Appended once per label, in label order: check() uses one index for the field, its
        // holder and its label.
        fields_.append(f);
        holders_.append(holder);
        line->addWidget(holder, 1);
        col->addLayout(line);
    }
    if (item_.labels.isEmpty()) {
        // The answer waits behind "Show answer": a self-rating made with it in sight says
        // nothing about what the student recalled.
        back_ = namedText(item_.back.isEmpty() ? QStringLiteral("No labels provided.") : item_.back, restyled(&AppTokens::body, 0, &AppTokens::ink),
                          card, QStringLiteral("imageBack"));
        // Hidden explicitly, as revealed() and the guard in reveal() test isHidden(), which does
        // not depend on whether the card itself is on screen.
        back_->hide();
        col->addWidget(back_);
        // Nothing on the card takes typing: the keys go to its self-ratings, as on a flashcard,
        // not to the card's unnamed scroll.
        if (auto* area = card->findChild<QScrollArea*>()) area->setFocusPolicy(Qt::NoFocus);
    }
    col->addStretch(1);
    column()->addWidget(card, 1);
    actions_ = new QWidget(this);
    auto* al = new QHBoxLayout(actions_);
    al->setContentsMargins(0, 0, 0, 0);
    if (!item_.labels.isEmpty()) {
        al->addWidget(recall_parts::primary(QStringLiteral("Check Labels"), QString(), [this] { check(); }, actions_, QStringLiteral("imageCheck")));
    } else {
        reveal_ = recall_parts::primary(QStringLiteral("Show answer"), QStringLiteral("visibility"), [this] { reveal(); }, actions_, QStringLiteral("imageReveal"));
        al->addWidget(reveal_, 1);
        // Both rating buttons are made now but kept hidden until reveal() shows them.
        for (auto [label, rating, name] : {std::tuple{QStringLiteral("Missed"), VozazaRating::again, QStringLiteral("imageMissed")},
                                           std::tuple{QStringLiteral("Got it"), VozazaRating::good, QStringLiteral("imageGotIt")}}) {
            // The init-capture copies the rating into the handler, which outlives this loop and
            // its tuples.
            QWidget* b = recall_parts::textButton(label, [this, rating = rating] { selfRate(rating); }, actions_, name);
            b->hide();
            ratings_.append(b);
            al->addWidget(b, 1);
        }
    }
    column()->addWidget(actions_);
}

void ImageRecallMode::reveal() {
    // Does nothing for an item with labels, where back_ stays null, or once the answer is already
    // shown.
    if (!back_ || !back_->isHidden()) return;
    // Read before anything is shown or hidden: hiding a focused button takes its focus away, and
    // the answer would then be lost.
    const bool hadKeys = reveal_->hasFocus();
    // After a key press the focus moves on as a Tab would; after a mouse press it moves with a
    // neutral reason.
    const Qt::FocusReason reason = KeyboardFocus::instance()->lastPressByKeys() ? Qt::TabFocusReason : Qt::OtherFocusReason;
    back_->show();
    for (QWidget* b : std::as_const(ratings_)) b->show();
    // The keys that showed the answer go on to its first self-rating.
    if (hadKeys && !ratings_.isEmpty()) ratings_.first()->setFocus(reason);
    // Hidden last, once the focus has left it; otherwise Qt would pick the next widget to focus by
    // itself.
    reveal_->hide();
}

void ImageRecallMode::selfRate(VozazaRating rating) {
    // One self-rating per card: a second press while the first is recorded adds nothing.
    if (rated_) return;
    rated_ = true;
    // "Got it" reports good and correct, "Missed" reports again and not correct.
    report(rating, rating == VozazaRating::good);
}

QWidget* ImageRecallMode::imageArea() {
    const auto placeholder = [this](int height, const QString& icon, const QString& text) {
        auto* box = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::muted(c), 0.10); }, {}, 10, this);
        box->setFixedHeight(height);
        auto* l = new QVBoxLayout(box);
        if (!icon.isEmpty()) l->addWidget(new KitIconView(icon, 32, [](const QObject* c) { return AppTokens::muted(c); }, box), 0, Qt::AlignCenter);
        if (!text.isEmpty()) {
            auto* t = recall_parts::caption(text, box, true);
            t->setAlignment(Qt::AlignCenter);
            l->addWidget(t);
        }
        return box;
    };
    // Without a picture the item's front text, if it has one, takes its place.
    if (item_.image_url.isEmpty()) return placeholder(120, QString(), item_.front.isEmpty() ? QStringLiteral("No image attached") : item_.front);
    MorventaImage::Props props;
    props.url = item_.image_url;
    props.fit = BoxFit::contain;
    props.borderRadius = 10;
    // Until the picture comes it stands as high as its broken-picture box.
    constexpr int pendingHeight = 180;
    props.errorWidget = placeholder(pendingHeight, QStringLiteral("broken_image"), QString());
    auto* image = new FitWidthPicture(props, pendingHeight, this);
    image->setObjectName(QStringLiteral("imageRecallPicture"));
    return image;
}

void ImageRecallMode::check() {
    // The fields can be marked only once, since the loop below removes them.
    if (checked_ || item_.labels.isEmpty()) return;
    checked_ = true;
    int right = 0;
    for (int i = 0; i < fields_.size(); ++i) {
        const QString expected = labelText(item_.labels[i]);
        // The typed text must be read before clearLayout() empties the holder that contains the
        // field.
        const bool passed = recall_answer::cellMatches(fields_[i]->text(), expected);
        right += passed ? 1 : 0;
        clearLayout(holders_[i]->layout());
        // The chip teaches the expected name; a wrong guess is not shown again.
        holders_[i]->layout()->addWidget(recall_parts::resultChip(passed, expected, holders_[i], QStringLiteral("imageResult")));
    }
    // The fields have been taken out of their holders, so fields() must not hand out their
    // pointers any more.
    fields_.clear();
    clearLayout(actions_->layout());
    // The guard above ensures at least one label, so the lower bound merely keeps the divisor from
    // ever being zero. With 3 of 4 labels right, percentOf() receives 3 and 4, and its percentage
    // decides both the rating and the correct flag.
    const int total = qBound(1, int(item_.labels.size()), 9999);
    const recall_answer::Verdict v = recall_answer::fromPercent(recall_answer::percentOf(right, total));
    report(v.rating, v.correct);
}
