#pragma once
// One line of the printed-notes checkout: a book, its unit price in whole rupees and the copies
// ordered. The catalogue and the product page hand the checkout book objects ("id", "name",
// "price", "imageUrl", "qty", "volumeCount", "pageCount"); the route turns them into lines.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

#include "app/models/json_kit.h"

struct HardcopyCartItem {
    static constexpr qint64 kMinQuantity = 1;
    static constexpr qint64 kMaxQuantity = 20;

    QString id;
    QString name;
    qint64 price = 0;  // per copy, whole rupees
    QString imageUrl;
    std::optional<QString> sku;
    qint64 volumeCount = 0;
    qint64 pageCount = 0;
    qint64 quantity = 1;

    qint64 lineTotal() const { return price * quantity; }
    // Steps the quantity, held within 1 and 20.
    void step(qint64 delta);
    // "sku", or "BOOK" followed by the id when the line has none.
    QString skuOrDefault() const;

    // The lines of the route's argument: a map whose "books" is a list of book maps (members
    // that are not maps, or whose id is empty, are skipped), or a list of lines taken as they
    // are; anything else gives none. A count ("qty", "volumeCount", "pageCount") sent as a
    // non-number throws RouteTypeError.
    static QList<HardcopyCartItem> fromRouteArguments(const QVariant& arguments);
    // One book map read into a line; none when its id is empty.
    static std::optional<HardcopyCartItem> fromBookMap(const QVariantMap& book);

    // The order row of this line for "/createBookOrderV2" (keys in the server's order).
    struct OrderContext {
        QString addressId;
        QString deliveryType;  // "standard" or "express"
        bool express = false;
        QString gatewayOrderId;
        double discountShare = 0.0;
        std::optional<Json> pricingSnapshot;  // while a server breakdown is held
        QString couponCode;
    };
    Json toBookOrderRow(const OrderContext& context) const;
};

QT_DECL_METATYPE_EXTERN(HardcopyCartItem, )
