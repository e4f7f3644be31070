#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/get_address_model.h"
#include "app/modules/checkout/view/checkout_view_parts.h"

class QVBoxLayout;
class SubscriptionStore;
namespace sheet_parts { class CtaButton; }

// "Shipping address": pick one saved address and a delivery speed; add, edit and delete
// addresses. Closes with {"address_id", "pincode", "delivery_type"} on "Continue to payment".
class V2AddressPickerScreen : public checkout_view::ScaffoldPage {
    Q_OBJECT
public:
    explicit V2AddressPickerScreen(QWidget* parent = nullptr);

    const QString& deliveryType() const { return deliveryType_; }
    const std::optional<QString>& selectedId() const { return selected_; }
    // The result the confirm closes with, for `record`.
    QVariantMap resultFor(const GetAddressModel& record) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> addNew();
    QCoro::Task<void> edit(GetAddressModel record);
    QCoro::Task<void> deleteAddress(GetAddressModel record);
    void confirm();
    void rebuild();
    QList<GetAddressModel> listed() const;

    QPointer<SubscriptionStore> store_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    std::optional<QString> selected_;
    QString deliveryType_ = QStringLiteral("standard");
    bool started_ = false;
};
