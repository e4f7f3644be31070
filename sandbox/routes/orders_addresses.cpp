// Printed-notes commerce: the older book list and its multi-book offer, the address book (create,
// update, delete, by pincode) and coupon checks. The book orders and their history are the
// printed-notes routes' (printed_notes_orders.cpp); the gateway, the verified newer orders and the
// courier quotes are the checkout's (checkout_commerce.cpp).
#include <QDateTime>

#include "sandbox/routes/address_book.h"
#include "sandbox/routes/commerce_ledger.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/record_shape.h"

using namespace sandbox;

namespace {

// An absent or misshapen seed gives an empty array, so the route still answers with a list. The
// fallback is static because the function returns a reference, and a local would be gone by the
// time the caller read it.
const Json& orderBooks(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get("books");
    return d.is_object() && d.contains("books") ? d["books"] : empty;
}

// Pincodes are six digits; phones ten.
// An address as kept: the look-up by PIN code reads the PIN code as a whole number (the form
// sends it so), and its name as text.
const RecordShape& addressShape() {
    // Built once, on the first call, and shared by create and update, so an address has the same
    // field types whichever way it was written. byPincode relies on that.
    static const RecordShape shape{{"name", RecordShape::Kind::text}, {"Pincode", RecordShape::Kind::whole}};
    return shape;
}

// Returns the first problem found, in the order PIN code, phone, name, or nullopt when the fields
// may be stored. A name made only of blanks counts as missing. The caller must have checked that
// the body is an object.
std::optional<QString> addressProblem(const BodyReader& body) {
    const auto digits = [&](const char* key) { return body.text(key); };
    if (digits("Pincode").size() != 6) return QStringLiteral("Pincode must have 6 digits");
    if (digits("phone").size() != 10) return QStringLiteral("phone must have 10 digits");
    if (body.text("name").trimmed().isEmpty()) return QStringLiteral("name is required");
    return std::nullopt;
}

void createAddress(SandboxState& s, const Request& q, Response& r) {
    // signedInUser has already written the refusal when it returns nothing, so the handlers here
    // just leave; a second reply would overwrite it.
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& fields = q.body;
    if (!fields.isObject()) return reply::json(r, Json{{"err", {{"message", "JSON body required"}}}}, Status::BadRequest);
    if (const auto problem = addressProblem(fields))
        return reply::json(r, Json{{"err", {{"message", problem->toStdString()}}}}, Status::InternalServerError);
    Json body = addressShape().keep(fields);
    // The server's fields are written after the shape has kept the body, so an _id, user_id or
    // time sent by the client is replaced.
    body["_id"] = address_book::newId(s);
    body["user_id"] = uid->toStdString();
    body["created_at"] = utcNowString();
    body["updated_at"] = utcNowString();
    address_book::of(s, *uid).push_back(body);
    reply::json(r, body, Status::Created);
}

// Merges the sent fields into the stored address: a field left out keeps its old value, though PIN
// code, phone and name must pass the same check as on creation.
void updateAddress(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    if (const auto problem = body.isObject() ? addressProblem(body) : QStringLiteral("JSON body required"))
        return reply::json(r, Json{{"err", {{"message", problem->toStdString()}}}}, Status::InternalServerError);
    // The loop variable is a reference into the user's book, so the edits below change the stored
    // address itself. Only the signed-in user's list is searched; another user's id ends in
    // "Address not found".
    for (auto& a : address_book::of(s, *uid))
        if (textOf(a, "_id") == q.params.value(QStringLiteral("id"))) {
            // The server's own fields stay the server's.
            const Json kept = addressShape().keep(body);
            for (auto it = kept.begin(); it != kept.end(); ++it)
                if (it.key() != "_id" && it.key() != "user_id" && it.key() != "created_at") a[it.key()] = it.value();
            // Set after the merge, so an updated_at in the request does not survive.
            a["updated_at"] = utcNowString();
            return reply::json(r, a);
        }
    reply::json(r, Json{{"err", {{"message", "Address not found"}}}}, Status::NotFound);
}

void deleteAddress(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    // Must stay a reference: erasing from a copy would leave the book unchanged.
    Json& list = address_book::of(s, *uid);
    for (auto it = list.begin(); it != list.end(); ++it)
        if (textOf(*it, "_id") == q.params.value(QStringLiteral("id"))) {
            // The erase invalidates the loop's iterator, so the handler returns at once.
            list.erase(it);
            return reply::json(r, Json{{"message", "Address deleted"}});
        }
    reply::json(r, Json{{"message", "Address not found"}}, Status::NotFound);
}

void byPincode(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    // The query is text and the stored PIN code a number, so the number is turned into text to
    // compare: 560001 matches " 560001 " after the trim. No match gives an empty array.
    const QString pin = q.queryValue(QStringLiteral("pincode")).trimmed();
    Json list = Json::array();
    for (const auto& a : address_book::of(s, *uid))
        if (QString::number(a.value("Pincode", 0LL)) == pin) list.push_back(a);
    reply::json(r, list);
}

// "SAVE10" takes 10 % off, "FLAT200" takes ₹200 off; anything else is not a coupon.
void coupon(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    // Blanks and letter case do not matter: " save10 " becomes "SAVE10".
    const QString code = q.queryValue(QStringLiteral("code")).trimmed().toUpper();
    // This one flag picks every differing field of the reply, so exactly one discount is non-zero:
    // SAVE10 gives 10 and 0, FLAT200 gives 0 and 200. Nothing is stored, so a code can be checked
    // repeatedly.
    const bool percent = code == QLatin1String("SAVE10");
    if (!percent && code != QLatin1String("FLAT200"))
        return reply::json(r, Json{{"message", "Invalid coupon"}}, Status::NotFound);
    reply::json(r, Json{{"message", "Coupon applied successfully"},
                        {"coupon", {{"_id", percent ? "cpn-1" : "cpn-2"}, {"code", code.toStdString()},
                                    {"isPercentage", percent}, {"isFixPrice", !percent}, {"isActive", true},
                                    {"discountPercentage", percent ? 10 : 0}, {"discountPrize", percent ? 0 : 200},
                                    {"fromDate", "2025-01-01T00:00:00.000Z"}, {"toDate", "2030-12-31T23:59:59.000Z"}}}});
}

}  // namespace

SANDBOX_ROUTES(orders_addresses) {
    Router& router = server.router();
    // The handlers outlive this function, so they capture a pointer to the server's state; it must
    // live as long as the router does.
    SandboxState* s = &server.state();
    // The address book is kept outside this function's locals, so a sandbox reset has to clear it
    // explicitly.
    s->onReset([] { address_book::reset(); });
    router.add("GET", "/api/Book/getAll", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) reply::json(r, orderBooks(*s));
    });
    router.add("GET", "/api/getBookOffer", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r))
            reply::json(r, Json{{"_id", "offer-1"}, {"discount", "10"}, {"created_at", "2025-01-06T09:00:00.000Z"},
                                {"updated_at", "2025-01-06T09:00:00.000Z"}});
    });
    router.add("GET", "/api/getAllUserAddress", [s](const Request& q, Response& r) {
        // A plain array, as the address book reads it: the seeded addresses, then the added ones.
        if (const auto uid = signedInUser(*s, q, r)) reply::json(r, address_book::of(*s, *uid));
    });
    router.add("POST", "/api/Address/create", [s](const Request& q, Response& r) { createAddress(*s, q, r); });
    router.add("PUT", "/api/updateAddress/:id", [s](const Request& q, Response& r) { updateAddress(*s, q, r); });
    router.add("DELETE", "/api/deleteAddress/:id", [s](const Request& q, Response& r) { deleteAddress(*s, q, r); });
    router.add("GET", "/api/getPinCodeAddress", [s](const Request& q, Response& r) { byPincode(*s, q, r); });
    router.add("GET", "/api/getVerifyCoupon", [s](const Request& q, Response& r) { coupon(*s, q, r); });
}
