#pragma once
// The older "Buy Hardcopy Notes" list: every book with its combo price and counts, a quantity
// stepper per book and the total, less the multi-book offer from two copies on.
#include <QCoroTask>
#include <QWidget>

#include "app/modules/printed_notes/store/book_list_cart.h"

class QVBoxLayout;
class SubscriptionStore;

class BookListScreen : public QWidget {
    Q_OBJECT
public:
    explicit BookListScreen(QWidget* parent = nullptr);
    ~BookListScreen() override;

    const BookListCart& cart() const { return cart_; }
    void addBook(int position);
    void removeBook(int position);
    // "hardcopyaddressscreen" with the total (before truncation) and the copies.
    void purchase();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> loadBooks();
    QCoro::Task<void> loadOffer();
    void rebuild();
    QWidget* tile(int position, const GetAllBookModel& book);
    QWidget* bottomArea();

    SubscriptionStore* store_ = nullptr;
    BookListCart cart_;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* bottom_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
};
