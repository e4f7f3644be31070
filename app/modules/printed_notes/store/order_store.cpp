/*
 * Joins two server lists into the state of one order: the order itself from the student's book
 * orders, the delivery details from the ordered books with the same id. `load()` fills both halves
 * and emits `changed()`; `status()` and `stepIndex()` are worked out from them on each call.
 */
#include "app/modules/printed_notes/store/order_store.h"

#include <QPointer>

#include "app/modules/printed_notes/store/shop_format.h"

using namespace json_kit;

OrderStore::OrderStore(HttpTransport* client, QObject* parent) : QObject(parent), api_(client) {}

QString OrderStore::status() const {
    // A courier status wins over the order's own; with neither, the order counts as ORDERED. The
    // upper case matters, since `stepIndex()` compares whole capital words.
    if (!courierStatus_.isEmpty()) return courierStatus_.toUpper();
    const QString own = order_ ? order_->status.value_or(QString()) : QString();
    return own.isEmpty() ? QStringLiteral("ORDERED") : own.toUpper();
}

int OrderStore::stepIndex() const {
    const QString s = status();
    if (s == QLatin1String("CANCELLED") || s == QLatin1String("RETURNED") || s == QLatin1String("EXPIRED")) return -1;
    if (s == QLatin1String("DELIVERED") || s == QLatin1String("COMPLETE")) return 3;
    if (s == QLatin1String("OUT FOR DELIVERY")) return 2;
    if (s == QLatin1String("SHIPPED") || s == QLatin1String("IN TRANSIT")) return 1;
    // Any other status counts as the first step, so an unknown text still gets a valid place in
    // `steps()`.
    return 0;
}

QCoro::Task<void> OrderStore::load(QString orderId) {
    QPointer<OrderStore> self(this);
    loading_ = true;
    error_.reset();
    emit changed();
    auto ordersTask = api_.bookOrders();
    auto booksTask = api_.orderedBooks();
    // Both requests are already running before the first wait, so they overlap.
    const auto orders = co_await std::move(ordersTask);
    const auto books = co_await std::move(booksTask);
    if (!self) co_return;
    loading_ = false;
    order_.reset();
    if (!orders) {
        error_ = QStringLiteral("Could not load this order. Try again.");
        emit changed();
        co_return;
    }
    for (const GetAllUserOrderModel& o : *orders)
        if (o.sId.value_or(QString()) == orderId) order_ = o;
    if (!order_) {
        error_ = QStringLiteral("This order was not found.");
        emit changed();
        co_return;
    }
    courierStatus_.clear();
    detail_.clear();
    expected_.reset();
    tracking_.reset();
    // A failed ordered-books request counts as an empty list: the order still shows, without
    // courier details.
    for (const Json& b : books.value_or(QList<Json>())) {
        const QString id = textForm(valueAt(b, "orderId"));
        if (id != orderId) continue;
        courierStatus_ = valueAt(b, "status").is_null() ? QString() : textForm(valueAt(b, "status"));
        detail_ = valueAt(b, "srStatusDetail").is_null() ? QString() : textForm(valueAt(b, "srStatusDetail"));
        if (!valueAt(b, "srEtd").is_null()) expected_ = shop_format::readIsoDate(textForm(valueAt(b, "srEtd")));
        const QUrl link(valueAt(b, "srTrackingUrl").is_null() ? QString() : textForm(valueAt(b, "srTrackingUrl")));
        if (link.isValid() && (link.scheme() == QLatin1String("https") || link.scheme() == QLatin1String("http")) && !link.host().isEmpty())
            tracking_ = link;
        break;
    }
    emit changed();
}
