/*
 * Lets the user choose a saved address and a delivery speed and hands both back as the page's
 * result. The page owns just the selected id and the speed; the addresses come from the
 * subscription store, looked up at the first show. Store signals, taps and finished loads all end
 * in rebuild(), which draws everything below the band from that state. Adding, editing and a
 * successful delete go through load(), which fetches the list again and selects the first address
 * if none is selected. confirm() is the step that pops the page with a result.
 */
#include "app/modules/checkout/view/v2_address_picker_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/shell/navigator.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/address_form_rules.h"
#include "app/modules/checkout/view/delete_address_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using checkout_view::text;

namespace {

// A record counts as empty when its JSON equals that of a default-constructed one, so a single
// field that shows in the JSON is enough to keep it.
bool isEmptyRecord(const GetAddressModel& r) { return r.toJson() == GetAddressModel{}.toJson(); }

// The picker's tiles and speeds: the accent outline 1.5 wide when chosen, a hairline otherwise.
const checkout_view::SelectableCard::Look kPickerLook{.selectedBorder = 1.5, .restBorder = 0.5, .accentOutline = true};

}  // namespace

// Builds the band alone; the store lookup, the connections and the content wait for the first
// show.
V2AddressPickerScreen::V2AddressPickerScreen(QWidget* parent) : ScaffoldPage(parent) {
    setObjectName(QStringLiteral("V2AddressPickerScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(new checkout_view::GradientBand(QStringLiteral("Shipping address"), [this] { kit_host::maybePop(this); },
                                                       nullptr, this));
}

// started_ keeps a later show from connecting again, which would run rebuild() twice for each
// signal. The content is drawn before the load starts, so the page isn't blank meanwhile. If no
// store is found, listed() is empty and load() ends at once.
void V2AddressPickerScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    store_ = AppScope::find<SubscriptionStore>(this);
    if (store_) {
        connect(store_, &SubscriptionStore::getAllUserAddressChanged, this, [this] { rebuild(); });
        connect(store_, &SubscriptionStore::isLoadingChanged, this, [this] { rebuild(); });
    }
    rebuild();
    startTask(QStringLiteral("address picker load"), load());
}

void V2AddressPickerScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Drawing, preselection and confirm() all take their addresses from here, so an empty record can't
// be shown, selected or returned by one of them alone. The result is a separate list, not a
// reference into the store.
QList<GetAddressModel> V2AddressPickerScreen::listed() const {
    QList<GetAddressModel> out;
    if (!store_) return out;
    for (const GetAddressModel& r : store_->getAllUserAddress())
        if (!isEmptyRecord(r)) out.append(r);
    return out;
}

// Fetches the list through the store, then makes sure something is selected.
QCoro::Task<void> V2AddressPickerScreen::load() {
    QPointer<V2AddressPickerScreen> self(this);
    if (!store_) co_return;
    auto reload = store_->onGetAllUserAddressApiCall();
    co_await std::move(reload);
    if (!self) co_return;
    const QList<GetAddressModel> list = listed();
    // An existing choice survives a reload. With ids "a1" and "b2", an unset selection becomes
    // "a1", while "b2" stays "b2".
    if (!selected_ && !list.isEmpty()) selected_ = list.first().sId.value_or(QString());
    // The store's signals may have redrawn the page before selected_ was filled in, so it is drawn
    // once more to show the preselected tile and enable the continue button.
    rebuild();
}

// Reloads however the sheet was closed, since its outcome isn't looked at. The page may be gone by
// the time the sheet closes, hence the check before load().
QCoro::Task<void> V2AddressPickerScreen::addNew() {
    QPointer<V2AddressPickerScreen> self(this);
    auto sheet = checkout::openSaveAddressSheet(this);
    co_await std::move(sheet);
    if (!self) co_return;
    auto again = self->load();
    co_await std::move(again);
}

// The record is taken by value: the coroutine is suspended while the sheet is open, and a rebuild
// in that time deletes the tile whose click handler held the original.
QCoro::Task<void> V2AddressPickerScreen::edit(GetAddressModel record) {
    QPointer<V2AddressPickerScreen> self(this);
    auto sheet = checkout::openUpdateAddressSheet(this, record);
    co_await std::move(sheet);
    if (!self) co_return;
    auto again = self->load();
    co_await std::move(again);
}

// Asks for confirmation, deletes on the server, then reloads. The page is checked after both
// waits, as it can be closed during either. A record without an id ends here before any question
// is asked.
QCoro::Task<void> V2AddressPickerScreen::deleteAddress(GetAddressModel record) {
    QPointer<V2AddressPickerScreen> self(this);
    const QString id = record.sId.value_or(QString());
    if (id.isEmpty()) co_return;
    auto asked = confirmDeleteAddress(this);
    // One test covers two exits: the user declined, or the page went away while the dialog was
    // open.
    if (!co_await std::move(asked) || !self) co_return;
    auto call = deleteAddressOnServer(id);
    const QString problem = co_await std::move(call);
    if (!self) co_return;
    // An empty string means success; otherwise the text is shown and both the list and the
    // selection stay as they were.
    if (!problem.isEmpty()) {
        checkout_view::errorToast(this, problem);
        co_return;
    }
    // Must come before load(), which fills only an unset selection. With "b2" selected and
    // deleted, the reset lets load() move on to the first remaining address; without it the
    // continue button would stay active for an id no longer in the list. Deleting another address
    // leaves the choice alone.
    if (selected_ == id) selected_.reset();
    auto again = load();
    co_await std::move(again);
}

// All three keys are present in every result. A missing id or PIN code is an invalid QVariant, not
// an empty string, and the PIN code is passed as text.
QVariantMap V2AddressPickerScreen::resultFor(const GetAddressModel& r) const {
    return QVariantMap{{QStringLiteral("address_id"), r.sId ? QVariant(*r.sId) : QVariant()},
                       {QStringLiteral("pincode"), r.pincode ? QVariant(QString::number(*r.pincode)) : QVariant()},
                       {QStringLiteral("delivery_type"), deliveryType_}};
}

// Starts from the first address and replaces it with the one whose id is selected, so a selection
// that is no longer in the list falls back to the first. With an empty list the page stays open.
void V2AddressPickerScreen::confirm() {
    const QList<GetAddressModel> list = listed();
    if (list.isEmpty()) return;
    GetAddressModel chosen = list.first();
    for (const GetAddressModel& r : list)
        if (selected_ && r.sId == selected_) chosen = r;
    if (auto* nav = Navigator::of(this)) nav->pop(resultFor(chosen));
}

// Deletes and redraws everything under the band. The focused widget is deleted with it, so focus
// is carried over by object name and given to the first new widget with that name.
void V2AddressPickerScreen::rebuild() {
    const QPointer<QWidget> focused = focusWidget();
    const QString focusName = focused ? focused->objectName() : QString();
    delete content_;
    content_ = new QWidget(this);
    auto* outer = new QVBoxLayout(content_);
    outer->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(content_, 1);
    const QList<GetAddressModel> list = listed();
    // The spinner takes the page only while there is nothing to list; a reload with addresses
    // present leaves the tiles on screen. This early return also skips the focus step at the end.
    if (store_ && store_->isLoading() && list.isEmpty()) {
        outer->addStretch(1);
        outer->addWidget(new KitSpinner(32, 3, AppTokens::accent, content_), 0, Qt::AlignCenter);
        outer->addStretch(1);
        return;
    }
    PageScroll scroll = PageScroll::make(content_, QMargins(16, 16, 16, 24), 10);
    outer->addWidget(scroll.area);
    QWidget* body = scroll.body;
    QVBoxLayout* col = scroll.column;
    // The message needs an empty list too: if addresses are still there after a failed reload,
    // they are shown under the usual lead. The speed cards and the buttons below are drawn in both
    // cases.
    if (store_ && store_->addressLoadFailed() && list.isEmpty()) {
        // A failed load is not an empty address book: say so and offer another try.
        col->addWidget(text(QStringLiteral("Could not load your addresses."), restyled(AppTokens::body, 600, AppTokens::danger), body,
                            QStringLiteral("addressLoadError")));
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                                 [this] { startTask(QStringLiteral("address picker retry"), load()); }, 40, body);
        retry->setObjectName(QStringLiteral("addressRetry"));
        retry->setAccessibleName(QStringLiteral("Retry"));
        col->addWidget(retry, 0, Qt::AlignLeft);
    } else {
        col->addWidget(text(list.isEmpty() ? QStringLiteral("Add an address to ship your notes")
                                           : QStringLiteral("Where should we ship your printed notes?"),
                            restyled(AppTokens::body, 600, AppTokens::ink2), body, QStringLiteral("addressLead")));
    }
    for (const GetAddressModel& record : list) {
        const QString id = record.sId.value_or(QString());
        auto* tile = new checkout_view::SelectableCard([this, id] {
            selected_ = id;
            rebuild();
        }, body);
        tile->setObjectName(QStringLiteral("addressTile"));
        tile->setAccessibleName(address_rules::nameLine(record) + QStringLiteral(", ") + address_rules::addressLine(record));
        tile->setLook(kPickerLook);
        tile->setSelected(selected_ && *selected_ == id);
        tile->body()->addWidget(text(address_rules::nameLine(record), restyled(AppTokens::body, 700, AppTokens::ink), tile));
        const QString line = address_rules::addressLine(record);
        // An empty line gets no label, so it leaves no gap in the tile; the PIN line is treated
        // the same way.
        if (!line.isEmpty()) tile->body()->addWidget(text(line, restyled(AppTokens::caption, 0, AppTokens::ink2), tile));
        const QString pin = address_rules::pinLine(record);
        if (!pin.isEmpty()) tile->body()->addWidget(text(pin, restyled(AppTokens::caption, 0, AppTokens::muted), tile));
        auto* actions = new QVBoxLayout;
        // Both action handlers hold their own copy of the record, because `list` is local to this
        // call and gone by the time of a click.
        auto* editButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QString(), QStringLiteral("edit"),
                                                      [this, record] { startTask(QStringLiteral("address edit"), edit(record)); }, 32, tile);
        editButton->setObjectName(QStringLiteral("addressEdit"));
        editButton->setAccessibleName(QStringLiteral("Edit"));
        editButton->setToolTip(QStringLiteral("Edit"));
        auto* deleteButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QString(), QStringLiteral("delete"),
                                                        [this, record] { startTask(QStringLiteral("address delete"), deleteAddress(record)); },
                                                        32, tile);
        deleteButton->setObjectName(QStringLiteral("addressDelete"));
        deleteButton->setAccessibleName(QStringLiteral("Delete"));
        deleteButton->setToolTip(QStringLiteral("Delete"));
        actions->addWidget(editButton);
        actions->addWidget(deleteButton);
        tile->row()->addLayout(actions);
        col->addWidget(tile);
    }
    auto* add = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Add new address"),
                                           QStringLiteral("add_circle"), [this] { startTask(QStringLiteral("address add"), addNew()); }, 48, body);
    add->setObjectName(QStringLiteral("addNewAddress"));
    add->setAccessibleName(QStringLiteral("Add new address"));
    add->setTrailingIcon(QStringLiteral("chevron_right"));
    col->addWidget(add);
    col->addSpacing(8);
    col->addWidget(text(QStringLiteral("Delivery speed"), restyled(AppTokens::titleSm, 700, AppTokens::ink), body));
    auto* speeds = new QHBoxLayout;
    speeds->setSpacing(10);
    // Each entry is the value sent back as "delivery_type", then the title and the detail line of
    // its card.
    const std::pair<QString, std::pair<QString, QString>> choices[] = {
        {QStringLiteral("standard"), {QStringLiteral("Standard"), QStringLiteral("Free · 5-7 days")}},
        {QStringLiteral("express"), {QStringLiteral("Express"), QStringLiteral("₹500 · 2-3 days")}}};
    for (const auto& [value, labels] : choices) {
        // `value = value` copies the string into the handler; the binding refers to the local
        // array, which doesn't outlive this call.
        auto* choice = new checkout_view::SelectableCard([this, value = value] {
            deliveryType_ = value;
            rebuild();
        }, body);
        // The value makes the name unique among the speed cards, so after a tap and the rebuild it
        // causes, focus returns to the same card.
        choice->setObjectName(QStringLiteral("delivery_") + value);
        choice->setAccessibleName(labels.first + QStringLiteral(", ") + labels.second);
        choice->setLook(kPickerLook);
        choice->setSelected(deliveryType_ == value);
        choice->body()->addWidget(text(labels.first, restyled(AppTokens::body, 700, AppTokens::ink), choice));
        choice->body()->addWidget(text(labels.second, restyled(AppTokens::caption, 0, AppTokens::muted), choice));
        speeds->addWidget(choice, 1);
    }
    col->addLayout(speeds);
    col->addSpacing(8);
    auto* go = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Continue to payment"), QString(),
                                          [this] { confirm(); }, 50, body);
    go->setObjectName(QStringLiteral("continueToPayment"));
    go->setAccessibleName(QStringLiteral("Continue to payment"));
    // Both conditions are needed: selected_ can still hold an id when the list is empty, and
    // confirm() would then do nothing.
    go->setActive(selected_.has_value() && !list.isEmpty());
    col->addWidget(go);
    col->addStretch(1);
    if (!focusName.isEmpty())
        if (QWidget* again = content_->findChild<QWidget*>(focusName)) again->setFocus();
}
