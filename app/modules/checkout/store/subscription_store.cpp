/*
 * Runs the store's actions as coroutines: except for onPurchaseBooks, they await online(), raise
 * the shared loading flag, await one API call, then write the result and emit its signal. The
 * store can be destroyed during an await, so each action holds a QPointer to itself and tests it
 * before touching a member again. Calls that load a list replace the old list even when they fail,
 * while calls for a single record leave the old one in place.
 */
#include "app/modules/checkout/store/subscription_store.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/modules/checkout/store/store_online.h"

Q_LOGGING_CATEGORY(lcSubscriptionStore, "pelskora.checkout.subscription")

void SubscriptionStore::clearAll() {
    addressLoadFailed_ = false;
    addresses_.clear();
    addAddress_.reset();
    updateAddress_.reset();
    paymentDetails_.reset();
    purchaseBooks_.clear();
    orderHistory_.clear();
    bookOffer_.reset();
    emit getAllUserAddressChanged();
    emit orderUserHistoryChanged();
    emit paymentDetailsChanged();
}

SubscriptionStore::SubscriptionStore(QObject* parent) : InternetStore(parent) {}

// Either pointer may be null, and api() or checkoutApi() then falls back to the store's own
// member. What is passed is kept as a raw pointer, so it has to outlive the store's calls.
SubscriptionStore::SubscriptionStore(const ApiService* api, const CheckoutApi* checkout, QObject* parent)
    : InternetStore(parent), api_(api), checkout_(checkout) {}

void SubscriptionStore::setLoading(bool loading) {
    // Emits on a real change only, so setting the same value twice sends one signal.
    if (isLoading_ == loading) return;
    isLoading_ = loading;
    emit isLoadingChanged(loading);
}

QCoro::Task<bool> SubscriptionStore::online() {
    auto check = storeOnline(this);
    co_return co_await std::move(check);
}

QCoro::Task<void> SubscriptionStore::onGetPaymentDetails() {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    // The await stands left of the ||, so `self` is read after the wait and not before it.
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    try {
        auto call = api().getPaymentDetails();
        // The reply goes into a local first: assigning the awaited value straight to the member
        // would write into a store that may be gone by then.
        PaymentMethodDetailsModel details = co_await std::move(call);
        if (!self) co_return;
        paymentDetails_ = std::move(details);
        emit paymentDetailsChanged();
    } catch (const std::exception& e) {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching payment details: " + checkoutErrorText(e);
    }
    // Reached after a success and after a caught error alike, so a failed call does not leave the
    // flag up.
    if (self) setLoading(false);
}

QCoro::Task<void> SubscriptionStore::onGetAllUserAddressApiCall() {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    // Declared outside the try so that both paths meet at the same assignment; after a throw it is
    // still empty.
    QList<GetAddressModel> list;
    bool failed = false;
    try {
        auto call = api().getAllUserAddress();
        list = co_await std::move(call);
    } catch (const std::exception& e) {
        failed = true;
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching get book by subscription: " + checkoutErrorText(e);
    }
    if (!self) co_return;
    addresses_ = std::move(list);
    // List and flag are both written before the signal, so a slot that reads them at once sees the
    // values of the same load.
    addressLoadFailed_ = failed;
    emit getAllUserAddressChanged();
    setLoading(false);
}

// The fields come by value because the coroutine uses them after its first await, when a caller's
// temporary could already be gone.
QCoro::Task<void> SubscriptionStore::onCreateAddress(ApiService::AddressFields address) {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    try {
        auto call = api().postAddress(address);
        CreateAddressModel created = co_await std::move(call);
        if (!self) co_return;
        // Only this record changes, not `addresses_`: a caller that wants the new address in the
        // list has to run onGetAllUserAddressApiCall() afterwards.
        addAddress_ = std::move(created);
        emit addAddressChanged();
    } catch (const std::exception& e) {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching create address: " + checkoutErrorText(e);
    }
    if (self) setLoading(false);
}

QCoro::Task<void> SubscriptionStore::onUpdateAddress(QString addressId, ApiService::AddressFields address) {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    try {
        auto call = api().updateUserAddress(addressId, address);
        CreateAddressModel updated = co_await std::move(call);
        if (!self) co_return;
        updateAddress_ = std::move(updated);
        // Emitted on success only; a caught error goes to the log and sends no signal here.
        emit updateAddressChanged();
    } catch (const std::exception& e) {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching update address: " + checkoutErrorText(e);
    }
    if (self) setLoading(false);
}

QCoro::Task<BookOrderOutcome> SubscriptionStore::onPurchaseBooks(QList<Json> rows, QString gatewayOrderId) {
    // No connection check first: the money has moved, so an offline send is kept for later
    // rather than skipped.
    QPointer<SubscriptionStore> self(this);
    setLoading(true);
    auto send = submitBookOrders(checkoutApi(), std::move(rows), std::move(gatewayOrderId));
    // From here on the outcome is a local, so the caller gets its answer or its error even if the
    // store went away during the send.
    const BookOrderOutcome outcome = co_await std::move(send);
    // Lowered before the refusal is looked at, because the throw below would skip it.
    if (self) setLoading(false);
    if (outcome.state == BookOrderOutcome::State::refused) {
        qCWarning(lcSubscriptionStore).noquote() << "Error creating book order: " + outcome.message;
        // Thrown inside a coroutine, the error is kept in the task and raised where the caller
        // awaits it.
        throw CheckoutApiError(outcome.status, outcome.message);
    }
    co_return outcome;
}

QCoro::Task<void> SubscriptionStore::onGetUserAllOrderHistory() {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    // Still empty after a throw, so a failed load clears the history shown before and emits the
    // signal as well.
    QList<GetAllUserOrderModel> list;
    try {
        auto call = api().getOrderHistory();
        list = co_await std::move(call);
    } catch (const std::exception& e) {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching order history: " + checkoutErrorText(e);
    }
    if (!self) co_return;
    orderHistory_ = std::move(list);
    emit orderUserHistoryChanged();
    setLoading(false);
}

QCoro::Task<void> SubscriptionStore::onGetAllBookApiCall() {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    QList<GetAllBookModel> list;
    try {
        auto call = api().getAllHardCopyBook();
        list = co_await std::move(call);
    } catch (const std::exception& e) {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching get all book : " + checkoutErrorText(e);
    }
    if (!self) co_return;
    // Takes the place of the whole earlier list; nothing is merged.
    hardCopy_ = std::move(list);
    emit getAllhardCopyChanged();
    setLoading(false);
}

QCoro::Task<void> SubscriptionStore::onGetBookOffer() {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    if (!co_await std::move(on) || !self) co_return;
    setLoading(true);
    try {
        auto call = api().getBooksOffer();
        BookOfferModel offer = co_await std::move(call);
        if (!self) co_return;
        // Has no value until a first call succeeds, so readers have to test the optional.
        bookOffer_ = std::move(offer);
        emit bookOfferChanged();
    } catch (const std::exception& e) {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching offers: " + checkoutErrorText(e);
    }
    if (self) setLoading(false);
}

QCoro::Task<BookOrderReply> SubscriptionStore::onPurcaseBookApiCall(QString addressId, QList<qint64> prices,
                                                                    QStringList bookIds, QString razorpayOrderId) {
    QPointer<SubscriptionStore> self(this);
    auto on = online();
    // Offline the caller gets a default-constructed reply, and `purchaseBooks_` keeps the orders
    // of the call before.
    if (!co_await std::move(on) || !self) co_return BookOrderReply{};
    setLoading(true);
    auto call = checkoutApi().createOlderBookOrder(addressId, prices, bookIds, razorpayOrderId);
    BookOrderReply reply = co_await std::move(call);
    // The reply is a local and still goes to the caller when the store is gone.
    if (!self) co_return reply;
    QList<CreateBookOrderModel> created;
    // Only these two statuses are read as orders; with another one, say 202, `created` stays empty
    // and the message is logged.
    if (reply.status == 200 || reply.status == 201) {
        try {
            // Orders are added one at a time: with three of them and a throw on the third, the
            // first two stay in `created` and are stored below.
            for (const Json& order : reply.orders) created.append(CreateBookOrderModel::fromJson(order));
        } catch (const std::exception& e) {
            qCWarning(lcSubscriptionStore).noquote() << "Error fetching get purchaseBookOrder: " + checkoutErrorText(e);
        }
    } else {
        qCWarning(lcSubscriptionStore).noquote() << "Error fetching get purchaseBookOrder: " + reply.message;
    }
    purchaseBooks_ = std::move(created);
    emit purchaseBooksChanged();
    setLoading(false);
    co_return reply;
}
