#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QCoroTask>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"

class HttpTransport;

// A gateway order the backend created for a payment: the client reads its id only.
struct APP_EXPORT GatewayOrder {
    QString id;
    qint64 amountPaise = 0;
    static GatewayOrder fromJson(const Json& json);
};

// A refused or failed checkout call: the reply's "message", else its status, never the raw body.
class APP_EXPORT CheckoutApiError : public std::runtime_error {
public:
    CheckoutApiError(int status, const QString& message);
    int status() const { return status_; }
    QString message() const { return QString::fromStdString(what()); }
    // True when the request may be sent again later (no reply, or a 5xx).
    bool retryable() const { return status_ == 0 || status_ >= 500; }

private:
    int status_;
};

// What the public PIN-code lookup knows of a code.
struct APP_EXPORT PincodePlace {
    QString city;
    QString state;
};

// How the "/createBookOrderV2" call ended.
struct APP_EXPORT BookOrderReply {
    int status = 0;       // 0 when no reply came
    Json orders;          // the created (or already created) orders: an array
    QString message;      // the reply's "message", else its status
};

// The checkout's own calls: the gateway order, user offers, address delete, the book orders with
// their status, ordered books, courier sync, return requests, the order's share link and the
// public PIN-code lookup (on its own root). Transport passed in; replies decoded in one place.
class APP_EXPORT CheckoutApi {
public:
    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit CheckoutApi(HttpTransport* client = nullptr) : client_(client) {}

    // POST "/payment/createOrder" {"amount" (paise), "currency" "INR", "receipt" "order_receipt",
    // "payment_capture" "1"}; the created order on 200, else CheckoutApiError.
    QCoro::Task<GatewayOrder> createGatewayOrder(qint64 amountPaise) const;
    // GET "/getAllUserOffers": the offers listed for the student (raw objects, server's order).
    QCoro::Task<QList<Json>> getAllUserOffers() const;
    // DELETE "/deleteAddress/<id>", one try; a refusal throws CheckoutApiError with the reply's
    // "message" ("" when it has none), no reply throws what the transport threw.
    QCoro::Task<void> deleteAddress(QString addressId) const;
    // POST "/createBookOrderV2" with the rows; never throws: the status (0 without a reply).
    // Sent with the key of the gateway order it is for, when given (the key its queued replay
    // carries too): the server makes one order per payment however often it arrives.
    QCoro::Task<BookOrderReply> createBookOrders(Json rows, QString gatewayOrderId = {}) const;
    // The idempotency key of the orders of one gateway order.
    static QString orderKey(const QString& gatewayOrderId);
    // POST "/createBookOrder" {"Book_id", "Address_id", "Price", "razorpay_order_id"} (the older
    // shop); never throws: the status (0 without a reply) and the created orders.
    QCoro::Task<BookOrderReply> createOlderBookOrder(QString addressId, QList<qint64> prices, QStringList bookIds,
                                                     QString razorpayOrderId) const;
    // GET "/getAllUserBook": the student's ordered books (raw objects).
    QCoro::Task<QList<Json>> getAllUserBooks() const;
    // POST "/student/orders/sync-from-shiprocket": the server pulls the courier's states; the
    // reply is not read (throws only when no reply came).
    QCoro::Task<void> syncCourierStatus() const;
    // POST "/student/orders/<id>/request-return" {"reason"}: the reply's status.
    QCoro::Task<int> requestReturn(QString orderId, QString reason) const;
    // GET "/student/orders/<id>/whatsapp-share": "data"."whatsapp_url" ("" on any other reply).
    QCoro::Task<QString> shareLink(QString orderId) const;
    // GET "<root>/pincode/<pin>" (public, no headers, one try of 4 s): the district (or block)
    // and state of the first post office; none for any other reply. Throws on no reply.
    QCoro::Task<std::optional<PincodePlace>> lookupPincode(QString root, QString pincode) const;
    // The place in a lookup reply ([{"PostOffice": [{"District", "Block", "State"}]}]).
    static std::optional<PincodePlace> placeFromLookup(const HttpReply& reply);
    // The reply's "message", else "Request failed with status <n>".
    static QString replyMessage(const HttpReply& reply);

private:
    QCoro::Task<HttpReply> send(QByteArray method, QString path, std::optional<Json> body, HttpHeaders extra = {}) const;
    // Posts book orders and reads the reply's "orders"; a failure is the reply's status and message.
    QCoro::Task<BookOrderReply> postBookOrders(QString path, Json body, QString gatewayOrderId) const;
    HttpTransport* client_;
};
