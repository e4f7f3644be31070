#pragma once
#include "app/core/app_export.h"
// The printed-notes shop's own server conversations: the newer catalogue's book list, the coupon
// check, the payment start (the server prices the cart and creates the gateway order), the order
// list and the ordered books' courier status. The book orders after a payment go through the
// checkout's calls (one offline-queue road for every shop). One request per
// call through the client it holds, with "Content-Type" and the stored token as "Authorization"
// (the empty text when none is stored). No payment credential passes through here: the server
// checks every order against the paid gateway order it names.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"

class HttpTransport;
struct GetAllUserOrderModel;

class APP_EXPORT PrintedNotesApi {
public:
    static constexpr qint64 kCatalogueTimeoutMs = 12'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit PrintedNotesApi(HttpTransport* client = nullptr) : client_(client) {}

    // GET "/getAllBook": the book objects (a bare list, or the list in "data"); throws on any
    // other status or shape.
    QCoro::Task<QList<Json>> catalogueBooks() const;
    // POST "/book-coupon/validate"; the reply as an object (another body gives {}). Throws on a
    // transport failure.
    QCoro::Task<Json> validateCoupon(QString code, QStringList bookIds, qint64 subtotal) const;
    // POST "/v2/checkout/init" with `body`; the reply as an object (another body gives {}).
    QCoro::Task<Json> startPayment(Json body) const;
    // GET "/getAllUserBookOrder": the orders, or none when the request failed or was refused.
    QCoro::Task<std::optional<QList<GetAllUserOrderModel>>> bookOrders() const;
    // GET "/getAllUserBook": the ordered books with their courier status (objects as sent), or
    // none on a failure.
    QCoro::Task<std::optional<QList<Json>>> orderedBooks() const;

    // The message of a reply: its "message", else "error", else "Server error <status>".
    static QString replyMessage(const HttpReply& reply);

private:
    QCoro::Task<HttpReply> send(QByteArray method, QString path, std::optional<Json> body, qint64 timeoutMs) const;
    HttpTransport* client_;
};
