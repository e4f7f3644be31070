// The printed-notes shop's server rules: the coupon check with its reason codes, the payment
// start that prices the cart from the server's own prices (copies, express charge, coupon, GST)
// and creates the gateway order, and the book orders of both shops, each created only for a
// gateway order the stand-in checkout page paid and whose amount covers them, once per gateway
// order. "/getAllUserBookOrder" lists what the student really bought (every shop's orders).
#include <QDateTime>
#include <limits>
#include <QHash>
#include <QSet>
#include <cmath>

#include "sandbox/routes/address_book.h"
#include "sandbox/routes/commerce_ledger.h"
#include "sandbox/routes/printed_notes_orders.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// Turns a cart into a priced gateway order and, once that is paid, into book orders in the
// student's list. Checking a coupon changes nothing; starting a payment stores the pricing under
// the gateway order's id; creating orders compares the rows with that pricing, appends them and
// records them on the gateway order, so a repeated request gets the same orders back. The older
// shop skips the stored pricing and works out the amount due from its list prices. Prices here are
// whole rupees, while gateway amounts are paise, hence the factors of 100.
constexpr long long kExpress = 500;
// The refusal text in startPayment spells out 20, so the two must change together.
constexpr int kMaxCopies = 20;
// Limits the books in a payment start as well as the rows of the order request that follows; the
// older shop has its own limit of 50.
constexpr int kMaxLines = 20;

struct Coupon {
    const char* code;
    const char* reason;      // empty: usable
    // When this is not 0 it decides the discount and flat is ignored.
    long long percent = 0;   // or
    long long flat = 0;
    // Compared with the subtotal of the books, before any express charge.
    long long minOrder = 0;
    bool oncePerUser = false;
};

// One coupon for every reason the check gives.
const QList<Coupon>& coupons() {
    // Static, so the pointers findCoupon hands out stay valid. Entries that give only a code and a
    // reason take the defaults for the rest, which are never reached because the reason is
    // returned first.
    static const QList<Coupon> list{
        {"NOTES10", "", 10, 0, 0, false},          {"FLAT200", "", 0, 200, 1500, false},
        {"WELCOME150", "", 0, 150, 0, true},       {"BIGSET", "", 15, 0, 5000, false},
        {"OLDNOTES", "inactive"},                  {"SUMMER24", "expired"},
        {"FIRST100", "fully_redeemed"},            {"VIDEO20", "not_applicable_to_books"},
    };
    return list;
}

// What startPayment settled, kept so that the later order request can be held against it instead
// of being priced anew. The lines stay in cart order, and the order rows are matched to them by
// position.
struct Pricing {
    Json breakdown;
    long long grandTotal = 0;
    QList<QPair<std::string, long long>> lines;  // book id, copies
    bool express = false;
    // Upper case as stored by startPayment, or empty when no coupon was applied.
    std::string coupon;
};

// Being present in the priced table is also what marks a gateway order as started by this shop, so
// entries stay after their orders are made and go only with a reset.
struct Book {
    QHash<std::string, Pricing> priced;        // gateway order id -> the payment start's pricing
    QHash<QString, QSet<QString>> usedCoupons;  // user -> once-per-user codes used
};

// Hands out a reference to the single book, so a reset can assign a fresh one over it and each
// later call sees the emptied tables.
Book& printedNotesBook() {
    static Book b;
    return b;
}

// The seeded books, by reference (a pointer into them outlives the look-up).
const Json& printedNotesSeededBooks(SandboxState& s) {
    // Static because a reference to it is returned. Both arms of the choice below must stay const
    // Json objects that live on: a temporary in either would make the result a copy, and the
    // pointers taken from it would dangle.
    static const Json empty = Json::array();
    const Json& d = s.seed().get("books");
    return d.is_object() && d.contains("books") && d["books"].is_array() ? d["books"] : empty;
}

// Returns the first book with this id, or null for an unknown one, which callers have to test
// before use.
const Json* printedNotesSeededBook(SandboxState& s, const std::string& id) {
    for (const auto& b : printedNotesSeededBooks(s))
        if (b.value("_id", "") == id) return &b;
    return nullptr;
}

// The newer shop sells at the combo price when it is below the list price.
long long printedNotesUnitPrice(const Json& b) {
    const long long list = b.value("price", 0LL);
    const long long combo = b.value("comboPrice", 0LL);
    // A list price of 1200 with a combo of 999 sells at 999. A missing or zero combo, or one not
    // below the list price, leaves the list price.
    return combo > 0 && combo < list ? combo : list;
}

// Ignores case but not surrounding spaces, so callers trim first. An empty code matches no entry
// and gives null.
const Coupon* findCoupon(const QString& code) {
    for (const Coupon& c : coupons())
        if (code.compare(QLatin1String(c.code), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The discount a coupon gives on `subtotal`, or the reason it gives none.
std::pair<long long, std::string> couponDiscount(const QString& uid, const QString& code, long long subtotal) {
    // The order of the checks decides which reason is reported when several apply: the coupon's
    // own state comes first, then the student's earlier use, then the minimum order.
    if (code.trimmed().isEmpty()) return {0, "missing_code"};
    const Coupon* c = findCoupon(code.trimmed());
    if (!c) return {0, "not_found"};
    if (*c->reason) return {0, c->reason};
    // Looks up the table's spelling of the code, the same one createPrintedNotesOrders records, so
    // typing it in another case makes no difference.
    if (c->oncePerUser && printedNotesBook().usedCoupons.value(uid).contains(QString::fromLatin1(c->code))) return {0, "user_limit"};
    if (subtotal < c->minOrder) return {0, "min_order_value"};
    // Whole-number division drops the fraction: NOTES10 on 1255 gives 125.
    const long long off = c->percent ? subtotal * c->percent / 100 : c->flat;
    // The discount never exceeds the books' subtotal: WELCOME150 on a subtotal of 100 takes off
    // 100.
    return {std::min(off, subtotal), ""};
}

// The total already contains 18 % GST, so the tax is taken out of it, not added: 1180 holds 1000
// net and 180 tax. The net amount is rounded to a whole rupee and the tax is the remainder, so the
// two always add up to the total.
long long gstPart(long long total) { return total - std::llround(double(total) * 100.0 / 118.0); }

void validateCoupon(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("JSON body required"));
    const QString code = body.text("code");
    // The minimum order is checked against the server's prices of the named books.
    long long subtotal = 0;
    // Ids without a seeded book add nothing. Each id adds one unit price, since this request is
    // not read for quantities.
    for (const QString& id : body.texts("book_ids"))
        if (const Json* b = printedNotesSeededBook(s, id.toStdString())) subtotal += printedNotesUnitPrice(*b);
    // The subtotal the client shows counts as well, up to ₹1 crore.
    subtotal = std::max(subtotal, body.clampedInteger("subtotal", 0, 0, 10'000'000));
    // With two copies of one 900 book the ids alone give 900, but a client subtotal of 1800 lets
    // FLAT200 pass its minimum of 1500. Nothing is reserved by this answer: startPayment calls the
    // same function again with a subtotal built only from its own prices and copies.
    const auto [discount, reason] = couponDiscount(*uid, code, subtotal);
    if (!reason.empty()) return reply::json(r, Json{{"valid", false}, {"reason", reason}, {"discount_amount", 0}});
    reply::json(r, Json{{"valid", true}, {"discount_amount", discount}, {"code", code.trimmed().toUpper().toStdString()}});
}

void startPayment(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::json(r, Json{{"success", false}, {"error", "JSON body required"}}, Status::BadRequest);
    const QStringList ids = body.texts("hardcopy_book_ids");
    // Quantities may be left out altogether, which means one copy of each book; once given, there
    // must be one per book because they are paired by position.
    const bool counted = body.has("quantities");
    const Json quantities = body.list("quantities");
    if (ids.isEmpty() || std::size_t(ids.size()) > kMaxLines)
        return reply::json(r, Json{{"success", false}, {"error", "Add at least one book"}}, Status::BadRequest);
    if (counted && quantities.size() != std::size_t(ids.size()))
        return reply::json(r, Json{{"success", false}, {"error", "quantities must give one count per book"}}, Status::BadRequest);
    // Only to an address of the student's own book.
    if (!address_book::find(s, *uid, body.text("shipping_address_id").toStdString()))
        return reply::json(r, Json{{"success", false}, {"error", "Choose a shipping address"}}, Status::BadRequest);
    Pricing p;
    long long subtotal = 0;
    Json lines = Json::array();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Json* b = printedNotesSeededBook(s, ids[i].toStdString());
        // Returning from inside the loop is harmless to state, as neither the gateway order nor
        // the stored pricing exists until the whole cart has passed.
        if (!b) return reply::json(r, Json{{"success", false}, {"error", "Unknown book"}}, Status::BadRequest);
        const Json qv = counted ? quantities[std::size_t(i)] : Json(1);
        // The type test has to come first, because reading a number out of text would throw. It
        // also refuses 2.0, which JSON holds as a real.
        if (!qv.is_number_integer() || qv.get<long long>() < 1 || qv.get<long long>() > kMaxCopies)
            return reply::json(r, Json{{"success", false}, {"error", "Each quantity must be between 1 and 20"}}, Status::BadRequest);
        const long long copies = qv.get<long long>();
        const long long unit = printedNotesUnitPrice(*b);
        subtotal += unit * copies;
        p.lines.append({b->value("_id", ""), copies});
        lines.push_back(Json{{"book_id", b->value("_id", "")}, {"book_name", b->value("bookName", "")}, {"unit_price", unit},
                             {"quantity", copies}, {"line_total", unit * copies}});
    }
    // Any other delivery type, or none, counts as standard and costs nothing extra.
    p.express = body.text("delivery_type") == QLatin1String("express");
    const QString code = body.text("coupon_code").trimmed();
    long long discount = 0;
    if (!code.isEmpty()) {
        const auto [off, reason] = couponDiscount(*uid, code, subtotal);
        // A refused coupon stops the payment start instead of quietly charging the full price.
        if (!reason.empty()) return reply::json(r, Json{{"success", false}, {"error", "Coupon not valid."}}, Status::BadRequest);
        discount = off;
        // Only noted here. A once-per-user code is used up when the orders are created, so an
        // abandoned payment leaves it available.
        p.coupon = code.toUpper().toStdString();
    }
    // Two copies at 900 with express delivery and FLAT200 make 1800 + 500 - 200 = 2100. The coupon
    // was worked out before the express charge and so never reduces it.
    p.grandTotal = std::max(0LL, subtotal + (p.express ? kExpress : 0) - discount);
    // Reached when a coupon covers the whole cart, such as WELCOME150 on a book of 150 with
    // standard delivery.
    if (p.grandTotal < 1) return reply::json(r, Json{{"success", false}, {"error", "Nothing to pay"}}, Status::BadRequest);
    p.breakdown = Json{{"subscription", {{"plan_name", ""}, {"amount", 0}, {"duration_months", 0}}},
                       {"hardcopy_books", lines},
                       {"delivery", {{"amount", p.express ? kExpress : 0}, {"courier", p.express ? "Express" : "Standard"}}},
                       {"coupon", {{"code", p.coupon}, {"discount_amount", discount}}},
                       {"combo_discount_amount", 0},
                       {"combo_discount_percent", 0},
                       {"total_gst_amount", gstPart(p.grandTotal)},
                       {"gst_rate", 18},
                       {"grand_total", p.grandTotal}};
    // The gateway order counts in paise: a total of 2100 becomes 210000.
    commerce::GatewayOrder& order = commerce::createGatewayOrder(*uid, p.grandTotal * 100);
    // Without this entry createPrintedNotesOrders would refuse the payment even after it is paid,
    // as it looks the pricing up by this id.
    printedNotesBook().priced.insert(order.id, p);
    const std::string key = s.seed().get("home").value("payment", Json::object()).value("razorpayKey", "");
    reply::json(r, Json{{"success", true}, {"razorpay_order_id", order.id}, {"razorpay_key", key},
                        {"amount", order.amountPaise}, {"pricing_breakdown", p.breakdown}});
}

// Builds one order entry without storing it; the callers append it to the student's list once all
// checks have passed. The price is for the whole entry: the newer checkout passes unit price times
// copies, the older shop the list price of a single copy.
Json orderOf(SandboxState& s, const QString& uid, const Json& b, const std::string& addressId, long long price, long long copies,
             const std::string& gatewayId, const char* source) {
    Json o{{"_id", commerce::newId("ord-")}, {"Book_id", b.value("_id", "")}, {"bookName", b.value("bookName", "")},
           {"bookType", b.value("bookType", "")}, {"description", b.value("description", "")}, {"bookImg", b.value("bookImg", "")},
           {"Address_id", addressId}, {"Price", price}, {"quantity", copies}, {"status", "placed"}, {"source", source},
           {"razorpay_order_id", gatewayId}, {"created_at", utcNowString()}};
    address_book::describeOrder(s, uid, b, o);
    return o;
}

// The newer checkout's rows: they must name one paid gateway order made by the payment start and
// match the books and copies it priced.
void createPrintedNotesOrders(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    // A body that is not a list becomes an empty set of rows and is refused by the next check.
    const std::vector<BodyReader> rows = q.body.isList() ? q.body.items() : std::vector<BodyReader>{};
    if (rows.empty() || rows.size() > kMaxLines) return reply::fail(r, Status::BadRequest, QStringLiteral("No order requests"));
    // The first row names the payment for the whole request; the loop below refuses any row that
    // names a different one.
    const std::string gatewayId = rows[0].text("razorpay_order_id").toStdString();
    commerce::GatewayOrder* paid = commerce::paidOrder(*uid, gatewayId);
    if (!paid) return reply::json(r, Json{{"success", false}, {"message", "Payment not verified for this order"}}, Status::PaymentRequired);
    // Stands before the row checks, so a repeated request gets the stored orders back without
    // being compared again, and nothing is appended twice.
    if (!paid->createdOrders.is_null()) return reply::json(r, Json{{"success", true}, {"orders", paid->createdOrders}}, Status::Created);
    const auto pricing = printedNotesBook().priced.constFind(gatewayId);
    if (pricing == printedNotesBook().priced.constEnd()) return reply::fail(r, Status::BadRequest, QStringLiteral("This payment was not started for printed notes"));
    // Also keeps the position look-up in the loop within the stored lines.
    if (qsizetype(rows.size()) != pricing->lines.size()) return reply::fail(r, Status::BadRequest, QStringLiteral("The rows do not match the payment"));
    Json created = Json::array();
    for (size_t i = 0; i < rows.size(); ++i) {
        const BodyReader& row = rows[i];
        const Json* b = printedNotesSeededBook(s, row.text("Book_id").toStdString());
        const auto& [bookId, copies] = pricing->lines[qsizetype(i)];
        const std::string address = row.text("Address_id").toStdString();
        // A missing quantity reads as 0 and never matches, since stored copies start at 1. The
        // address is checked for every row, so the rows of one payment may go to different
        // addresses of the student.
        if (!b || b->value("_id", "") != bookId || row.integer("quantity", 0, 0, kMaxCopies) != copies ||
            row.text("razorpay_order_id").toStdString() != gatewayId || !address_book::find(s, *uid, address))
            return reply::fail(r, Status::BadRequest, QStringLiteral("The rows do not match the payment"));
        // Collected locally first: if a later row fails, no order of this request has reached the
        // student's list. The price leaves out the coupon and the express charge, so the entries
        // need not add up to the amount paid.
        created.push_back(orderOf(s, *uid, *b, address, printedNotesUnitPrice(*b) * copies, copies, gatewayId, "hardcopy_checkout_v2"));
    }
    if (paid->amountPaise < pricing->grandTotal * 100) return reply::fail(r, Status::BadRequest, QStringLiteral("The payment does not cover this order"));
    for (const auto& o : created) commerce::userOrders(*uid).push_back(o);
    // From here on this gateway order counts as used, and further requests for it end at the check
    // near the top.
    paid->createdOrders = created;
    // An empty coupon finds no entry and is passed over.
    if (const Coupon* c = findCoupon(QString::fromStdString(pricing->coupon)); c && c->oncePerUser)
        printedNotesBook().usedCoupons[*uid].insert(QString::fromLatin1(c->code));
    reply::json(r, Json{{"success", true}, {"orders", created}}, Status::Created);
}

// The older shop: one entry per copy at the list price, less the multi-book offer (10 % from two
// copies on); created only for the paid gateway order named as "razorpay_order_id", once.
void createOlderOrder(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    if (!body.isObject()) return reply::json(r, Json::array(), Status::BadRequest);
    const QStringList ids = body.texts("Book_id");
    const Json prices = body.list("Price");
    if (std::size_t(ids.size()) != prices.size() || ids.empty() || ids.size() > 50)
        return reply::json(r, Json{{"message", "Book_id and Price must be lists of the same length"}}, Status::BadRequest);
    const std::string gatewayId = body.text("razorpay_order_id").toStdString();
    commerce::GatewayOrder* paid = commerce::paidOrder(*uid, gatewayId);
    if (!paid) return reply::json(r, Json{{"message", "Payment not verified for this order"}}, Status::PaymentRequired);
    // The stored orders go back as a bare list, the same form the first request gets, unlike the
    // wrapped reply of the newer checkout.
    if (!paid->createdOrders.is_null()) return reply::json(r, paid->createdOrders);
    // Pointers into the seeded data, gathered while checking so that the entries can be built
    // later without a second look-up.
    QList<const Json*> books;
    double sum = 0;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const Json* b = printedNotesSeededBook(s, ids[i].toStdString());
        // The client's price is only compared, never charged. It is rounded first: 499.4 matches a
        // list price of 499, while 499.5 becomes 500 and is refused.
        const Json& price = prices[std::size_t(i)];
        // Compared as reals: a price past the 64-bit range is never rounded into one.
        if (!b || !price.is_number() || std::round(price.get<double>()) != double(b->value("price", 0LL)))
            return reply::json(r, Json{{"message", "Unknown book or price"}}, Status::BadRequest);
        books << b;
        sum += double(b->value("price", 0LL));
    }
    // Books at 333 and 500 add up to 833, and the offer makes that 749.7. The fraction of a rupee
    // is dropped below, so a payment of 74900 paise is enough.
    const double due = ids.size() >= 2 ? sum * 0.9 : sum;
    if (paid->amountPaise < static_cast<long long>(std::trunc(due)) * 100)
        return reply::json(r, Json{{"message", "The payment does not cover this order"}}, Status::BadRequest);
    Json created = Json::array();
    const std::string addressId = body.text("Address_id").toStdString();
    // The offer lowers the amount that must have been paid, not the price written in each entry.
    for (const Json* b : books) created.push_back(orderOf(s, *uid, *b, addressId, b->value("price", 0LL), 1, gatewayId, "book_list"));
    for (const auto& o : created) commerce::userOrders(*uid).push_back(o);
    // Set after the entries are in the student's list; this is what the repeat check above reads.
    paid->createdOrders = created;
    reply::json(r, created);
}

}  // namespace

namespace printed_notes_orders {

// Tells whether a gateway order came from startPayment, paid or not. After a reset the answer is
// false for all earlier ids.
bool pricedHere(const std::string& gatewayId) { return printedNotesBook().priced.contains(gatewayId); }

// Gives code outside the unnamed namespace a way to the newer checkout's order handler, for which
// no route is registered below.
void createOrders(SandboxState& s, const Request& q, Response& r) { createPrintedNotesOrders(s, q, r); }

}  // namespace printed_notes_orders

SANDBOX_ROUTES(printed_notes_orders) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    // The hook captures nothing because the book is a static reached through its function;
    // assigning an empty one drops the pricings and the used coupons together.
    s->onReset([] { printedNotesBook() = Book(); });
    router.add("POST", "/api/book-coupon/validate", [s](const Request& q, Response& r) { validateCoupon(*s, q, r); });
    router.add("POST", "/api/v2/checkout/init", [s](const Request& q, Response& r) { startPayment(*s, q, r); });
    router.add("POST", "/api/createBookOrder", [s](const Request& q, Response& r) { createOlderOrder(*s, q, r); });
    // The test switch that stands in for paying on the gateway's page (where the checkout's
    // stand-in page is not served): marks the named gateway order paid.
    router.add("POST", "/__sandbox/printed-notes/pay", [](const Request& q, Response& r) {
        const BodyReader& body = q.body;
        // A body that is not an object gives null here and ends in the same not-found reply as an
        // unknown id.
        commerce::GatewayOrder* order = body.isObject() ? commerce::gatewayOrder(body.text("razorpay_order_id").toStdString()) : nullptr;
        if (!order) return reply::fail(r, Status::NotFound, QStringLiteral("No such gateway order"));
        order->paid = true;
        // The payment id is made only once, so paying the same order again returns the same id.
        if (order->paymentId.empty()) order->paymentId = commerce::newId("pay_SBX");
        reply::json(r, Json{{"razorpay_payment_id", order->paymentId}, {"razorpay_order_id", order->id}});
    });
    router.add("GET", "/api/getAllUserBookOrder", [s](const Request& q, Response& r) {
        // Newest last, as the server keeps them; the list sorts them.
        if (const auto uid = signedInUser(*s, q, r)) reply::json(r, commerce::userOrders(*uid));
    });
}
