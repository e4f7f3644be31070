/*
 * Builds the address form and carries its texts between the fields, the checks of address_rules
 * and the owner's callbacks. Typing runs check() on that field, and in the PIN code field it also
 * feeds the lookup, whose answer comes back through fillPlace(). submit() checks every field and
 * calls the owner only when all pass. addField() fills `fields_` and `errors_` under the same
 * keys, and the other methods use those pointers without a test, so every field has to be added
 * during construction.
 */
#include "app/modules/checkout/view/address_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/modules/checkout/store/pincode_lookup.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

using address_rules::Field;

// The email has no field: it is taken from `initial` and handed back unchanged by texts(), so
// editing an address keeps it. Without a lookup argument the form makes its own as a child.
AddressForm::AddressForm(const QString& title, const QString& submitLabel, const AddressFormInitial& initial,
                         std::function<void(AddressFormResult)> onSubmit, std::function<void()> onDelete,
                         PincodeLookup* lookup, QWidget* parent)
    : QWidget(parent), onSubmit_(std::move(onSubmit)), onDelete_(std::move(onDelete)), email_(initial.email),
      lookup_(lookup ? lookup : new PincodeLookup({}, this)) {
    setObjectName(QStringLiteral("AddressForm"));
    // A lookup passed in without a parent is adopted and deleted with the form; one that has a
    // parent stays with that parent.
    if (lookup_->parent() == nullptr) lookup_->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(12);
    column->addWidget(new sheet_parts::GrabHandle(44, this), 0, Qt::AlignHCenter);

    auto* head = new QHBoxLayout;
    head->addWidget(checkout_view::text(title, restyled(AppTokens::titleMd, 700, AppTokens::ink), this,
                                        QStringLiteral("addressFormTitle")), 1);
    auto* close = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("close"),
                                             [this] { kit_host::close(this); }, 36, this);
    close->setObjectName(QStringLiteral("addressFormClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedWidth(36);
    head->addWidget(close);
    column->addLayout(head);

    auto* card = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); },
                                [](const QObject* c) { return AppTokens::border(c); }, 16, this);
    auto* fieldsColumn = new QVBoxLayout(card);
    fieldsColumn->setContentsMargins(14, 14, 14, 14);
    fieldsColumn->setSpacing(6);
    addField(card, fieldsColumn, Field::name, QStringLiteral("Full name *"), QStringLiteral("Your full name"), initial.name);
    addField(card, fieldsColumn, Field::phone, QStringLiteral("Phone *"), QStringLiteral("10-digit mobile number"), initial.phone);
    addField(card, fieldsColumn, Field::pincode, QStringLiteral("Pincode *"), QStringLiteral("6-digit pincode"), initial.pincode);
    addField(card, fieldsColumn, Field::building, QStringLiteral("House / Flat / Building *"),
             QStringLiteral("Door no, building, street, area"), initial.building);
    addField(card, fieldsColumn, Field::landmark, QStringLiteral("Landmark"), QStringLiteral("Optional landmark (near…)"),
             initial.landmark);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(10);
    // These two columns belong to no widget yet, which is why addField() is given `card` as the
    // parent; the layouts join the card's layout below.
    auto* cityColumn = new QVBoxLayout;
    auto* stateColumn = new QVBoxLayout;
    addField(card, cityColumn, Field::city, QStringLiteral("City *"), QStringLiteral("City"), initial.city);
    addField(card, stateColumn, Field::state, QStringLiteral("State *"), QStringLiteral("State"), initial.state);
    pair->addLayout(cityColumn, 1);
    pair->addLayout(stateColumn, 1);
    fieldsColumn->addLayout(pair);
    column->addWidget(card);

    // The pattern accepts 0 to 10 digits and not exactly 10, because QLineEdit emits returnPressed
    // only for acceptable input. With four digits typed, Enter still reaches submit(), which then
    // runs the field's check.
    fields_[Field::phone]->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this));
    fields_[Field::pincode]->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
    fields_[Field::phone]->lineEdit()->setMaxLength(10);
    fields_[Field::pincode]->lineEdit()->setMaxLength(6);
    // textEdited fires for the user's own edits only, so a PIN code filled in from `initial`
    // starts no lookup when the form opens.
    connect(fields_[Field::pincode]->lineEdit(), &QLineEdit::textEdited, lookup_, &PincodeLookup::textChanged);
    connect(lookup_, &PincodeLookup::placeFound, this, &AddressForm::fillPlace);

    submit_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, submitLabel, QString(), [this] { submit(); }, 48, this);
    submit_->setObjectName(QStringLiteral("addressFormSubmit"));
    submit_->setAccessibleName(submitLabel);
    column->addWidget(submit_);
    // An empty callback means there is nothing to delete, as on the add sheet; `delete_` then
    // stays null.
    if (onDelete_) {
        delete_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::dangerLink, QStringLiteral("Delete address"),
                                             QStringLiteral("delete"), [this] { onDelete_(); }, 44, this);
        delete_->setObjectName(QStringLiteral("addressFormDelete"));
        delete_->setAccessibleName(QStringLiteral("Delete address"));
        column->addWidget(delete_);
    }
}

// Child objects are deleted later, by the base class destructor, so a lookup owned by the form
// still exists here.
AddressForm::~AddressForm() { lookup_->cancel(); }

void AddressForm::addField(QWidget* parent, QLayout* layout, Field f, const QString& caption, const QString& hint,
                           const QString& value) {
    // The layout has to be a QVBoxLayout: for another kind the cast gives null, and the next line
    // uses the result untested.
    auto* column = qobject_cast<QVBoxLayout*>(layout);
    column->addWidget(checkout_view::text(caption, restyled(AppTokens::caption, 600, AppTokens::ink2), parent));
    auto* field = new KitTextField(hint, parent);
    // Always the full height of one line of text: a taller form scrolls in its sheet instead.
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Set before the connections below, so the initial value neither runs a check nor emits
    // edited().
    field->lineEdit()->setText(value);
    field->lineEdit()->setAccessibleName(caption);
    column->addWidget(field);
    auto* error = checkout_view::text(QString(), restyled(AppTokens::caption, 0, AppTokens::danger), parent);
    error->hide();
    column->addWidget(error);
    fields_[f] = field;
    errors_[f] = error;
    connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, f] { check(f); });
    // textChanged, unlike textEdited above, also fires for setText(), so a city filled in by the
    // lookup is reported as an edit too.
    connect(field->lineEdit(), &QLineEdit::textChanged, this, &AddressForm::edited);
    connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { submit(); });
}

// No value from sheetFieldError() means the text is fine: the error label is then emptied and
// hidden, and the result is true.
bool AddressForm::check(Field f) {
    const std::optional<QString> problem = address_rules::sheetFieldError(f, fields_[f]->lineEdit()->text());
    errors_[f]->setText(problem.value_or(QString()));
    errors_[f]->setVisible(bool(problem));
    return !problem;
}

// isVisible() is also false while the form itself is not on screen, so the answer is empty until
// the form shows.
QString AddressForm::errorText(Field f) const { return errors_[f]->isVisible() ? errors_[f]->text() : QString(); }

AddressFormInitial AddressForm::texts() const {
    // The struct is filled by position with strings throughout, so two swapped entries would still
    // compile; keep this order in step with the members of AddressFormInitial.
    const auto t = [this](Field f) { return fields_[f]->lineEdit()->text(); };
    return AddressFormInitial{t(Field::name), t(Field::phone), t(Field::pincode), t(Field::building),
                              t(Field::landmark), t(Field::city), t(Field::state), email_};
}

void AddressForm::submit() {
    // Enter in a field comes here without passing through the button, so the button's state is
    // asked here too, and nothing is sent while it is off.
    if (submit_ && !submit_->active()) return;
    bool ok = true;
    // check(f) stands left of the && so that it runs for every field. If the name and the PIN code
    // are both wrong, both errors show at once; the other way round the loop would stop checking
    // after the first.
    for (Field f : fields_.keys()) ok = check(f) && ok;
    if (!ok) return;
    if (onSubmit_) onSubmit_(address_rules::sheetResult(texts()));
}

void AddressForm::setBusy(bool busy) {
    submit_->setLoading(busy);
    // The add sheet has no delete button, hence the test.
    if (delete_) delete_->setActive(!busy);
}

void AddressForm::fillPlace(const QString& district, const QString& state) {
    // Only empty fields: what the student typed is never overwritten.
    QLineEdit* city = fields_[Field::city]->lineEdit();
    QLineEdit* st = fields_[Field::state]->lineEdit();
    // Spaces alone count as empty, and an empty district from the lookup changes nothing.
    if (city->text().trimmed().isEmpty() && !district.isEmpty()) {
        city->setText(district);
        // setText() does not emit textEdited, so an error already on show has to be checked again
        // here or it would stay above a filled field. Without a visible error no check is needed.
        if (errors_[Field::city]->isVisible()) check(Field::city);
    }
    // Decided apart from the city: if "Pune" was typed and the state left empty, only the state is
    // filled in.
    if (st->text().trimmed().isEmpty() && !state.isEmpty()) {
        st->setText(state);
        if (errors_[Field::state]->isVisible()) check(Field::state);
    }
}
