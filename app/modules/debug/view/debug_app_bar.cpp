/*
 * Lays out a fixed-height row of back button, stretching title and later actions, and paints its
 * own background and lower border.
 */
#include "app/modules/debug/view/debug_app_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/shell/navigator.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

DebugAppBar::DebugAppBar(QString title, QWidget* parent) : QWidget(parent) {
    setFixedHeight(56);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(8, 0, 12, 0);
    row_->setSpacing(8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), this);
    connect(back, &IconButton::clicked, this, [this] {
        // The navigator is looked up at each click, so the bar can be built before it is placed in
        // a page.
        if (Navigator* nav = Navigator::of(this)) nav->maybePop();
    });
    row_->addWidget(back);
    row_->addWidget(sheet_parts::text(title, &AppTokens::appBarTitle, this), 1);
}

void DebugAppBar::addAction(QWidget* action) { row_->addWidget(action); }

void DebugAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    // Drawn after the background, which would otherwise cover it; at height 56 this is the row y =
    // 55.
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTokens::border(this));
}
