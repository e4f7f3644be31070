/*
 * Shows the address form, checks its fields and has the checkout's store create the address. The
 * constructor fills two maps keyed by ScreenField, one of inputs and one of message labels, and
 * save() walks them to show the problems or start saveAddress(). The store's changed signal drives
 * the loading state of the Save button. Once the address is created, the page leaves together with
 * the one below it; if that fails, it stays open with what was typed.
 */
#include "app/modules/checkout/view/new_add_address.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/shell/navigator.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using address_rules::ScreenField;
using checkout_view::text;

// The store may be null: the form still appears, but the PIN code then comes from the argument or
// the default and saving does nothing. The fields have to exist before the PIN code is filled in,
// and the button before refreshButton() runs.
NewAddAddress::NewAddAddress(std::optional<QString> pincode, NewSubscriptionStore* store, QWidget* parent)
    : ScaffoldPage(parent), store_(store) {
    setObjectName(QStringLiteral("NewAddAddress"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new checkout_view::GradientBand(QStringLiteral("Add address"), [this] { kit_host::maybePop(this); }, nullptr, this));
    PageScroll scroll = PageScroll::make(this, QMargins(20, 18, 20, 18), 8);
    column->addWidget(scroll.area, 1);
    QWidget* body = scroll.body;
    scroll.column->addWidget(text(QStringLiteral("Enter your shipping details\nfor delivery"), restyled(AppTokens::titleLg, 700,
                                                                                                        AppTokens::ink), body));
    scroll.column->addWidget(text(QStringLiteral("We'll ship your hardcopy notes here."), restyled(AppTokens::body, 0,
                                                                                                   AppTokens::muted), body));
    scroll.column->addSpacing(8);
    // Builds one input with its hidden message label beneath and registers both under f, which is
    // what makes save() check the field. The lambda captures locals by reference and so may run
    // only inside this constructor; the handlers it connects outlive it and capture just this and
    // f by value.
    const auto add = [&](ScreenField f, const QString& hint, QLayout* into, QWidget* prefix = nullptr) {
        auto* box = new QVBoxLayout;
        auto* fieldWidget = new KitTextField(hint, body);
        fieldWidget->lineEdit()->setAccessibleName(hint);
        fieldWidget->lineEdit()->setObjectName(QStringLiteral("newAddress_") + QString::number(int(f)));
        connect(fieldWidget->lineEdit(), &QLineEdit::returnPressed, this, [this] { save(); });
        // A message goes once its field is edited; the next Save checks again.
        connect(fieldWidget->lineEdit(), &QLineEdit::textEdited, this, [this, f] { errors_.value(f)->hide(); });
        if (prefix) {
            auto* row = new QHBoxLayout;
            row->addWidget(prefix);
            row->addWidget(fieldWidget, 1);
            box->addLayout(row);
        } else {
            box->addWidget(fieldWidget);
        }
        auto* error = text(QString(), restyled(AppTokens::caption, 0, AppTokens::danger), body);
        error->hide();
        box->addWidget(error);
        fields_[f] = fieldWidget;
        errors_[f] = error;
        // The cast is unchecked, so into must be a QBoxLayout such as QVBoxLayout or QHBoxLayout.
        // The equal stretch of 1 gives City and State the same share of their row.
        static_cast<QBoxLayout*>(into)->addLayout(box, 1);
    };
    add(ScreenField::name, QStringLiteral("Enter your name"), scroll.column);
    // This button has no action and takes no focus. Its text is not joined to the number, so the
    // request carries just what stands in the phone field.
    auto* code = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QStringLiteral("+ 91"), QString(), {}, 44, body);
    code->setFocusPolicy(Qt::NoFocus);
    code->setFixedWidth(64);
    add(ScreenField::phone, QStringLiteral("Enter mobile number"), scroll.column, code);
    add(ScreenField::email, QStringLiteral("Enter email"), scroll.column);
    add(ScreenField::line1, QStringLiteral("Address Line 1"), scroll.column);
    // The optional line stays out of fields_ and has no message label: save() does not check it,
    // and saveAddress() reads it directly.
    line2_ = new KitTextField(QStringLiteral("Address Line 2 (Optional)"), body);
    line2_->lineEdit()->setAccessibleName(QStringLiteral("Address Line 2 (Optional)"));
    scroll.column->addWidget(line2_);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(10);
    add(ScreenField::city, QStringLiteral("City"), pair);
    add(ScreenField::state, QStringLiteral("State"), pair);
    scroll.column->addLayout(pair);
    add(ScreenField::pincode, QStringLiteral("Pincode"), scroll.column);
    scroll.column->addStretch(1);
    // The PIN code comes from the delivery check: shown, not typed.
    QLineEdit* pin = fields_[ScreenField::pincode]->lineEdit();
    pin->setReadOnly(true);
    fields_[ScreenField::pincode]->setFillSurface2(true);
    // The opener's PIN code wins, then the store's, then the default. With no argument and an
    // empty store the field shows 560001.
    QString start = pincode.value_or(QString());
    if (start.isEmpty() && store_) start = store_->pincode();
    if (start.isEmpty()) start = defaultPincode();
    pin->setText(start);
    // Only a PIN code given by the opener is written back, and only into an empty store. The
    // default is shown here but not stored at this point.
    if (pincode && !pincode->isEmpty() && store_ && store_->pincode().isEmpty()) store_->setPincode(*pincode);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 8, 20, 16);
    ColumnSides::keep(bar, 20);
    saveButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::gradient, QStringLiteral("Save Address"), QString(),
                                             [this] { save(); }, 50, bar);
    saveButton_->setObjectName(QStringLiteral("_SaveCta"));
    // While the address is being created: the ring, dimmed to 70 %.
    saveButton_->setStateOpacities(std::nullopt, 0.7);
    saveButton_->setAccessibleName(QStringLiteral("Save Address"));
    barRow->addWidget(saveButton_);
    column->addWidget(bar);
    if (store_) connect(store_, &NewSubscriptionStore::changed, this, [this] { refreshButton(); });
    refreshButton();
}

void NewAddAddress::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void NewAddAddress::refreshButton() { saveButton_->setLoading(store_ && store_->isAddressLoading()); }

// A hidden label can still hold its last message, so visibility decides what is returned.
// isVisible() is also false while the page itself is not shown, and the result is then empty.
QString NewAddAddress::errorText(ScreenField f) const {
    auto* t = static_cast<KitText*>(errors_.value(f));
    return t && t->isVisible() ? t->text() : QString();
}

// Both the button and the Return key in a checked field lead here, so the button's state is tested
// first to ignore Return while it is inactive. The loop does not stop at the first problem: all
// messages appear together, and a field that has become valid loses its old one.
void NewAddAddress::save() {
    if (!saveButton_->active()) return;
    bool ok = true;
    for (ScreenField f : fields_.keys()) {
        const std::optional<QString> problem = address_rules::screenFieldError(f, fields_[f]->lineEdit()->text());
        auto* t = static_cast<KitText*>(errors_[f]);
        t->setText(problem.value_or(QString()));
        t->setVisible(bool(problem));
        ok = ok && !problem;
    }
    if (ok) startTask(QStringLiteral("new address save"), saveAddress());
}

// Runs after the checks in save() and does not repeat them. The request is put together before the
// first suspension, so later edits do not change what is sent.
QCoro::Task<void> NewAddAddress::saveAddress() {
    QPointer<NewAddAddress> self(this);
    if (!store_) co_return;
    const auto t = [this](ScreenField f) { return fields_[f]->lineEdit()->text(); };
    const Json request = address_rules::screenRequest(t(ScreenField::name), t(ScreenField::phone), t(ScreenField::email),
                                                      t(ScreenField::line1), line2_->lineEdit()->text(), t(ScreenField::city),
                                                      t(ScreenField::state), t(ScreenField::pincode));
    // The navigator is looked up while the page surely exists. The weak pointers then tell, after
    // the await, whether the page and the navigator are still there.
    Navigator* nav = Navigator::of(this);
    QPointer<Navigator> guard(nav);
    auto create = store_->createAddress(request);
    const bool created = co_await std::move(create);
    if (!self || !created || !guard) co_return;
    // Saved: back past the screen that opened this one, to the checkout.
    guard->pop();
    // The first pop may already have destroyed this page, so from there on the code uses the local
    // guard and no member.
    guard->pop();
}
