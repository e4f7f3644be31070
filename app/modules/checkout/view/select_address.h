#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>

#include "app/models/json_kit.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class NewSubscriptionStore;
class QVBoxLayout;

// "Select Address": the saved addresses at the typed PIN code; picking one checks the couriers
// (unless the store already has them) and leads to the courier choice. Works on the checkout's store.
class SelectAddress : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    SelectAddress(QString pincode, QList<Json> books, NewSubscriptionStore* store, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadAddresses();
    void selectAddress(const Json& address);
    QCoro::Task<void> checkServiceability();
    QCoro::Task<void> navigateToDeliveryType();
    QCoro::Task<void> navigateToAddAddress();
    void rebuild();
    // The empty view's button: 320 wide on a window wider than 600, the full width otherwise.
    void fitAddButton();

    QString pincode_;
    QList<Json> books_;
    QPointer<NewSubscriptionStore> store_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QPointer<QWidget> addButton_;  // the empty view's "Add New Address", while it is shown
    QString drawnSelectedId_;  // the address the cards showed before they were built anew
    bool started_ = false;
};
