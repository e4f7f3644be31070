/*
 * Keeps gateway orders and book orders in one in-memory ledger shared by the whole process.
 * Callers get references or pointers into it and change entries directly. Ids of every prefix
 * share one counter, and a reset restarts it and ends all earlier pointers.
 */
#include "sandbox/routes/commerce_ledger.h"

#include <QHash>
#include <map>

namespace sandbox::commerce {

namespace {

struct Ledger {
    // Adding entries to a std::map does not move the others, so GatewayOrder pointers stay valid
    // meanwhile.
    std::map<std::string, GatewayOrder> gatewayOrders;
    QHash<QString, Json> orders;  // user -> array
    long long next = 1;
};

Ledger& ledger() {
    static Ledger l;
    return l;
}

}  // namespace

std::string newId(const char* prefix) { return std::string(prefix) + std::to_string(ledger().next++); }

GatewayOrder& createGatewayOrder(const QString& userId, long long amountPaise) {
    GatewayOrder order;
    order.id = newId("order_SBX");
    order.userId = userId;
    order.amountPaise = amountPaise;
    return ledger().gatewayOrders[order.id] = order;
}

GatewayOrder* gatewayOrder(const std::string& id) {
    auto it = ledger().gatewayOrders.find(id);
    return it == ledger().gatewayOrders.end() ? nullptr : &it->second;
}

GatewayOrder* paidOrder(const QString& userId, const std::string& id) {
    GatewayOrder* order = gatewayOrder(id);
    return order && order->paid && order->userId == userId ? order : nullptr;
}

Json& userOrders(const QString& userId) {
    Json& list = ledger().orders[userId];
    // A new user's entry starts as null and must become an array before callers loop or append.
    if (!list.is_array()) list = Json::array();
    return list;
}

void reset() { ledger() = Ledger(); }

}  // namespace sandbox::commerce
