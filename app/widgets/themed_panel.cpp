#include "app/widgets/themed_panel.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/theme_context.h"

ThemedPanel::ThemedPanel(bool dark, QWidget* parent) : QWidget(parent) { theme_context::setDark(this, dark); }

void ThemedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
