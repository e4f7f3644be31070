#pragma once
// The tracking page's store: one order (by its id) from the student's book orders, and the
// courier's view of it from the ordered books (status, expected delivery, tracking link).
#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <optional>

#include "app/api_service/printed_notes_api.h"
#include "app/models/get_all_user_order_model.h"

class OrderStore : public QObject {
    Q_OBJECT
public:
    // The courier's steps, in order.
    static QStringList steps() {
        return {QStringLiteral("ORDERED"), QStringLiteral("SHIPPED"), QStringLiteral("OUT FOR DELIVERY"), QStringLiteral("DELIVERED")};
    }

    explicit OrderStore(HttpTransport* client = nullptr, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    std::optional<QString> error() const { return error_; }
    const std::optional<GetAllUserOrderModel>& order() const { return order_; }
    // The courier's status in capitals (the order's own when the courier has none yet).
    QString status() const;
    // How far along the steps the order is (0 … 3); -1 for a cancelled or returned order.
    int stepIndex() const;
    std::optional<QDateTime> expectedDate() const { return expected_; }
    QString statusDetail() const { return detail_; }
    // The courier's tracking page, only when it is an http(s) address.
    std::optional<QUrl> trackingLink() const { return tracking_; }

    QCoro::Task<void> load(QString orderId);

signals:
    void changed();

private:
    PrintedNotesApi api_;
    bool loading_ = false;
    std::optional<QString> error_;
    std::optional<GetAllUserOrderModel> order_;
    QString courierStatus_;
    QString detail_;
    std::optional<QDateTime> expected_;
    std::optional<QUrl> tracking_;
};
