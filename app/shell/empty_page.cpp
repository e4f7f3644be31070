#include "app/shell/empty_page.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

EmptyPage::EmptyPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("EmptyPage")); }

void EmptyPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}
