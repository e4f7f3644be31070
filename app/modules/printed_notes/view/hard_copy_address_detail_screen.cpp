/*
 * Takes a chosen set of books through the last steps of a purchase: picking an address,
 * confirming, paying and recording the order. The page lists the store's addresses and hands a
 * copy of the chosen one to the sheet. The sheet loads the gateway key, has the server create a
 * gateway order, opens the gateway's page and waits for its outcome in two callbacks. `paying_`
 * guards the stretch from click to outcome, and `gatewayOrderId_` ties the outcome to the order
 * created, so it has to be set before the page opens.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/hard_copy_address_detail_screen.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/store/book_list_cart.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

Q_LOGGING_CATEGORY(lcOlderPurchase, "pelskora.printed_notes.older_purchase")

using namespace shop_parts;
using sheet_parts::CtaButton;

namespace {

// Used by both the address card and the sheet, so the student confirms the same text that was
// picked. Missing parts are passed as empty texts.
QString lineOf(const GetAddressModel& a) {
    return older_shop::addressLine(a.buildingNumber.value_or(QString()), a.landMark.value_or(QString()), a.city.value_or(QString()),
                                   a.state.value_or(QString()), a.pincode);
}

}  // namespace

HardCopyAddressDetailScreen::HardCopyAddressDetailScreen(double totalAmount, QVariantList selectedBooks, QWidget* parent)
    : QWidget(parent), totalAmount_(totalAmount), selectedBooks_(std::move(selectedBooks)) {
    setAccessibleName(QStringLiteral("Address Details"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QWidget* add = bandButton(QStringLiteral("add"), QStringLiteral("Add address"),
                              [this] { startTask(QStringLiteral("older address add"), showAddressDialog(std::nullopt)); }, this);
    outer->addWidget(headerBand(this, QStringLiteral("Checkout"), QStringLiteral("Address Details"), add));
    PageScroll page = PageScroll::make(this, QMargins(16, 16, 16, 24), 10);
    page.area->setAlignment(Qt::AlignHCenter);
    page.body->setMaximumWidth(832);
    outer->addWidget(page.area, 1);
    column_ = page.column;
}

void HardCopyAddressDetailScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<SubscriptionStore>(this);
    if (store_) {
        connect(store_, &SubscriptionStore::isLoadingChanged, this, &HardCopyAddressDetailScreen::rebuild);
        connect(store_, &SubscriptionStore::getAllUserAddressChanged, this, &HardCopyAddressDetailScreen::rebuild);
    }
    // The first draw comes before the load and shows whatever the store already holds. Later draws
    // after a load come from the two signals, so `getUserAddress()` has nothing to redraw.
    rebuild();
    startTask(QStringLiteral("older addresses"), getUserAddress());
}

// No guard on `this` is needed after the wait, because nothing of the page is touched there. Code
// added after it would need one, as in `showAddressDialog()`.
QCoro::Task<void> HardCopyAddressDetailScreen::getUserAddress() {
    if (!store_) co_return;
    auto load = store_->onGetAllUserAddressApiCall();
    co_await std::move(load);
}

// With an address the edit sheet opens, without one the add sheet. The address is taken by value
// because the coroutine outlives the call, and a reference into the store's list could go stale
// while the sheet is open.
QCoro::Task<void> HardCopyAddressDetailScreen::showAddressDialog(std::optional<GetAddressModel> address) {
    QPointer<HardCopyAddressDetailScreen> self(this);
    if (address) {
        auto open = checkout::openUpdateAddressSheet(this, *address);
        co_await std::move(open);
    } else {
        auto open = checkout::openSaveAddressSheet(this);
        co_await std::move(open);
    }
    if (!self) co_return;
    // The list is loaded again however the sheet was closed, since its outcome is not looked at
    // here.
    auto reload = getUserAddress();
    co_await std::move(reload);
}

void HardCopyAddressDetailScreen::select(int position) {
    // The choice is a list position, not an address id: `addressCard()` compares it when drawing
    // and `showPurchaseConfirmation()` looks the address up by it.
    selected_ = position;
    rebuild();
}

void HardCopyAddressDetailScreen::showPurchaseConfirmation() {
    if (!store_) return;
    const QList<GetAddressModel>& list = store_->getAllUserAddress();
    // A reload that shortened the list: the first address stands in for one that is gone.
    if (list.isEmpty()) return;
    // A copy, not a reference: the store's list can be replaced by a load while the sheet is open,
    // and the sheet must order to the address it shows.
    const GetAddressModel address = list.value(selected_ < list.size() ? selected_ : 0);
    kit_host::openDialog(this, new ConfirmHardCopyPurchaseSheet(totalAmount_, selectedBooks_, address, store_));
}

void HardCopyAddressDetailScreen::rebuild() {
    clearLayout(column_);
    // While a load runs the spinner replaces the whole list, the button included, so no purchase
    // can start from a list that is about to change.
    if (!store_ || store_->isLoading()) {
        column_->addSpacing(48);
        column_->addWidget(new KitSpinner(32, 3, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        column_->addStretch(1);
        return;
    }
    const QList<GetAddressModel>& list = store_->getAllUserAddress();
    if (list.isEmpty()) {
        column_->addWidget(messagePanel(QStringLiteral("location_on"), &AppTokens::accent,
                                        QStringLiteral("No addresses yet\nAdd a shipping address to continue your purchase."),
                                        QStringLiteral("Add Address"),
                                        [this] { startTask(QStringLiteral("older address add"), showAddressDialog(std::nullopt)); }, this));
        return;
    }
    column_->addWidget(text(QStringLiteral("Select Address"), [](const QObject* o) { return AppTokens::titleMd(o); }, this));
    for (int i = 0; i < list.size(); ++i) column_->addWidget(addressCard(i, list[i]));
    column_->addStretch(1);
    auto* go = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Select Address"), QString(), [this] { showPurchaseConfirmation(); }, 48, this);
    go->setObjectName(QStringLiteral("selectAddress"));
    go->setAccessibleName(QStringLiteral("Select Address"));
    column_->addWidget(go);
}

QWidget* HardCopyAddressDetailScreen::addressCard(int position, const GetAddressModel& a) {
    const bool chosen = position == selected_;
    auto* card = new ShopCard(&AppTokens::surface, chosen ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), chosen ? 2 : 1, 14,
                              [this, position] { select(position); }, this);
    card->setObjectName(QStringLiteral("addressCard"));
    card->setAccessibleName(a.name.value_or(QStringLiteral("Address")));
    card->setCheckable(true);
    card->setChecked(chosen);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 10, 12);
    row->addWidget(new ShopIcon(chosen ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 20,
                                   chosen ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::muted), card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addWidget(text(a.name.value_or(QString()), [](const QObject* o) { return AppTokens::titleSm(o); }, card));
    // The badge marks the first address of the list, whichever one is chosen.
    if (position == 0) head->addWidget(pill(QStringLiteral("star"), QStringLiteral("DEFAULT"), &AppTokens::accent, card));
    head->addStretch(1);
    col->addLayout(head);
    col->addWidget(text(lineOf(a), [](const QObject* o) { return AppTokens::caption(o); }, card));
    if (a.phone) {
        auto* p = new QHBoxLayout;
        p->addWidget(new ShopIcon(QStringLiteral("phone"), 14, &AppTokens::muted, card));
        p->addWidget(text(QString::number(*a.phone), [](const QObject* o) { return AppTokens::caption(o); }, card), 1);
        col->addLayout(p);
    }
    row->addLayout(col, 1);
    // Editing an address also chooses it. The button holds a copy of the address, since `a` refers
    // into the store's list, which a reload may replace.
    auto* edit = new CtaButton(CtaButton::Kind::link, QStringLiteral("Edit"), QString(), [this, position, a] {
        select(position);
        startTask(QStringLiteral("older address edit"), showAddressDialog(a));
    }, 32, card);
    edit->setAccessibleName(QStringLiteral("Edit address"));
    row->addWidget(edit, 0, Qt::AlignTop);
    return card;
}

ConfirmHardCopyPurchaseSheet::ConfirmHardCopyPurchaseSheet(double totalAmount, QVariantList selectedBooks, GetAddressModel address,
                                                           SubscriptionStore* store, QWidget* parent)
    : QWidget(parent), totalAmount_(totalAmount), selectedBooks_(std::move(selectedBooks)), address_(std::move(address)), store_(store) {
    setObjectName(QStringLiteral("confirmPurchase"));
    setAccessibleName(QStringLiteral("Confirm Your Purchase"));
    setMinimumWidth(420);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(8);
    col->addWidget(text(QStringLiteral("Confirm Your Purchase"), [](const QObject* o) { return AppTokens::titleLg(o); }, this));
    col->addWidget(text(QStringLiteral("Review your order and shipping address"), [](const QObject* o) { return AppTokens::caption(o); }, this));
    col->addWidget(sectionHeading(QStringLiteral("Order details"), this));
    // `selectedBooks_` has one entry per copy. The grouping gives rows with a quantity, while
    // `recordOrder()` goes through the ungrouped list.
    for (const OrderLine& line : OrderLine::group(selectedBooks_)) {
        auto* r = new QHBoxLayout;
        r->addWidget(new ShopIcon(QStringLiteral("check_circle"), 16, &AppTokens::success, this), 0, Qt::AlignTop);
        auto* info = new QVBoxLayout;
        auto* n = text(line.book.value(QStringLiteral("bookName")).toString(), [](const QObject* o) { return AppTokens::titleSm(o); }, this);
        n->setMaxLines(2);
        info->addWidget(n);
        if (line.quantity > 1) {
            auto* q = text(QStringLiteral("Qty × %1").arg(line.quantity), [](const QObject* o) { return AppTokens::caption(o); }, this);
            q->setObjectName(QStringLiteral("lineQty"));
            info->addWidget(q);
        }
        r->addLayout(info, 1);
        // The price is cut to whole rupees before it is multiplied: two copies at 249.9 show ₹498,
        // not ₹499. `recordOrder()` cuts each copy's price the same way. The total further down
        // comes from `totalAmount_` and is not the sum of these rows.
        auto* amount = text(QStringLiteral("₹%1").arg(qint64(line.book.value(QStringLiteral("price")).toDouble()) * line.quantity),
                            [](const QObject* o) { return AppTokens::titleSm(o); }, this);
        amount->setObjectName(QStringLiteral("lineAmount"));
        r->addWidget(amount);
        col->addLayout(r);
    }
    col->addWidget(sectionHeading(QStringLiteral("Address details"), this));
    auto* addr = new RoundedBox(&AppTokens::accentSoft, &AppTokens::accent, 12, this);
    auto* al = new QVBoxLayout(addr);
    al->setContentsMargins(12, 10, 12, 10);
    al->addWidget(text(address_.name.value_or(QString()), [](const QObject* o) { return AppTokens::titleSm(o); }, addr));
    al->addWidget(text(lineOf(address_), [](const QObject* o) { return AppTokens::caption(o); }, addr));
    col->addWidget(addr);
    auto* change = new CtaButton(CtaButton::Kind::link, QStringLiteral("Change Address"), QStringLiteral("add"), [this] { kit_host::close(this); }, 32, this);
    change->setAccessibleName(QStringLiteral("Change Address"));
    col->addWidget(change, 0, Qt::AlignLeft);
    notice_ = text(QString(), [](const QObject* o) { return AppTokens::body(o); }, this);
    notice_->setObjectName(QStringLiteral("purchaseNotice"));
    notice_->setVisible(false);
    col->addWidget(notice_);
    auto* bar = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(text(QStringLiteral("Total Payable Amount"), [](const QObject* o) { return AppTokens::caption(o); }, this));
    auto* total = text(QStringLiteral("₹%1").arg(qint64(totalAmount_)), [](const QObject* o) { return AppTokens::base(o, 900, 20, AppTokens::accent(o)); }, this);
    total->setObjectName(QStringLiteral("confirmTotal"));
    left->addWidget(total);
    left->addWidget(text(QStringLiteral("inclusive GST"), [](const QObject* o) { return AppTokens::caption(o); }, this));
    bar->addLayout(left, 1);
    buy_ = new CtaButton(CtaButton::Kind::gradient, QStringLiteral("Purchase Now"), QString(), [this] { purchaseNow(); }, 48, this);
    buy_->setObjectName(QStringLiteral("purchaseNow"));
    buy_->setAccessibleName(QStringLiteral("Purchase Now"));
    bar->addWidget(buy_);
    col->addLayout(bar);
    // The gateway's outcomes come to this sheet while it is open.
    QPointer<ConfirmHardCopyPurchaseSheet> self(this);
    // The callbacks can outlive the sheet, because its destructor leaves them wired while a
    // payment runs; the guarded pointer turns a late outcome into nothing. A missing order id
    // arrives as an empty text, which `recordOrder()` replaces with the id it holds.
    RazorpayPayment::initialize([self](GatewayPaymentSuccess s) { if (self) self->paymentSucceeded(s.paymentId.value_or(QString()), s.orderId.value_or(QString())); },
                                [self](GatewayPaymentFailure) { if (self) self->paymentFailed(); });
    Preferences& prefs = Preferences::instance();
    signedIn_ = prefs.getBool(QStringLiteral("isloggedInEmail")).value_or(false) || prefs.getBool(QStringLiteral("isSignInGoogle")).value_or(false) ||
                prefs.getBool(QStringLiteral("isLoggedInWt")).value_or(false);
}

ConfirmHardCopyPurchaseSheet::~ConfirmHardCopyPurchaseSheet() {
    // A sheet closed before or after a payment clears the hand-over. During one it is left as it
    // is, and an outcome then finds no sheet to act on.
    if (!paying_) RazorpayPayment::dispose();
}

// Qt reports a label as visible only when its parents are shown too, so this is empty before the
// sheet itself is on screen.
QString ConfirmHardCopyPurchaseSheet::notice() const { return notice_->isVisible() ? notice_->text() : QString(); }

void ConfirmHardCopyPurchaseSheet::setNotice(const QString& t, bool danger) {
    notice_->setText(t);
    notice_->setStyleFor([danger](const QObject* o) { return AppTokens::body(o).withColor(danger ? AppTokens::danger(o) : AppTokens::warning(o)); });
    notice_->setVisible(true);
}

void ConfirmHardCopyPurchaseSheet::purchaseNow() {
    if (!signedIn_) {
        kit_host::openRoute(this, QStringLiteral("login"));
        return;
    }
    // A second click must not start a second payment: its gateway order would overwrite
    // `gatewayOrderId_`, and the success of the first would then be turned away as belonging to
    // another order.
    if (paying_) return;
    startTask(QStringLiteral("older purchase"), startPayment());
}

QCoro::Task<void> ConfirmHardCopyPurchaseSheet::startPayment() {
    QPointer<ConfirmHardCopyPurchaseSheet> self(this);
    // Set before the first wait, so a click during the requests already finds it. Each exit below
    // that leaves the sheet open without a gateway page resets it; after a successful opening it
    // stays set until an outcome arrives.
    paying_ = true;
    buy_->setLoading(true);
    auto details = store_->onGetPaymentDetails();
    co_await std::move(details);
    if (!self) co_return;
    const QString key = store_->paymentDetails() ? store_->paymentDetails()->razorpayKey.value_or(QString()) : QString();
    const qint64 paise = paiseOf(totalAmount_);
    // A charge below one paise would be refused by the gateway's page: no server order is made
    // for it, and it is reported as the page refusing to open.
    if (paise < 1) {
        qCInfo(lcOlderPurchase).noquote() << "Error opening Razorpay Checkout: amount must be > 0 paise";
        paying_ = false;
        buy_->setLoading(false);
        co_return;
    }
    QString orderId;
    try {
        // The two throws send a missing key or order id down the same path as a failed request: a
        // log line, then the button freed for another try.
        if (key.isEmpty()) throw std::runtime_error("no key id");
        const CheckoutApi api;
        auto create = api.createGatewayOrder(paise);
        const GatewayOrder order = co_await std::move(create);
        if (!self) co_return;
        if (order.id.isEmpty()) throw std::runtime_error("no order id");
        orderId = order.id;
    } catch (const std::exception& e) {
        qCInfo(lcOlderPurchase).noquote() << "Error creating order: " << e.what();
        // The log line needs nothing of the sheet, so it is written first; the members below may
        // be touched only when the sheet still exists.
        if (!self) co_return;
        paying_ = false;
        buy_->setLoading(false);
        co_return;
    }
    try {
        // Stored before the page opens, so that an outcome, however early, can be compared with
        // it. The page gets the same `paise` as the server order, which keeps the two amounts
        // equal.
        gatewayOrderId_ = orderId;
        RazorpayPayment::openCheckout(paise, key, orderId);
    } catch (const std::exception& e) {
        qCInfo(lcOlderPurchase).noquote() << "Error opening Razorpay Checkout: " << e.what();
        paying_ = false;
        buy_->setLoading(false);
    }
}

void ConfirmHardCopyPurchaseSheet::paymentFailed() {
    // The callbacks stay wired and the sheet is not closed here, so Purchase Now can start another
    // payment, with a new gateway order.
    paying_ = false;
    buy_->setLoading(false);
    kit_host::openRoute(this, checkout::paymentFailedRoute(),
                        QVariantMap{{QStringLiteral("amount"), qint64(totalAmount_)}, {QStringLiteral("dateTime"), Clock::now()}});
}

void ConfirmHardCopyPurchaseSheet::paymentSucceeded(QString paymentId, QString orderId) {
    startTask(QStringLiteral("older purchase order"), recordOrder(std::move(paymentId), std::move(orderId)));
}

QCoro::Task<void> ConfirmHardCopyPurchaseSheet::recordOrder(QString paymentId, QString orderId) {
    QPointer<ConfirmHardCopyPurchaseSheet> self(this);
    // The server checks the payment against the gateway order this purchase created; a success
    // naming another order (a forged or replayed return) records nothing.
    if (!gatewayOrderId_.isEmpty() && !orderId.isEmpty() && orderId != gatewayOrderId_) {
        qCWarning(lcOlderPurchase).noquote() << "a payment success named another gateway order: not recorded";
        // The hand-over stays wired: the sheet is still open for a real payment.
        paying_ = false;
        buy_->setLoading(false);
        setNotice(QStringLiteral("The payment could not be confirmed for this order."), true);
        co_return;
    }
    // An outcome that named no order takes the id this sheet created, since the server call and
    // the queued request both carry one.
    if (orderId.isEmpty()) orderId = gatewayOrderId_;
    QList<qint64> prices;
    QStringList ids;
    // The two lists run side by side: `prices[i]` belongs to `ids[i]`. A book bought twice appears
    // twice in both, and no separate quantity is sent.
    for (const QVariant& v : selectedBooks_) {
        const QVariantMap m = v.toMap();
        prices << qint64(m.value(QStringLiteral("price")).toDouble());
        ids << m.value(QStringLiteral("bookId")).toString();
    }
    const QString addressId = address_.sId.value_or(QString());
    auto call = store_->onPurcaseBookApiCall(addressId, prices, ids, orderId);
    const BookOrderReply reply = co_await std::move(call);
    if (!self) co_return;
    paying_ = false;
    buy_->setLoading(false);
    // Cleared whatever the server answered: the payment itself is over, and a repeated success
    // would otherwise record the order a second time.
    RazorpayPayment::dispose();
    if (reply.status == 200 || reply.status == 201) {
        // The result screen opens only once the server recorded the order of this payment.
        QWidget* context = parentWidget() ? parentWidget() : this;
        // Opened from the parent where there is one, since this sheet closes right after.
        kit_host::openRoute(context, checkout::paymentStatusRoute(),
                            QVariantMap{{QStringLiteral("amount"), qint64(totalAmount_)}, {QStringLiteral("dateTime"), Clock::now()},
                                        {QStringLiteral("paymentId"), paymentId}});
        kit_host::close(this);
        co_return;
    }
    // Status 0 and the 500s leave it open whether the order can still go through, so they are
    // queued for another try: 503 goes this way, while 409 falls to the last notice as a refusal.
    if (reply.status == 0 || reply.status >= 500) {
        Json idList = Json::array();
        for (const QString& id : ids) idList.push_back(id.toStdString());
        Json priceList = Json::array();
        for (qint64 p : prices) priceList.push_back(p);
        // The queued request repeats the address, ids, prices and gateway order id of the call
        // above, so a later delivery asks for the same order.
        const Json body{{"Book_id", idList}, {"Address_id", addressId.toStdString()}, {"Price", priceList}, {"razorpay_order_id", orderId.toStdString()}};
        try {
            OfflineQueue::instance().enqueue(QStringLiteral("book-order:") + orderId, QueuedMethod::post, QStringLiteral("book_order"),
                                             QUrl(EndPoints::api(QStringLiteral("/createBookOrder"))), body, OfflineQueue::signedHeaders());
        } catch (const std::exception& e) {
            qCWarning(lcOlderPurchase).noquote() << "order could not be queued:" << e.what();
        }
        setNotice(QStringLiteral("Payment received — your order is pending and will be placed when the connection is back. Payment id ") + paymentId, false);
        co_return;
    }
    // Both texts go in with one `arg()` call. Chained calls would also replace a %2 that the
    // server's message happened to contain.
    setNotice(QStringLiteral("Payment received but the order was not placed: %1. Save your payment id (%2) and contact support.").arg(reply.message, paymentId), true);
}
