#pragma once
#include <QCoroTask>
#include <QList>
#include <optional>

#include "app/api_service/checkout_api.h"
#include "app/core/network/internet_store.h"
#include "app/modules/checkout/store/checkout_records.h"

// The student's ordered printed books. Each fetch checks the connection first.
class OrderedBookStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    explicit OrderedBookStore(QObject* parent = nullptr);
    // For tests: the API to call (not owned).
    explicit OrderedBookStore(const CheckoutApi* api, QObject* parent = nullptr);

    // Forgets the student's books (sign-out); a load under way is dropped.
    void clearAll();

    bool isLoading() const { return isLoading_; }
    const QList<OrderedBookModel>& orderedBooks() const { return orderedBooks_; }
    const std::optional<QString>& error() const { return error_; }

    // Loads "/getAllUserBook"; the newest call wins.
    QCoro::Task<void> getAllUserBooks();
    // Asks the server to pull the courier's states (offline: sets `error`); tells nobody.
    QCoro::Task<void> syncFromShiprocket();

signals:
    void isLoadingChanged(bool loading);
    void changed();

private:
    const CheckoutApi& api() const { return api_ ? *api_ : ownApi_; }
    CheckoutApi ownApi_;
    const CheckoutApi* api_ = nullptr;
    bool isLoading_ = false;
    QList<OrderedBookModel> orderedBooks_;
    std::optional<QString> error_;
    int generation_ = 0;
};
