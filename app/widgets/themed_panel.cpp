/*
 * Gives a widget a brightness of its own and paints it in the matching scaffold colour, and sets
 * two widgets beside each other in a scroll area.
 */
#include "app/widgets/themed_panel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"

ThemedPanel::ThemedPanel(bool dark, QWidget* parent) : QWidget(parent) { theme_context::setDark(this, dark); }

void ThemedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

QWidget* sideBySide(QWidget* light, QWidget* dark, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* panels = new QHBoxLayout(body);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    // Equal stretch shares the width evenly; adding the widgets to this layout also makes them
    // children of `body`.
    panels->addWidget(light, 1);
    panels->addWidget(dark, 1);
    scroll->setWidget(body);
    return scroll;
}
