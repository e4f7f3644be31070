#pragma once
#include "app/core/app_export.h"
// A checkout coupon and the reply of the coupon check. Every field may be absent; a value of the
// wrong kind (a flag holding text, a malformed date) fails the whole read.
#include <QDateTime>

#include "app/models/json_kit.h"

struct APP_EXPORT CouponModel {
    std::optional<QStringList> subscriptionId;
    std::optional<QStringList> planId;
    std::optional<bool> isSingleUse;
    std::optional<bool> isMultipleUse;
    std::optional<bool> isActive;
    std::optional<bool> isFixPrice;    // a fixed amount off
    std::optional<bool> isPercentage;  // a percentage off
    std::optional<QString> id;
    std::optional<QString> code;
    std::optional<double> discountPrize;
    std::optional<double> discountPercentage;
    std::optional<QDateTime> fromDate;
    std::optional<QDateTime> toDate;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> numericId;
    std::optional<qint64> v;

    static CouponModel fromJson(const Json& json);
    // All seventeen keys in order, dates as ISO-8601 UTC text, absent values as null.
    Json toJson() const;
};

struct APP_EXPORT CouponResponseModel {
    std::optional<QString> message;
    std::optional<CouponModel> coupon;

    static CouponResponseModel fromJson(const Json& json);
    Json toJson() const;
};
