/*
 * Stateless rules that turn an ordered book's status, date, amounts and link into what is shown or
 * permitted.
 */
#include "app/modules/checkout/store/ordered_book_texts.h"

#include <QUrl>

namespace ordered_book_texts {

Pill pillOf(const QString& status) {
    const QString s = status.toLower();
    // Substrings are matched and these words win: "Shipped, delivered" gives done, not moving.
    if (s.contains(QLatin1String("complete")) || s.contains(QLatin1String("delivered"))) return Pill::done;
    if (s.contains(QLatin1String("processing")) || s.contains(QLatin1String("shipped")) || s.contains(QLatin1String("transit")))
        return Pill::moving;
    return Pill::neutral;
}

// Narrower than Pill::done: "Delivered" gets that pill but is not returnable.
bool canReturn(const QString& status) { return status.toLower().contains(QLatin1String("complete")); }

QString shortDate(const QDateTime& when) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    // Months count from 1, so March (3) reads index 2.
    return QString::number(d.day()) + QLatin1Char(' ') + QLatin1String(months[d.month() - 1]);
}

// For example, 500 + 40 − 60 gives 480.
qint64 total(const OrderedBookModel& b) { return b.price.value_or(0) + b.deliveryCharge.value_or(0) - b.discountPrice.value_or(0); }

bool shareLinkAllowed(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("whatsapp"));
}

// Both bounds are exclusive: 1200 gives 2 columns and 600 gives 1.
int columnsFor(int width) { return width > 1200 ? 3 : width > 600 ? 2 : 1; }

}  // namespace ordered_book_texts
