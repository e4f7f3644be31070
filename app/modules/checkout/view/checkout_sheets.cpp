/*
 * Builds the checkout's two bottom sheets and the dialog for an order still on its way. The
 * delivery sheet never runs a check itself: the button or Return leads to check(), which emits a
 * request, and the store's `changed` signal then leads to refresh(), which redraws the button and
 * the outcome from the store's flags. The address sheet and the dialog are filled once from their
 * constructor arguments and follow no store. All three leave through kit_host, which also draws
 * the panel behind the sheets, while the dialog paints its own.
 */
#include "app/modules/checkout/view/checkout_sheets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using checkout_view::text;

namespace {

// The host draws the sheet's panel and backdrop.
void paintSheetPanel(QWidget*) {}

// A null value reads as an empty string, so a row shows a blank for it and one isEmpty() test can
// stand for both null and "".
QString field(const Json& a, const char* key) {
    const Json& v = json_kit::valueAt(a, key);
    return v.is_null() ? QString() : json_kit::textForm(v);
}

}  // namespace

// The widgets are made first and refresh() is called last, because it uses button_ and outcome_.
// Without a store the sheet still opens, but it follows nothing and check() does nothing.
DeliveryCheckSheet::DeliveryCheckSheet(NewSubscriptionStore* store, const QString& pincode, QWidget* parent)
    : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("DeliveryCheckSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 10, 24, 24);
    col->setSpacing(12);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    auto* title = text(QStringLiteral("Check Delivery Availability"), restyled(AppTokens::titleMd, 700, AppTokens::ink), this);
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* lead = text(QStringLiteral("Enter your PIN code to check if delivery is\npossible in your area."),
                      restyled(AppTokens::body, 0, AppTokens::ink2), this);
    lead->setAlignment(Qt::AlignCenter);
    col->addWidget(lead);
    field_ = new KitTextField(QStringLiteral("Enter PIN"), this);
    field_->lineEdit()->setObjectName(QStringLiteral("deliveryPinEdit"));
    field_->lineEdit()->setAccessibleName(QStringLiteral("PIN code"));
    field_->lineEdit()->setMaxLength(6);
    // Spaces are let through and count towards the six characters. " 12345" fits the field, but
    // check() trims it to five and doesn't send it.
    field_->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,6}")), this));
    field_->lineEdit()->setText(pincode);
    // textEdited fires for the user's typing only, so the PIN filled in above doesn't come back as
    // an edit.
    connect(field_->lineEdit(), &QLineEdit::textEdited, this, &DeliveryCheckSheet::pincodeEdited);
    // Return bypasses the button, and the validator accepts a short or empty text, so check() has
    // to repeat the loading and length tests itself.
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { check(); });
    col->addWidget(field_);
    outcome_ = new QWidget(this);
    // refresh() fetches this layout with a static_cast, so it has to be a QHBoxLayout and be in
    // place before the first refresh().
    new QHBoxLayout(outcome_);
    col->addWidget(outcome_);
    button_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Check availability"), QString(),
                                         [this] { check(); }, 50, this);
    button_->setObjectName(QStringLiteral("checkAvailability"));
    button_->setAccessibleName(QStringLiteral("Check availability"));
    col->addWidget(button_);
    sheet_parts::keepCentred(this, 560);
    if (store_) connect(store_, &NewSubscriptionStore::changed, this, [this] { refresh(); });
    // Shows at once what the store already holds, such as the outcome of an earlier check.
    refresh();
}

// Emits the request and returns; the answer comes back through the store. While a check is loading
// a further press is dropped, so one check isn't asked for twice.
void DeliveryCheckSheet::check() {
    if (!store_ || store_->isServiceabilityLoading()) return;
    const QString pin = field_->lineEdit()->text().trimmed();
    if (pin.size() != 6) return;
    emit checkRequested(pin);
}

// Rebuilds the outcome from nothing on each store change. The old row is cleared first, or every
// change would add another icon and text beside the last.
void DeliveryCheckSheet::refresh() {
    if (!store_) return;
    button_->setLoading(store_->isServiceabilityLoading() || store_->isPincodeAddressLoading());
    auto* row = static_cast<QHBoxLayout*>(outcome_->layout());
    clearLayout(row, DroppedWidgets::deleteNow);
    outcome_->setVisible(store_->showServiceabilityMessage());
    if (!store_->showServiceabilityMessage()) return;
    // One courier is enough to count as served. With two in the list the row gets the check mark
    // and the success colour; with none, the error icon and the danger colour.
    const bool served = !store_->deliveryServices().isEmpty();
    auto* icon = new KitIconView(served ? QStringLiteral("check_circle") : QStringLiteral("error"), 20,
                                 served ? AppTokens::success : AppTokens::danger, outcome_);
    row->addWidget(icon);
    row->addWidget(text(served ? QStringLiteral("Delivery available in your area!") : QStringLiteral("Sorry, we don't deliver to this pincode yet."),
                        restyled(AppTokens::body, 600, served ? AppTokens::success : AppTokens::danger), outcome_,
                        QStringLiteral("deliveryOutcome")), 1);
}

// The search starts at the window and goes through all its descendants, so `context` needn't be
// related to the sheet beyond sharing its window. A null context does nothing.
void DeliveryCheckSheet::closeOpen(QWidget* context) {
    QWidget* root = context ? context->window() : nullptr;
    if (!root) return;
    for (DeliveryCheckSheet* sheet : root->findChildren<DeliveryCheckSheet*>()) kit_host::close(sheet);
}

void DeliveryCheckSheet::paintEvent(QPaintEvent*) { paintSheetPanel(this); }

// The address is read only during construction and no reference to it is kept, so the caller's
// Json may go away afterwards. A changed address needs a new sheet.
AddressDetailsSheet::AddressDetailsSheet(const Json& a, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AddressDetailsSheet"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 10, 24, 24);
    col->setSpacing(8);
    col->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addWidget(text(QStringLiteral("Delivery Address"), restyled(AppTokens::titleMd, 700, AppTokens::ink), this));
    const auto addRow = [&](const QString& label, const QString& value) {
        auto* row = new QHBoxLayout;
        auto* l = text(label + QLatin1Char(':'), restyled(AppTokens::body, 600, AppTokens::muted), this);
        // Each row is a layout of its own, so only this fixed width makes the values line up.
        l->setFixedWidth(80);
        row->addWidget(l);
        row->addWidget(text(value, restyled(AppTokens::body, 0, AppTokens::ink), this), 1);
        col->addLayout(row);
    };
    addRow(QStringLiteral("Name"), field(a, "name"));
    // The prefix goes before whatever is stored, so the record's phone is expected without a
    // country code: "12345" shows as "+91 12345".
    addRow(QStringLiteral("Phone"), QStringLiteral("+91 ") + field(a, "phone"));
    if (!json_kit::valueAt(a, "email").is_null()) addRow(QStringLiteral("Email"), field(a, "email"));
    addRow(QStringLiteral("Address"), field(a, "address"));
    // Left out for null and for an empty text alike, whereas the email row above is left out only
    // for null.
    if (!field(a, "buildingNumber").isEmpty()) addRow(QStringLiteral("Building"), field(a, "buildingNumber"));
    // The capitals in these three keys matter: JSON keys are case-sensitive, so they must match
    // the record's spelling.
    addRow(QStringLiteral("City"), field(a, "City"));
    addRow(QStringLiteral("State"), field(a, "State"));
    addRow(QStringLiteral("Pincode"), field(a, "Pincode"));
    auto* change = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Change Address"), QString(),
                                              [this] { kit_host::close(this, QStringLiteral("change")); }, 50, this);
    change->setObjectName(QStringLiteral("changeAddress"));
    change->setAccessibleName(QStringLiteral("Change Address"));
    col->addSpacing(6);
    col->addWidget(change);
    sheet_parts::keepCentred(this, 560);
}

void AddressDetailsSheet::paintEvent(QPaintEvent*) { paintSheetPanel(this); }

// Only reports: it gets the payment id as text and holds no link to the order or a store.
OrderPendingDialog::OrderPendingDialog(const QString& paymentId, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrderPendingDialog"));
    setMinimumWidth(380);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 22, 24, 20);
    col->setSpacing(10);
    col->addWidget(new sheet_parts::IconBadge(QStringLiteral("schedule"), [](const QObject* c) { return AppTokens::warning(c); },
                                              [](const QObject* c) { return AppTokens::warningSoft(c); }, 56, 30, 28, this),
                   0, Qt::AlignHCenter);
    auto* title = text(QStringLiteral("Order pending"), restyled(AppTokens::titleMd, 700,
                                                                 AppTokens::ink), this, QStringLiteral("pendingTitle"));
    title->setAlignment(Qt::AlignCenter);
    col->addWidget(title);
    auto* body = text(QStringLiteral("Your payment went through, but your order could not reach us yet. "
                                     "It is saved and will be placed as soon as the connection is back."),
                      restyled(AppTokens::body, 0, AppTokens::ink2), this);
    body->setAlignment(Qt::AlignCenter);
    col->addWidget(body);
    auto* id = text(QStringLiteral("Payment ID : ") + paymentId, restyled(AppTokens::caption, 0,
                                                                          AppTokens::muted), this, QStringLiteral("pendingPaymentId"));
    id->setAlignment(Qt::AlignCenter);
    col->addWidget(id);
    auto* ok = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("OK"), QString(),
                                          [this] { kit_host::close(this); }, 44, this);
    ok->setObjectName(QStringLiteral("pendingOk"));
    ok->setAccessibleName(QStringLiteral("OK"));
    col->addWidget(ok);
}

// Unlike the sheets above, the dialog draws its own panel. The colour is looked up at each paint
// rather than kept.
void OrderPendingDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(rect(), 20, 20);
}
