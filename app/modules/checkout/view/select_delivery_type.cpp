/*
 * Offers the courier quotes as cards and writes the confirmed one into the checkout store. The
 * quotes are fixed at construction and the choice is an index into them, the first being
 * preselected. A tap changes only that index and queues a rebuild of the cards; the store learns
 * of the courier when the button calls proceed(). From there the page closes if the store has an
 * address, and opens the address form if it has none.
 */
#include "app/modules/checkout/view/select_delivery_type.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QPainter>
#include <QVBoxLayout>

#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/view/new_add_address.h"
#include "app/widgets/border_line.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using checkout_view::text;

namespace {

// The courier's tile: its colour with its icon.
class CourierTile : public QWidget {
public:
    // The fixed size keeps the row's layout from stretching or squeezing the tile.
    CourierTile(QColor colour, QString icon, QWidget* parent) : QWidget(parent), colour_(colour), icon_(std::move(icon)) {
        setFixedSize(48, 48);
    }

protected:
    // The background is filled first and the icon drawn over it. The icon's dark grey is fixed
    // rather than taken from the theme, because the tile colours beneath it are fixed too.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour_);
        p.drawRoundedRect(rect(), 12, 12);
        KitIcon::paint(p, rect(), icon_, QColor(0x33, 0x33, 0x33), 28);
    }

private:
    QColor colour_;
    QString icon_;
};

// `key` is looked for in a lower-cased name, so it must be written in lower case; `colour` is
// alpha, red, green, blue, with FF as the opaque alpha.
struct CourierLook {
    const char* key;
    const char* icon;
    QRgb colour;
};
constexpr CourierLook kLooks[] = {{"amazon", "local_shipping", 0xFFFFECB3},
                                  {"ekart", "two_wheeler", 0xFFBBDEFB},
                                  {"delhivery", "fire_truck", 0xFFFFCDD2},
                                  {"dtdc", "flight", 0xFFC8E6C9}};

// Returns the first entry whose key occurs anywhere in the name, in any letter case, so table
// order decides if two keys fit. "Delhivery Surface" becomes "delhivery surface", contains
// "delhivery" and gets the fire truck. The pointer goes into a static table and stays valid; null
// means no key fits, and the callers supply the default.
const CourierLook* lookOf(const QString& name) {
    const QString lower = name.toLower();
    for (const CourierLook& look : kLooks)
        if (lower.contains(QLatin1String(look.key))) return &look;
    return nullptr;
}

}  // namespace

QColor SelectDeliveryType::courierColor(const QString& name) {
    const CourierLook* look = lookOf(name);
    return QColor::fromRgba(look ? look->colour : 0xFFFFE0B2);
}

// The default icon is the one "amazon" has as well, so an unknown courier differs from it by tile
// colour only.
QString SelectDeliveryType::courierIcon(const QString& name) {
    const CourierLook* look = lookOf(name);
    return QString::fromLatin1(look ? look->icon : "local_shipping");
}

// The order matters: chosen_, cards_, cardsBox_ and proceed_ must all be set before rebuildCards()
// at the end, which uses each of them. With no quotes chosen_ stays -1 and the button ends up
// inactive.
SelectDeliveryType::SelectDeliveryType(QList<DeliveryServiceModel> services, QString pincode, NewSubscriptionStore* store,
                                       QWidget* parent)
    : ScaffoldPage(parent), services_(std::move(services)), pincode_(std::move(pincode)), store_(store) {
    setObjectName(QStringLiteral("SelectDeliveryType"));
    if (!services_.isEmpty()) chosen_ = 0;
    if (store_ && store_->pincode() != pincode_) store_->setPincode(pincode_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new checkout_view::GradientBand(QStringLiteral("Choose Delivery Type"), [this] { kit_host::maybePop(this); }, nullptr, this));
    PageScroll scroll = PageScroll::make(this, QMargins(16, 16, 16, 16), 10);
    column->addWidget(scroll.area, 1);
    scroll.column->addWidget(text(QStringLiteral("Pick how you'd like your order shipped"), restyled(AppTokens::caption, 0,
                                                                                                     AppTokens::muted), scroll.body));
    cardsBox_ = new QWidget(scroll.body);
    cards_ = new QVBoxLayout(cardsBox_);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->setSpacing(10);
    scroll.column->addWidget(cardsBox_);
    scroll.column->addStretch(1);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 16);
    ColumnSides::keep(bar, 16);
    // The label is settled once, here; proceed() asks the store for the address again when it is
    // pressed.
    const bool hasAddress = store_ && store_->selectedAddress();
    proceed_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, hasAddress ? QStringLiteral("Confirm") : QStringLiteral("Proceed"),
                                          QString(), [this] { proceed(); }, 50, bar);
    proceed_->setObjectName(QStringLiteral("_ProceedCta"));
    // No option chosen: inert, drawn at 55 %.
    proceed_->setStateOpacities(0.55, std::nullopt);
    proceed_->setAccessibleName(proceed_->label());
    row->addWidget(proceed_);
    column->addWidget(bar);
    rebuildCards();
}

void SelectDeliveryType::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Replaces all cards to show the present choice. Keyboard focus would be lost with the old cards,
// so the focused widget's object name is noted first and looked up among the new ones; the index
// in a card's name leads back to the same option.
void SelectDeliveryType::rebuildCards() {
    const QString focusName = focusWidget() ? focusWidget()->objectName() : QString();
    // The old cards go at once rather than later, so the name lookup at the end can't find one of
    // them in place of its successor.
    clearLayout(cards_, DroppedWidgets::deleteNow);
    for (int i = 0; i < services_.size(); ++i) {
        const DeliveryServiceModel& s = services_[i];
        // The handler keeps the index, not the quote; services_ doesn't change after construction,
        // so the index stays valid. chosen_ is set before the queued rebuild, so a press on the
        // button in between already uses the new choice.
        auto* card = new checkout_view::SelectableCard([this, i] {
            chosen_ = i;
            proceed_->setActive(true);
            // The tapped card is still in its own click handler: the cards are built anew on the
            // next turn of the loop, not deleted under it.
            QTimer::singleShot(0, this, &SelectDeliveryType::rebuildCards);
        }, cardsBox_);
        card->setObjectName(QStringLiteral("courierCard_") + QString::number(i));
        card->setAccessibleName(s.courierName + QStringLiteral(", ₹ ") + checkout_maths::twoDecimals(s.rate));
        card->setLook(checkout_view::SelectableCard::Look{.selectedGlow = true});
        card->setSelected(i == chosen_);
        // True for the card that was chosen in the previous drawing. In the first build
        // drawnChosen_ is -1 and matches no card; it is updated only after the loop, when all
        // cards have compared themselves with it.
        card->fadeFrom(i == drawnChosen_);
        auto* top = new QHBoxLayout;
        top->addWidget(new CourierTile(courierColor(s.courierName), courierIcon(s.courierName), card));
        auto* name = text(s.courierName, restyled(AppTokens::body, 700, AppTokens::ink), card);
        name->setMaxLines(2);
        top->addWidget(name, 1);
        card->body()->addLayout(top);
        // The radio ends the row of the tile and the name.
        card->setRadioIn(top);
        card->body()->addWidget(new BorderLine(card));
        auto* bottom = new QHBoxLayout;
        auto* left = new QVBoxLayout;
        left->addWidget(text(QStringLiteral("Est. delivery on"), restyled(AppTokens::caption, 0, AppTokens::muted), card));
        auto* etd = text(s.etd, restyled(AppTokens::body, 600, AppTokens::ink), card);
        etd->setSingleLine();
        left->addWidget(etd);
        auto* right = new QVBoxLayout;
        auto* charges = text(QStringLiteral("Charges"), restyled(AppTokens::caption, 0, AppTokens::muted), card);
        charges->setAlignment(Qt::AlignRight);
        right->addWidget(charges);
        auto* rate = text(QStringLiteral("₹ ") + checkout_maths::twoDecimals(s.rate), restyled(AppTokens::body, 700, AppTokens::ink), card,
                          QStringLiteral("courierRate"));
        rate->setAlignment(Qt::AlignRight);
        right->addWidget(rate);
        bottom->addLayout(left, 6);
        bottom->addLayout(right, 4);
        card->body()->addLayout(bottom);
        cards_->addWidget(card);
    }
    drawnChosen_ = chosen_;
    proceed_->setActive(chosen_ >= 0);
    if (!focusName.isEmpty())
        if (QWidget* again = cardsBox_->findChild<QWidget*>(focusName)) again->setFocus();
}

// Callable from outside too, so it checks the index itself and doesn't rely on the button being
// inert: with three quotes only 0 to 2 pass. The courier is stored before the address is looked
// at, so it is kept on both ways out.
void SelectDeliveryType::proceed() {
    if (chosen_ < 0 || chosen_ >= services_.size() || !store_) return;
    store_->setSelectedDeliveryService(services_[chosen_]);
    if (!store_->selectedAddress()) return navigateToAddAddress();
    kit_host::maybePop(this);
}

// Relies on proceed() having tested the store. The form is given no PIN code of its own, and the
// store's may have changed since the constructor, so this page's is set again first. The form's
// closing isn't awaited.
void SelectDeliveryType::navigateToAddAddress() {
    store_->setPincode(pincode_);
    kit_host::openPage(this, new NewAddAddress(std::nullopt, store_), QStringLiteral("newAddAddress"));
}
