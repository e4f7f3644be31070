#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/api_service/checkout_api.h"
#include "app/core/network/internet_store.h"
#include "app/models/book_offer_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_book_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/payment_method_details_model.h"
#include "app/modules/checkout/store/book_order_submission.h"

// The app-wide store of printed-book commerce: the saved addresses, the gateway's public key id,
// the book orders after a paid checkout, the order history and the older catalogue's book list,
// offer and order call. Every action checks the connection first (offline: nothing happens), sets
// `isLoading` while it runs and swallows its failure after a log line (only `onPurchaseBooks`
// passes its error on).
class SubscriptionStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    explicit SubscriptionStore(QObject* parent = nullptr);
    // For tests: the ApiService to call (not owned).
    SubscriptionStore(const ApiService* api, const CheckoutApi* checkout, QObject* parent = nullptr);

    // Forgets everything of the student (sign-out).
    void clearAll();

    // True while any action runs (one flag shared by all of them).
    bool isLoading() const { return isLoading_; }
    // The student's saved addresses, in the server's order.
    const QList<GetAddressModel>& getAllUserAddress() const { return addresses_; }
    // True when the last address load failed (the list was emptied, not "no addresses").
    bool addressLoadFailed() const { return addressLoadFailed_; }
    // The server's record of the last address created / edited.
    const std::optional<CreateAddressModel>& addAddress() const { return addAddress_; }
    const std::optional<CreateAddressModel>& updateAddress() const { return updateAddress_; }
    // The gateway's public key id for the next payment.
    const std::optional<PaymentMethodDetailsModel>& paymentDetails() const { return paymentDetails_; }
    // The orders of the last older order call.
    const QList<CreateBookOrderModel>& purchaseBooks() const { return purchaseBooks_; }
    // The student's printed-book orders.
    const QList<GetAllUserOrderModel>& orderUserHistory() const { return orderHistory_; }
    // The older catalogue's books and its quantity offer.
    const QList<GetAllBookModel>& getAllhardCopy() const { return hardCopy_; }
    const std::optional<BookOfferModel>& bookOffer() const { return bookOffer_; }

    QCoro::Task<void> onGetPaymentDetails();
    QCoro::Task<void> onGetAllUserAddressApiCall();
    QCoro::Task<void> onCreateAddress(ApiService::AddressFields address);
    QCoro::Task<void> onUpdateAddress(QString addressId, ApiService::AddressFields address);
    // Sends the rows of a paid order to "/createBookOrderV2" for the gateway order the server
    // checks the payment against. A refusal is raised to the caller (CheckoutApiError with the
    // server's reason); no connection, no reply or a 5xx keeps the rows in the offline queue and
    // answers "pending", so a paid order is never dropped (offline included).
    QCoro::Task<BookOrderOutcome> onPurchaseBooks(QList<Json> rows, QString gatewayOrderId);
    QCoro::Task<void> onGetUserAllOrderHistory();
    QCoro::Task<void> onGetAllBookApiCall();
    QCoro::Task<void> onGetBookOffer();
    // The older order call (book ids and prices in the same order) for the paid gateway order
    // `razorpayOrderId`; fills `purchaseBooks` on success and reports how the call ended.
    QCoro::Task<BookOrderReply> onPurcaseBookApiCall(QString addressId, QList<qint64> prices, QStringList bookIds,
                                                     QString razorpayOrderId);

signals:
    void isLoadingChanged(bool loading);
    void getAllUserAddressChanged();
    void addAddressChanged();
    void updateAddressChanged();
    void paymentDetailsChanged();
    void purchaseBooksChanged();
    void orderUserHistoryChanged();
    void getAllhardCopyChanged();
    void bookOfferChanged();

private:
    void setLoading(bool loading);
    QCoro::Task<bool> online();
    const ApiService& api() const { return api_ ? *api_ : ownApi_; }
    const CheckoutApi& checkoutApi() const { return checkout_ ? *checkout_ : ownCheckout_; }

    ApiService ownApi_;
    CheckoutApi ownCheckout_;
    const ApiService* api_ = nullptr;
    const CheckoutApi* checkout_ = nullptr;
    bool isLoading_ = false;
    bool addressLoadFailed_ = false;
    QList<GetAddressModel> addresses_;
    std::optional<CreateAddressModel> addAddress_;
    std::optional<CreateAddressModel> updateAddress_;
    std::optional<PaymentMethodDetailsModel> paymentDetails_;
    QList<CreateBookOrderModel> purchaseBooks_;
    QList<GetAllUserOrderModel> orderHistory_;
    QList<GetAllBookModel> hardCopy_;
    std::optional<BookOfferModel> bookOffer_;
};
