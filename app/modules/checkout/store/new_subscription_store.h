#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QVariantMap>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/api_service/checkout_api.h"
#include "app/core/network/internet_store.h"
#include "app/models/coupon_model.h"
#include "app/models/pincode_address_model.h"
#include "app/modules/checkout/store/checkout_records.h"

// The state of one printed-book checkout: coupon or offer and its discount, the PIN code, the
// couriers serving it and the one picked, the saved addresses there, the address picked or just
// created, and the parcel's dimensions. A coupon and an offer exclude each other.
class NewSubscriptionStore : public InternetStore {
    Q_OBJECT
public:
    explicit NewSubscriptionStore(QObject* parent = nullptr);
    // For tests: the services to call (not owned).
    NewSubscriptionStore(const ApiService* api, const CheckoutApi* checkout, QObject* parent = nullptr);

    // Forgets the student's choices: address, delivery, coupon, offer (sign-out).
    void clearAll();

    const QList<DeliveryServiceModel>& deliveryServices() const { return deliveryServices_; }
    bool isServiceabilityLoading() const { return serviceabilityLoading_; }
    const std::optional<QString>& serviceabilityError() const { return serviceabilityError_; }
    bool showServiceabilityMessage() const { return showServiceabilityMessage_; }
    const QString& pincode() const { return pincode_; }
    const std::optional<Json>& selectedAddress() const { return selectedAddress_; }
    const std::optional<DeliveryServiceModel>& selectedDeliveryService() const { return selectedDelivery_; }
    bool isAddressLoading() const { return addressLoading_; }
    const std::optional<QString>& addressError() const { return addressError_; }
    bool isCouponLoading() const { return couponLoading_; }
    const std::optional<QString>& couponError() const { return couponError_; }
    const std::optional<CouponModel>& appliedCoupon() const { return appliedCoupon_; }
    bool isOfferLoading() const { return offerLoading_; }
    const std::optional<QString>& offerError() const { return offerError_; }
    const std::optional<OfferModel>& appliedOffer() const { return appliedOffer_; }
    const QList<OfferModel>& availableOffers() const { return availableOffers_; }
    double discountAmount() const { return discountAmount_; }
    const QMap<QString, double>& bookDimensions() const { return bookDimensions_; }
    const QList<PincodeAddressModel>& pincodeAddresses() const { return pincodeAddresses_; }
    bool isPincodeAddressLoading() const { return pincodeAddressLoading_; }
    const std::optional<QString>& pincodeAddressError() const { return pincodeAddressError_; }

    // The checkout writes these three directly.
    void setDiscountAmount(double amount);
    void setBookDimensions(QMap<QString, double> dimensions);
    void setPincodeAddressLoading(bool loading);

    QCoro::Task<bool> createAddress(Json address);
    QCoro::Task<bool> verifyCoupon(QString code, QList<Json> items);
    void clearCoupon();
    bool applyOffer(const OfferModel& offer, const std::optional<QMap<QString, int>>& quantities,
                    const std::optional<QList<Json>>& books);
    void clearOffer();
    QCoro::Task<void> getAvailableOffers();
    QCoro::Task<void> checkServiceability(QString pincode, double weight, std::optional<double> height,
                                          std::optional<double> width, std::optional<double> length,
                                          std::optional<double> breadth);
    QCoro::Task<void> getPincodeAddresses(QString pincode);
    void setPincode(const QString& pincode);
    void selectAddress(const Json& address);
    void setSelectedDeliveryService(const DeliveryServiceModel& service);

    // The discount a coupon gives over `items` (percentage of their prices, 8500 when they sum
    // to nothing; or its fixed amount).
    static double couponDiscount(const CouponModel& coupon, const QList<Json>& items);
    // The discount an offer gives over `books` with their quantities.
    static double offerDiscount(const OfferModel& offer, const std::optional<QMap<QString, int>>& quantities,
                                const std::optional<QList<Json>>& books);

signals:
    // One signal for any field: screens refresh from the getters.
    void changed();

private:
    const ApiService& api() const { return api_ ? *api_ : ownApi_; }
    const CheckoutApi& checkoutApi() const { return checkout_ ? *checkout_ : ownCheckout_; }

    ApiService ownApi_;
    CheckoutApi ownCheckout_;
    const ApiService* api_ = nullptr;
    const CheckoutApi* checkout_ = nullptr;
    QList<DeliveryServiceModel> deliveryServices_;
    bool serviceabilityLoading_ = false;
    std::optional<QString> serviceabilityError_;
    bool showServiceabilityMessage_ = false;
    QString pincode_;
    std::optional<Json> selectedAddress_;
    std::optional<DeliveryServiceModel> selectedDelivery_;
    bool addressLoading_ = false;
    std::optional<QString> addressError_;
    bool couponLoading_ = false;
    std::optional<QString> couponError_;
    std::optional<CouponModel> appliedCoupon_;
    bool offerLoading_ = false;
    std::optional<QString> offerError_;
    std::optional<OfferModel> appliedOffer_;
    QList<OfferModel> availableOffers_;
    double discountAmount_ = 0;
    QMap<QString, double> bookDimensions_;
    QList<PincodeAddressModel> pincodeAddresses_;
    bool pincodeAddressLoading_ = false;
    std::optional<QString> pincodeAddressError_;
};
