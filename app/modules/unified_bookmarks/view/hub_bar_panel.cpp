/*
 * Paints the background for the bars derived from it, asking the tokens for both colours at each
 * repaint.
 */
#include "app/modules/unified_bookmarks/view/hub_bar_panel.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

HubBarPanel::HubBarPanel(QWidget* parent) : QWidget(parent) {}

// ───────────── border
// surface
void HubBarPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // This covers the full rectangle, so the border row must come after it.
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, 0, width(), 1), AppTokens::border(this));
}
