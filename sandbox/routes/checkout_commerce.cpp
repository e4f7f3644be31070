// The printed-books checkout's server side: gateway orders and the stand-in gateway checkout page
// (Pay, Fail, Cancel, a wallet), verified book orders ("/createBookOrderV2": only for a paid
// gateway order whose amount covers the orders at the server's prices, coupon and courier rate,
// once per gateway order), user offers, ordered books whose status moves on with time, courier
// sync, return requests, share links and the public PIN-code lookup.
#include <QDateTime>
#include <QHash>
#include <QUrl>
#include <cmath>
#include <limits>

#include "sandbox/routes/address_book.h"
#include "sandbox/routes/commerce_ledger.h"
#include "sandbox/routes/printed_notes_orders.h"
#include "sandbox/src/auth.h"
#include "sandbox/src/clock.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

// In rupees this is 10,000,000; the refusal text in createGatewayOrder spells the same limit out
// in paise, so the two must change together.
constexpr long long kMaxPaise = 10'000'000'00LL;  // ₹1 crore

// Returns a reference, so the fallback is a static array that outlives the call. The key is
// checked before d["books"] because d is const and a lookup cannot create a missing entry.
const Json& seededBooks(SandboxState& s) {
    static const Json empty = Json::array();
    const Json& d = s.seed().get("books");
    return d.is_object() && d.contains("books") ? d["books"] : empty;
}

// Returns a pointer into the seed data, not a copy, or nullptr when no book has the id; callers
// turn nullptr into a refusal.
const Json* seededBook(SandboxState& s, const QString& id) {
    for (const auto& b : seededBooks(s))
        if (textOf(b, "_id") == id) return &b;
    return nullptr;
}

// The server's unit price: the combo price when it is below the list price.
double unitPrice(const Json& book) {
    const double list = book.value("price", 0.0);
    const double combo = book.value("comboPrice", 0.0);
    // With price 500, a comboPrice of 399 gives 399, while a comboPrice of 600, 0 or none at all
    // gives 500.
    return combo > 0 && combo < list ? combo : list;
}

// A price field of a request: a number of rupees, or its text (older clients send either).
double priceField(const BodyReader& row, const char* key) {
    constexpr double kMaxRupees = 1e9;
    if (const Json v = row.value(key); v.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(v.get<std::string>()).toDouble(&ok);
        // Empty or non-numeric text fails the conversion. The range test is written as a negation
        // so that NaN is refused too, since its comparisons are all false.
        if (!ok || !(d >= -kMaxRupees && d <= kMaxRupees)) row.refuse(key, QStringLiteral("a price in rupees is expected"));
        return d;
    }
    return row.number(key, 0, -kMaxRupees, kMaxRupees);
}

// The offers listed for every student.
Json offers() {
    // maxDiscount reads isPercentage, discountPercentage and discountPrize from this same array,
    // so changing an offer here can also change the discount that checkout accepts.
    return Json::array({{{"subscription_id", Json::array()}, {"discountPrize", 0}, {"discountPercentage", 10},
                         {"isSingleUse", false}, {"isMultipleUse", true}, {"title", "Festive 10% off"},
                         {"description", "10% off every printed book in this order"}, {"isFixPrice", false},
                         {"isPercentage", true}, {"_id", "offer-festive10"}, {"created_at", "2026-01-01T00:00:00.000Z"},
                         {"updated_at", "2026-01-01T00:00:00.000Z"}, {"id", 1}, {"__v", 0}},
                        {{"subscription_id", Json::array()}, {"discountPrize", 150}, {"discountPercentage", 0},
                         {"isSingleUse", true}, {"isMultipleUse", false}, {"title", "Flat ₹150 off"},
                         {"description", "₹150 off your printed-notes order"}, {"isFixPrice", true},
                         {"isPercentage", false}, {"_id", "offer-flat150"}, {"created_at", "2026-01-01T00:00:00.000Z"},
                         {"updated_at", "2026-01-01T00:00:00.000Z"}, {"id", 2}, {"__v", 0}}});
}

// The largest discount the server grants on `subtotal`: its coupons (10 %, ₹200) and offers.
double maxDiscount(double subtotal) {
    // The flat 200 wins up to a subtotal of 2000, and the 10 % above it: 1000 allows 200, and 3000
    // allows 300.
    double best = std::max(subtotal * 0.10, 200.0);
    for (const auto& o : offers())
        best = std::max(best, o.value("isPercentage", false) ? subtotal * o.value("discountPercentage", 0.0) / 100.0
                                                             : o.value("discountPrize", 0.0));
    // A discount can never exceed the goods themselves: a subtotal of 120 allows 120, not 200.
    return std::min(best, subtotal);
}

// The courier quotes last given to each student: courier id -> rate.
QHash<QString, QHash<long long, double>>& quotes() {
    // Filled by serviceability and read by priceRows, so a student has to ask for courier rates
    // before an order can name a courier. It lives outside the ledger and needs its own clearing
    // on reset.
    static QHash<QString, QHash<long long, double>> q;
    return q;
}

// An order's status by its age: placed, then packed, shipped, out for delivery, delivered.
struct Progress {
    const char* status;
    const char* detail;
};
// The status is worked out afresh at each read from created_at and the return flag; the "status"
// text stored with the order plays no part.
Progress progressOf(const Json& order) {
    const QDateTime created = QDateTime::fromString(QString::fromStdString(order.value("created_at", "")), Qt::ISODateWithMs);
    // Whole minutes, rounded down, so 119 seconds still counts as 1 and reads as placed. An
    // unreadable creation time counts as age 0.
    const qint64 minutes = created.isValid() ? created.secsTo(QDateTime::currentDateTimeUtc()) / 60 : 0;
    // Tested before the age, so a return request hides the delivered status for good. That also
    // makes the return route refuse a second request for the same order.
    if (order.value("return_requested", false)) return {"return_requested", "Return requested"};
    if (minutes < 2) return {"placed", "Order placed"};
    if (minutes < 5) return {"packed", "Packed at the warehouse"};
    if (minutes < 10) return {"shipped", "In transit"};
    if (minutes < 15) return {"out_for_delivery", "Out for delivery"};
    return {"completed", "Delivered"};
}

// Turns a stored order into the row the student's list shows. Each field has a default, so an
// order stored without, say, a deliveryCharge or quantity still gives a complete row.
Json orderedBook(const Json& o) {
    const Progress p = progressOf(o);
    const QDateTime created = QDateTime::fromString(QString::fromStdString(o.value("created_at", "")), Qt::ISODateWithMs);
    // The expected delivery is five days after creation, or the present moment when the creation
    // time cannot be read.
    const std::string etd = created.isValid() ? created.addDays(5).toString(Qt::ISODateWithMs).toStdString() : utcNowString();
    return Json{{"id", o.value("_id", "")}, {"bookName", o.value("bookName", "")}, {"description", o.value("description", "")},
                {"bookType", o.value("bookType", "Printed notes")}, {"orderId", o.value("_id", "")}, {"status", p.status},
                {"srStatusDetail", p.detail},
                {"srTrackingUrl", "https://track.sandbox-courier.example/" + o.value("_id", std::string())},
                {"price", o.value("Price", 0.0)}, {"discountPrice", o.value("discountPrice", 0.0)},
                {"deliveryCharge", o.value("deliveryCharge", 0.0)}, {"quantity", o.value("quantity", 1)},
                {"srEtd", etd}, {"createdAt", o.value("created_at", "")}};
}

// Searches only this student's list, so the id of someone else's order gives nullptr just as an
// unknown one does. The pointer leads into the stored array: writes through it persist, and adding
// an order may invalidate it.
Json* userOrder(const QString& uid, const QString& id) {
    for (auto& o : commerce::userOrders(uid))
        if (textOf(o, "_id") == id) return &o;
    return nullptr;
}

void createGatewayOrder(SandboxState& s, const Request& q, Response& r) {
    // signedInUser is given the response as well; when it yields no user, the handlers return
    // without writing a reply of their own.
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const std::optional<qint64> amount = body.optionalInteger("amount", 1, kMaxPaise);
    if (!amount)
        return reply::json(r, Json{{"message", "amount must be a whole number of paise between 1 and 1000000000"}},
                           Status::BadRequest);
    if (body.text("currency") != QLatin1String("INR")) return reply::json(r, Json{{"message", "currency must be INR"}}, Status::BadRequest);
    // The order is stored unpaid under this student with the amount asked for. Prices are not
    // looked at here; createBookOrders later compares this amount with its own total.
    const commerce::GatewayOrder& order = commerce::createGatewayOrder(*uid, *amount);
    // The receipt text is only echoed, cut to 200 characters; it is not kept with the order.
    reply::json(r, Json{{"id", order.id}, {"entity", "order"}, {"amount", order.amountPaise}, {"currency", "INR"},
                        {"receipt", body.text("receipt").left(200).toStdString()}, {"status", "created"}});
}

// The stand-in gateway page: it receives the options map through openCheckout(options) and
// reports the outcome to the program through its "paymentEvent" handler.
const char* kCheckoutPage = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Sandbox checkout</title>
<style>
 body{font-family:sans-serif;margin:0;background:#f3f5fb;color:#1b1f2a}
 .card{max-width:420px;margin:32px auto;background:#fff;border-radius:16px;padding:24px;box-shadow:0 4px 18px rgba(0,0,0,.08)}
 h1{font-size:18px;margin:0 0 4px} .amt{font-size:30px;font-weight:700;margin:12px 0}
 .muted{color:#6b7385;font-size:13px} button{display:block;width:100%;margin-top:10px;padding:12px;border:0;border-radius:10px;font-size:15px;cursor:pointer}
 #pay{background:#0048d0;color:#fff} #fail{background:#fde8e8;color:#b42318} #cancel{background:#eef0f5;color:#1b1f2a} #wallet{background:#e7f6ee;color:#0a7a3d}
</style></head><body>
<div class="card"><h1 id="merchant">Sandbox checkout</h1><div class="muted" id="desc"></div>
<div class="amt" id="amount">—</div><div class="muted" id="order"></div>
<button id="pay" disabled>Pay</button><button id="fail" disabled>Fail</button>
<button id="wallet" disabled>Pay with Paytm wallet</button><button id="cancel" disabled>Cancel</button></div>
<script>
var opts=null;
function send(m){ if(!window.pelskora) return; if(window.pelskora.callHandler) window.pelskora.callHandler('paymentEvent',m); else window.pelskora.postMessage(JSON.stringify(m)); }
function openCheckout(o){ opts=o; document.getElementById('merchant').textContent=o.name||'';
 document.getElementById('desc').textContent=o.description||'';
 document.getElementById('amount').textContent='\u20b9 '+(o.amount/100).toFixed(2);
 document.getElementById('order').textContent='Order '+o.order_id;
 ['pay','fail','wallet','cancel'].forEach(function(id){document.getElementById(id).disabled=false;}); return true; }
function answer(path){ return fetch(path,{method:'POST',headers:{'Content-Type':'application/json'},
 body:JSON.stringify({order_id:opts.order_id,key:opts.key})}).then(function(r){return r.json().then(function(j){return {ok:r.ok,body:j};});}); }
document.getElementById('pay').onclick=function(){ answer('pay').then(function(a){
 if(a.ok) send({event:'payment.success',razorpay_payment_id:a.body.razorpay_payment_id,razorpay_order_id:a.body.razorpay_order_id,razorpay_signature:a.body.razorpay_signature});
 else send({event:'payment.error',code:2,description:a.body.message||'Payment failed'}); }).catch(function(){ send({event:'payment.error',code:2,description:'Network error'}); }); };
document.getElementById('fail').onclick=function(){ answer('fail').then(function(a){ send({event:'payment.error',code:2,description:(a.body&&a.body.message)||'Payment failed'}); }); };
document.getElementById('cancel').onclick=function(){ send({event:'payment.error',code:0,description:'Payment cancelled by user'}); };
document.getElementById('wallet').onclick=function(){ send({event:'payment.external_wallet',wallet:'paytm'}); };
</script></body></html>)HTML";

// The page's Pay: the gateway order is paid when the key is the platform's public key.
void pay(SandboxState& s, const Request& q, Response& r, bool succeed) {
    const BodyReader& body = q.body;
    const std::string id = body.text("order_id").toStdString();
    // This points at the ledger's own entry, so the changes below are what paidOrder later sees.
    commerce::GatewayOrder* order = commerce::gatewayOrder(id);
    if (!order) return reply::json(r, Json{{"message", "Unknown order"}}, Status::NotFound);
    const Json& home = s.seed().get("home");
    const std::string key = home.is_object() ? home.value("payment", Json::object()).value("razorpayKey", "") : "";
    if (body.text("key").toStdString() != key) return reply::json(r, Json{{"message", "The key id does not belong to this merchant"}}, Status::BadRequest);
    // The Fail button's request ends here, before anything is changed, so an unpaid order stays
    // unpaid and can still be paid by a later attempt.
    if (!succeed) return reply::json(r, Json{{"message", "Your card was declined"}}, Status::BadRequest);
    // Paying twice keeps the first payment id and signature, so a repeated request gets the same
    // answer as the first.
    if (!order->paid) {
        order->paid = true;
        order->paymentId = commerce::newId("pay_SBX");
        order->signature = commerce::newId("sig_");
    }
    reply::json(r, Json{{"razorpay_payment_id", order->paymentId}, {"razorpay_order_id", order->id},
                        {"razorpay_signature", order->signature}});
}

// What both pricing functions hand to createBookOrders. A non-empty problem must be checked first:
// orders may then hold only the rows handled before the refusal, and due may still be 0.
struct Priced {
    Json orders = Json::array();
    double due = 0;  // rupees the gateway order must cover
    QString problem;
};

// The newer checkout's rows at the server's prices.
Priced priceRows(SandboxState& s, const QString& uid, const std::vector<BodyReader>& rows) {
    // Each row is checked and priced from the seed and the student's quotes; the discount is the
    // only amount taken from the request, and it is tested against the limit once all rows are
    // summed.
    Priced out;
    double subtotal = 0, discount = 0, rate = 0;
    for (const BodyReader& row : rows) {
        const Json* book = seededBook(s, row.text("Book_id"));
        if (!book || row.text("Address_id").isEmpty()) {
            out.problem = QStringLiteral("Each order needs a known Book_id and an Address_id");
            return out;
        }
        const std::vector<BodyReader> items = row.objects("order_items");
        // Only the first item's units are read, and a row without items counts as one unit. The
        // reader gets the full integer range so that a count such as 0 or 51 reaches the check
        // below and receives its message.
        const long long units = items.empty() ? 1 : items[0].integer("units", 1, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        if (units < 1 || units > 50) {
            out.problem = QStringLiteral("units must be between 1 and 50");
            return out;
        }
        const double lineTotal = unitPrice(*book) * double(units);
        subtotal += lineTotal;
        // A negative discount counts as 0 here, so it cannot offset another row's discount or
        // raise the total.
        discount += std::max(0.0, priceField(row, "discountPrice"));
        // Missing or non-numeric text converts to 0, which means no courier.
        const long long courier = row.text("courier_id").toLongLong();
        // Gives an empty set when this student has no quotes, so any named courier is then
        // refused.
        const auto quoted = quotes().value(uid);
        // A row without a courier ships at no courier charge; a named courier must be one quoted.
        if (courier != 0 && !quoted.contains(courier)) {
            out.problem = QStringLiteral("Unknown courier for this order");
            return out;
        }
        // Every row carries the full courier rate: the parcel pays it once.
        if (courier != 0) rate = quoted.value(courier);
        // Price holds the whole line, so 3 units at 250 store 750. deliveryCharge repeats the full
        // courier rate in each row that names a courier, so adding it up over the rows would count
        // the parcel more than once.
        out.orders.push_back(Json{{"_id", commerce::newId("ord-")}, {"Book_id", book->value("_id", "")},
                                  {"bookName", book->value("bookName", "")}, {"bookType", book->value("bookType", "")},
                                  {"description", book->value("description", "")}, {"bookImg", book->value("bookImg", "")},
                                  {"Address_id", row.text("Address_id").toStdString()}, {"Price", lineTotal},
                                  {"discountPrice", priceField(row, "discountPrice")}, {"quantity", units},
                                  {"courier_id", courier}, {"courier_name", row.text("courier_name").left(200).toStdString()},
                                  {"deliveryCharge", courier != 0 ? quoted.value(courier) : 0.0}, {"status", "placed"}, {"created_at", utcNowString()}});
    }
    // The limit applies to the request as a whole, hence the test after the loop. The extra 0.01
    // absorbs rounding in the summed prices.
    if (discount > maxDiscount(subtotal) + 0.01) out.problem = QStringLiteral("The discount is more than this order allows");
    // For goods of 1000, a discount of 150 and a courier rate of 80, the amount due is 930.
    // Capping the discount at the subtotal means it never eats into the courier rate.
    out.due = subtotal - std::min(discount, subtotal) + rate;
    return out;
}

// The receipt's single object: one book, its address and delivery speed.
Priced priceReceipt(SandboxState& s, const BodyReader& body) {
    // Receipt fields use lower-case names (book_id, address_id), unlike the Book_id and Address_id
    // of the rows, but the stored order uses the same keys as priceRows so that orderedBook can
    // read both.
    Priced out;
    const Json* book = seededBook(s, body.text("book_id"));
    if (!book || body.text("address_id").isEmpty()) {
        out.problem = QStringLiteral("A known book_id and an address_id are required");
        return out;
    }
    // Any other delivery_type, including none, is treated as standard.
    const bool express = body.text("delivery_type") == QLatin1String("express");
    // Express adds a flat 500 rupees, so a book at 399 comes to 899. Discounts and courier quotes
    // are not consulted on this path.
    out.due = unitPrice(*book) + (express ? 500 : 0);
    out.orders.push_back(Json{{"_id", commerce::newId("ord-")}, {"Book_id", book->value("_id", "")},
                              {"bookName", book->value("bookName", "")}, {"bookType", book->value("bookType", "")},
                              {"description", book->value("description", "")}, {"bookImg", book->value("bookImg", "")},
                              {"Address_id", body.text("address_id").toStdString()}, {"Price", unitPrice(*book)},
                              {"discountPrice", 0}, {"quantity", 1}, {"deliveryCharge", express ? 500 : 0},
                              {"delivery_type", express ? "express" : "standard"}, {"source", body.text("source").toStdString()},
                              {"status", "placed"}, {"created_at", utcNowString()}});
    return out;
}

// Runs its checks in a fixed order: one gateway order for all rows, paid by this student, not used
// before, rows valid, amount sufficient. No book order is stored until all of them have passed.
void createBookOrders(SandboxState& s, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const bool receipt = body.isObject();
    // A receipt is one object, the newer checkout a list of rows.
    const std::vector<BodyReader> rows = receipt ? std::vector<BodyReader>{body} : body.isList() ? body.items() : std::vector<BodyReader>{};
    // The printed-notes checkout's rows follow its own payment start.
    if (!rows.empty() && printed_notes_orders::pricedHere(rows[0].text("razorpay_order_id").toStdString()))
        return printed_notes_orders::createOrders(s, q, r);
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    // A body that is neither an object nor a list arrives here with no rows and gets the same
    // refusal as an empty list.
    if (rows.empty() || rows.size() > 50) return reply::fail(r, Status::BadRequest, QStringLiteral("No order requests"));
    // Every row names the one gateway order that paid for them.
    std::string gatewayId;
    // The first row sets the id and the later ones must repeat it: A, A passes, while A, B is
    // refused, because one payment is compared with one total.
    for (const BodyReader& row : rows) {
        const std::string id = row.text("razorpay_order_id").toStdString();
        if (id.empty() || (!gatewayId.empty() && id != gatewayId))
            return reply::fail(r, Status::BadRequest, QStringLiteral("Every order must name its paid razorpay_order_id"));
        gatewayId = id;
    }
    // An unknown, unpaid or other student's gateway order all give nullptr, and so the same
    // answer.
    commerce::GatewayOrder* paid = commerce::paidOrder(*uid, gatewayId);
    if (!paid) return reply::json(r, Json{{"success", false}, {"message", "Payment not verified for this order"}}, Status::PaymentRequired);
    // A repeat (the offline queue sending again, a receipt opened twice) answers the orders made.
    if (!paid->createdOrders.is_null())
        return reply::json(r, receipt ? paid->createdOrders[0] : Json{{"success", true}, {"orders", paid->createdOrders}},
                           Status::Created);
    // Pricing comes after the repeat check, so a repeated request is answered from the stored
    // orders even if the courier quotes have changed since.
    Priced priced = receipt ? priceReceipt(s, body) : priceRows(s, *uid, rows);
    if (!priced.problem.isEmpty()) return reply::fail(r, Status::BadRequest, priced.problem);
    // The small addition corrects binary rounding: 1.15 * 100 comes out just under 115 and would
    // otherwise be cut to 114. A real fraction of a paisa is dropped, so 89910.5 becomes 89910.
    const long long duePaise = static_cast<long long>(std::trunc(priced.due * 100.0 + 1e-6));
    // Only a shortfall is refused; a payment above the amount due is accepted.
    if (paid->amountPaise < duePaise)
        return reply::fail(r, Status::BadRequest, QStringLiteral("The payment does not cover this order"));
    // Taken by reference, so that the gateway id set here also appears in the orders kept on the
    // gateway order and in the reply.
    for (auto& o : priced.orders) {
        o["razorpay_order_id"] = gatewayId;
        if (const Json* book = seededBook(s, QString::fromStdString(o.value("Book_id", std::string()))))
            address_book::describeOrder(s, *uid, *book, o);
        // The student's list receives its own copy. A return requested later changes that copy
        // only, and a repeated order call still answers with the order as it was made.
        commerce::userOrders(*uid).push_back(o);
    }
    // Once this is no longer null, the gateway order cannot create further book orders; it must be
    // set after the loop has completed the rows.
    paid->createdOrders = priced.orders;
    reply::json(r, receipt ? priced.orders[0] : Json{{"success", true}, {"orders", priced.orders}}, Status::Created);
}

// Couriers by parcel: the weight in kilograms and the largest side price the parcel.
void serviceability(SandboxState& s, const Request& q, Response& r) {
    const auto uid = signedInUser(s, q, r);
    if (!uid) return;
    const QString pin = q.queryValue(QStringLiteral("delivery_postcode"));
    // Missing or unreadable text becomes 0, which the weight check below answers with an empty
    // list.
    const double weight = q.queryValue(QStringLiteral("weight")).toDouble();
    const auto side = [&](const char* key) { return std::max(0.0, q.queryValue(QString::fromLatin1(key)).toDouble()); };
    // Breadth counts only towards the size limit of 200; the volume below uses height, width and
    // length.
    const double largest = std::max({side("height"), side("width"), side("length"), side("breadth")});
    bool served = false;
    for (const auto& p : s.seed().get("books").value("serviceable_pincodes", Json::array()))
        served = served || (p.is_string() && QString::fromStdString(p.get<std::string>()) == pin);
    // An unserved PIN code or an unsuitable parcel is answered with an empty list rather than an
    // error, and leaves the student's earlier quotes as they were.
    if (!served || weight <= 0 || weight > 100 || largest > 200) return reply::json(r, Json::array());
    // Volumetric weight (cm³ / 5000) counts when it is more than the real weight.
    const double volumetric = side("height") * side("width") * side("length") / 5000.0;
    // A box of 40 × 30 × 20 has a volumetric weight of 4.8, which replaces a real weight of 2. The
    // cap of 30 limits the volumetric figure only; a real weight of 60 is billed as 60.
    const double billed = std::max(weight, std::min(volumetric, 30.0));
    // The first half kilogram is included and each further half begun adds 20. A billed weight of
    // 1.2 leaves 0.7, which is two steps or 40, giving rates of 100, 170 and 125.
    const int extra = static_cast<int>(std::ceil(std::max(0.0, billed - 0.5) / 0.5)) * 20;
    const double surface = 60 + extra;
    const double air = 110 + extra * 1.5;
    // Replaces the student's whole set of quotes. The ids and rates must match the reply below,
    // because priceRows charges what is stored here, not what the client sends back.
    quotes()[*uid] = {{1, surface}, {2, air}, {3, surface + 25}};
    reply::json(r, Json::array({{{"courier_id", 1}, {"courier_name", "Delhivery Surface"}, {"etd", "4-6 days"}, {"etd_hours", 120}, {"rate", surface}},
                                {{"courier_id", 2}, {"courier_name", "DTDC Air"}, {"etd", "2-3 days"}, {"etd_hours", 60}, {"rate", air}},
                                {{"courier_id", 3}, {"courier_name", "Ekart Logistics"}, {"etd", "3-5 days"}, {"etd_hours", 96}, {"rate", surface + 25}}}));
}

// The public PIN-code lookup, in the India Post shape.
void pincodePlace(SandboxState& s, const Request& q, Response& r) {
    const QString pin = q.params.value(QStringLiteral("pin"));
    static const QHash<QString, std::pair<const char*, const char*>> places{
        {QStringLiteral("695011"), {"Thiruvananthapuram", "Kerala"}}, {QStringLiteral("110029"), {"South West Delhi", "Delhi"}},
        {QStringLiteral("400012"), {"Mumbai", "Maharashtra"}},         {QStringLiteral("560029"), {"Bengaluru", "Karnataka"}},
        {QStringLiteral("600003"), {"Chennai", "Tamil Nadu"}},         {QStringLiteral("700020"), {"Kolkata", "West Bengal"}},
        {QStringLiteral("500082"), {"Hyderabad", "Telangana"}}};
    // The check has to come before value(): for an absent PIN code that would return a pair of
    // null pointers, which cannot be turned into JSON text.
    if (!places.contains(pin))
        return reply::json(r, Json::array({{{"Message", "No records found"}, {"Status", "Error"}, {"PostOffice", nullptr}}}));
    // value() returns a temporary pair; binding it to a const reference keeps it alive until the
    // function ends.
    const auto& [district, state] = places.value(pin);
    reply::json(r, Json::array({{{"Message", "Number of pincode(s) found:1"}, {"Status", "Success"},
                                 {"PostOffice", Json::array({{{"Name", "Head Office"}, {"District", district},
                                                              {"Block", district}, {"State", state}, {"Pincode", pin.toStdString()}}})}}}));
}

}  // namespace

SANDBOX_ROUTES(checkout_commerce) {
    Router& router = server.router();
    // The handlers capture this pointer, so the server's state must live as long as its routes.
    SandboxState* s = &server.state();
    // Orders and quotes sit in function-level statics rather than in the state object, so a reset
    // has to clear both here.
    s->onReset([] {
        commerce::reset();
        quotes().clear();
    });
    router.add("POST", "/api/payment/createOrder", [s](const Request& q, Response& r) { createGatewayOrder(*s, q, r); });
    router.add("GET", "/checkout", [](const Request&, Response& r) { reply::text(r, kCheckoutPage, "text/html; charset=utf-8"); });
    // The page posts to the relative paths "pay" and "fail", which resolve from this address to
    // the two routes below.
    router.add("GET", "/checkout/", [](const Request&, Response& r) { reply::text(r, kCheckoutPage, "text/html; charset=utf-8"); });
    router.add("POST", "/checkout/pay", [s](const Request& q, Response& r) { pay(*s, q, r, true); });
    router.add("POST", "/checkout/fail", [s](const Request& q, Response& r) { pay(*s, q, r, false); });
    router.add("POST", "/api/createBookOrderV2", [s](const Request& q, Response& r) { createBookOrders(*s, q, r); });
    router.add("GET", "/api/checkServiceability", [s](const Request& q, Response& r) { serviceability(*s, q, r); });
    router.add("GET", "/api/getAllUserOffers", [s](const Request& q, Response& r) {
        if (signedInUser(*s, q, r)) reply::json(r, offers());
    });
    router.add("GET", "/api/getAllUserBook", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        Json list = Json::array();
        // Each row is built at the time of the request, so reloading the list is enough to see an
        // order move on.
        for (const auto& o : commerce::userOrders(*uid)) list.push_back(orderedBook(o));
        reply::json(r, list);
    });
    // Statuses follow each order's age, so the pull only reports what it synced.
    router.add("POST", "/api/student/orders/sync-from-shiprocket", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (uid) reply::json(r, Json{{"success", true}, {"synced", commerce::userOrders(*uid).size()}});
    });
    router.add("POST", "/api/student/orders/:id/request-return", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        // Trimmed first, so a reason made only of spaces counts as empty.
        const QString reason = q.body.text("reason").trimmed();
        Json* o = userOrder(*uid, q.params.value(QStringLiteral("id")));
        if (!o) return reply::json(r, Json{{"message", "Order not found"}}, Status::NotFound);
        if (reason.isEmpty() || reason.size() > 500) return reply::json(r, Json{{"message", "Give a reason of at most 500 characters"}}, Status::BadRequest);
        // Wrapped in std::string to compare the text; comparing the two char pointers would
        // compare addresses.
        if (std::string(progressOf(*o).status) != "completed")
            return reply::json(r, Json{{"message", "Only a delivered order can be returned"}}, Status::BadRequest);
        (*o)["return_requested"] = true;
        (*o)["return_reason"] = reason.toStdString();
        reply::json(r, Json{{"success", true}, {"message", "Return requested"}});
    });
    router.add("GET", "/api/student/orders/:id/whatsapp-share", [s](const Request& q, Response& r) {
        const auto uid = signedInUser(*s, q, r);
        if (!uid) return;
        const QString id = q.params.value(QStringLiteral("id"));
        const Json* o = userOrder(*uid, id);
        if (!o) return reply::json(r, Json{{"message", "Order not found"}}, Status::NotFound);
        // The id comes from the path but is used only after userOrder has found it among this
        // student's orders.
        const QString message = QStringLiteral("Track my printed notes order ") + id + QStringLiteral(": https://www.morventazqd.com/orders/") + id;
        // The message holds spaces, a colon and slashes, so it is percent-encoded to stay one
        // query value. The encoded result is plain ASCII, which makes fromLatin1 lossless.
        reply::json(r, Json{{"success", true},
                            {"data", {{"whatsapp_url", "https://wa.me/?text=" + QString::fromLatin1(QUrl::toPercentEncoding(message)).toStdString()}}}});
    });
    router.add("GET", "/pin/pincode/:pin", [s](const Request& q, Response& r) { pincodePlace(*s, q, r); });
}
