/*
 * Sends the rows of a paid order once and sorts the reply into created, pending or refused. A
 * reply of 200 or 201 ends it with the server's orders, while a missing reply or a 5xx hands the
 * same body to the offline queue. The task keeps its own copies of the rows and the order id, but
 * api is a reference, so the caller must keep it alive until the task ends.
 */
#include "app/modules/checkout/store/book_order_submission.h"

#include <QLoggingCategory>

#include "app/helpers/end_points.h"
#include "app/services/sync/offline_queue.h"

Q_LOGGING_CATEGORY(lcBookOrders, "pelskora.checkout.orders")

QCoro::Task<BookOrderOutcome> submitBookOrders(const CheckoutApi& api, QList<Json> rows, QString gatewayOrderId) {
    // An explicit array, so an empty list goes out as [] and not as null.
    Json body = Json::array();
    for (const Json& row : rows) body.push_back(row);
    auto call = api.createBookOrders(body, gatewayOrderId);
    const BookOrderReply reply = co_await std::move(call);
    BookOrderOutcome out;
    if (reply.status == 201 || reply.status == 200) {
        out.state = BookOrderOutcome::State::created;
        out.orders = reply.orders;
        co_return out;
    }
    if (reply.status == 0 || reply.status >= 500) {
        // The server may have seen nothing: send the same rows again later. The server creates
        // the orders once per gateway order, so a late duplicate only answers the orders made.
        try {
            OfflineQueue::instance().enqueue(CheckoutApi::orderKey(gatewayOrderId), QueuedMethod::post,
                                             QStringLiteral("book_order"),
                                             QUrl(EndPoints::api(QStringLiteral("/createBookOrderV2"))), body,
                                             OfflineQueue::signedHeaders());
            out.state = BookOrderOutcome::State::pending;
            co_return out;
        } catch (const std::exception& e) {
            // Without a queued copy the order cannot be reported as pending, so it ends as refused
            // with the reply's own status, which may here be 0 or 5xx.
            qCWarning(lcBookOrders).noquote() << "Could not keep the order for a later send: " << e.what();
            out.state = BookOrderOutcome::State::refused;
            out.message = reply.message;
            out.status = reply.status;
            co_return out;
        }
    }
    // Other statuses, such as 400, are final: nothing is queued, because the same rows would get
    // the same answer.
    out.state = BookOrderOutcome::State::refused;
    out.message = reply.message;
    out.status = reply.status;
    co_return out;
}
