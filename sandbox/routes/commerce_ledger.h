#pragma once
// The sandbox's one book of printed-book commerce, shared by every shop's routes: the gateway
// orders it created (with their paid state) and every book order of each student. A shop's order
// call creates orders only for a gateway order that `paidOrder` knows, once per gateway order.
#include <QString>
#include <optional>
#include <string>

#include "sandbox/src/sandbox_json.h"

namespace sandbox::commerce {

struct GatewayOrder {
    std::string id;           // "order_…"
    QString userId;           // who it was created for
    long long amountPaise = 0;
    bool paid = false;
    std::string paymentId;    // set when the stand-in checkout page paid it
    std::string signature;
    Json createdOrders;       // null until a shop created the book orders for it
};

// A new gateway order for `userId`.
GatewayOrder& createGatewayOrder(const QString& userId, long long amountPaise);
// The gateway order `id`, if the sandbox created it.
GatewayOrder* gatewayOrder(const std::string& id);
// The gateway order `id` when it belongs to `userId` and was paid; none otherwise.
GatewayOrder* paidOrder(const QString& userId, const std::string& id);
// Every book order of `userId`, oldest first (a JSON array).
Json& userOrders(const QString& userId);
// A fresh id with `prefix`.
std::string newId(const char* prefix);
// Forgets everything (the sandbox's reset).
void reset();

}  // namespace sandbox::commerce
