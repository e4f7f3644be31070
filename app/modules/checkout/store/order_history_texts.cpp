#include "app/modules/checkout/store/order_history_texts.h"

#include <QLocale>
#include <QStringList>

#include "app/models/model_time.h"

namespace order_history_texts {

QString ordinal(int day) {
    if (day >= 11 && day <= 13) return QStringLiteral("th");
    switch (day % 10) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

namespace {
QString dated(const QString& iso, const QString& rest) {
    const std::optional<QDateTime> parsed = model_time::parseIso(iso);
    if (!parsed) return QString();
    const QDate d = parsed->date();
    return QString::number(d.day()) + ordinal(d.day()) + QLatin1Char(' ') + QLocale(QLocale::English).toString(d, rest);
}
}  // namespace

QString orderFormatDate(const QString& iso) { return dated(iso, QStringLiteral("MMMM")); }

QString formatDate(const QString& iso) { return dated(iso, QStringLiteral("MMMM yyyy")); }

QString addressLine(const GetAllUserOrderModel& o) {
    QStringList parts;
    for (const auto* v : {&o.buildingNumber, &o.landMark, &o.city, &o.state})
        if (*v && !(*v)->isEmpty()) parts.append(**v);
    if (o.pincode) parts.append(QString::number(*o.pincode));
    return parts.join(QStringLiteral(", "));
}

QString deliveryLine(const GetAllUserOrderModel& o) {
    if (o.status.value_or(QString()) == QLatin1String("Completed"))
        return QStringLiteral("Order delivered on ") + formatDate(o.deliverDate.value_or(QString()));
    return QStringLiteral("Order Pending");
}

}  // namespace order_history_texts
