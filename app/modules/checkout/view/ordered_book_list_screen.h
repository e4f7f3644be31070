#pragma once
#include <QCoroTask>
#include <QPointer>

#include "app/modules/checkout/store/ordered_book_store.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class QVBoxLayout;
class QGridLayout;

// "My Orders": the student's ordered books as cards (open tracking; long press or the menu key
// for sharing and a return); a refresh pulls the courier's states first.
class OrderedBookListScreen : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    // `store`: its own store (owned when it has no parent).
    explicit OrderedBookListScreen(OrderedBookStore* store, QWidget* parent = nullptr);
    OrderedBookStore* store() const { return store_; }
    QCoro::Task<void> refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* card(const OrderedBookModel& book, QWidget* parent);
    QCoro::Task<void> showActions(OrderedBookModel book);
    QCoro::Task<void> shareViaWhatsApp(OrderedBookModel book);
    QCoro::Task<void> requestReturn(OrderedBookModel book);

    QPointer<OrderedBookStore> store_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    int columns_ = 0;
    bool started_ = false;
};
