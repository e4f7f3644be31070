/*
 * Keeps the older cart as two records that change together: one map per copy, and a counter per
 * catalogue position. Adding and removing update both, the total is worked out from the copies
 * alone, and grouping folds the copies into order lines.
 */
#include "app/modules/printed_notes/store/book_list_cart.h"

#include <cmath>

#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/store/shop_variant.h"

void BookListCart::resetFor(qsizetype size) { quantities = QList<qint64>(size, 0); }

double BookListCart::numberOf(const std::optional<Json>& value) {
    // A price that arrives as text counts as 0, like an absent one.
    return value && value->is_number() ? value->get<double>() : 0.0;
}

bool BookListCart::comboApplies(const GetAllBookModel& book) {
    // Both prices lose their fraction before they are compared, so a combo of 499.2 against a
    // price of 499.9 doesn't apply: 499 is not below 499.
    const qint64 price = qint64(std::trunc(numberOf(book.price)));
    const qint64 combo = qint64(std::trunc(numberOf(book.comboPrice)));
    return combo > 0 && combo < price;
}

void BookListCart::add(qsizetype position, const GetAllBookModel& book) {
    if (position < 0) return;
    // A position past the end grows the list with zeros: position 5 with three counters makes six.
    if (position >= quantities.size()) quantities.resize(position + 1, 0);
    quantities[position] += 1;
    QVariantMap entry{{QStringLiteral("bookId"), book.id.value_or(QString())},
                      {QStringLiteral("bookName"), book.bookName.value_or(QString())},
                      {QStringLiteral("price"), book.price ? shop_variant::fromJson(*book.price) : QVariant(qint64(0))}};
    if (book.bookImg) entry.insert(QStringLiteral("bookImg"), *book.bookImg);
    if (book.bookType) entry.insert(QStringLiteral("bookType"), *book.bookType);
    entries.append(entry);
}

void BookListCart::remove(qsizetype position, const QString& bookId) {
    if (quantityAt(position) <= 0) return;
    quantities[position] -= 1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].toMap().value(QStringLiteral("bookId")).toString() == bookId) {
            // Drops one copy only, the earliest with this id, so the others keep counting in the
            // total.
            entries.removeAt(i);
            break;
        }
}

double BookListCart::total() const {
    double sum = 0;
    for (const QVariant& e : entries) sum += e.toMap().value(QStringLiteral("price")).toDouble();
    // The offer needs two copies, of the same book or not. With a discount of "10", copies at 300
    // and 200 come to 500 * 0.9 = 450, while a single 300 stays 300. Text that isn't a plain
    // number, such as "10%", gives no discount.
    if (entries.size() < 2) return sum;
    bool ok = false;
    const double discount = discountText ? discountText->trimmed().toDouble(&ok) : 0.0;
    return sum * (1.0 - (ok ? discount : 0.0) / 100.0);
}

qint64 BookListCart::shownTotal() const { return qint64(std::trunc(total())); }

bool BookListCart::anyQuantity() const {
    for (qint64 q : quantities)
        if (q > 0) return true;
    return false;
}

QList<OrderLine> OrderLine::group(const QVariantList& selected) {
    QList<OrderLine> lines;
    for (const QVariant& v : selected) {
        const QVariantMap book = v.toMap();
        const QString id = book.value(QStringLiteral("bookId")).toString();
        bool found = false;
        // Ids A, B, A give A with quantity 2, then B with 1.
        for (OrderLine& l : lines)
            if (l.book.value(QStringLiteral("bookId")).toString() == id) {
                ++l.quantity;
                found = true;
                break;
            }
        if (!found) lines.append(OrderLine{book, 1});
    }
    return lines;
}

namespace older_shop {

QString addressLine(const QString& building, const QString& landmark, const QString& city, const QString& state,
                    std::optional<qint64> pincode) {
    QStringList parts{building, landmark, city, state};
    // Tested for presence, not value, so a PIN code of 0 would be written.
    if (pincode) parts << QString::number(*pincode);
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty()) kept << p;
    return kept.join(QStringLiteral(", "));
}

}  // namespace older_shop
