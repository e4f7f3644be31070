/*
 * Takes the cart from address, delivery type and coupon through payment to the book orders. A
 * change of quantity, delivery type or coupon drops the held server pricing, so totals() reckons
 * locally until the next payment start brings new figures. pay() has the server start the payment
 * and opens Razorpay, whose callbacks lead to paymentFailed, or to paymentSucceeded and from there
 * to createOrders. paying_ stays set along this whole path and blocks a second start. The
 * coroutines watch the store through a QPointer, since it can be destroyed while they wait.
 */
#include "app/modules/printed_notes/store/hardcopy_checkout_store.h"

#include <QPointer>
#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/haptics.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/store/coupon_reason.h"
#include "app/modules/printed_notes/store/shop_variant.h"

using namespace json_kit;

namespace {

QString pincodeText(const GetAddressModel& a) {
    return a.pincode ? QString::number(*a.pincode) : QString();
}

std::optional<QString> nonEmpty(const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); }

}  // namespace

HardcopyCheckoutStore::HardcopyCheckoutStore(QList<HardcopyCartItem> lines, HttpTransport* client, QObject* parent)
    : QObject(parent), api_(client), client_(client), lines_(std::move(lines)) {}

HardcopyCheckoutStore::~HardcopyCheckoutStore() {
    // An outcome that arrives after the checkout closed reaches nobody.
    if (paying_) RazorpayPayment::clearCallbacks();
}

CheckoutTotals HardcopyCheckoutStore::totals() const {
    return CheckoutTotals::of(lines_, express_, discount_, breakdown_, grandTotal_);
}

// Both go together, because the total would otherwise come from one source and its GST from
// another. No signal is sent here; the callers emit changed() once their own edits are done.
void HardcopyCheckoutStore::dropServerPricing() {
    breakdown_.reset();
    grandTotal_.reset();
}

void HardcopyCheckoutStore::setPaying(bool paying) {
    if (paying_ == paying) return;
    paying_ = paying;
    emit changed();
}

void HardcopyCheckoutStore::stepQuantity(int line, qint64 delta) {
    if (line < 0 || line >= lines_.size()) return;
    lines_[line].step(delta);
    // A held grand total belongs to the old number of copies and would override the new subtotal.
    dropServerPricing();
    emit changed();
}

void HardcopyCheckoutStore::setExpress(bool express) {
    express_ = express;
    // express_ decides the local charge and deliveryType_ holds the matching text, so the two must
    // change together.
    deliveryType_ = express ? QStringLiteral("express") : QStringLiteral("standard");
    dropServerPricing();
    emit changed();
}

void HardcopyCheckoutStore::offerFirstAddress(const QList<GetAddressModel>& addresses) {
    // An address already chosen is not replaced. One without an id leaves addressId_ empty, which
    // counts as not chosen: a later offer may replace it and pay() will not start.
    if (addresses.isEmpty() || (addressId_ && !addressId_->isEmpty())) return;
    address_ = addresses.first();
    addressId_ = address_->sId.value_or(QString());
    pincode_ = nonEmpty(pincodeText(*address_));
    emit changed();
}

void HardcopyCheckoutStore::takePickerResult(const QVariant& result, const QList<GetAddressModel>& addresses) {
    if (result.metaType().id() != QMetaType::QVariantMap) return;
    const QVariantMap map = result.toMap();
    const QString id = map.value(QStringLiteral("address_id")).toString();
    if (id.isEmpty()) return;
    // The id from the picker holds even when the list does not contain it; address_ then stays
    // empty while addressId_ is set.
    address_.reset();
    for (const GetAddressModel& a : addresses)
        if (a.sId.value_or(QString()) == id) {
            address_ = a;
            break;
        }
    addressId_ = id;
    const QString pin = map.value(QStringLiteral("pincode")).toString();
    pincode_ = !pin.isEmpty() ? std::optional<QString>(pin) : (address_ ? nonEmpty(pincodeText(*address_)) : std::nullopt);
    const QString type = map.value(QStringLiteral("delivery_type")).toString().trimmed();
    if (!type.isEmpty()) {
        express_ = type == QLatin1String("express");
        deliveryType_ = type;
        dropServerPricing();
    }
    emit changed();
}

QCoro::Task<void> HardcopyCheckoutStore::applyCoupon(QString code) {
    code = code.trimmed();
    if (code.isEmpty()) co_return;
    // Noted before the wait and compared after it, on the error path too: once a second check has
    // raised the counter to 2, the first one's 1 no longer matches.
    const quint64 seq = ++couponSeq_;
    Haptics::selection();
    QPointer<HardcopyCheckoutStore> self(this);
    QStringList ids;
    for (const HardcopyCartItem& l : lines_) ids << l.id;
    try {
        auto check = api_.validateCoupon(code, ids, totals().subtotal);
        const Json reply = co_await std::move(check);
        // Only the newest check speaks: an older reply that arrives late is dropped.
        if (!self || seq != couponSeq_) co_return;
        // Only a JSON true counts; 1 or "true" does not.
        const bool valid = valueAt(reply, "valid") == Json(true);
        const Json& amount = valueAt(reply, "discount_amount");
        // Thrown to the handler below, so a malformed amount ends as a failed check and not as a
        // discount of 0.
        if (!amount.is_null() && !amount.is_number()) throw std::runtime_error("discount_amount is not a number");
        const qint64 discount = amount.is_number() ? qint64(std::trunc(amount.get<double>())) : 0;
        // A valid coupon worth under one rupee is refused as well: 0.6 is cut to 0. The refusal
        // also removes a coupon applied before.
        if (!valid || discount < 1) {
            const Json& reason = valueAt(reply, "reason");
            couponError_ = coupon_reason::copyFor(reason.is_null() ? QString() : textForm(reason));
            appliedCode_.clear();
            discount_ = 0;
            dropServerPricing();
            emit changed();
            emit toast(*couponError_, true);
            co_return;
        }
        const Json& codeValue = valueAt(reply, "code");
        // The server's spelling of the code wins over the typed one; "save10" is kept as "SAVE10".
        appliedCode_ = (codeValue.is_null() ? code : textForm(codeValue)).toUpper();
        discount_ = discount;
        couponError_.reset();
        dropServerPricing();
        emit changed();
        emit toast(QStringLiteral("Coupon applied — saved ₹") + QString::number(discount), false);
    } catch (const std::exception&) {
        if (!self || seq != couponSeq_) co_return;
        // Unlike a refusal, a failed check leaves an earlier coupon and its discount in place.
        couponError_ = QStringLiteral("Could not validate coupon. Try again.");
        emit changed();
        emit toast(*couponError_, true);
    }
}

// Entry i of the ids and entry i of the quantities describe the same line, so both lists must be
// filled in one order. No prices are sent; the reply may bring the amount to pay.
Json HardcopyCheckoutStore::paymentStartBody() const {
    Json ids = Json::array();
    Json quantities = Json::array();
    for (const HardcopyCartItem& l : lines_) {
        ids.push_back(l.id.toStdString());
        quantities.push_back(l.quantity);
    }
    return Json{{"hardcopy_book_ids", ids},
                {"coupon_code", appliedCode_.toStdString()},
                {"shipping_address_id", addressId_.value_or(QString()).toStdString()},
                {"delivery_type", deliveryType().toStdString()},
                {"include_hardcopy", true},
                // Without the copies per line the server prices one of each.
                {"quantities", quantities}};
}

QCoro::Task<void> HardcopyCheckoutStore::pay() {
    // With no lines, no address or a payment under way the call ends silently, before any signal.
    if (lines_.isEmpty() || !addressId_ || addressId_->isEmpty() || paying_) co_return;
    Haptics::medium();
    // Set before the first wait, so a second tap meets the guard above.
    setPaying(true);
    QPointer<HardcopyCheckoutStore> self(this);
    try {
        auto start = api_.startPayment(paymentStartBody());
        const Json reply = co_await std::move(start);
        if (!self) co_return;
        const Json& orderId = valueAt(reply, "razorpay_order_id");
        if (valueAt(reply, "success") != Json(true) || orderId.is_null()) {
            const Json& error = valueAt(reply, "error");
            const QString text = error.is_null() ? QString() : textForm(error);
            emit toast(text.isEmpty() ? QStringLiteral("Could not start payment.") : text, true);
            setPaying(false);
            co_return;
        }
        const Json& breakdown = valueAt(reply, "pricing_breakdown");
        // Taken over before the amount is worked out, so that the fallback below already uses the
        // server's grand total. 1499.9 is cut to 1499.
        if (breakdown.is_object()) {
            breakdown_ = breakdown;
            const Json& grand = valueAt(breakdown, "grand_total");
            if (grand.is_number()) grandTotal_ = qint64(std::trunc(grand.get<double>()));
            emit changed();
        }
        const QString order = textForm(orderId);
        const Json& key = valueAt(reply, "razorpay_key");
        const QString keyId = key.is_null() ? QString() : textForm(key);
        const Json& amount = valueAt(reply, "amount");
        if (!amount.is_null() && !amount.is_number()) throw std::runtime_error("amount is not a number");
        // The gateway counts in paise and totals() in rupees: without an amount in the reply, 1180
        // becomes 118000.
        const qint64 paise = amount.is_number() ? qint64(std::trunc(amount.get<double>())) : totals().total * 100;
        if (keyId.isEmpty()) {
            emit toast(QStringLiteral("Payment configuration error. Try again later."), true);
            setPaying(false);
            co_return;
        }
        if (paise < 1) throw std::invalid_argument("amount must be > 0 paise");
        // The callbacks must be in place before the page opens, or its outcome would reach nobody.
        // They hold the QPointer and not this, as the store may close first.
        RazorpayPayment::initialize(
            [self](GatewayPaymentSuccess s) {
                if (self) self->paymentSucceeded(s.paymentId.value_or(QString()), s.orderId.value_or(QString()));
            },
            [self](GatewayPaymentFailure f) {
                if (self) self->paymentFailed(f.message.value_or(QString()));
            });
        // paying_ stays set when this returns; the callbacks see to clearing it.
        RazorpayPayment::openCheckout(paise, keyId, order);
        gatewayOrderId_ = order;
    } catch (const std::exception& e) {
        if (!self) co_return;
        emit toast(QStringLiteral("Payment error: ") + QString::fromUtf8(e.what()), true);
        setPaying(false);
    }
}

void HardcopyCheckoutStore::paymentFailed(QString message) {
    setPaying(false);
    emit toast(QStringLiteral("Payment failed: ") + (message.isEmpty() ? QStringLiteral("Try again") : message), true);
}

void HardcopyCheckoutStore::paymentSucceeded(QString paymentId, QString orderId) {
    // paying_ stays set here, because the orders still have to be created.
    startTask(QStringLiteral("printed notes orders"), createOrders(std::move(paymentId), std::move(orderId)));
}

Json HardcopyCheckoutStore::orderRows(const QString& gatewayOrderId) const {
    // Shares come in the order of the lines, so index i fits both; the order id, address and
    // server breakdown are the same in every row.
    const QList<double> shares = CheckoutTotals::discountShares(lines_, discount_);
    Json rows = Json::array();
    for (int i = 0; i < lines_.size(); ++i) {
        HardcopyCartItem::OrderContext c;
        c.addressId = addressId_.value_or(QString());
        c.deliveryType = deliveryType();
        c.express = express_;
        c.gatewayOrderId = gatewayOrderId;
        c.discountShare = shares.value(i);
        c.pricingSnapshot = breakdown_;
        c.couponCode = appliedCode_;
        rows.push_back(lines_[i].toBookOrderRow(c));
    }
    return rows;
}

QCoro::Task<void> HardcopyCheckoutStore::createOrders(QString paymentId, QString orderId) {
    QPointer<HardcopyCheckoutStore> self(this);
    // The money is already paid at this point, so the message carries the payment id for support.
    if (!addressId_ || addressId_->isEmpty()) {
        emit toast(QStringLiteral("Shipping address missing — contact support with payment id ") + paymentId + QLatin1Char('.'), true);
        setPaying(false);
        co_return;
    }
    // The gateway's order id, or the one the payment was started for when the page names none.
    if (orderId.isEmpty()) orderId = gatewayOrderId_;
    BookOrderOutcome outcome;
    try {
        QList<Json> rows;
        for (const Json& r : orderRows(orderId)) rows << r;
        // The receipt is shown only once the server accepted the orders of this paid order.
        const CheckoutApi api(client_);
        auto send = submitBookOrders(api, rows, orderId);
        outcome = co_await std::move(send);
    } catch (const std::exception& e) {
        if (!self) co_return;
        setPaying(false);
        emit toast(QStringLiteral("Order create error: ") + QString::fromUtf8(e.what()), true);
        co_return;
    }
    if (!self) co_return;
    setPaying(false);
    switch (outcome.state) {
    case BookOrderOutcome::State::created:
        emit receiptReady(receiptArguments(paymentId, orderId));
        break;
    case BookOrderOutcome::State::pending:
        emit orderPending(paymentId);
        break;
    case BookOrderOutcome::State::refused:
        emit toast(QStringLiteral("Payment received but order create failed. Save your payment id (") + paymentId +
                       QStringLiteral(") and contact support. ") + outcome.message,
                   true);
        break;
    }
}

Json HardcopyCheckoutStore::pricingBreakdown() const {
    // The server's breakdown is passed on unchanged. The local one uses the same key names that
    // pay() and the totals read: two copies at 300 with express and no coupon give a grand_total
    // of 1100 with 168 as GST.
    if (breakdown_) return *breakdown_;
    const CheckoutTotals t = totals();
    Json books = Json::array();
    for (const HardcopyCartItem& l : lines_)
        books.push_back(Json{{"book_id", l.id.toStdString()}, {"book_name", l.name.toStdString()}, {"unit_price", l.price},
                             {"quantity", l.quantity}, {"line_total", l.lineTotal()}});
    Json out = Json::object();
    out["subscription"] = Json{{"plan_name", ""}, {"amount", 0}, {"duration_months", 0}};
    out["hardcopy_books"] = books;
    out["delivery"] = Json{{"amount", express_ ? CheckoutTotals::kExpressCharge : 0}, {"courier", express_ ? "Express" : "Standard"}};
    out["coupon"] = Json{{"code", appliedCode_.toStdString()}, {"discount_amount", discount_}};
    out["combo_discount_amount"] = 0;
    out["combo_discount_percent"] = 0;
    out["total_gst_amount"] = t.gst;
    out["gst_rate"] = CheckoutTotals::kGstPercent;
    out["grand_total"] = t.total;
    return out;
}

QVariantMap HardcopyCheckoutStore::receiptArguments(const QString& paymentId, const QString& orderId) const {
    // Whole rupees, not the paise given to the gateway.
    return QVariantMap{{QStringLiteral("amount"), totals().total},
                       {QStringLiteral("razorpay_order_id"), orderId},
                       {QStringLiteral("razorpay_payment_id"), paymentId},
                       {QStringLiteral("include_hardcopy"), false},
                       {QStringLiteral("plan_name"), QString()},
                       {QStringLiteral("expiry"), QString()},
                       {QStringLiteral("shipping_address_id"), addressId_.value_or(QString())},
                       {QStringLiteral("delivery_type"), deliveryType()},
                       {QStringLiteral("pricing_breakdown"), shop_variant::fromJson(pricingBreakdown())}};
}
