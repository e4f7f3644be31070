#pragma once
// The tracking page of one book order: the order's record and its courier status (the steps,
// the expected delivery date and the courier's tracking link). Its store comes with the route.
#include <QWidget>

#include "app/modules/printed_notes/store/order_store.h"

class QVBoxLayout;

class TrackOrderScreen : public QWidget {
    Q_OBJECT
public:
    TrackOrderScreen(QString orderId, OrderStore* store, QWidget* parent = nullptr);
    OrderStore* store() const { return store_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addSteps();

    QString orderId_;
    OrderStore* store_;
    bool started_ = false;
    QVBoxLayout* column_ = nullptr;
};
