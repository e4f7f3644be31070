/*
 * Holds the state of a checkout: the chosen address and courier, the coupon or offer with its
 * discount, and the lists fetched along the way. The fetching coroutines follow one path: set a
 * loading flag, clear the old error, emit changed(), await the service, then store the answer or
 * the error text, drop the flag and emit again. The store can be destroyed during a wait, so a
 * QPointer is tested before members are touched again. Coupon and offer share discountAmount_, so
 * each is refused while the other is applied.
 */
#include "app/modules/checkout/store/new_subscription_store.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/modules/checkout/store/store_online.h"

Q_LOGGING_CATEGORY(lcNewSubscriptionStore, "pelskora.checkout.store")

namespace {


// A price as text read as a decimal number; 0 when absent or not a number.
double priceOf(const Json& item) {
    const Json& v = json_kit::valueAt(item, "price");
    if (v.is_null()) return 0;
    bool ok = false;
    const double d = json_kit::textForm(v).trimmed().toDouble(&ok);
    return ok ? d : 0;
}

}  // namespace

// Resets choices, errors and fetched lists with a single changed() at the end. The loading flags
// are left alone, because a running call drops its own when it finishes; the book dimensions stay
// as well.
void NewSubscriptionStore::clearAll() {
    deliveryServices_.clear();
    serviceabilityError_.reset();
    showServiceabilityMessage_ = false;
    pincode_.clear();
    selectedAddress_.reset();
    selectedDelivery_.reset();
    addressError_.reset();
    couponError_.reset();
    appliedCoupon_.reset();
    offerError_.reset();
    appliedOffer_.reset();
    availableOffers_.clear();
    discountAmount_ = 0;
    pincodeAddresses_.clear();
    pincodeAddressError_.reset();
    emit changed();
}

NewSubscriptionStore::NewSubscriptionStore(QObject* parent) : InternetStore(parent) {}

NewSubscriptionStore::NewSubscriptionStore(const ApiService* api, const CheckoutApi* checkout, QObject* parent)
    : InternetStore(parent), api_(api), checkout_(checkout) {}

// Like the other setters, it emits only on a real change, so a changed() handler that sets the
// same value again does not start a loop.
void NewSubscriptionStore::setDiscountAmount(double amount) {
    if (discountAmount_ == amount) return;
    discountAmount_ = amount;
    emit changed();
}

void NewSubscriptionStore::setBookDimensions(QMap<QString, double> dimensions) {
    if (bookDimensions_ == dimensions) return;
    bookDimensions_ = std::move(dimensions);
    emit changed();
}

void NewSubscriptionStore::setPincodeAddressLoading(bool loading) {
    if (pincodeAddressLoading_ == loading) return;
    pincodeAddressLoading_ = loading;
    emit changed();
}

// The percentage flag wins when both flags are set. Items priced 200 and 300 at 10% give 50;
// quantities play no part. A fixed coupon gives its amount whatever the items cost, and one with
// neither flag gives 0.
double NewSubscriptionStore::couponDiscount(const CouponModel& coupon, const QList<Json>& items) {
    if (coupon.isPercentage.value_or(false)) {
        double base = 0;
        for (const Json& item : items) base += priceOf(item);
        // A checkout that passes no priced items still gets the coupon's share of a full set.
        if (base <= 0) base = 8500;
        return base * coupon.discountPercentage.value_or(0) / 100.0;
    }
    if (coupon.isFixPrice.value_or(false)) return coupon.discountPrize.value_or(0);
    return 0;
}

// Here quantities count, unlike in couponDiscount: 250 × 2 plus 100 × 1 is 600, and 15% of it is
// 90. A book missing from the map counts once. Without priced books a percentage offer gives 0,
// with no assumed base. An offer not marked as a percentage gives its fixed amount, even if
// isFixPrice is not set.
double NewSubscriptionStore::offerDiscount(const OfferModel& offer, const std::optional<QMap<QString, int>>& quantities,
                                           const std::optional<QList<Json>>& books) {
    if (!offer.isPercentage) return offer.discountPrize;
    double base = 0;
    if (books)
        for (const Json& book : *books) {
            if (json_kit::valueAt(book, "price").is_null()) continue;
            const QString id = json_kit::textForm(json_kit::valueAt(book, "id"));
            const int quantity = quantities && quantities->contains(id) ? quantities->value(id) : 1;
            base += priceOf(book) * quantity;
        }
    return base * offer.discountPercentage / 100.0;
}

QCoro::Task<bool> NewSubscriptionStore::createAddress(Json address) {
    QPointer<NewSubscriptionStore> self(this);
    addressLoading_ = true;
    addressError_.reset();
    emit changed();
    try {
        auto call = api().createNewAddress(address);
        Json created = co_await std::move(call);
        if (!self) co_return false;
        // The server's reply, not the map that was sent, becomes the selected address, so it
        // carries whatever the server added.
        selectedAddress_ = std::move(created);
        addressLoading_ = false;
        emit changed();
        co_return true;
    } catch (const std::exception& e) {
        // An exception can also arrive after the store is gone, so the test is repeated here
        // before the error is stored.
        if (!self) co_return false;
        addressError_ = checkoutErrorText(e);
    }
    addressLoading_ = false;
    emit changed();
    co_return false;
}

QCoro::Task<bool> NewSubscriptionStore::verifyCoupon(QString code, QList<Json> items) {
    // Refused before anything is reset, so the applied offer and its discount stay as they are.
    if (appliedOffer_) {
        couponError_ = QStringLiteral("Please remove the applied offer before applying a coupon");
        emit changed();
        co_return false;
    }
    QPointer<NewSubscriptionStore> self(this);
    couponLoading_ = true;
    couponError_.reset();
    // The previous coupon and its discount go before the request, so a failed check leaves no
    // discount behind.
    appliedCoupon_.reset();
    discountAmount_ = 0;
    emit changed();
    bool applied = false;
    try {
        auto call = api().verifyCouponCode(code);
        const Json reply = co_await std::move(call);
        if (!self) co_return false;
        // Only a JSON true counts as success; the text "true" or the number 1 does not.
        if (json_kit::valueAt(reply, "success") == Json(true)) {
            const Json& coupon = json_kit::valueAt(reply, "coupon");
            if (!coupon.is_null()) {
                const CouponModel model = CouponModel::fromJson(coupon);
                appliedCoupon_ = model;
                discountAmount_ = couponDiscount(model, items);
            }
            // Set after the coupon has been read, so a coupon that fails to parse ends in the
            // catch block with false. A success without a coupon returns true with a discount of
            // 0.
            applied = true;
        } else {
            const Json& message = json_kit::valueAt(reply, "message");
            // Without a text message no error is set, and the false result alone tells the caller
            // that the code was refused.
            if (message.is_string()) couponError_ = QString::fromStdString(message.get<std::string>());
        }
    } catch (const std::exception& e) {
        if (!self) co_return false;
        couponError_ = checkoutErrorText(e);
        qCWarning(lcNewSubscriptionStore).noquote() << "Error verifying coupon: " + checkoutErrorText(e);
    }
    couponLoading_ = false;
    emit changed();
    co_return applied;
}

void NewSubscriptionStore::clearCoupon() {
    appliedCoupon_.reset();
    couponError_.reset();
    discountAmount_ = 0;
    qCDebug(lcNewSubscriptionStore) << "Cleared coupon, discount amount: " << discountAmount_;
    emit changed();
}

// Needs no request, so the result is there on return. A second offer simply replaces the first and
// its discount; an applied coupon must be cleared first.
bool NewSubscriptionStore::applyOffer(const OfferModel& offer, const std::optional<QMap<QString, int>>& quantities,
                                      const std::optional<QList<Json>>& books) {
    if (appliedCoupon_) {
        offerError_ = QStringLiteral("Please remove the applied coupon before applying an offer");
        emit changed();
        return false;
    }
    appliedOffer_ = offer;
    discountAmount_ = offerDiscount(offer, quantities, books);
    // The logged base is worked back from the discount: 90 × 100 / 15 is 600. A percentage of 0 is
    // handled apart to avoid dividing by zero.
    if (offer.isPercentage)
        qCDebug(lcNewSubscriptionStore).noquote().nospace()
            << "Applied percentage discount: " << offer.discountPercentage << "% of "
            << (offer.discountPercentage == 0 ? 0.0 : discountAmount_ * 100.0 / offer.discountPercentage) << " = " << discountAmount_;
    else
        qCDebug(lcNewSubscriptionStore) << (offer.isFixPrice ? "Applied fixed discount: " : "Applied fallback discount: ")
                                        << discountAmount_;
    emit changed();
    return true;
}

// Zeroes the shared discount together with the offer, so the amount cannot outlive the record it
// came from.
void NewSubscriptionStore::clearOffer() {
    appliedOffer_.reset();
    offerError_.reset();
    discountAmount_ = 0;
    qCDebug(lcNewSubscriptionStore) << "Cleared offer, discount amount: " << discountAmount_;
    emit changed();
}

QCoro::Task<void> NewSubscriptionStore::getAvailableOffers() {
    QPointer<NewSubscriptionStore> self(this);
    offerLoading_ = true;
    offerError_.reset();
    emit changed();
    try {
        auto call = checkoutApi().getAllUserOffers();
        const QList<Json> offers = co_await std::move(call);
        if (!self) co_return;
        // Read into a local list first: OfferModel::fromJson throws on a malformed record, and
        // then the offers from the last good call stay in place.
        QList<OfferModel> read;
        for (const Json& o : offers) read.append(OfferModel::fromJson(o));
        availableOffers_ = std::move(read);
    } catch (const std::exception& e) {
        if (!self) co_return;
        offerError_ = checkoutErrorText(e);
        qCWarning(lcNewSubscriptionStore).noquote() << "Error fetching offers: " + checkoutErrorText(e);
    }
    offerLoading_ = false;
    emit changed();
}

QCoro::Task<void> NewSubscriptionStore::checkServiceability(QString pincode, double weight, std::optional<double> height,
                                                            std::optional<double> width, std::optional<double> length,
                                                            std::optional<double> breadth) {
    QPointer<NewSubscriptionStore> self(this);
    serviceabilityLoading_ = true;
    serviceabilityError_.reset();
    showServiceabilityMessage_ = false;
    // The old quotes go before the request, so those for another PIN code are not shown while
    // waiting or after a failure.
    deliveryServices_.clear();
    emit changed();
    try {
        // The order of the measures differs from this method's own parameters. They are all
        // numbers, so the compiler would not notice two of them swapped.
        auto call = api().checkServiceability(pincode, breadth, height, length, width, weight);
        const QList<Json> quotes = co_await std::move(call);
        if (!self) co_return;
        QList<DeliveryServiceModel> read;
        for (const Json& q : quotes) read.append(DeliveryServiceModel::fromJson(q));
        deliveryServices_ = std::move(read);
        // Set after a good answer, even one without quotes, so the flag together with an empty
        // list means that no courier was offered.
        showServiceabilityMessage_ = true;
    } catch (const std::exception& e) {
        if (!self) co_return;
        serviceabilityError_ = checkoutErrorText(e);
        qCWarning(lcNewSubscriptionStore).noquote() << "Error checking serviceability: " + checkoutErrorText(e);
    }
    serviceabilityLoading_ = false;
    emit changed();
}

QCoro::Task<void> NewSubscriptionStore::getPincodeAddresses(QString pincode) {
    QPointer<NewSubscriptionStore> self(this);
    auto on = storeOnline(this);
    // The wait comes first in the condition, so self is tested after it. When offline the method
    // ends here, before the loading flag is set, and the earlier addresses remain.
    if (!co_await std::move(on) || !self) co_return;
    pincodeAddressLoading_ = true;
    pincodeAddressError_.reset();
    // Emptied before the request, so after a failure the list is empty and the error explains why.
    pincodeAddresses_.clear();
    emit changed();
    try {
        auto call = api().getPincodeAddresses(pincode);
        QList<PincodeAddressModel> found = co_await std::move(call);
        if (!self) co_return;
        pincodeAddresses_ = std::move(found);
    } catch (const std::exception& e) {
        if (!self) co_return;
        qCWarning(lcNewSubscriptionStore).noquote() << "Error fetching pincode addresses: " + checkoutErrorText(e);
        pincodeAddressError_ = checkoutErrorText(e);
    }
    pincodeAddressLoading_ = false;
    emit changed();
}

void NewSubscriptionStore::setPincode(const QString& pincode) {
    if (pincode_ == pincode) return;
    pincode_ = pincode;
    emit changed();
}

// Compares the whole JSON value, so an address with the same id but one edited field counts as a
// new choice and emits.
void NewSubscriptionStore::selectAddress(const Json& address) {
    if (selectedAddress_ && *selectedAddress_ == address) return;
    selectedAddress_ = address;
    emit changed();
}

void NewSubscriptionStore::setSelectedDeliveryService(const DeliveryServiceModel& service) {
    if (selectedDelivery_ && *selectedDelivery_ == service) return;
    selectedDelivery_ = service;
    emit changed();
}
