#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "app/api_service/checkout_api.h"

// How sending a paid order's rows ended: created by the server (or already created for this
// gateway order), held in the offline queue to be sent again (no connection, no reply or a 5xx),
// or refused with the server's reason.
struct BookOrderOutcome {
    enum class State { created, pending, refused };
    State state = State::refused;
    Json orders = Json::array();  // the created orders (created only)
    QString message;              // the refusal's reason (refused only)
    int status = 0;               // the reply's status (refused only; 0 without a reply)
};

// Sends the rows of a paid order to "/createBookOrderV2"; on no connection, no reply or a 5xx
// the rows go to the offline queue under the key "book-order:<gateway order id>" (replacing a
// pending copy), so one payment never creates its orders twice.
QCoro::Task<BookOrderOutcome> submitBookOrders(const CheckoutApi& api, QList<Json> rows, QString gatewayOrderId);
