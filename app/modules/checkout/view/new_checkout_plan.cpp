/*
 * Shows the checkout for a list of books and leads through address, courier, discount and payment.
 * What must last is kept in the store and in members such as quantities_, couponText_ and
 * pincodeText_; the widgets are disposable, and rebuild() makes them anew when the store changes
 * or a quantity moves. The address tile opens the delivery sheet, whose PIN code leads either to
 * saved addresses or to a choice of couriers. These steps are coroutines, and those that need the
 * page after an await first check that it still exists. The payment callbacks are shared by the
 * whole app, so the newest checkout holds them.
 */
#include "app/modules/checkout/view/new_checkout_plan.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/store/subscription_store.h"
#include "app/modules/checkout/view/checkout_sheets.h"
#include "app/modules/checkout/view/new_select_offers_plan.h"
#include "app/modules/checkout/view/select_address.h"
#include "app/modules/checkout/view/select_delivery_type.h"
#include "app/widgets/kit_host.h"
#include "app/helpers/responsive_helper.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

Q_LOGGING_CATEGORY(lcCheckoutPlan, "pelskora.checkout.plan")

using checkout_view::text;
using namespace checkout_maths;

namespace {

// The colours are passed as functions of an object rather than as fixed values, so they are looked
// up for the card that asks.
RoundedBox* checkoutCard(QWidget* parent) {
    return new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); },
                          16, parent);
}

// Turns a null value into an empty string, so callers can test isEmpty() instead of handling null
// themselves. Values that are not null go through textForm().
QString textAt(const Json& map, const char* key) {
    const Json& v = json_kit::valueAt(map, key);
    return v.is_null() ? QString() : json_kit::textForm(v);
}

// The grey box with a book icon that stands where a cover picture failed to load.
class CoverBox : public QWidget {
public:
    explicit CoverBox(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface3(this));
        p.drawRoundedRect(rect(), 10, 10);
        KitIcon::paint(p, rect(), QStringLiteral("menu_book"), AppTokens::muted(this), 34);
    }
};

// A book's cover: its picture cropped to fill, the book-icon box when the picture fails, and the
// shipped cover artwork on grey when the book has no picture at all.
QWidget* bookCover(const QString& url, QWidget* parent) {
    // The condition covers both device tests: desktop and tablet get 100 by 110, everything else
    // 120 by 110.
    const QSize size(ResponsiveHelper::isDesktop(parent) || ResponsiveHelper::isTab(parent) ? 100 : 120, 110);
    QWidget* cover = nullptr;
    if (url.isEmpty()) {
        auto* box = new RoundedBox([](const QObject* c) { return AppTokens::surface3(c); }, ColorRole(), 10, parent);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(8, 8, 8, 8);
        SmartAssetImage::Props props;
        props.assetPath = QStringLiteral("assets/image/bookCover.png");
        props.fit = BoxFit::contain;
        // If the shipped artwork cannot be loaded either, the book icon box takes its place, as it
        // does for a failed picture.
        props.errorBuilder = [](QWidget* context, const QString&) -> QWidget* { return new CoverBox(context); };
        auto* art = new SmartAssetImage(props, box);
        art->setObjectName(QStringLiteral("coverArtwork"));
        inside->addWidget(art);
        cover = box;
        cover->setObjectName(QStringLiteral("coverPlaceholder"));
    } else {
        MorventaImage::Props props;
        props.url = url;
        props.fit = BoxFit::cover;
        props.width = size.width();
        props.height = size.height();
        props.borderRadius = 10;
        props.errorWidget = new CoverBox;
        cover = new MorventaImage(props, parent);
        cover->setObjectName(QStringLiteral("coverPicture"));
    }
    // Set for both kinds of cover, so a card keeps its layout whether the picture is there, still
    // loading or failed.
    cover->setFixedSize(size);
    return cover;
}

}  // namespace

// The store must not be null, as it is used without a check here and throughout the page. The
// constructor adds just the header band; the content below it is built at the first show.
NewCheckoutPlan::NewCheckoutPlan(QList<Json> books, NewSubscriptionStore* store, bool owned, QWidget* parent)
    : ScaffoldPage(parent), books_(std::move(books)), store_(store) {
    setObjectName(QStringLiteral("NewCheckoutPlan"));
    // An owned store becomes a child and is deleted with the page. Otherwise its owner must keep
    // it alive for as long as the page uses it.
    if (owned) store_->setParent(this);
    // Quantities are keyed by book id and start at one copy, so two entries with the same id would
    // share one quantity.
    for (const Json& book : books_) quantities_.insert(idOf(book), 1);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(new checkout_view::GradientBand(QStringLiteral("Checkout"), [this] { kit_host::maybePop(this); }, nullptr, this));
    bindHandOver();
    connect(store_, &NewSubscriptionStore::changed, this, [this] { rebuild(); });
}

namespace {
// The checkout whose handlers the hand-over holds.
NewCheckoutPlan* boundCheckout = nullptr;
}  // namespace

void NewCheckoutPlan::bindHandOver() {
    // The payment's outcome comes back here (the hand-over keeps one pair for the whole app).
    QPointer<NewCheckoutPlan> self(this);
    // The callbacks may be called after the page is gone, so they hold a weak pointer and then do
    // nothing. Success is handled by a coroutine and needs startTask(); failure is a plain call.
    RazorpayPayment::initialize(
        [self](GatewayPaymentSuccess s) {
            if (self) startTask(QStringLiteral("checkout payment success"), self->handlePaymentSuccess(s));
        },
        [self](GatewayPaymentFailure f) {
            if (self) self->handlePaymentFailure(f);
        });
    // Remembers who registered last, which the destructor needs to decide whether it may dispose
    // of the callbacks.
    boundCheckout = this;
}

// If checkout A is open and B is created, boundCheckout points to B. Destroying A then returns
// early, and B still receives its payment result; destroying B clears both the pointer and the
// hand-over.
NewCheckoutPlan::~NewCheckoutPlan() {
    // A checkout closed after another one opened leaves the newer one's hand-over alone.
    if (boundCheckout != this) return;
    boundCheckout = nullptr;
    RazorpayPayment::dispose();
}

// Runs whenever the page becomes visible, also on return from a page that covered it. The setup
// below the started_ test happens once, while the check for an abandoned payment is made every
// time.
void NewCheckoutPlan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from the payment page without an outcome: the attempt is over.
    if (awaitingGateway_ && !handlingOutcome_) endAttempt();
    if (started_) return;
    started_ = true;
    // The lookup starts from this page, which may not have its place in the window yet while the
    // constructor runs.
    subscriptionStore_ = AppScope::find<SubscriptionStore>(this);
    rebuild();
}

void NewCheckoutPlan::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Quantities below 1 are raised to 1, so a book cannot be removed this way. The discount is
// recalculated before the rebuild, because the summary reads the amount from the store.
void NewCheckoutPlan::setQuantity(const QString& bookId, int quantity) {
    quantities_[bookId] = std::max(1, quantity);
    recalculateDiscountIfNeeded();
    rebuild();
}

qint64 NewCheckoutPlan::totalPrice() const { return checkout_maths::totalPrice(books_, quantities_); }

// Keeps a percentage offer in step with the quantities. Fixed-amount offers and coupons are left
// as they are. Two copies at 300 and one at 200 give a base of 800, so 10 % is 80; with a third
// copy at 300 the base is 1100 and the discount 110.
void NewCheckoutPlan::recalculateDiscountIfNeeded() {
    const auto& offer = store_->appliedOffer();
    if (!offer || !offer->isPercentage) return;
    double base = 0;
    // Books with a null price add nothing to the base.
    for (const Json& book : books_)
        if (!json_kit::valueAt(book, "price").is_null()) base += numberOf(book, "price", 0) * quantityOf(book, quantities_);
    const double discount = base * offer->discountPercentage / 100.0;
    qCDebug(lcCheckoutPlan) << "Recalculated percentage discount: " << offer->discountPercentage << "% of " << base << " = " << discount;
    store_->setDiscountAmount(discount);
}

QList<Json> NewCheckoutPlan::booksWithQuantities() const {
    QList<Json> out;
    // The loop variable is a copy on purpose: "quantity" is added to the copies handed out, while
    // books_ stays as it was given.
    for (Json book : books_) {
        book["quantity"] = quantityOf(book, quantities_);
        out.append(book);
    }
    return out;
}

// Builds up to three lines and leaves out empty parts with their separators. Name N, address A,
// building B, city C, state S and PIN code P give "N", "A, B" and "C, S - P". The building number
// appears only together with an address, and without a place the last line break is dropped.
QString NewCheckoutPlan::formatAddress(const Json& a) {
    QString first = textAt(a, "name");
    const QString address = textAt(a, "address");
    if (!address.isEmpty()) {
        first += QLatin1Char('\n') + address;
        const QString building = textAt(a, "buildingNumber");
        if (!building.isEmpty()) first += QStringLiteral(", ") + building;
    }
    QString place = textAt(a, "City");
    const QString state = textAt(a, "State");
    // The comma is added only after a city, so a state on its own does not begin with a separator.
    if (!state.isEmpty()) place += (place.isEmpty() ? QString() : QStringLiteral(", ")) + state;
    if (!json_kit::valueAt(a, "Pincode").is_null())
        place += (place.isEmpty() ? QString() : QStringLiteral(" - ")) + textAt(a, "Pincode");
    return place.isEmpty() ? first : first + QLatin1Char('\n') + place;
}

// Deletes the whole content and creates it again from the store and the members. Anything a widget
// alone knows is lost here, so input that should survive, such as the coupon code, must be copied
// into a member as it changes.
void NewCheckoutPlan::rebuild() {
    // The focused widget is about to be deleted, so its object name is kept to find its successor.
    // This works for widgets whose name stays the same across rebuilds, such as "couponEdit" or
    // "quantityPlus_" with the book's id; an unnamed one loses the focus.
    const QPointer<QWidget> focused = focusWidget();
    const QString focusName = focused ? focused->objectName() : QString();
    delete content_;
    content_ = new QWidget(this);
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(content_, 1);
    PageScroll scroll = PageScroll::make(content_, QMargins(16, 16, 16, 24), 12);
    outer->addWidget(scroll.area);
    for (const Json& book : books_) scroll.column->addWidget(bookCard(book, scroll.body));
    // With no books there is no address tile, and so no way into the delivery steps from here.
    if (!books_.isEmpty()) scroll.column->addWidget(addressTile(scroll.body));
    // deliveryCard() returns null until a courier has been chosen, so the result is tested before
    // it is added.
    if (QWidget* delivery = deliveryCard(scroll.body)) scroll.column->addWidget(delivery);
    scroll.column->addWidget(couponRow(scroll.body));
    auto* offers = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("View all offers"),
                                              QStringLiteral("local_offer"), [this] { startTask(QStringLiteral("checkout offers"), openOffers()); },
                                              36, scroll.body);
    offers->setObjectName(QStringLiteral("viewAllOffers"));
    offers->setAccessibleName(QStringLiteral("View all offers"));
    scroll.column->addWidget(offers, 0, Qt::AlignLeft);
    scroll.column->addWidget(summaryCard(scroll.body));
    scroll.column->addStretch(1);
    if (!focusName.isEmpty())
        if (QWidget* again = content_->findChild<QWidget*>(focusName)) again->setFocus();
}

// The buttons capture the id and the quantity shown on this card by value. That holds because
// setQuantity() ends in a rebuild, which replaces the card and its handlers with ones for the new
// number.
QWidget* NewCheckoutPlan::bookCard(const Json& book, QWidget* parent) {
    auto* card = checkoutCard(parent);
    card->setObjectName(QStringLiteral("bookCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(bookCover(textAt(book, "imageUrl"), card), 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    const QString name = textAt(book, "name");
    const QString type = textAt(book, "type");
    auto* title = text(name.isEmpty() ? QStringLiteral("Unknown Book") : name, restyled(AppTokens::titleSm, 700, AppTokens::ink), card);
    title->setSingleLine();
    col->addWidget(title);
    col->addWidget(text(type.isEmpty() ? QStringLiteral("Hardcopy Book") : type, restyled(AppTokens::caption, 0, AppTokens::muted), card));
    col->addStretch(1);
    auto* controls = new QHBoxLayout;
    const QString id = idOf(book);
    const int quantity = quantityOf(book, quantities_);
    // At one copy the press does nothing, which avoids a needless rebuild; setQuantity() would
    // keep the quantity at 1 anyway.
    auto* minus = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("-"), QString(),
                                             [this, id, quantity] { if (quantity > 1) setQuantity(id, quantity - 1); }, 32, card);
    minus->setObjectName(QStringLiteral("quantityMinus_") + id);
    minus->setAccessibleName(QStringLiteral("One copy fewer of ") + name);
    minus->setFixedWidth(36);
    auto* plus = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("+"), QString(),
                                            [this, id, quantity] { setQuantity(id, quantity + 1); }, 32, card);
    plus->setObjectName(QStringLiteral("quantityPlus_") + id);
    plus->setAccessibleName(QStringLiteral("One copy more of ") + name);
    plus->setFixedWidth(36);
    auto* count = text(QString::number(quantity), restyled(AppTokens::body, 700, AppTokens::ink), card, QStringLiteral("quantity_") + id);
    count->setAlignment(Qt::AlignCenter);
    count->setMinimumWidth(28);
    controls->addWidget(minus);
    controls->addWidget(count);
    controls->addWidget(plus);
    controls->addStretch(1);
    const double unit = numberOf(book, "price", 0);
    const double original = numberOf(book, "originalPrice", 0);
    // The old price is struck through only when it is higher than the current one. A missing
    // original price counts as 0 and shows nothing; 500 against 400 shows both. These are prices
    // for one copy, and the summary multiplies them by the quantity.
    if (original > unit) {
        auto* struck = text(QStringLiteral("₹") + wholeRupees(original), [](const QObject* c) {
            TextStyle s = AppTokens::caption(c);
            s.color = AppTokens::muted(c);
            s.font.setStrikeOut(true);
            return s;
        }, card);
        controls->addWidget(struck);
        controls->addSpacing(6);
    }
    controls->addWidget(text(QStringLiteral("₹") + wholeRupees(unit), restyled(AppTokens::titleSm, 700, AppTokens::ink), card));
    col->addLayout(controls);
    row->addLayout(col, 1);
    return card;
}

// The label comes from the address at build time, but the press asks the store again and so
// follows its state at that moment: the details sheet when an address is selected, the delivery
// sheet when none is.
QWidget* NewCheckoutPlan::addressTile(QWidget* parent) {
    const auto& address = store_->selectedAddress();
    auto* tile = new checkout_view::SelectableCard([this] {
        if (store_->selectedAddress()) startTask(QStringLiteral("checkout address details"), showAddressDetails());
        else startTask(QStringLiteral("checkout delivery sheet"), showCheckDeliverySheet());
    }, parent);
    tile->setRadioShown(false);
    tile->setObjectName(QStringLiteral("addressTile"));
    const QString label = address ? formatAddress(*address) : QStringLiteral("Select delivery type & Add address");
    tile->setAccessibleName(label);
    auto* icon = new KitIconView(QStringLiteral("location_on"), 22, AppTokens::accent, tile);
    tile->row()->insertWidget(0, icon);
    tile->body()->addWidget(text(label, restyled(AppTokens::body, address ? 600 : 500,
                                                 AppTokens::ink), tile, QStringLiteral("addressText")));
    tile->row()->addWidget(new KitIconView(QStringLiteral("chevron_right"), 22, AppTokens::muted, tile));
    return tile;
}

// Null means that no courier is selected, and the caller then leaves the card out.
QWidget* NewCheckoutPlan::deliveryCard(QWidget* parent) {
    const auto& courier = store_->selectedDeliveryService();
    if (!courier) return nullptr;
    auto* card = checkoutCard(parent);
    card->setObjectName(QStringLiteral("deliveryCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->addWidget(text(QStringLiteral("Delivery Service"), restyled(AppTokens::titleSm, 700, AppTokens::ink), card));
    col->addWidget(text(QStringLiteral("Courier: ") + courier->courierName, restyled(AppTokens::body, 0, AppTokens::ink2), card));
    col->addWidget(text(QStringLiteral("Est. Delivery: ") + courier->etd, restyled(AppTokens::body, 0, AppTokens::ink2), card));
    col->addWidget(text(QStringLiteral("Rate: ₹") + twoDecimals(courier->rate), restyled(AppTokens::body, 0, AppTokens::ink2), card));
    return card;
}

// Shows one of two layouts. An applied offer takes the whole row and returns early, so no coupon
// can be entered until it is removed. Otherwise the coupon field appears, with an error or the
// applied coupon below it.
QWidget* NewCheckoutPlan::couponRow(QWidget* parent) {
    auto* card = checkoutCard(parent);
    card->setObjectName(QStringLiteral("couponRow"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(6);
    const double discount = store_->discountAmount();
    if (const auto& offer = store_->appliedOffer()) {
        auto* line = new QHBoxLayout;
        line->addWidget(new KitIconView(QStringLiteral("check_circle"), 20, AppTokens::success, card));
        line->addWidget(text(QStringLiteral("Offer applied: ") + offer->title, restyled(AppTokens::body, 700, AppTokens::success), card,
                             QStringLiteral("offerApplied")), 1);
        auto* remove = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Remove"), QString(),
                                                  [this] { store_->clearOffer(); }, 32, card);
        remove->setObjectName(QStringLiteral("removeOffer"));
        remove->setAccessibleName(QStringLiteral("Remove offer"));
        line->addWidget(remove);
        col->addLayout(line);
        // The percentage is rounded for this note alone; recalculateDiscountIfNeeded() works with
        // the exact value. The rupee amount is the one held in the store.
        const QString note = offer->isPercentage
                                 ? QString::number(roundHalfAway(offer->discountPercentage)) + QStringLiteral("% discount (₹") +
                                       twoDecimals(discount) + QLatin1Char(')')
                                 : QStringLiteral("₹") + twoDecimals(discount) + QStringLiteral(" discount");
        col->addWidget(text(note, restyled(AppTokens::caption, 0, AppTokens::ink2), card));
        return card;
    }
    auto* line = new QHBoxLayout;
    auto* field = new KitTextField(QStringLiteral("Enter Coupon code"), card);
    field->setObjectName(QStringLiteral("couponField"));
    field->lineEdit()->setObjectName(QStringLiteral("couponEdit"));
    field->lineEdit()->setAccessibleName(QStringLiteral("Coupon code"));
    // The field is new after each rebuild, so the typed code is put back from couponText_.
    // textEdited reports typing and not setText(), so restoring the text does not count as an
    // edit.
    field->lineEdit()->setText(couponText_);
    connect(field->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { couponText_ = t; });
    connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { startTask(QStringLiteral("checkout coupon"), applyCoupon()); });
    line->addWidget(field, 1);
    auto* apply = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Apply"), QString(),
                                             [this] { startTask(QStringLiteral("checkout coupon"), applyCoupon()); }, 44, card);
    apply->setObjectName(QStringLiteral("applyCoupon"));
    apply->setAccessibleName(QStringLiteral("Apply coupon"));
    apply->setLoading(store_->isCouponLoading());
    apply->setFixedWidth(96);
    line->addWidget(apply);
    col->addLayout(line);
    // An error comes first: while the store holds one, an applied coupon is not shown here, though
    // its discount still counts in the summary.
    if (const auto& error = store_->couponError()) {
        col->addWidget(text(*error, restyled(AppTokens::caption, 600, AppTokens::danger), card, QStringLiteral("couponError")));
    } else if (store_->appliedCoupon()) {
        auto* applied = new QHBoxLayout;
        applied->addWidget(new KitIconView(QStringLiteral("check_circle"), 18, AppTokens::success, card));
        applied->addWidget(text(QStringLiteral("Coupon applied: ₹") + twoDecimals(discount) + QStringLiteral(" discount"),
                                restyled(AppTokens::caption, 700, AppTokens::success), card, QStringLiteral("couponApplied")), 1);
        auto* remove = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Remove"), QString(),
                                                  [this] {
                                                      // The member is emptied before the store is told,
                                                      // because a rebuild set off by the store's change
                                                      // refills the field from couponText_.
                                                      couponText_.clear();
                                                      store_->clearCoupon();
                                                  },
                                                  28, card);
        remove->setObjectName(QStringLiteral("removeCoupon"));
        remove->setAccessibleName(QStringLiteral("Remove coupon"));
        applied->addWidget(remove);
        col->addLayout(applied);
    }
    return card;
}

// Works out the amounts from the quantities and the store each time it is built. Two copies at 300
// and one at 150 make a subtotal of 750; with a discount of 75 and a courier at 60 the order total
// reads 735.00.
QWidget* NewCheckoutPlan::summaryCard(QWidget* parent) {
    auto* card = checkoutCard(parent);
    card->setObjectName(QStringLiteral("summaryCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 16);
    col->setSpacing(6);
    // The optional name becomes the object name of the value, so that a single amount can be
    // found. The lambda uses card and col by reference and is called only while this method runs.
    const auto addRow = [&](const QString& label, const QString& value, bool bold, const QString& name = {}) {
        auto* line = new QHBoxLayout;
        const int weight = bold ? 700 : 0;
        line->addWidget(text(label, restyled(AppTokens::body, weight, AppTokens::ink2), card), 1);
        line->addWidget(text(value, restyled(AppTokens::body, bold ? 700 : 600, AppTokens::ink), card, name));
        col->addLayout(line);
    };
    col->addWidget(text(QStringLiteral("Payment Information"), restyled(AppTokens::titleSm, 700, AppTokens::ink), card));
    for (const Json& book : books_) {
        const QString name = textAt(book, "name");
        addRow(QStringLiteral("Book: ") + (name.isEmpty() ? QStringLiteral("Hardcopy Book") : name),
               QStringLiteral("₹") + wholeRupees(numberOf(book, "price", 0) * quantityOf(book, quantities_)), false);
    }
    auto* divider = new QWidget(card);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(false);
    col->addWidget(divider);
    const double sub = subtotal(books_, quantities_);
    addRow(QStringLiteral("Subtotal"), QStringLiteral("₹") + shortestDecimal(sub), false, QStringLiteral("subtotalValue"));
    const double discount = store_->discountAmount();
    // A discount of zero gets no row. The label prefers the coupon, then the offer, then plain
    // "Discount"; a coupon without a code reads "Coupon Discount (APPLIED)".
    if (discount > 0) {
        QString label = QStringLiteral("Discount");
        if (const auto& coupon = store_->appliedCoupon())
            label = QStringLiteral("Coupon Discount (") + coupon->code.value_or(QStringLiteral("APPLIED")) + QLatin1Char(')');
        else if (const auto& offer = store_->appliedOffer())
            label = QStringLiteral("Offer Discount (") + offer->title + QLatin1Char(')');
        addRow(label, QStringLiteral("-₹") + twoDecimals(discount), false, QStringLiteral("discountValue"));
    }
    const auto& courier = store_->selectedDeliveryService();
    if (courier)
        addRow(QStringLiteral("Delivery Charges (") + courier->courierName + QLatin1Char(')'), QStringLiteral("₹") + twoDecimals(courier->rate),
               false, QStringLiteral("deliveryValue"));
    // Without a courier the delivery part is 0, so the total is simply the subtotal less the
    // discount.
    addRow(QStringLiteral("Order Total"), QStringLiteral("₹") + twoDecimals(sub - discount + (courier ? courier->rate : 0)), true,
           QStringLiteral("orderTotalValue"));
    qCDebug(lcCheckoutPlan) << "Payment card - discount amount: " << discount;
    qCDebug(lcCheckoutPlan).noquote() << "Applied coupon: " << (store_->appliedCoupon() ? store_->appliedCoupon()->code.value_or(QString()) : QString());
    qCDebug(lcCheckoutPlan).noquote() << "Applied offer: " << (store_->appliedOffer() ? store_->appliedOffer()->title : QString());
    qCDebug(lcCheckoutPlan) << "Delivery charges: " << (courier ? courier->rate : 0.0);
    auto* pay = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Make Payment"), QString(),
                                           [this] { startPayment(); }, 50, card);
    pay->setObjectName(QStringLiteral("makePayment"));
    pay->setAccessibleName(QStringLiteral("Make Payment"));
    // The button is created anew with each rebuild, so its loading state has to come from a member
    // and cannot be kept in the button.
    pay->setLoading(attempt_);
    col->addSpacing(6);
    col->addWidget(pay);
    return card;
}

// Sends the trimmed code to the store and touches nothing of the page afterwards, so no check for
// its existence follows the await. The outcome is read from the store the next time the coupon row
// is built.
QCoro::Task<void> NewCheckoutPlan::applyCoupon() {
    const QString code = couponText_.trimmed();
    // Return and the button both start this task, so a second request is refused here while one is
    // still running.
    if (code.isEmpty() || store_->isCouponLoading()) co_return;
    // The order's own lines: a percentage coupon takes its share of what is being bought.
    QList<Json> items;
    // Each item carries the price of the whole line, with the quantity already multiplied in: two
    // copies at 300 are sent as 600.
    for (const Json& book : books_)
        items.append(Json{{"price", numberOf(book, "price", 0) * quantityOf(book, quantities_)}});
    auto check = store_->verifyCoupon(code, items);
    co_await std::move(check);
}

QCoro::Task<void> NewCheckoutPlan::openOffers() {
    QPointer<NewCheckoutPlan> self(this);
    auto* picker = new NewSelectOffersPlan(books_, quantities_, store_);
    auto pushed = kit_host::pushPage(this, picker, QStringLiteral("newSelectOffersPlan"));
    const QVariant result = co_await std::move(pushed);
    // A page closed without an answer gives an empty map, so "applied" reads as false and nothing
    // is rebuilt.
    if (self && result.toMap().value(QStringLiteral("applied")).toBool()) rebuild();
}

// The sheet reports through signals, connected before it is shown. Typed digits are kept in
// pincodeText_, so a sheet opened later starts with them. The check runs as a task of its own,
// because this coroutine stays suspended until the sheet closes, and it is checkDelivery() that
// closes it.
QCoro::Task<void> NewCheckoutPlan::showCheckDeliverySheet() {
    QPointer<NewCheckoutPlan> self(this);
    auto* sheet = new DeliveryCheckSheet(store_, pincodeText_);
    connect(sheet, &DeliveryCheckSheet::pincodeEdited, this, [this](const QString& t) { pincodeText_ = t; });
    connect(sheet, &DeliveryCheckSheet::checkRequested, this, [this](const QString& pin) {
        startTask(QStringLiteral("checkout delivery check"), checkDelivery(pin));
    });
    auto shown = kit_host::showSheet(this, sheet);
    co_await std::move(shown);
}

// Looks up saved addresses for the PIN code and chooses the next page. If there are some, the user
// picks one in SelectAddress; if there are none, or the lookup throws, the courier check follows.
// A failed lookup therefore does not end the flow and shows no message.
QCoro::Task<void> NewCheckoutPlan::checkDelivery(QString pincode) {
    QPointer<NewCheckoutPlan> self(this);
    bool found = false;
    try {
        store_->setPincodeAddressLoading(true);
        auto lookup = store_->getPincodeAddresses(pincode);
        co_await std::move(lookup);
        // The page may have been closed during the lookup. store_ is reached through this, so the
        // test must come before the next use of a member.
        if (!self) co_return;
        store_->setPincodeAddressLoading(false);
        store_->setPincode(pincode);
        // The sheet is closed before the next page is pushed, so that it does not stay open over
        // the checkout.
        DeliveryCheckSheet::closeOpen(this);
        found = !store_->pincodeAddresses().isEmpty();
    } catch (const std::exception& e) {
        if (!self) co_return;
        store_->setPincodeAddressLoading(false);
        DeliveryCheckSheet::closeOpen(this);
    }
    // The next steps stand outside the try block because C++ does not allow co_await in a catch
    // handler. This way both the empty and the failed lookup reach the courier check by the same
    // path.
    if (found) {
        auto* select = new SelectAddress(pincode, booksWithQuantities(), store_);
        auto pushed = kit_host::pushPage(this, select, QStringLiteral("selectAddress"));
        co_await std::move(pushed);
        co_return;
    }
    auto check = checkServiceabilityWithDimensions(pincode);
    co_await std::move(check);
}

// Computes one parcel for all books and quantities, stores its measurements and asks which
// couriers serve the PIN code. When the answer is empty no page opens, and the user stays on the
// checkout.
QCoro::Task<void> NewCheckoutPlan::checkServiceabilityWithDimensions(QString pincode) {
    QPointer<NewCheckoutPlan> self(this);
    try {
        const Parcel p = checkoutParcel(books_, quantities_);
        store_->setBookDimensions({{QStringLiteral("height"), p.height}, {QStringLiteral("width"), p.width},
                                   {QStringLiteral("length"), p.length}, {QStringLiteral("weight"), p.weight}});
        // Needed after a failed lookup, because checkDelivery() stores the PIN code only once the
        // lookup has succeeded.
        store_->setPincode(pincode);
        auto check = store_->checkServiceability(pincode, p.weight, p.height, p.width, p.length, p.width);
        co_await std::move(check);
        if (!self) co_return;
        if (!store_->deliveryServices().isEmpty()) {
            auto next = navigateToSelectDeliveryType();
            co_await std::move(next);
        }
    } catch (const std::exception& e) {
        // An exception ends the check with a log entry and is not passed on, so the awaiting
        // checkDelivery() finishes normally.
        qCWarning(lcCheckoutPlan).noquote() << "Error checking serviceability: " << e.what();
    }
}

// Takes the couriers and the PIN code from the store, so both must have been set before;
// checkServiceabilityWithDimensions() calls it only with a list that is not empty.
QCoro::Task<void> NewCheckoutPlan::navigateToSelectDeliveryType() {
    auto* page = new SelectDeliveryType(store_->deliveryServices(), store_->pincode(), store_);
    auto pushed = kit_host::pushPage(this, page, QStringLiteral("selectDeliveryType"));
    co_await std::move(pushed);
}

QCoro::Task<void> NewCheckoutPlan::showAddressDetails() {
    QPointer<NewCheckoutPlan> self(this);
    // The address is dereferenced just below, so the task tests it itself and does not rely on the
    // tile that started it.
    if (!store_->selectedAddress()) co_return;
    auto* sheet = new AddressDetailsSheet(*store_->selectedAddress());
    auto shown = kit_host::showSheet(this, sheet);
    const QVariant result = co_await std::move(shown);
    // The sheet answers "change" when another address is wanted, which starts the delivery steps
    // again. Any other result, including none, leaves the selected address in place.
    if (self && result.toString() == QLatin1String("change")) {
        auto again = showCheckDeliverySheet();
        co_await std::move(again);
    }
}
