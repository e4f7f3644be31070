/*
 * Draws the checkout from HardcopyCheckoutStore and builds the page's content again each time the
 * store signals a change. Taps go to the store or start a coroutine, and the store's changed
 * signal leads back to rebuild(), so the screen itself carries over little more than the typed
 * coupon text and the id of a pending payment. Loading addresses, picking one and paying all wait
 * on other work, so the code tests a QPointer before it touches the screen again. A ready receipt
 * replaces this page, while a pending order keeps it open with a notice.
 */
#include <QScrollArea>

#include "app/modules/printed_notes/view/hardcopy_checkout_screen.h"

#include <QLineEdit>
#include <QPointer>

#include "app/core/app_scope.h"
#include "app/helpers/haptics.h"
#include "app/core/task_starter.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

using namespace shop_parts;
using sheet_parts::CtaButton;

namespace {

// A rule one pixel high. The plain widget fixes the height, and the box inside it paints the
// border colour over the full width because the layout has no margins.
QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(false);
    auto* box = new RoundedBox(&AppTokens::border, ColorRole(), 0, line);
    auto* l = new QVBoxLayout(line);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box);
    return line;
}

// Puts a label and its amount on one row in the same style. The label has stretch 1 and the amount
// none, so the amounts keep to the right edge whatever the label's length. The object name, when
// given, goes on the amount.
void summaryLine(QVBoxLayout* col, QWidget* parent, const QString& label, const QString& amount, KitText::StyleFor style,
                 const QString& name = QString()) {
    auto* row = new QHBoxLayout;
    row->addWidget(text(label, style, parent), 1);
    auto* a = text(amount, style, parent);
    if (!name.isEmpty()) a->setObjectName(name);
    row->addWidget(a);
    col->addLayout(row);
}

}  // namespace

// The store is made as a child of the screen, so Qt deletes the two together. column_ must be set
// before rebuild() runs, because rebuild() clears and fills it.
HardcopyCheckoutScreen::HardcopyCheckoutScreen(QList<HardcopyCartItem> lines, QWidget* parent)
    : QWidget(parent), store_(new HardcopyCheckoutStore(std::move(lines), nullptr, this)) {
    setAccessibleName(QStringLiteral("Checkout"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(topBar(this, QStringLiteral("Checkout")));
    PageScroll page = PageScroll::make(this, QMargins(16, 8, 16, 24), 10);
    outer->addWidget(page.area, 1);
    column_ = page.column;
    connect(store_, &HardcopyCheckoutStore::changed, this, &HardcopyCheckoutScreen::rebuild);
    connect(store_, &HardcopyCheckoutStore::toast, this, [this](const QString& m, bool danger) { toast(this, m, danger); });
    // The receipt opens in a task of its own, because a signal handler cannot wait for the route.
    // args is copied into the task, and the navigator is held by a QPointer that is tested first,
    // so a navigator that is gone by then just ends the task.
    connect(store_, &HardcopyCheckoutStore::receiptReady, this, [this](const QVariantMap& args) {
        if (Navigator* nav = Navigator::of(this))
            startTask(QStringLiteral("printed notes receipt"), [nav = QPointer<Navigator>(nav), args]() -> QCoro::Task<void> {
                if (!nav) co_return;
                auto open = nav->pushReplacementNamed(checkout::paymentSuccessV2Route(), args);
                co_await std::move(open);
            });
    });
    connect(store_, &HardcopyCheckoutStore::orderPending, this, &HardcopyCheckoutScreen::showPending);
    rebuild();
}

// Qt can send a show event more than once, for instance when a hidden page comes back, so started_
// limits the address loading to the first one.
void HardcopyCheckoutScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("printed notes checkout start"), bootstrap());
}

// Loads the saved addresses and offers them to the store as a starting choice. With no
// SubscriptionStore in scope, or when the call throws, it ends quietly and the address card stays
// as it is, so the buyer can still add an address by hand.
QCoro::Task<void> HardcopyCheckoutScreen::bootstrap() {
    QPointer<HardcopyCheckoutScreen> self(this);
    SubscriptionStore* subs = AppScope::find<SubscriptionStore>(this);
    if (!subs) co_return;
    try {
        auto load = subs->onGetAllUserAddressApiCall();
        co_await std::move(load);
    } catch (const std::exception&) {
        co_return;
    }
    // The screen may have been closed while the call ran. The coroutine can outlive it, so store_
    // must not be read before this test.
    if (!self) co_return;
    store_->offerFirstAddress(subs->getAllUserAddress());
}

QCoro::Task<void> HardcopyCheckoutScreen::pickAddress() {
    QPointer<HardcopyCheckoutScreen> self(this);
    Haptics::selection();
    QVariantMap args;
    // The pincode goes along only when the store has one; otherwise the key is absent, which is
    // different from an empty or zero value.
    if (store_->pincode()) args.insert(QStringLiteral("pincode"), *store_->pincode());
    auto picked = kit_host::pushNamed(this, checkout::addressPickerRoute(), args);
    const QVariant result = co_await std::move(picked);
    if (!self) co_return;
    // The address list is read after the picker has closed, so it includes changes made while the
    // picker was open. Without a SubscriptionStore the result is passed on with an empty list.
    SubscriptionStore* subs = AppScope::find<SubscriptionStore>(this);
    store_->takePickerResult(result, subs ? subs->getAllUserAddress() : QList<GetAddressModel>());
}

// Checks the cart, then the address, then starts the payment. An empty cart or a payment already
// running ends it at once, so a further tap during payment starts nothing.
QCoro::Task<void> HardcopyCheckoutScreen::pay() {
    QPointer<HardcopyCheckoutScreen> self(this);
    if (store_->lines().isEmpty() || store_->paying()) co_return;
    // A missing and an empty address id are treated alike. The picker opens, and if an id is there
    // afterwards the same tap goes on to payment; a picker closed without a choice ends it here.
    if (!store_->addressId() || store_->addressId()->isEmpty()) {
        auto pick = pickAddress();
        co_await std::move(pick);
        // self is tested first, since the other conditions read store_, which is deleted with the
        // screen.
        if (!self || !store_->addressId() || store_->addressId()->isEmpty()) co_return;
    }
    // Nothing of the screen is used after this wait, so no further test of self is needed. The
    // outcome comes back through the store's signals.
    auto start = store_->pay();
    co_await std::move(start);
}

// The id is stored before rebuild(), which draws the notice only when the id is set. Nothing
// clears it again, so the notice comes back with later rebuilds, while the toast is shown once for
// each signal.
void HardcopyCheckoutScreen::showPending(const QString& paymentId) {
    pendingPaymentId_ = paymentId;
    rebuild();
    toast(this, QStringLiteral("Payment received — your order is pending and will be placed when the connection is back. Payment id ") + paymentId, false);
}

// Clears the column and builds the sections from the store's present state. It runs in the
// constructor, on changed and from showPending(), so a pointer to a widget in the column is good
// only until the next call.
void HardcopyCheckoutScreen::rebuild() {
    // The typed code is saved before the field goes, and couponField() puts it back, so changing a
    // quantity does not wipe a half-typed code. coupon_ is set to null before the clearing and
    // stays null when the cart is empty, which is why this line tests it.
    if (coupon_) couponText_ = coupon_->text();
    coupon_ = nullptr;
    clearLayout(column_);
    // An empty cart takes the place of all sections, so there is no pay button or address card to
    // tap.
    if (store_->lines().isEmpty()) {
        auto* empty = text(QStringLiteral("Your cart is empty."), [](const QObject* o) { return AppTokens::body(o); }, this);
        empty->setObjectName(QStringLiteral("emptyCart"));
        empty->setAlignment(Qt::AlignHCenter);
        column_->addSpacing(64);
        column_->addWidget(empty);
        column_->addStretch(1);
        return;
    }
    if (!pendingPaymentId_.isEmpty()) {
        auto* box = new RoundedBox(&AppTokens::warningSoft, ColorRole(), 12, this);
        box->setObjectName(QStringLiteral("orderPending"));
        auto* r = new QHBoxLayout(box);
        r->setContentsMargins(12, 10, 12, 10);
        r->addWidget(new ShopIcon(QStringLiteral("schedule"), 18, &AppTokens::warning, box), 0, Qt::AlignTop);
        r->addWidget(text(QStringLiteral("Order pending: your payment (id %1) went through; the order is sent again when the connection is back.")
                              .arg(pendingPaymentId_),
                          [](const QObject* o) { return AppTokens::body(o); }, box), 1);
        column_->addWidget(box);
    }
    column_->addWidget(sectionHeading(QStringLiteral("Your order"), this));
    column_->addWidget(orderCard());
    column_->addWidget(sectionHeading(QStringLiteral("Delivery address"), this));
    column_->addWidget(addressCard());
    column_->addWidget(sectionHeading(QStringLiteral("Delivery type"), this));
    column_->addWidget(deliveryPicker());
    column_->addWidget(sectionHeading(QStringLiteral("Coupon code"), this));
    column_->addWidget(couponField());
    column_->addWidget(sectionHeading(QStringLiteral("Payment summary"), this));
    column_->addWidget(summaryCard());
    // The label shows the same total as the summary, since both read store_->totals() within one
    // rebuild. Each tap starts a new pay() task, and pay() itself turns away a tap that comes
    // while a payment runs.
    auto* payButton = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Pay ₹%1 →").arg(store_->totals().total), QString(),
                                    [this] { startTask(QStringLiteral("printed notes pay"), pay()); }, 52, this);
    payButton->setObjectName(QStringLiteral("payButton"));
    payButton->setAccessibleName(QStringLiteral("Pay"));
    // The button is new after each rebuild, so its loading state has to be set again from the
    // store.
    payButton->setLoading(store_->paying());
    column_->addWidget(payButton);
    auto* secured = text(QStringLiteral("Secured by Razorpay · UPI · Cards · Net Banking · EMI"), [](const QObject* o) { return AppTokens::caption(o); }, this);
    secured->setAlignment(Qt::AlignHCenter);
    column_->addWidget(secured);
    column_->addStretch(1);
}

QWidget* HardcopyCheckoutScreen::orderCard() {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(10);
    const QList<HardcopyCartItem>& lines = store_->lines();
    for (int i = 0; i < lines.size(); ++i) {
        // The reference is used only while the row is built. The callbacks below keep the index i
        // instead, which fits the list as it was drawn; after lines are added or removed, a
        // rebuild() has to renew the indexes.
        const HardcopyCartItem& l = lines[i];
        if (i > 0) col->addWidget(divider(card));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        // 56 by 79 keeps the cover near 500 to 707, as 56 × 707 / 500 is about 79. The drawn book
        // gets the same size, so the row keeps its shape when it stands in for the picture.
        row->addWidget(cover(l.imageUrl, 56, 79, [](QWidget* p) { return amberBook(56, 79, p); }, card), 0, Qt::AlignTop);
        auto* info = new QVBoxLayout;
        info->setSpacing(4);
        const QString name = l.name.isEmpty() ? QStringLiteral("Hardcopy notes") : l.name;
        auto* n = text(name, [](const QObject* o) { return AppTokens::titleSm(o); }, card);
        n->setMaxLines(2);
        info->addWidget(n);
        // Counts of 0 or less are left out. With 3 volumes and 900 pages the line reads "3 volumes
        // · ~900 pages"; with pages alone there is no separator, and with neither there is no
        // line.
        QStringList parts;
        if (l.volumeCount > 0) parts << QStringLiteral("%1 volumes").arg(l.volumeCount);
        if (l.pageCount > 0) parts << QStringLiteral("~%1 pages").arg(l.pageCount);
        if (!parts.isEmpty()) info->addWidget(text(parts.join(QStringLiteral(" · ")), [](const QObject* o) { return AppTokens::caption(o); }, card));
        info->addWidget(text(QStringLiteral("₹%1 each").arg(l.price), [](const QObject* o) { return AppTokens::caption(o); }, card));
        auto* stepper = new QHBoxLayout;
        stepper->setSpacing(8);
        // The buttons pass only a step of -1 or 1. The store works out the new quantity, and the
        // number on the page follows it at the next rebuild().
        auto* minus = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("remove"), [this, i] { store_->stepQuantity(i, -1); }, 28, card);
        minus->setFixedSize(28, 28);
        minus->setAccessibleName(QStringLiteral("Fewer copies of ") + name);
        minus->setObjectName(QStringLiteral("qtyMinus"));
        auto* qty = text(QString::number(l.quantity), [](const QObject* o) { return AppTokens::titleSm(o); }, card);
        qty->setObjectName(QStringLiteral("qty"));
        auto* plus = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("add"), [this, i] { store_->stepQuantity(i, 1); }, 28, card);
        plus->setFixedSize(28, 28);
        plus->setAccessibleName(QStringLiteral("More copies of ") + name);
        plus->setObjectName(QStringLiteral("qtyPlus"));
        stepper->addWidget(minus);
        stepper->addWidget(qty);
        stepper->addWidget(plus);
        stepper->addStretch(1);
        info->addLayout(stepper);
        row->addLayout(info, 1);
        row->addWidget(text(QStringLiteral("₹%1").arg(l.lineTotal()), [](const QObject* o) { return AppTokens::titleSm(o); }, card), 0, Qt::AlignTop);
        col->addLayout(row);
    }
    return card;
}

QWidget* HardcopyCheckoutScreen::addressCard() {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    card->setObjectName(QStringLiteral("addressCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 8, 12);
    row->addWidget(new ShopIcon(QStringLiteral("location_on"), 20, &AppTokens::accent, card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    // The address is optional, and whether it is there decides the text, the button's label and
    // the button's accessible name.
    const auto& a = store_->address();
    if (!a) {
        col->addWidget(text(QStringLiteral("Add a shipping address to continue."), [](const QObject* o) { return AppTokens::caption(o); }, card));
    } else {
        // The fields inside the address are optional too. value_or turns a missing one into an
        // empty string, so no unset field is read.
        col->addWidget(text(shop_format::joinParts({a->buildingNumber.value_or(QString()), a->landMark.value_or(QString())}),
                            [](const QObject* o) { return AppTokens::titleSm(o); }, card));
        // The pincode is a number, so it is turned into text only when set; a fallback of 0 would
        // be printed as if it were a pincode.
        col->addWidget(text(shop_format::joinParts({a->city.value_or(QString()), a->state.value_or(QString()),
                                              a->pincode ? QString::number(*a->pincode) : QString()}),
                            [](const QObject* o) { return AppTokens::caption(o); }, card));
    }
    row->addLayout(col, 1);
    auto* change = new CtaButton(CtaButton::Kind::link, a ? QStringLiteral("Change") : QStringLiteral("Add"), QString(),
                                 [this] { startTask(QStringLiteral("printed notes address"), pickAddress()); }, 36, card);
    change->setObjectName(QStringLiteral("changeAddress"));
    change->setAccessibleName(a ? QStringLiteral("Change address") : QStringLiteral("Add address"));
    row->addWidget(change, 0, Qt::AlignTop);
    return card;
}

QWidget* HardcopyCheckoutScreen::deliveryPicker() {
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Captures by reference because it is called only within this method. The tap callback inside
    // it lives longer, so that one copies this and the flag.
    auto choice = [&](bool express, const QString& title, const QString& caption) {
        // Each card compares its own flag with the store's, so exactly one of the two is marked,
        // by its fill, its border and its checked state.
        const bool chosen = store_->express() == express;
        auto* card = new ShopCard(chosen ? ColorRole(&AppTokens::accentSoft) : ColorRole(&AppTokens::surface),
                                  chosen ? ColorRole(&AppTokens::accent) : ColorRole(&AppTokens::border), chosen ? 1.4 : 1, 12,
                                  [this, express] { store_->setExpress(express); }, holder);
        card->setObjectName(express ? QStringLiteral("deliveryExpress") : QStringLiteral("deliveryStandard"));
        card->setAccessibleName(title);
        card->setCheckable(true);
        card->setChecked(chosen);
        auto* col = new QVBoxLayout(card);
        col->setContentsMargins(14, 12, 14, 12);
        col->addWidget(text(title, [](const QObject* o) { return AppTokens::titleSm(o); }, card));
        col->addWidget(text(caption, [](const QObject* o) { return AppTokens::caption(o); }, card));
        row->addWidget(card, 1);
    };
    // Prices and days are fixed texts here, and summaryCard() has a fixed "₹500" of its own, while
    // the sum to pay comes from the store's totals(). A new express price has to be changed in all
    // of these places.
    choice(false, QStringLiteral("Standard"), QStringLiteral("Free · 5-7 days"));
    choice(true, QStringLiteral("Express"), QStringLiteral("₹500 · 2-3 days"));
    return holder;
}

QWidget* HardcopyCheckoutScreen::couponField() {
    auto* holder = new QWidget(this);
    auto* col = new QVBoxLayout(holder);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    const bool error = store_->couponError().has_value();
    auto* box = new RoundedBox(&AppTokens::surface, error ? ColorRole(&AppTokens::danger) : ColorRole(&AppTokens::border), 12, holder);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 4, 4, 4);
    row->addWidget(new ShopIcon(QStringLiteral("sell"), 18, &AppTokens::muted, box));
    coupon_ = new KitTextField(QStringLiteral("Enter coupon code"), box);
    coupon_->setAccessibleName(QStringLiteral("Coupon code"));
    coupon_->lineEdit()->setText(couponText_);
    // A hint for input methods such as on-screen keyboards. It does not convert text, so the store
    // gets the code in the case in which it was entered.
    coupon_->lineEdit()->setInputMethodHints(Qt::ImhUppercaseOnly);
    // One callback serves both the return key and the button. It saves the text first, so the code
    // survives a rebuild() during the check, and it falls back on the last saved text when there
    // is no field.
    auto apply = [this] {
        couponText_ = coupon_ ? coupon_->text() : couponText_;
        startTask(QStringLiteral("printed notes coupon"), store_->applyCoupon(couponText_));
    };
    connect(coupon_->lineEdit(), &QLineEdit::returnPressed, this, apply);
    row->addWidget(coupon_, 1);
    // Only the label changes once a code is applied. The button keeps its callback, so another
    // code can be sent.
    auto* button = new CtaButton(CtaButton::Kind::link, store_->appliedCode().isEmpty() ? QStringLiteral("Apply") : QStringLiteral("Applied"),
                                 QString(), apply, 36, box);
    button->setObjectName(QStringLiteral("applyCoupon"));
    button->setAccessibleName(QStringLiteral("Apply coupon"));
    row->addWidget(button);
    col->addWidget(box);
    // error was read from the same optional above, so it holds a value here and can be
    // dereferenced.
    if (error) {
        auto* e = text(*store_->couponError(), [](const QObject* o) { return AppTokens::base(o, 500, 12, AppTokens::danger(o)); }, holder);
        e->setObjectName(QStringLiteral("couponError"));
        col->addWidget(e);
    }
    return holder;
}

QWidget* HardcopyCheckoutScreen::summaryCard() {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, this);
    card->setObjectName(QStringLiteral("summaryCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    const auto body = [](const QObject* o) { return AppTokens::body(o); };
    const auto small = [](const QObject* o) { return AppTokens::caption(o); };
    col->addWidget(text(QStringLiteral("Order summary"), [](const QObject* o) { return AppTokens::titleSm(o); }, card));
    for (const HardcopyCartItem& l : store_->lines()) {
        QString label = l.name.isEmpty() ? QStringLiteral("Hardcopy notes") : l.name;
        // The quantity is added from 2 up: 3 copies of a line without a name read "Hardcopy notes
        // × 3", while a single copy has no suffix.
        if (l.quantity >= 2) label += QStringLiteral(" × %1").arg(l.quantity);
        summaryLine(col, card, label, QStringLiteral("₹%1").arg(l.lineTotal()), body);
    }
    if (store_->express()) summaryLine(col, card, QStringLiteral("Delivery (Express)"), QStringLiteral("₹500"), body, QStringLiteral("deliveryLine"));
    else summaryLine(col, card, QStringLiteral("Delivery"), QStringLiteral("Free"), body, QStringLiteral("deliveryLine"));
    // The line appears only with a discount above 0. A discount without a code reads "Coupon
    // (applied)", so the brackets are never empty. The minus sign is part of the text because
    // discount() is a positive amount here.
    if (store_->discount() > 0)
        summaryLine(col, card,
                    QStringLiteral("Coupon (%1)").arg(store_->appliedCode().isEmpty() ? QStringLiteral("applied") : store_->appliedCode()),
                    QStringLiteral("-₹%1").arg(store_->discount()),
                    [](const QObject* o) { return AppTokens::body(o).withColor(shop_palette::teal()); }, QStringLiteral("couponLine"));
    // One copy of the totals feeds the three lines below, so base, GST and total come from the
    // same calculation. The 18% is a fixed label; the amounts come from the store.
    const CheckoutTotals t = store_->totals();
    col->addWidget(divider(card));
    summaryLine(col, card, QStringLiteral("Subtotal (excl. GST)"), QStringLiteral("₹%1").arg(t.base), small, QStringLiteral("baseLine"));
    summaryLine(col, card, QStringLiteral("GST (18%)"), QStringLiteral("₹%1").arg(t.gst), small, QStringLiteral("gstLine"));
    col->addWidget(divider(card));
    summaryLine(col, card, QStringLiteral("Total payable"), QStringLiteral("₹%1").arg(t.total),
                [](const QObject* o) { return AppTokens::base(o, 800, 18, AppTokens::accent(o)); }, QStringLiteral("totalLine"));
    return card;
}
