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
// The date in `pattern` (which starts with the day without a leading zero), the day then given
// its English ordinal ending. The date is the one the text names, never moved into this
// machine's zone: a zoned time gives its UTC date, one without a zone its own.
QString dated(const QString& iso, const QString& pattern) {
    const std::optional<QDateTime> parsed = model_time::parseIsoLenient(iso);
    if (!parsed) return QString();
    const QDate d = parsed->date();
    const QString day = QString::number(d.day());
    return day + ordinal(d.day()) + QLocale(QLocale::English).toString(d, pattern).mid(day.size());
}
}  // namespace

QString orderFormatDate(const QString& iso) { return dated(iso, QStringLiteral("d MMMM")); }

QString formatDate(const QString& iso) { return dated(iso, QStringLiteral("d MMMM yyyy")); }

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
