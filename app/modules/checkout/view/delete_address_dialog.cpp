/*
 * Asks whether a saved address should go and performs the deletion, as two independent coroutines.
 * confirmDeleteAddress() shows a small card whose buttons close it with a bool, and turns that
 * result into the answer. deleteAddressOnServer() makes the request and reports the outcome as
 * text, where an empty string means success. Neither calls the other, so confirming alone deletes
 * nothing: the caller has to act on true.
 */
#include "app/modules/checkout/view/delete_address_dialog.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/api_service/checkout_api.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

namespace {

class DeleteAddressDialog : public QWidget {
public:
    DeleteAddressDialog() {
        setObjectName(QStringLiteral("DeleteAddressDialog"));
        setMinimumWidth(340);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(22, 20, 22, 18);
        column->setSpacing(10);
        column->addWidget(checkout_view::text(QStringLiteral("Delete address?"),
                                              restyled(AppTokens::titleMd, 700, AppTokens::ink), this));
        auto* body = checkout_view::text(QStringLiteral("This address will be removed from your saved list."),
                                         restyled(AppTokens::body, 0, AppTokens::ink2), this);
        column->addWidget(body);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cancel = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(),
                                                  [this] { kit_host::close(this, false); }, 40, this);
        cancel->setObjectName(QStringLiteral("deleteCancel"));
        cancel->setAccessibleName(QStringLiteral("Cancel"));
        auto* confirm = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::danger, QStringLiteral("Delete"), QString(),
                                                   [this] { kit_host::close(this, true); }, 40, this);
        confirm->setObjectName(QStringLiteral("deleteConfirm"));
        confirm->setAccessibleName(QStringLiteral("Delete"));
        row->addWidget(cancel);
        row->addWidget(confirm);
        column->addLayout(row);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(rect(), 20, 20);
    }
};

}  // namespace

QCoro::Task<bool> confirmDeleteAddress(QWidget* context) {
    auto shown = kit_host::showDialog(context, new DeleteAddressDialog);
    const QVariant answer = co_await std::move(shown);
    // The type is checked before the value because QVariant converts freely: an int 1 would also
    // give true from toBool(). A dialog that closes with an invalid QVariant counts as "no".
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

// The id is taken by value so that the coroutine frame keeps its own copy while the request is
// suspended.
QCoro::Task<QString> deleteAddressOnServer(QString addressId) {
    const CheckoutApi api;
    try {
        auto call = api.deleteAddress(addressId);
        co_await std::move(call);
        co_return QString();
    } catch (const CheckoutApiError& e) {
        // An empty message would read as success to the caller, so it is replaced by a fixed text.
        co_return e.message().isEmpty() ? QStringLiteral("Could not delete address.") : e.message();
    } catch (const std::exception&) {
        // Other standard exceptions are all shown as a network error and their own text is
        // dropped.
        co_return QStringLiteral("Network error while deleting address.");
    }
}
