#pragma once
#include <QWidget>

#include "app/modules/checkout/checkout.h"

class QVBoxLayout;

// The profile's printed-book orders: a store of its own, fetched once when the page opens, drawn
// as offline placeholder, spinner, empty state or one card per book (each leading to its order
// tracking). The store's error is not shown: a failed fetch ends on the empty state.
class OrderedBooksSection : public QWidget {
    Q_OBJECT
public:
    explicit OrderedBooksSection(QWidget* parent = nullptr);

    OrderedBookStore& store() { return *store_; }
    // Starts the one fetch of this page's life.
    void start();

    // price + delivery charge − discount, each missing value counted as 0.
    static qint64 totalOf(const OrderedBookModel& book);
    // The "trackorder" arguments of a card.
    static QVariantMap trackArguments(const OrderedBookModel& book);

private:
    void rebuild();
    QWidget* bookCard(const OrderedBookModel& book);
    QWidget* emptyState();

    OrderedBookStore* store_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
