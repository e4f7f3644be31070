/*
 * Puts AddressForm into a scrolling sheet and runs its saving and deleting as coroutines. With a
 * record it is the edit sheet and can delete; without one it is the add sheet, which can start
 * from an AddressDraft and copies every edit back into it. save() and remove() keep the form busy
 * during their server calls and close the sheet through kit_host. The two functions in `checkout`
 * show a sheet and finish when its showing has ended.
 */
#include "app/modules/checkout/view/address_sheets.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/view/address_draft.h"
#include "app/modules/checkout/view/address_form.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/modules/checkout/view/delete_address_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

namespace {

// The widest the form grows; a wider sheet keeps it in its middle.
constexpr int kAddressSheetMaxWidth = 600;
ApiService::AddressFields fieldsOf(const AddressFormResult& r) {
    ApiService::AddressFields f;
    f.buildingNumber = r.building;
    f.landmark = r.landmark;
    f.pincode = r.pincode;
    f.city = r.city;
    f.state = r.state;
    f.phone = r.phone;
    f.name = r.name;
    // The form shows no email field; this is the value it was opened with, passed through.
    f.email = r.email;
    return f;
}
}  // namespace

// A draft given together with a record is dropped, so editing a saved address does not touch a
// half-typed new one.
AddressSheet::AddressSheet(std::optional<GetAddressModel> record, AddressDraft* draft, QWidget* parent)
    : QWidget(parent), record_(std::move(record)), draft_(record_ ? nullptr : draft) {
    setObjectName(record_ ? QStringLiteral("UpdateAddressBottomSheet") : QStringLiteral("SaveAddressBottomSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const PageScroll scroll = PageScroll::make(this, {}, 0);
    const bool edit = bool(record_);
    form_ = new AddressForm(edit ? QStringLiteral("Edit shipping address") : QStringLiteral("Add shipping address"),
                            edit ? QStringLiteral("Save changes") : QStringLiteral("Save address"),
                            edit ? AddressFormInitial::from(*record_) : (draft_ ? draft_->texts : AddressFormInitial{}),
                            [this](AddressFormResult r) { startTask(QStringLiteral("address save"), save(r)); },
                            edit ? std::function<void()>([this] { startTask(QStringLiteral("address delete"), remove()); })
                                 : std::function<void()>(),
                            nullptr, scroll.body);
    scroll.column->addWidget(form_);
    column->addWidget(scroll.area);
    form_->installEventFilter(this);
    // The add sheet keeps its draft: put away, it loses nothing and asks nothing.
    if (draft_) setProperty(kit_host::kKeepsTypedInputProperty, true);
    connect(form_, &AddressForm::edited, this, [this] {
        // All texts are copied at each change, so closing the sheet needs no saving step of its
        // own.
        if (draft_) draft_->texts = form_->texts();
    });
    sheet_parts::keepCentred(this, kAddressSheetMaxWidth);
}

QSize AddressSheet::sizeHint() const {
    // heightForWidth() gives -1 when the form's height does not depend on its width, and the plain
    // size hint is used then. A form measured 640 high makes the hint 600 by 640.
    const int height = form_->heightForWidth(kAddressSheetMaxWidth);
    return QSize(kAddressSheetMaxWidth, height >= 0 ? height : form_->sizeHint().height());
}

// The form's fields are measured only once they show, and the scroll area between them and the
// sheet passes no change on: the sheet is measured again when it shows and when the form grows.
void AddressSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateGeometry();
}

bool AddressSheet::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends LayoutRequest when the form's layout has to be redone, for instance after an error
    // label appears. The event is only watched, and the form still handles it.
    if (watched == form_ && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::eventFilter(watched, event);
}

// Looked up at each call and possibly null, so both callers test the result.
SubscriptionStore* AddressSheet::store() const { return AppScope::find<SubscriptionStore>(this); }

// The host draws the sheet's panel; the form sits on it.
void AddressSheet::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }

QCoro::Task<void> AddressSheet::save(AddressFormResult result) {
    QPointer<AddressSheet> self(this);
    // Set before the first await, so a second submit cannot start while this one is waiting.
    form_->setBusy(true);
    SubscriptionStore* s = store();
    if (!s) {
        form_->setBusy(false);
        co_return;
    }
    try {
        if (record_) {
            auto call = s->onUpdateAddress(record_->sId.value_or(QString()), fieldsOf(result));
            co_await std::move(call);
        } else {
            auto call = s->onCreateAddress(fieldsOf(result));
            co_await std::move(call);
        }
    } catch (const std::exception&) {
        // The sheet may be gone when the error arrives. If it is still there, it stays open with
        // its texts, ready for another try.
        if (self) form_->setBusy(false);
        co_return;
    }
    if (!self) co_return;
    // Saved: the next sheet starts empty.
    if (draft_) draft_->texts = AddressFormInitial{};
    kit_host::close(this);
    form_->setBusy(false);
}

QCoro::Task<void> AddressSheet::remove() {
    QPointer<AddressSheet> self(this);
    const QString id = record_ ? record_->sId.value_or(QString()) : QString();
    // Without a record or a server id there is nothing to delete, so the question is not asked
    // either.
    if (id.isEmpty()) co_return;
    auto asked = confirmDeleteAddress(this);
    if (!co_await std::move(asked) || !self) co_return;
    // Comes after the question, so a student who declines finds the form as it was.
    form_->setBusy(true);
    auto call = deleteAddressOnServer(id);
    const QString problem = co_await std::move(call);
    if (!self) co_return;
    // The helper answers with an error text, and an empty one means the address was deleted.
    if (!problem.isEmpty()) {
        checkout_view::errorToast(this, problem);
        form_->setBusy(false);
        co_return;
    }
    // The reload is awaited before closing, so the address list has been loaded again by the time
    // the sheet goes. The store swallows a failed reload, and the sheet then closes all the same
    // because the deletion itself is done.
    if (SubscriptionStore* s = store()) {
        auto reload = s->onGetAllUserAddressApiCall();
        co_await std::move(reload);
    }
    // Tested again because the sheet can also go away during the reload.
    if (!self) co_return;
    kit_host::close(this);
    form_->setBusy(false);
}

namespace checkout {

QCoro::Task<bool> openSaveAddressSheet(QWidget* from) {
    // The draft hangs on `from`, so a half-filled form comes back only when the same widget opens
    // the sheet again.
    auto shown = kit_host::showSheet(from, new AddressSheet(std::nullopt, AddressDraft::of(from)));
    co_await std::move(shown);
    // True says that the sheet was shown and is finished, not that an address was saved.
    co_return true;
}

QCoro::Task<bool> openUpdateAddressSheet(QWidget* from, GetAddressModel address) {
    // The record is moved into the sheet, which makes it the edit form.
    auto shown = kit_host::showSheet(from, new AddressSheet(std::move(address)));
    co_await std::move(shown);
    co_return true;
}

}  // namespace checkout
