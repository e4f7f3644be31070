#pragma once
// The details page of a book of the older grid: cover, volumes with their chapter index, and
// the buy bar that hands the book to the printed-books checkout.
#include <QWidget>

#include "app/models/book_model.h"

class HardcopyDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit HardcopyDetailsScreen(BookModel book, QWidget* parent = nullptr);

    // The combo price when it is above 0 and below the price, else the price.
    static qint64 effectivePrice(const BookModel& book);
    static bool comboApplies(const BookModel& book);
    // The index arguments of the volume at `position` (0-based).
    static QVariantMap indexArguments(const BookModel& book, int position);
    // "newcheckoutplan" with the book.
    static QVariantMap checkoutArguments(const BookModel& book);

private:
    BookModel book_;
};
