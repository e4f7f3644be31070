/*
 * Centres a child and caps its width: with sides of 20, a limit of 1000 leaves it 960.
 */
#include "app/modules/dashboard/view/home_width_limit.h"

#include <QHBoxLayout>

HomeWidthLimit::HomeWidthLimit(QWidget* child, int sides, QWidget* parent) : QWidget(parent), child_(child), sides_(sides) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sides, 0, sides, 0);
    row->setSpacing(0);
    row->addStretch(1);
    child->setParent(this);
    // At 1000 to 1 the child takes nearly all the width until its maximum; the equal stretches
    // then share the rest.
    row->addWidget(child, 1000);
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void HomeWidthLimit::setMaxWidth(int width) { child_->setMaximumWidth(width - 2 * sides_); }
