/*
 * Lays out one child without margins; the layout makes the bar its parent.
 */
#include "app/widgets/shared_views/safe_bottom_bar.h"

#include <QVBoxLayout>

SafeBottomBar::SafeBottomBar(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(child);
}
