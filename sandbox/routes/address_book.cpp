/*
 * Keeps one list of addresses per user in a single process-wide book. A user's list is built from
 * the seed the first time it is asked for, and lookups and order descriptions go through that same
 * step, so no separate loading call is needed. Resetting drops every list, and the next request
 * seeds afresh.
 */
#include "sandbox/routes/address_book.h"

#include <QHash>
#include <algorithm>

#include "sandbox/src/sandbox_server.h"

namespace sandbox::address_book {

namespace {

struct Book {
    QHash<QString, Json> byUser;  // user -> array
    int nextId = 1;
};

Book& book() {
    static Book b;
    return b;
}

}  // namespace

Json& of(SandboxState& s, const QString& userId) {
    Json& list = book().byUser[userId];
    // A new entry is null, not an array, so a list emptied later stays empty and is not seeded
    // again.
    if (list.is_array()) return list;
    list = Json::array();
    const Json* account = s.accounts().user(userId);
    for (const auto& a : s.seed().get("books").value("addresses", Json::array())) {
        if (textOf(a, "user_id") != userId) continue;
        // Phone and Pincode become numbers; text that does not parse gives 0.
        list.push_back({{"_id", a.value("_id", "")}, {"user_id", a.value("user_id", "")}, {"name", a.value("name", "")},
                        {"phone", QString::fromStdString(a.value("phone", "0")).toLongLong()},
                        {"buildingNumber", a.value("house", "")}, {"address", a.value("street", "")},
                        {"LandMark", a.value("landmark", "")}, {"City", a.value("city", "")},
                        {"State", a.value("state", "")},
                        {"Pincode", QString::fromStdString(a.value("pincode", "0")).toLongLong()},
                        {"email", account ? account->value("email", "") : ""}, {"created_at", "2025-01-06T09:00:00.000Z"}});
    }
    return list;
}

const Json* find(SandboxState& s, const QString& userId, const std::string& id) {
    // The result points into the stored array, so adding or removing addresses can invalidate it.
    for (const Json& a : of(s, userId))
        if (a.value("_id", "") == id) return &a;
    return nullptr;
}

void describeOrder(SandboxState& s, const QString& userId, const Json& book, Json& order) {
    order["volume"] = book.value("volume", 1);
    // An unknown address leaves the order's place fields untouched.
    if (const Json* a = find(s, userId, order.value("Address_id", std::string())))
        for (const char* key : {"buildingNumber", "LandMark", "City", "State", "Pincode"}) order[key] = a->value(key, Json());
}

std::string newId(SandboxState& s) {
    const Json seeded = s.seed().get("books").value("addresses", Json::array());
    for (;;) {
        // The counter moves even on a clash: if addr-1 is seeded, the first id returned is addr-2.
        const std::string id = QStringLiteral("addr-%1").arg(book().nextId++).toStdString();
        if (std::none_of(seeded.begin(), seeded.end(), [&](const Json& a) { return a.value("_id", "") == id; })) return id;
    }
}

void reset() { book() = Book(); }

}  // namespace sandbox::address_book
