#pragma once
// The older book list's cart: one entry per copy added, a quantity per catalogue position, and
// the total to which the multi-book offer applies from two copies on.
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "app/models/get_all_book_model.h"

struct BookListCart {
    QVariantList entries;       // {"bookId", "bookName", "price", "bookImg"?, "bookType"?} per copy
    QList<qint64> quantities;   // per catalogue position
    std::optional<QString> discountText;  // the offer's "discount"

    void resetFor(qsizetype catalogueSize);
    qint64 quantityAt(qsizetype position) const { return position >= 0 && position < quantities.size() ? quantities[position] : 0; }
    void add(qsizetype position, const GetAllBookModel& book);
    void remove(qsizetype position, const QString& bookId);
    // Sum of the copies' full prices, less the offer's percentage with two or more copies.
    double total() const;
    // What the screen writes: the total truncated toward zero.
    qint64 shownTotal() const;
    bool anyQuantity() const;

    // A number as received ("price", "comboPrice") as a real, 0 when absent.
    static double numberOf(const std::optional<Json>& value);
    // The combo price applies when 0 < combo < price.
    static bool comboApplies(const GetAllBookModel& book);
};

// The confirmation's order lines: the copies grouped by "bookId" in first-seen order.
struct OrderLine {
    QVariantMap book;  // the first copy's map
    qint64 quantity = 1;
    static QList<OrderLine> group(const QVariantList& selectedBooks);
};

namespace older_shop {

// The older grid's columns for a window width: 4 from 1024, 3 above 600, else 2.
inline int gridColumns(int width) { return width >= 1024 ? 4 : width > 600 ? 3 : 2; }
// An address's one line: building, landmark, city, state and PIN code that are not empty.
QString addressLine(const QString& building, const QString& landmark, const QString& city, const QString& state,
                    std::optional<qint64> pincode);

}  // namespace older_shop
