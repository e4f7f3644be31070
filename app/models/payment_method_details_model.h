#pragma once
#include "app/core/app_export.h"
#include "app/models/json_kit.h"

// The payment gateway account's key id: the public identifier the checkout hands to the payment
// sheet. The account's secret never reaches the client.
struct APP_EXPORT PaymentMethodDetailsModel {
    std::optional<QString> sId;
    std::optional<QString> razorpayKey;  // public key id of the gateway account
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static PaymentMethodDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
