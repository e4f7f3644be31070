/*
 * Gives the checkout its addresses and merchant name, each looked up through ServiceRoots::setting
 * with a compiled-in default. The #ifndef guards let a build define its own default without a
 * change here.
 */
#include "app/modules/checkout/store/checkout_settings.h"

#include "app/helpers/service_roots.h"

#ifndef PELSKORA_CHECKOUT_ROOT_DEFAULT
#define PELSKORA_CHECKOUT_ROOT_DEFAULT "http://127.0.0.1:8787/checkout"
#endif
#ifndef PELSKORA_PINCODE_LOOKUP_ROOT_DEFAULT
#define PELSKORA_PINCODE_LOOKUP_ROOT_DEFAULT "http://127.0.0.1:8787/pin"
#endif
#ifndef PELSKORA_MERCHANT_NAME_DEFAULT
#define PELSKORA_MERCHANT_NAME_DEFAULT "Morventa ZQD"
#endif

namespace {
// Removes repeated slashes too, "root//" becoming "root", so callers can append a path that starts
// with "/" without doubling it.
QString withoutSlash(QString root) {
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root;
}
}  // namespace

QString CheckoutSettings::checkoutRoot() {
    return withoutSlash(ServiceRoots::setting("PELSKORA_CHECKOUT_ROOT", PELSKORA_CHECKOUT_ROOT_DEFAULT));
}

QString CheckoutSettings::pincodeLookupRoot() {
    return withoutSlash(ServiceRoots::setting("PELSKORA_PINCODE_LOOKUP_ROOT", PELSKORA_PINCODE_LOOKUP_ROOT_DEFAULT));
}

QString CheckoutSettings::merchantName() {
    return ServiceRoots::setting("PELSKORA_MERCHANT_NAME", PELSKORA_MERCHANT_NAME_DEFAULT);
}
