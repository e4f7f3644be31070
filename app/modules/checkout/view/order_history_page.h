#pragma once
#include <QPointer>

#include "app/modules/checkout/view/checkout_view_parts.h"

class SubscriptionStore;
class QVBoxLayout;

// "Order History": the student's printed-book orders from the app-wide SubscriptionStore,
// loaded when the page opens.
class OrderHistoryPage : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    explicit OrderHistoryPage(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void holdNames();

    QPointer<SubscriptionStore> store_;
    QVBoxLayout* list_ = nullptr;
    QWidget* listBox_ = nullptr;
    bool started_ = false;
    // Whether the cards were last laid out for a wide window (their larger type).
    bool wide_ = false;
};
