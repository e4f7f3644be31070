#pragma once
// One printed-book order as the orders list shows it, and the list's order: dated orders first,
// newest first, then the undated ones.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/get_all_user_order_model.h"

struct BookOrderRow {
    enum class Tone { delivered, shipped, cancelled, ordered };

    QString productName;  // "Hardcopy notes" when the order has none
    QString status;       // in capitals; "ORDERED" when absent
    qint64 amount = 0;
    std::optional<QDateTime> date;
    QString productImage;
    QString place;  // "City, State" (the parts that are not blank)
    GetAllUserOrderModel source;

    bool isComplimentary() const { return amount <= 0; }
    Tone tone() const { return toneOf(status); }
    // The tracking page's arguments for this order.
    QVariantMap trackArguments() const;

    static BookOrderRow from(const GetAllUserOrderModel& order);
    static Tone toneOf(const QString& status);
    static QList<BookOrderRow> sorted(QList<BookOrderRow> rows);
};
