/*
 * Builds a form over its own copy of a catalogue entry and hands the result back as the sheet's
 * close value. The input fields hold the pending edits: entry_ stays as it was passed in, and
 * edited() merges the current texts into a new entry each time it is asked. save() closes with
 * that entry, cancel() closes without a value.
 */
#include "app/modules/debug/view/catalog_editor_sheet.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;

namespace {

TextStyle mono(const QObject* c) {
    TextStyle s = AppTokens::caption(c).withColor(AppTokens::muted(c));
    s.font.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    return s;
}

// Appends label, input and gap to col, so the order of the calls is the order on screen.
KitTextField* field(QVBoxLayout* col, QWidget* parent, const QString& label, const QString& hint, const QString& value,
                    bool monospace = false) {
    col->addWidget(sheet_parts::text(label, [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700); }, parent));
    auto* f = new KitTextField(hint, parent);
    f->lineEdit()->setText(value);
    if (monospace) f->lineEdit()->setFont(mono(f).font);
    col->addWidget(f);
    col->addSpacing(6);
    return f;
}

}  // namespace

CatalogEditorSheet::CatalogEditorSheet(EnrichedScreenEntry entry, QWidget* parent) : QWidget(parent), entry_(std::move(entry)) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 0, 4, 0);
    col->setSpacing(6);
    col->addWidget(sheet_parts::text(QStringLiteral("Edit screen"), &AppTokens::titleMd, this));
    // The route name is shown as text and not as a field, because edited() takes no new value for
    // it.
    col->addWidget(sheet_parts::text(entry_.routeName, &mono, this));
    col->addSpacing(8);
    name_ = field(col, this, QStringLiteral("Display name"), QString(), entry_.displayName);
    deepLink_ = field(col, this, QStringLiteral("Deep link path"), QStringLiteral("/notification-preferences"), entry_.deepLink, true);
    category_ = field(col, this, QStringLiteral("Category"), QStringLiteral("Notifications"), entry_.category);
    col->addWidget(sheet_parts::text(QStringLiteral("Description (optional)"),
                                     [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700); }, this));
    desc_ = new sheet_parts::NoteField(QString(), 2, 4, this);
    desc_->setText(entry_.description);
    col->addWidget(desc_);
    col->addSpacing(12);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), {}, [this] { cancel(); }, 46, this), 1);
    auto* saveButton = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Save"), {}, [this] { save(); }, 46, this);
    buttons->addWidget(saveButton, 1);
    col->addLayout(buttons);
    // Enter in a one-line field saves; Ctrl+Enter anywhere does too.
    for (KitTextField* f : {name_, deepLink_, category_})
        connect(f->lineEdit(), &QLineEdit::returnPressed, this, [this] { save(); });
    sheet_parts::submitOnCtrlEnter(this, saveButton);
    // Focus given to the sheet goes on to the display name, so typing can start there.
    setFocusProxy(name_->lineEdit());
}

EnrichedScreenEntry CatalogEditorSheet::edited() const {
    // All four arguments are strings, so a swapped pair would still compile: the order is
    // category, deep link, description, display name. Trimming turns " Notifications " into
    // "Notifications" and makes a field of spaces count as emptied.
    return entry_.mergeWith(category_->text().trimmed(), deepLink_->text().trimmed(), desc_->text().trimmed(),
                            name_->text().trimmed());
}

void CatalogEditorSheet::save() {
    // The receiver gets the entry wrapped in a QVariant and has to unpack it as
    // EnrichedScreenEntry.
    kit_host::close(this, QVariant::fromValue(edited()));
}

void CatalogEditorSheet::cancel() { kit_host::close(this); }
