/*
 * Plain value records for what the checkout receives: offers, courier quotes and ordered books.
 * Each is built by its fromJson, and the offer and the quote can be written back with toJson.
 * Optional members keep "not sent" apart from 0 or an empty text; plain members cannot show that
 * difference. The offer and the quote are also declared as Qt metatypes.
 */
#pragma once
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// An offer the server lists for the student (fixed amount or percentage).
struct OfferModel {
    std::optional<QStringList> subscriptionId;
    double discountPrize = 0;
    double discountPercentage = 0;
    bool isSingleUse = false;
    bool isMultipleUse = false;
    QString title;
    QString description;
    bool isFixPrice = false;
    bool isPercentage = false;
    std::optional<QString> id;  // "_id"
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    // Separate from the text id above: a record can carry both keys, with different types.
    std::optional<qint64> numericId;  // "id"
    std::optional<qint64> v;

    static OfferModel fromJson(const Json& json);
    Json toJson() const;
};

// One courier's quote for a PIN code.
struct DeliveryServiceModel {
    QString courierName;
    QString etd;
    qint64 etdHours = 0;
    double rate = 0;  // rupees
    qint64 courierId = 0;

    static DeliveryServiceModel fromJson(const Json& json);
    Json toJson() const;
    // Compares each member, the rate exactly; the checkout store relies on it to ignore a repeated
    // choice of the same quote.
    bool operator==(const DeliveryServiceModel&) const = default;
};

// One ordered printed book as "/getAllUserBook" sends it.
struct OrderedBookModel {
    std::optional<QString> id;
    std::optional<QString> bookName;
    std::optional<QString> description;
    std::optional<QString> bookType;
    std::optional<QString> orderId;
    std::optional<QString> status;
    std::optional<QString> srStatusDetail;
    std::optional<QString> srTrackingUrl;
    std::optional<qint64> price;
    std::optional<qint64> discountPrice;
    std::optional<qint64> deliveryCharge;
    std::optional<qint64> quantity;
    std::optional<QDateTime> srEtd;
    std::optional<QDateTime> createdAt;

    static OrderedBookModel fromJson(const Json& json);
};

QT_DECL_METATYPE_EXTERN(DeliveryServiceModel, )
QT_DECL_METATYPE_EXTERN(OfferModel, )
