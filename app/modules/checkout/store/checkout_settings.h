#pragma once
#include <QString>

// The checkout's build settings; each environment variable of the same name overrides its
// default at run time (tests, demo).
class CheckoutSettings {
public:
    // PELSKORA_CHECKOUT_ROOT: the gateway checkout page's root, without a trailing "/".
    static QString checkoutRoot();
    // PELSKORA_PINCODE_LOOKUP_ROOT: the public PIN-code lookup's root, without a trailing "/".
    static QString pincodeLookupRoot();
    // PELSKORA_MERCHANT_NAME: the merchant's display name on the gateway's checkout.
    static QString merchantName();
};
