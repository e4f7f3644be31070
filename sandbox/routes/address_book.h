#pragma once
// The students' shipping addresses, shared by the routes that keep them and the orders that ship
// to them: each student's seeded addresses (in the form the app reads), then the ones added.
#include <QString>
#include <string>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {
class SandboxState;
}

namespace sandbox::address_book {

// The addresses of `userId`, oldest first (a JSON array the routes may change).
Json& of(SandboxState& s, const QString& userId);
// The address `id` of `userId`; none when it is not one of theirs.
const Json* find(SandboxState& s, const QString& userId, const std::string& id);
// Copies the place of the order's "Address_id" (building, landmark, city, state, PIN) and the
// book's number of volumes into the order, as the student's order list shows them.
void describeOrder(SandboxState& s, const QString& userId, const Json& book, Json& order);
// A fresh address id ("addr-…"), never one of the seeded addresses' ids.
std::string newId(SandboxState& s);
// Forgets the added addresses (the sandbox's reset).
void reset();

}  // namespace sandbox::address_book
