/*
 * Builds a column of banners above the content and hands the finished slot to one process-wide
 * callback. The callback has to be set before a slot is constructed, because the constructor calls
 * it and slots built earlier are not revisited.
 */
#include "app/shell/update_gate_slot.h"

#include <QVBoxLayout>

namespace {
// A function-local static is created on first use, so it exists whenever setInstaller or a slot
// first asks for it.
std::function<void(UpdateGateSlot*)>& installer() {
    static std::function<void(UpdateGateSlot*)> fn;
    return fn;
}
}  // namespace

UpdateGateSlot::UpdateGateSlot(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    setObjectName(QStringLiteral("UpdateGateSlot"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    banners_ = new QVBoxLayout;
    banners_->setContentsMargins(0, 0, 0, 0);
    banners_->setSpacing(0);
    column->addLayout(banners_);
    // A route without content still gets the gate: an empty box.
    if (!content_) content_ = new QWidget;
    column->addWidget(content_, 1);
    if (installer()) installer()(this);
}

void UpdateGateSlot::setInstaller(std::function<void(UpdateGateSlot*)> fn) { installer() = std::move(fn); }
