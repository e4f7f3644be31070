/*
 * Puts a frameless line edit inside a FieldFrame, with an optional icon on either side in one
 * horizontal row. The fill and radius setters store a value and ask for a repaint; decoration()
 * lays those values over the base decoration. Both icons go through placeMark().
 */
#include "app/widgets/kit_text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/token_font.h"

KitTextField::KitTextField(const QString& hint, QWidget* parent) : FieldFrame(parent), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("KitTextField"));
    setHint(hint);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(AppTokens::inputDecoration(this, hint).contentPadding);
    row->addWidget(edit_);
    edit_->setPlaceholderText(hint);
    edit_->setFrame(false);
    token_font::follow(edit_, &AppTokens::bodyLg);
    setEditor(edit_);
}

QString KitTextField::text() const { return edit_->text(); }

void KitTextField::setFillSurface2(bool on) {
    surface2_ = on;
    update();
}

void KitTextField::setLeadingIcon(const QString& name) { placeMark(leading_, name, QStringLiteral("leadingIcon"), false); }

void KitTextField::setTrailingIcon(const QString& name) { placeMark(trailing_, name, QStringLiteral("trailingIcon"), true); }

// `mark` refers to leading_ or trailing_ itself, so the member is updated here. Deleting an icon
// also takes it out of the row, and the null lets a later name make a new one. An existing icon is
// renamed in place.
void KitTextField::placeMark(KitIconView*& mark, const QString& name, const QString& objectName, bool atEnd) {
    if (name.isEmpty()) {
        delete mark;
        mark = nullptr;
        return;
    }
    if (mark) {
        mark->setName(name);
        return;
    }
    mark = new KitIconView(name, 20, &AppTokens::muted, this);
    mark->setObjectName(objectName);
    // Only a mark: presses go to the box as if the icon were not there.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast relies on the constructor having installed a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (atEnd) row->addWidget(mark, 0, Qt::AlignVCenter);
    else row->insertWidget(0, mark, 0, Qt::AlignVCenter);
    row->setSpacing(Space::s8);
}

void KitTextField::setFill(ColorRole fill) {
    fill_ = std::move(fill);
    update();
}

void KitTextField::setCornerRadius(double radius) {
    radius_ = radius;
    update();
}

InputDecoration KitTextField::decoration() const {
    InputDecoration d = FieldFrame::decoration();
    if (surface2_) d.fill = AppTokens::surface2(this);
    // Comes after surface2, so a fill from setFill() wins whatever the order of the calls.
    if (fill_) d.fill = fill_(this);
    if (radius_ > 0)
        for (OutlineBorder* b : {&d.enabledBorder, &d.focusedBorder, &d.errorBorder, &d.focusedErrorBorder}) b->radius = radius_;
    return d;
}
