#include "app/widgets/fitting_button_row.h"

#include <QBoxLayout>
#include <QEvent>

FittingButtonRow::FittingButtonRow(QList<QWidget*> buttons, int spacing, QWidget* parent)
    : QWidget(parent), buttons_(std::move(buttons)), spacing_(spacing) {
    setObjectName(QStringLiteral("FittingButtonRow"));
    layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(spacing_);
    layout_->addStretch(1);
    for (QWidget* b : buttons_) layout_->addWidget(b);
}

int FittingButtonRow::sideBySideWidth() const {
    int sum = 0;
    for (const QWidget* b : buttons_) sum += b->sizeHint().width();
    return sum + spacing_ * std::max(0, int(buttons_.size()) - 1);
}

void FittingButtonRow::fit() {
    const bool stack = width() > 0 && sideBySideWidth() > width();
    if (stack == stacked_) return;
    stacked_ = stack;
    // Stacked, the first button stands on top and each takes the row's whole width.
    layout_->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (QLayoutItem* stretch = layout_->itemAt(0); stretch && stretch->spacerItem())
        stretch->spacerItem()->changeSize(0, 0, stack ? QSizePolicy::Fixed : QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout_->invalidate();
    updateGeometry();
}

void FittingButtonRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

bool FittingButtonRow::event(QEvent* event) {
    // A button measured again at a new text size asks its layout again: the row decides anew.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange) fit();
    return QWidget::event(event);
}
