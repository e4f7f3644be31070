/*
 * Shows the saved addresses at one PIN code and leads from a picked address to the courier choice.
 * The store holds the list, the loading flag, the error and the selection; the page only draws
 * them, and each of the store's change signals rebuilds the area under the band. The first show
 * draws the present state and then queues a load. A pick is written to the store first, then the
 * courier page opens at once if delivery services are there, or after a serviceability check if
 * not. When that page closes with a courier in the store, this one closes as well.
 */
#include "app/modules/checkout/view/select_address.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/view/new_add_address.h"
#include "app/modules/checkout/view/select_delivery_type.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using checkout_view::text;

namespace {
// An absent field becomes an empty string, so the card's lines can be joined without a test for
// each part. The address itself is not read.
QString part(const PincodeAddressModel& a, const std::optional<QString>& v) {
    Q_UNUSED(a);
    return v.value_or(QString());
}
}  // namespace

// Only the band is built here; rebuild() adds the changing area below it. A null store is
// accepted: nothing is connected, and rebuild() and loadAddresses() return at once, which leaves
// the band alone on the page.
SelectAddress::SelectAddress(QString pincode, QList<Json> books, NewSubscriptionStore* store, QWidget* parent)
    : ScaffoldPage(parent), pincode_(std::move(pincode)), books_(std::move(books)), store_(store) {
    setObjectName(QStringLiteral("SelectAddress"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Add New"), QStringLiteral("add"),
                                           [this] { startTask(QStringLiteral("select address add"), navigateToAddAddress()); }, 36);
    add->setObjectName(QStringLiteral("addNewPill"));
    add->setAccessibleName(QStringLiteral("Add New"));
    column_->addWidget(new checkout_view::GradientBand(QStringLiteral("Select Address"), [this] { kit_host::maybePop(this); }, add, this));
    // With the page as context object the connection ends when the page is destroyed, so the
    // lambda can't run on a dead `this`.
    if (store_) connect(store_, &NewSubscriptionStore::changed, this, [this] { rebuild(); });
}

// Qt sends a show event each time the page comes back into view, so started_ limits the first
// build and the load to one run. Later updates come through the store's signal or the Retry
// button.
void SelectAddress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    rebuild();
    // After the first frame, as the list is on show already.
    QTimer::singleShot(0, this, [this] { startTask(QStringLiteral("select address load"), loadAddresses()); });
}

// The button's cap depends on the page width, so it is worked out again at each resize.
void SelectAddress::resizeEvent(QResizeEvent* event) {
    checkout_view::ScaffoldPage::resizeEvent(event);
    fitAddButton();
}

// The limit is exclusive: at 600 the button still takes the full width, at 601 it is capped at
// 320. addButton_ turns null by itself when rebuild() deletes the content that owns the button, so
// in the other views this does nothing.
void SelectAddress::fitAddButton() {
    // The column centres a button narrower than itself, so a cap is all the wide look needs.
    if (addButton_) addButton_->setMaximumWidth(width() > 600 ? 320 : QWIDGETSIZE_MAX);
}

// Escape does the same as the band's back action and is consumed here. Other keys go to the base
// class, which lets them travel on to the parent.
void SelectAddress::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The task returns nothing: list, loading flag and error are read from the store by rebuild(). No
// member is touched after the await, which is why there is no check that the page still lives;
// code added after it would need one.
QCoro::Task<void> SelectAddress::loadAddresses() {
    if (!store_) co_return;
    auto load = store_->getPincodeAddresses(pincode_);
    co_await std::move(load);
}

// Draws exactly one of four views, tested in this order: loading, error, no addresses, the cards.
// The old content is deleted with all its children, so a pointer into it must not be kept across a
// call unless it is a QPointer, as addButton_ is. Without a store the last content stays as it
// was.
void SelectAddress::rebuild() {
    if (!store_) return;
    delete content_;
    content_ = new QWidget(this);
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(16, 16, 16, 16);
    column_->addWidget(content_, 1);
    // Loading is tested before the error, so a retry shows the spinner even while the store still
    // holds the previous error.
    if (store_->isPincodeAddressLoading()) {
        outer->addStretch(1);
        outer->addWidget(new KitSpinner(32, 3, AppTokens::accent, content_), 0, Qt::AlignCenter);
        outer->addStretch(1);
        return;
    }
    // The stretches of 1 above and 2 below share the free height one to two, which sets the block
    // above the middle. With 300 pixels to spare, 100 go above it and 200 below. The empty view is
    // placed the same way.
    if (const auto& error = store_->pincodeAddressError()) {
        outer->addStretch(1);
        outer->addWidget(new sheet_parts::IconBadge(QStringLiteral("error"), [](const QObject* c) { return AppTokens::danger(c); },
                                                    [](const QObject* c) { return AppTokens::dangerSoft(c); }, 64, 32, 32, content_),
                         0, Qt::AlignHCenter);
        auto* title = text(QStringLiteral("Error loading addresses"), restyled(AppTokens::titleSm, 700, AppTokens::ink), content_);
        title->setAlignment(Qt::AlignCenter);
        outer->addWidget(title);
        auto* message = text(*error, restyled(AppTokens::caption, 0, AppTokens::muted), content_, QStringLiteral("addressError"));
        message->setAlignment(Qt::AlignCenter);
        outer->addWidget(message);
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Retry"), QString(),
                                                 [this] { startTask(QStringLiteral("select address retry"), loadAddresses()); }, 48, content_);
        retry->setObjectName(QStringLiteral("retryAddresses"));
        retry->setAccessibleName(QStringLiteral("Retry"));
        retry->setFixedWidth(200);
        outer->addWidget(retry, 0, Qt::AlignHCenter);
        outer->addStretch(2);
        return;
    }
    if (store_->pincodeAddresses().isEmpty()) {
        outer->addStretch(1);
        outer->addWidget(new sheet_parts::IconBadge(QStringLiteral("location_off"), [](const QObject* c) { return AppTokens::accent(c); },
                                                    [](const QObject* c) { return AppTokens::accentSoft(c); }, 64, 32, 32, content_),
                         0, Qt::AlignHCenter);
        auto* none = text(QStringLiteral("No addresses found for pincode ") + pincode_, restyled(AppTokens::body, 0,
                                                                                                 AppTokens::ink2), content_,
                          QStringLiteral("noAddresses"));
        none->setAlignment(Qt::AlignCenter);
        outer->addWidget(none);
        auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Add New Address"), QString(),
                                               [this] { startTask(QStringLiteral("select address add"), navigateToAddAddress()); }, 50, content_);
        add->setObjectName(QStringLiteral("addNewAddress"));
        add->setAccessibleName(QStringLiteral("Add New Address"));
        // The horizontal policy lets the button fill the column up to its maximum width, which
        // fitAddButton() sets; the vertical policy is kept as the button had it.
        add->setSizePolicy(QSizePolicy::Expanding, add->sizePolicy().verticalPolicy());
        outer->addWidget(add);
        addButton_ = add;
        // The cap is applied at once, since a rebuild need not be followed by a resize event.
        fitAddButton();
        outer->addStretch(2);
        return;
    }
    PageScroll scroll = PageScroll::make(content_, QMargins(0, 0, 0, 0), 10);
    outer->addWidget(scroll.area);
    // The store keeps the selected address as JSON while the list holds models, so the two are
    // matched by the text of "_id". No selection gives an empty id.
    const QString selectedId = store_->selectedAddress()
                                   ? json_kit::textForm(json_kit::valueAt(*store_->selectedAddress(), "_id"))
                                   : QString();
    for (const PincodeAddressModel& a : store_->pincodeAddresses()) {
        // Each click handler owns a copy of its record as JSON, the form selectAddress() takes, so
        // it doesn't depend on the store's list staying as it was at drawing time.
        const Json json = a.toJson();
        auto* card = new checkout_view::SelectableCard([this, json] { selectAddress(json); }, scroll.body);
        card->setObjectName(QStringLiteral("pincodeAddressCard"));
        card->setLook(checkout_view::SelectableCard::Look{.selectedGlow = true});
        // Both sides must have an id: an address without one is never drawn as selected, and an
        // empty selectedId matches no card.
        card->setSelected(a.sId && !selectedId.isEmpty() && *a.sId == selectedId);
        // Tells the new card whether its address was the selected one in the last drawing. If the
        // selection went from "a" to "b", card "a" gets fadeFrom(true) with setSelected(false),
        // and card "b" the reverse.
        card->fadeFrom(a.sId && !drawnSelectedId_.isEmpty() && *a.sId == drawnSelectedId_);
        card->body()->addWidget(text(a.name.value_or(QStringLiteral("Unknown Name")), restyled(AppTokens::body, 700,
                                                                                               AppTokens::ink), card));
        // Either part may be absent, and trimmed() takes away the joining space then: building
        // "12" without a landmark gives "12 " and shows as "12".
        if (a.buildingNumber || a.landMark)
            card->body()->addWidget(text((part(a, a.buildingNumber) + QLatin1Char(' ') + part(a, a.landMark)).trimmed(),
                                         restyled(AppTokens::caption, 0, AppTokens::muted), card));
        if (a.address && !a.address->isEmpty()) card->body()->addWidget(text(*a.address, restyled(AppTokens::caption, 0,
                                                                                                  AppTokens::muted), card));
        card->body()->addWidget(text(part(a, a.city) + QStringLiteral(", ") + part(a, a.state) + QStringLiteral(" - ") +
                                         (a.pincode ? QString::number(*a.pincode) : QString()),
                                     restyled(AppTokens::caption, 0, AppTokens::muted), card));
        auto* phoneRow = new QHBoxLayout;
        phoneRow->setSpacing(4);
        phoneRow->addWidget(new KitIconView(QStringLiteral("phone"), 14, AppTokens::muted, card));
        phoneRow->addWidget(text(QStringLiteral("+91 ") + (a.phone ? QString::number(*a.phone) : QString()),
                                 restyled(AppTokens::caption, 0, AppTokens::muted), card, QStringLiteral("addressPhone")),
                            1);
        card->body()->addLayout(phoneRow);
        card->setAccessibleName(a.name.value_or(QStringLiteral("Unknown Name")) + QStringLiteral(", ") + part(a, a.city));
        scroll.column->addWidget(card);
    }
    // Updated only after the loop, because each card compares itself with the previous value. The
    // loading, error and empty views return earlier and leave it alone, so a spinner in between
    // doesn't lose the last drawn selection.
    drawnSelectedId_ = selectedId;
    scroll.column->addStretch(1);
}

// The address goes into the store before any navigation, because the courier page reads it in its
// constructor to label its button. Services already in the store skip the check.
void SelectAddress::selectAddress(const Json& address) {
    if (!store_) return;
    store_->selectAddress(address);
    if (!store_->deliveryServices().isEmpty()) startTask(QStringLiteral("select address next"), navigateToDeliveryType());
    else startTask(QStringLiteral("select address check"), checkServiceability());
}

// Asks the store for couriers for a parcel worked out from the books and the store's dimensions,
// then reads the answer from deliveryServices(). An empty answer shows a toast and leaves the user
// on this page to pick again.
QCoro::Task<void> SelectAddress::checkServiceability() {
    QPointer<SelectAddress> self(this);
    const checkout_maths::Parcel p = checkout_maths::addressParcel(books_, store_->bookDimensions());
    auto check = store_->checkServiceability(pincode_, p.weight, p.height, p.width, p.length, p.width);
    co_await std::move(check);
    // Page and store can each be destroyed while the request runs, so both are tested before
    // either is used again.
    if (!self || !store_) co_return;
    if (store_->deliveryServices().isEmpty()) {
        checkout_view::errorToast(this, QStringLiteral("No delivery services available for this pincode"));
        co_return;
    }
    auto next = navigateToDeliveryType();
    co_await std::move(next);
}

// Needs a live store; both callers have tested it just before. The outcome is read from the store
// after the courier page closes, not from a page result: with no courier selected there, this page
// stays open.
QCoro::Task<void> SelectAddress::navigateToDeliveryType() {
    QPointer<SelectAddress> self(this);
    auto* page = new SelectDeliveryType(store_->deliveryServices(), store_->pincode(), store_);
    auto pushed = kit_host::pushPage(this, page, QStringLiteral("selectDeliveryType"));
    co_await std::move(pushed);
    if (self && store_ && store_->selectedDeliveryService()) kit_host::maybePop(self);
}

// Closing the form leaves this page open and starts no load here; the list is redrawn only when
// the store reports a change.
QCoro::Task<void> SelectAddress::navigateToAddAddress() {
    auto* page = new NewAddAddress(pincode_, store_);
    auto pushed = kit_host::pushPage(this, page, QStringLiteral("newAddAddress"));
    co_await std::move(pushed);
}
