#pragma once
// The older shop window: a grid of every printed book, a cart kept on this page, and the tray
// that hands the chosen books to the printed-books checkout. Its store comes with the route.
#include <QWidget>

#include "app/modules/printed_notes/store/hardcopy_store.h"

class QGridLayout;
class QVBoxLayout;

class PurchaseHardcopyScreen : public QWidget {
    Q_OBJECT
public:
    PurchaseHardcopyScreen(HardcopyStore* store, QWidget* parent = nullptr);

    HardcopyStore* store() const { return store_; }
    // The cart: catalogue positions, in the order they were added.
    const QList<int>& cart() const { return cart_; }
    void toggle(int position);
    void removeFromCart(int position);
    // "newcheckoutplan" with {"books", "totalPrice"}.
    QVariantMap handOver() const;
    qint64 total() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* card(int position);
    QWidget* tray();

    HardcopyStore* store_;
    QList<int> cart_;
    bool started_ = false;
    int columns_ = 2;
    QVBoxLayout* column_ = nullptr;
    QWidget* tray_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
};
