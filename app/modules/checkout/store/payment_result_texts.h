#pragma once
#include <QDateTime>
#include <QString>

#include "app/models/json_kit.h"

namespace payment_result {

// "1th Mar, 2026 | 03:07 PM": the day always followed by "th".
QString dateTimeText(const QDateTime& when);

// The receipt's pricing breakdown read leniently (numbers truncated; wrong kinds count as missing).
struct Breakdown {
    struct Line {
        QString name;
        qint64 unitPrice = 0;
    };
    QList<Line> books;
    qint64 deliveryAmount = 0;
    QString courier;
    QString couponCode;
    qint64 couponDiscount = 0;
    qint64 comboDiscount = 0;
    qint64 comboPercent = 0;
    qint64 grandTotal = 0;
    qint64 gstAmount = 0;
    qint64 gstRate = 18;
    static Breakdown from(const Json& map);
};

// The receipt's own book order body (one object, every value text).
Json receiptOrder(const QString& bookId, const QString& addressId, const QString& deliveryType, const QString& gatewayOrderId);

}  // namespace payment_result
