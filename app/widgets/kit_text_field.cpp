#include "app/widgets/kit_text_field.h"

#include <QHBoxLayout>
#include <QLineEdit>

KitTextField::KitTextField(const QString& hint, QWidget* parent) : FieldFrame(parent), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("KitTextField"));
    setHint(hint);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(AppTokens::inputDecoration(this, hint).contentPadding);
    row->addWidget(edit_);
    edit_->setPlaceholderText(hint);
    edit_->setFrame(false);
    edit_->setFont(AppTokens::bodyLg(this).font);
    setEditor(edit_);
}

QString KitTextField::text() const { return edit_->text(); }

void KitTextField::setFillSurface2(bool on) {
    surface2_ = on;
    update();
}

InputDecoration KitTextField::decoration() const {
    InputDecoration d = FieldFrame::decoration();
    if (surface2_) d.fill = AppTokens::surface2(this);
    return d;
}
