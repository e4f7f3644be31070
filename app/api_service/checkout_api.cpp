#include "app/api_service/checkout_api.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrl>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/storage/secure_token_store.h"

Q_LOGGING_CATEGORY(lcCheckoutApi, "pelskora.api.checkout")

using namespace json_kit;

namespace {

constexpr qint64 kTimeoutMs = 20'000;

QString checkoutSeg(const QString& id) { return EndPoints::encodeSegment(id); }

Json arrayOf(const Json& body, const char* member) {
    if (body.is_array()) return body;
    const Json& inner = valueAt(body, member);
    return inner.is_array() ? inner : Json::array();
}

QCoro::Task<HttpReply> sendRequest(HttpTransport* client, HttpRequest request) {
    auto call = ResilientFuture::withResilience(std::move(request), kTimeoutMs, client);
    co_return co_await std::move(call);
}

}  // namespace

GatewayOrder GatewayOrder::fromJson(const Json& json) {
    if (!json.is_object()) throw ModelReadError("GatewayOrder", "object", kindName(json));
    GatewayOrder order;
    order.id = textForm(valueAt(json, "id"));
    const Json& amount = valueAt(json, "amount");
    if (amount.is_number()) order.amountPaise = amount.get<qint64>();
    if (order.id.isEmpty()) throw ModelReadError("id", "text", "nothing");
    return order;
}

CheckoutApiError::CheckoutApiError(int status, const QString& message)
    : std::runtime_error(message.toStdString()), status_(status) {}

QString CheckoutApi::replyMessage(const HttpReply& reply) {
    const Json body = parse(reply.body);
    const Json& message = valueAt(body, "message");
    if (message.is_string() && !message.get<std::string>().empty()) return QString::fromStdString(message.get<std::string>());
    const Json& err = valueAt(valueAt(body, "err"), "message");
    if (err.is_string() && !err.get<std::string>().empty()) return QString::fromStdString(err.get<std::string>());
    return QStringLiteral("Request failed with status %1").arg(reply.statusCode);
}

QCoro::Task<HttpReply> CheckoutApi::send(QByteArray method, QString path, std::optional<Json> body, HttpHeaders extra) const {
    HttpRequest request;
    request.method = method;
    request.url = QUrl(EndPoints::api(path));
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    request.headers.merge(extra);
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    if (token) request.headers.set(QStringLiteral("Authorization"), *token);
    if (body) request.body = QByteArray::fromStdString(body->dump());
    auto sent = sendRequest(client_, request);
    co_return co_await std::move(sent);
}

QCoro::Task<GatewayOrder> CheckoutApi::createGatewayOrder(qint64 amountPaise) const {
    const Json body{{"amount", amountPaise}, {"currency", "INR"}, {"receipt", "order_receipt"}, {"payment_capture", "1"}};
    auto sent = send("POST", QStringLiteral("/payment/createOrder"), body);
    const HttpReply reply = co_await std::move(sent);
    if (reply.statusCode != 200) throw CheckoutApiError(reply.statusCode, replyMessage(reply));
    co_return GatewayOrder::fromJson(parse(reply.body));
}

QCoro::Task<QList<Json>> CheckoutApi::getAllUserOffers() const {
    try {
        auto sent = send("GET", QStringLiteral("/getAllUserOffers"), std::nullopt);
        const HttpReply reply = co_await std::move(sent);
        if (reply.statusCode != 200) throw CheckoutApiError(reply.statusCode, replyMessage(reply));
        QList<Json> out;
        for (const Json& item : arrayOf(parse(reply.body), "data"))
            if (item.is_object()) out.append(item);
        co_return out;
    } catch (const std::exception& e) {
        throw CheckoutApiError(0, QStringLiteral("Error fetching user offers: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> CheckoutApi::deleteAddress(QString addressId) const {
    HttpRequest request;
    request.method = "DELETE";
    request.url = QUrl(EndPoints::api(QStringLiteral("/deleteAddress/") + checkoutSeg(addressId)));
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    request.headers.set(QStringLiteral("Authorization"), token.value_or(QString()));
    HttpTransport* c = client_ ? client_ : &HttpTransport::current();
    // One try: a delete is not repeated behind the student's back. It still has a time-out:
    // without one a server that never answers would leave the edit sheet busy for good, its
    // buttons dead; timed out, the student gets the network-error toast and can try again.
    auto sent = ResilientFuture::sendOnce([c, request] { return c->start(request); }, kTimeoutMs);
    const HttpReply reply = co_await std::move(sent);
    if (reply.isSuccess()) co_return;
    // The parsed body is held here: a reference into a temporary would outlive it.
    const Json body = parse(reply.body);
    const Json& message = valueAt(body, "message");
    throw CheckoutApiError(reply.statusCode, message.is_null() ? QString() : textForm(message));
}

QString CheckoutApi::orderKey(const QString& gatewayOrderId) { return QStringLiteral("book-order:") + gatewayOrderId; }

QCoro::Task<BookOrderReply> CheckoutApi::postBookOrders(QString path, Json body, QString gatewayOrderId) const {
    BookOrderReply out;
    try {
        const HttpHeaders keyed = gatewayOrderId.isEmpty() ? HttpHeaders() : IdempotencyKey::on({}, orderKey(gatewayOrderId));
        auto sent = send("POST", path, body, keyed);
        const HttpReply reply = co_await std::move(sent);
        out.status = reply.statusCode;
        out.orders = arrayOf(parse(reply.body), "orders");
        out.message = reply.isSuccess() ? QString() : replyMessage(reply);
    } catch (const std::exception& e) {
        out.status = 0;
        out.message = QString::fromUtf8(e.what());
    }
    co_return out;
}

QCoro::Task<BookOrderReply> CheckoutApi::createBookOrders(Json rows, QString gatewayOrderId) const {
    auto sent = postBookOrders(QStringLiteral("/createBookOrderV2"), std::move(rows), std::move(gatewayOrderId));
    co_return co_await std::move(sent);
}

QCoro::Task<BookOrderReply> CheckoutApi::createOlderBookOrder(QString addressId, QList<qint64> prices, QStringList bookIds,
                                                              QString razorpayOrderId) const {
    Json ids = Json::array();
    for (const QString& id : bookIds) ids.push_back(id.toStdString());
    Json priceList = Json::array();
    for (qint64 price : prices) priceList.push_back(price);
    const Json body{{"Book_id", ids}, {"Address_id", addressId.toStdString()}, {"Price", priceList},
                    {"razorpay_order_id", razorpayOrderId.toStdString()}};
    auto sent = postBookOrders(QStringLiteral("/createBookOrder"), body, razorpayOrderId);
    co_return co_await std::move(sent);
}

// The reply's size, not its text, goes to the log: the orders hold the student's addresses.
QCoro::Task<QList<Json>> CheckoutApi::getAllUserBooks() const {
    // Signed out: nothing to ask for, and nothing is sent.
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    if (!token || token->isEmpty()) throw CheckoutApiError(401, QStringLiteral("Failed to fetch ordered books"));
    auto sent = send("GET", QStringLiteral("/getAllUserBook"), std::nullopt);
    const HttpReply reply = co_await std::move(sent);
    const QString size = QStringLiteral("%1 bytes").arg(reply.body.size());
    qCDebug(lcCheckoutApi).noquote() << "getAllUserBooks response: " + size;
    if (reply.statusCode == 500) {
        qCWarning(lcCheckoutApi).noquote() << "Server error: " + size;
        throw CheckoutApiError(500, QStringLiteral("Server error occurred"));
    }
    if (reply.statusCode != 200) {
        qCWarning(lcCheckoutApi).noquote() << QStringLiteral("API error: %1 - ").arg(reply.statusCode) + size;
        throw CheckoutApiError(reply.statusCode, QStringLiteral("Failed to fetch ordered books"));
    }
    const Json body = parse(reply.body);
    if (!body.is_array() && !valueAt(body, "data").is_array())
        throw CheckoutApiError(200, QStringLiteral("Failed to parse ordered books: the reply is not a list"));
    QList<Json> out;
    for (const Json& item : arrayOf(body, "data")) out.append(item);
    co_return out;
}

QCoro::Task<void> CheckoutApi::syncCourierStatus() const {
    auto sent = send("POST", QStringLiteral("/student/orders/sync-from-shiprocket"), std::nullopt);
    co_await std::move(sent);
}

QCoro::Task<int> CheckoutApi::requestReturn(QString orderId, QString reason) const {
    const Json body{{"reason", reason.toStdString()}};
    auto sent = send("POST", QStringLiteral("/student/orders/") + checkoutSeg(orderId) + QStringLiteral("/request-return"), body);
    const HttpReply reply = co_await std::move(sent);
    co_return reply.statusCode;
}

QCoro::Task<QString> CheckoutApi::shareLink(QString orderId) const {
    auto sent = send("GET", QStringLiteral("/student/orders/") + checkoutSeg(orderId) + QStringLiteral("/whatsapp-share"), std::nullopt);
    const HttpReply reply = co_await std::move(sent);
    if (reply.statusCode != 200) co_return QString();
    const Json body = parse(reply.body);
    const Json& link = valueAt(valueAt(body, "data"), "whatsapp_url");
    co_return link.is_string() ? QString::fromStdString(link.get<std::string>()) : QString();
}

QCoro::Task<std::optional<PincodePlace>> CheckoutApi::lookupPincode(QString root, QString pincode) const {
    HttpRequest request;
    request.method = "GET";
    request.url = QUrl(root + QStringLiteral("/pincode/") + QString::fromLatin1(QUrl::toPercentEncoding(pincode)));
    HttpTransport* c = client_ ? client_ : &HttpTransport::current();
    // One try of at most 4 s: the student is typing and can fill the fields by hand.
    auto sent = ResilientFuture::sendOnce([c, request] { return c->start(request); }, 4'000);
    const HttpReply reply = co_await std::move(sent);
    co_return placeFromLookup(reply);
}

std::optional<PincodePlace> CheckoutApi::placeFromLookup(const HttpReply& reply) {
    if (reply.statusCode != 200) return std::nullopt;
    const Json body = parse(reply.body);
    if (!body.is_array() || body.empty() || !body[0].is_object()) return std::nullopt;
    const Json& offices = valueAt(body[0], "PostOffice");
    if (!offices.is_array() || offices.empty() || !offices[0].is_object()) return std::nullopt;
    const Json& office = offices[0];
    const Json& district = valueAt(office, "District");
    const Json& place = district.is_null() ? valueAt(office, "Block") : district;
    const Json& state = valueAt(office, "State");
    return PincodePlace{place.is_null() ? QString() : textForm(place), state.is_null() ? QString() : textForm(state)};
}
