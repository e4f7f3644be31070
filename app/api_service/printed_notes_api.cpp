/*
 * Talks to the printed-notes shop: each public call builds its path and body, passes them through
 * send, which adds the headers and makes one request, and then reads the reply. The calls differ
 * in how they report failure. The catalogue throws on a bad status or shape, the coupon and
 * payment calls return whatever object the body holds, and the two order reads turn every standard
 * exception into none.
 */
#include "app/api_service/printed_notes_api.h"

#include <QLoggingCategory>

#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/models/get_all_user_order_model.h"
#include "app/services/storage/secure_token_store.h"

using namespace json_kit;

namespace {

// Swallows parse errors, so an HTML error page or a bare list both come back as {} and callers can
// look up members without checking the shape first.
Json objectOf(const QByteArray& body) {
    try {
        const Json j = parse(body);
        return j.is_object() ? j : Json::object();
    } catch (const std::exception&) {
        return Json::object();
    }
}

}  // namespace

QString PrintedNotesApi::replyMessage(const HttpReply& reply) {
    const Json body = objectOf(reply.body);
    // The order sets the priority, and an empty text counts as absent: {"message": "", "error":
    // "Sold out"} gives "Sold out", while a 502 with an HTML body falls through to "Server error
    // 502".
    for (const char* key : {"message", "error"}) {
        const Json& v = valueAt(body, key);
        if (v.is_string() && !v.get<std::string>().empty()) return QString::fromStdString(v.get<std::string>());
    }
    return QStringLiteral("Server error %1").arg(reply.statusCode);
}

QCoro::Task<HttpReply> PrintedNotesApi::send(QByteArray method, QString path, std::optional<Json> body,
                                             qint64 timeoutMs) const {
    HttpRequest request;
    request.method = method;
    request.url = QUrl(EndPoints::api(path));
    auto read = SecureTokenStore::instance().readToken();
    const std::optional<QString> token = co_await std::move(read);
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    // Set even when no token is stored, so the header is present on every request, with an empty
    // value for a signed-out user.
    request.headers.set(QStringLiteral("Authorization"), token.value_or(QString()));
    if (body) request.body = QByteArray::fromStdString(body->dump());
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, timeoutMs);
    co_return co_await std::move(call);
}

QCoro::Task<QList<Json>> PrintedNotesApi::catalogueBooks() const {
    auto sent = send("GET", QStringLiteral("/getAllBook"), std::nullopt, kCatalogueTimeoutMs);
    const HttpReply reply = co_await std::move(sent);
    if (reply.statusCode != 200) throw std::runtime_error("book list status " + std::to_string(reply.statusCode));
    const Json body = parse(reply.body);
    // Points into body rather than copying it, so body must stay alive until the loop below is
    // done.
    const Json* list = &body;
    if (body.is_object()) list = &valueAt(body, "data");
    if (!list->is_array()) throw std::runtime_error("book list is not a list");
    QList<Json> books;
    for (const Json& m : *list)
        if (m.is_object()) books.append(m);
    co_return books;
}

QCoro::Task<Json> PrintedNotesApi::validateCoupon(QString code, QStringList bookIds, qint64 subtotal) const {
    Json ids = Json::array();
    for (const QString& id : bookIds) ids.push_back(id.toStdString());
    const Json body{{"code", code.trimmed().toStdString()}, {"book_ids", ids}, {"subtotal", subtotal}};
    auto sent = send("POST", QStringLiteral("/book-coupon/validate"), body, 0);
    const HttpReply reply = co_await std::move(sent);
    // The status code is not looked at here or in startPayment: a refusal with a JSON object body
    // reaches the caller as that object, so the caller has to tell success from refusal by its
    // members.
    co_return objectOf(reply.body);
}

QCoro::Task<Json> PrintedNotesApi::startPayment(Json body) const {
    auto sent = send("POST", QStringLiteral("/v2/checkout/init"), std::move(body), 0);
    const HttpReply reply = co_await std::move(sent);
    co_return objectOf(reply.body);
}

QCoro::Task<std::optional<QList<GetAllUserOrderModel>>> PrintedNotesApi::bookOrders() const {
    try {
        auto sent = send("GET", QStringLiteral("/getAllUserBookOrder"), std::nullopt, 0);
        const HttpReply reply = co_await std::move(sent);
        if (reply.statusCode != 200) {
            qCInfo(lcApi).noquote() << "book orders failed: status" << reply.statusCode;
            co_return std::nullopt;
        }
        const Json body = parse(reply.body);
        // None means the orders could not be read, while an empty list means the server answered
        // with no orders; keep the two apart. Unlike the two book lists, a list wrapped in "data"
        // is not accepted here.
        if (!body.is_array()) co_return std::nullopt;
        QList<GetAllUserOrderModel> orders;
        for (const Json& m : body)
            if (m.is_object()) orders.append(GetAllUserOrderModel::fromJson(m));
        co_return orders;
    } catch (const std::exception& e) {
        qCInfo(lcApi).noquote() << "book orders failed: " << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<Json>>> PrintedNotesApi::orderedBooks() const {
    try {
        auto sent = send("GET", QStringLiteral("/getAllUserBook"), std::nullopt, 0);
        const HttpReply reply = co_await std::move(sent);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json body = parse(reply.body);
        const Json& list = body.is_object() ? valueAt(body, "data") : body;
        if (!list.is_array()) co_return std::nullopt;
        QList<Json> out;
        for (const Json& m : list)
            if (m.is_object()) out.append(m);
        // Elements that are not objects have been skipped, so the result can be shorter than the
        // server's list.
        co_return out;
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}
