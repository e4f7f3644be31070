/*
 * Declares a page widget that holds its order list, loading flag and optional error privately and
 * exposes them through read-only accessors.
 */
#pragma once
// The student's printed-book orders, newest first, each opening its tracking page.
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/printed_notes/store/book_order_row.h"

class QVBoxLayout;

class MyOrdersScreen : public QWidget {
    Q_OBJECT
public:
    explicit MyOrdersScreen(QWidget* parent = nullptr);

    // Returns a reference into this screen, so it must not outlive the screen.
    const QList<BookOrderRow>& orders() const { return orders_; }
    bool loading() const { return loading_; }
    std::optional<QString> error() const { return error_; }
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* row(const BookOrderRow& order);

    QList<BookOrderRow> orders_;
    // Starts true, so `loading()` already reports loading on a newly built screen.
    bool loading_ = true;
    bool started_ = false;
    std::optional<QString> error_;
    QVBoxLayout* column_ = nullptr;
    quint64 seq_ = 0;
};
