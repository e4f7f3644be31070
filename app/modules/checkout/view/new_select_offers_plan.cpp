/*
 * Lets the user pick one offer from a grid, then applies it to the checkout's store or removes it
 * from there. The first show starts fetchOffers(), which loads the list through the store and
 * preselects the offer already applied; choosing a card moves selected_, and act() hands that
 * choice to the store and closes the page with the outcome. The store holds the offers and the
 * applied offer, while the page keeps an index into that list. rebuild() draws the middle area
 * again from both after a choice, a load step or the store's changed signal.
 */
#include "app/modules/checkout/view/new_select_offers_plan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcOfferPicker, "pelskora.checkout.offers")

using checkout_view::text;

// The band stays at the top of the column and the button bar at the bottom; rebuild() puts the
// changing area between them at index 1, so a widget added above the band would shift that place.
// The button outlives the rebuilds and takes its label, kind and active state from them. The store
// connection has the page as its context, so it ends with the page.
NewSelectOffersPlan::NewSelectOffersPlan(std::optional<QList<Json>> books, std::optional<QMap<QString, int>> quantities,
                                         NewSubscriptionStore* store, QWidget* parent)
    : ScaffoldPage(parent), books_(std::move(books)), quantities_(std::move(quantities)), store_(store) {
    setObjectName(QStringLiteral("NewSelectOffersPlan"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(new checkout_view::GradientBand(QStringLiteral("Select Offer"), [this] { kit_host::maybePop(this); }, nullptr, this));
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 16);
    ColumnSides::keep(bar, 16);
    button_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Apply Offer"), QString(), [this] { act(); }, 50, bar);
    button_->setObjectName(QStringLiteral("_OfferCta"));
    button_->setAccessibleName(QStringLiteral("Apply Offer"));
    row->addWidget(button_);
    column_->addWidget(bar);
    if (store_) connect(store_, &NewSubscriptionStore::changed, this, [this] { rebuild(); });
}

// Only the value that matches the flag is read: with percentage 13 and prize 200, true gives "13%
// OFF" and false gives "₹200 OFF". Rounding affects this text alone, not the offer.
QString NewSelectOffersPlan::discountLine(bool isPercentage, double percentage, double prize) {
    return isPercentage ? QString::number(checkout_maths::roundHalfAway(percentage)) + QStringLiteral("% OFF")
                        : QStringLiteral("₹") + QString::number(checkout_maths::roundHalfAway(prize)) + QStringLiteral(" OFF");
}

// A widget gets a show event whenever it is shown again, so started_ limits this load to the first
// one.
void NewSelectOffersPlan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    rebuild();
    startTask(QStringLiteral("offer picker load"), fetchOffers());
}

// Escape takes the same way out as the band's back action and leaves the store's offer as it is;
// other keys go on to the base class.
void NewSelectOffersPlan::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs for the first load and for each Retry. Setting loading_ and clearing both errors before the
// rebuild replaces an old error with the spinner at once. The page may be closed while the load is
// awaited, so self is tested on resuming, in the normal path and in the catch, before a member is
// touched. A failure arrives either as the store's offerError, kept in loadError_, or as an
// exception, kept in error_.
QCoro::Task<void> NewSelectOffersPlan::fetchOffers() {
    QPointer<NewSelectOffersPlan> self(this);
    loading_ = true;
    error_.reset();
    loadError_.reset();
    rebuild();
    try {
        auto load = store_->getAvailableOffers();
        co_await std::move(load);
        if (!self) co_return;
        // The store keeps one error for a failed load and a refused offer alike; only the load's
        // takes the grid's place (a refusal is the toast's).
        loadError_ = store_->offerError();
        // Puts the choice on the offer already applied, so that the button offers its removal. An
        // offer without an id is passed over and the first match wins: ids 7, 9 and 12 with 9
        // applied give selected_ = 1. Without a match selected_ keeps its earlier value.
        if (const auto& applied = store_->appliedOffer()) {
            const auto& list = store_->availableOffers();
            for (int i = 0; i < list.size(); ++i)
                if (list[i].id && list[i].id == applied->id) {
                    selected_ = i;
                    break;
                }
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        error_ = QString::fromUtf8(e.what());
    }
    // Cleared after success and failure alike, and before the rebuild, which draws the spinner for
    // as long as this is true.
    loading_ = false;
    rebuild();
}

// selected_ points into a list that the store can change, so it is checked against the current
// size before use; -1 means nothing is chosen. Ids are compared because the applied offer is held
// apart from the list and has no index of its own.
bool NewSelectOffersPlan::selectedIsApplied() const {
    if (!store_ || !store_->appliedOffer() || selected_ < 0) return false;
    const auto& list = store_->availableOffers();
    return selected_ < list.size() && list[selected_].id == store_->appliedOffer()->id;
}

// An applied choice is cleared and the page closes with applied = false; an accepted offer closes
// it with applied = true; a refused one leaves the page open with a toast, so another can be
// tried. An index outside the list does nothing.
void NewSelectOffersPlan::act() {
    if (!store_ || selected_ < 0 || selected_ >= store_->availableOffers().size()) return;
    Navigator* nav = Navigator::of(this);
    if (selectedIsApplied()) {
        store_->clearOffer();
        if (nav) nav->pop(QVariantMap{{QStringLiteral("applied"), false}});
        return;
    }
    // A copy, not a reference, so the offer stays valid even if the list changes while it is being
    // applied.
    const OfferModel offer = store_->availableOffers()[selected_];
    qCDebug(lcOfferPicker) << "Selected offer: " << offer.title << "isPercentage: " << offer.isPercentage
                           << "isFixPrice: " << offer.isFixPrice << "discountPercentage: " << offer.discountPercentage
                           << "discountPrize: " << offer.discountPrize;
    if (store_->applyOffer(offer, quantities_, books_)) {
        qCDebug(lcOfferPicker) << "Applied discount amount: " << store_->discountAmount();
        if (nav) nav->pop(QVariantMap{{QStringLiteral("applied"), true}});
        return;
    }
    checkout_view::errorToast(this, store_->offerError().value_or(QStringLiteral("Could not apply offer")));
}

// Shows the first state that fits: spinner, load error, empty list, then grid. The focused
// widget's name is read before the delete, because a focused card goes away with the old area.
void NewSelectOffersPlan::rebuild() {
    if (!store_) return;
    const QString focusName = focusWidget() ? focusWidget()->objectName() : QString();
    // Deleting the area also takes it out of column_, which frees index 1 for the new one; the
    // stretch of 1 gives it the spare height between band and bar.
    delete area_;
    area_ = new QWidget(this);
    auto* outer = new QVBoxLayout(area_);
    outer->setContentsMargins(16, 16, 16, 8);
    column_->insertWidget(1, area_, 1);
    // The button is updated ahead of the early returns below, so it also follows the state while a
    // spinner or message is shown.
    const bool applied = selectedIsApplied();
    button_->setLabel(applied ? QStringLiteral("Remove Offer") : QStringLiteral("Apply Offer"));
    button_->setAccessibleName(button_->label());
    button_->setKind(applied ? sheet_parts::CtaButton::Kind::danger : sheet_parts::CtaButton::Kind::gradient);
    button_->setActive(selected_ >= 0 && !store_->availableOffers().isEmpty());
    if (loading_ || store_->isOfferLoading()) {
        outer->addStretch(1);
        outer->addWidget(new KitSpinner(32, 3, AppTokens::accent, area_), 0, Qt::AlignCenter);
        outer->addStretch(1);
        return;
    }
    // Either kind of failure leads here; the store's text is taken first and the exception's text
    // when the store left none.
    if (loadError_ || error_) {
        outer->addStretch(1);
        auto* message = text(QStringLiteral("Error loading offers: ") + loadError_.value_or(error_.value_or(QString())),
                             restyled(AppTokens::body, 0, AppTokens::danger), area_, QStringLiteral("offersError"));
        message->setAlignment(Qt::AlignCenter);
        outer->addWidget(message);
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Retry"), QString(),
                                                 [this] { startTask(QStringLiteral("offer picker retry"), fetchOffers()); }, 44, area_);
        // Flat: white on the brand blue, no gradient.
        retry->setFill([](const QObject*) { return sheet_parts::gradientStart(); });
        retry->setObjectName(QStringLiteral("_FlatCta"));
        retry->setAccessibleName(QStringLiteral("Retry"));
        retry->setFixedWidth(160);
        outer->addWidget(retry, 0, Qt::AlignHCenter);
        outer->addStretch(2);
        return;
    }
    const auto& offers = store_->availableOffers();
    if (offers.isEmpty()) {
        outer->addStretch(1);
        auto* none = text(QStringLiteral("No offers available at the moment"), restyled(AppTokens::body, 0, AppTokens::muted), area_,
                          QStringLiteral("noOffers"));
        none->setAlignment(Qt::AlignCenter);
        outer->addWidget(none);
        outer->addStretch(2);
        return;
    }
    PageScroll scroll = PageScroll::make(area_, QMargins(0, 0, 0, 0), 8);
    outer->addWidget(scroll.area);
    auto* grid = new QGridLayout;
    // 8 between the cards' boxes; each card keeps room for its shadow around its box.
    grid->setSpacing(8 - 2 * checkout_view::SelectableCard::kShadowRoom);
    for (int i = 0; i < offers.size(); ++i) {
        const OfferModel& o = offers[i];
        const bool isApplied = store_->appliedOffer() && store_->appliedOffer()->id == o.id;
        auto* card = new checkout_view::SelectableCard([this, i] {
            selected_ = i;
            rebuild();
        }, scroll.body);
        card->setObjectName(QStringLiteral("offerCard_") + QString::number(i));
        card->setAccessibleName(o.title + QStringLiteral(", ") + discountLine(o.isPercentage, o.discountPercentage, o.discountPrize));
        // The applied offer stays highlighted while another is being chosen; the radio marks
        // only the choice.
        // Each card 3.8 times as wide as it is high, every one on a faint shadow.
        card->setLook(checkout_view::SelectableCard::Look{.selectedGlow = true, .restShadow = true, .aspect = 3.8});
        card->setSelected(i == selected_ || isApplied);
        // drawnSelected_ still holds the choice of the previous drawing, so the new card learns
        // the look it replaces. Moving from card 0 to card 2 with nothing applied gives card 0
        // selected = false and fade from true, and card 2 the reverse.
        card->fadeFrom(i == drawnSelected_ || isApplied);
        card->setRadioOn(i == selected_);
        card->setRadioAtRight();
        auto* head = new QHBoxLayout;
        head->addWidget(text(o.title, restyled(AppTokens::body, 700, AppTokens::ink), card), 1);
        if (isApplied) {
            auto* chip = new RoundedBox([](const QObject* c) { return AppTokens::successSoft(c); },
                                        [](const QObject* c) { return AppTokens::success(c); }, 8, card);
            auto* chipRow = new QHBoxLayout(chip);
            chipRow->setContentsMargins(8, 2, 8, 2);
            chipRow->addWidget(text(QStringLiteral("Applied"), restyled(AppTokens::caption, 700,
                                                                        AppTokens::success), chip, QStringLiteral("appliedChip")));
            head->addWidget(chip);
        }
        card->body()->addLayout(head);
        card->body()->addWidget(text(o.description, restyled(AppTokens::caption, 0, AppTokens::muted), card));
        card->body()->addWidget(text(discountLine(o.isPercentage, o.discountPercentage, o.discountPrize),
                                     restyled(AppTokens::caption, 700, AppTokens::success), card));
        // Fills the two columns row by row: i = 5 lands in row 2, column 1.
        grid->addWidget(card, i / 2, i % 2);
    }
    // Updated after the loop, since the cards above still need the earlier choice for their fade.
    drawnSelected_ = selected_;
    scroll.column->addLayout(grid);
    scroll.column->addStretch(1);
    // Card names carry their index, so the new card at the same position gets the focus back. The
    // bottom button lies outside area_ and keeps its focus through a rebuild.
    if (!focusName.isEmpty())
        if (QWidget* again = area_->findChild<QWidget*>(focusName)) again->setFocus();
}
