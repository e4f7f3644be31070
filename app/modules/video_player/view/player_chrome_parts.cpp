/*
 * Draws the two kinds of control laid over the picture, a round icon button and a text pill, and
 * passes their taps to a callback. Both paint themselves whole from a few stored values, so a
 * setter stores the value and asks for a repaint. The icon button keeps the size fixed at
 * construction, whereas the pill's width follows its text and must be announced to the layout.
 */
#include "app/modules/video_player/view/player_chrome_parts.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace player_chrome_parts {

// The size is fixed once, from the icon size and backdrop initialised above, so a later setIcon()
// never moves the neighbours.
ChromeIcon::ChromeIcon(QString icon, QString name, double iconSize, bool backdrop, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), iconSize_(iconSize), backdrop_(backdrop), color_(kit_color::fixed(Qt::white)),
      onTap_(std::move(onTap)) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ChromeIcon::setIcon(const QString& icon) {
    if (icon == icon_) return;
    icon_ = icon;
    update();
}

void ChromeIcon::setColor(ColorRole color) {
    color_ = std::move(color);
    update();
}

// The top row's buttons take 40 px; a transport button its circle.
QSize ChromeIcon::sizeHint() const {
    // A 24 px icon without a backdrop gives max(40, 24 + 16) = 40. With one, 48 gives 60 and 64
    // gives 76.
    const int side = backdrop_ ? int(iconSize_) + 12 : std::max(40, int(iconSize_) + 16);
    return {side, side};
}

void ChromeIcon::tap() {
    if (onTap_) onTap_();
}

void ChromeIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);  // a control with nothing to do (no clip before the first)
    const QRectF box = rect();
    if (backdrop_ || hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(Qt::white, hovered() ? 0.2 : 0.12));
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
    }
    KitIcon::paint(p, box, icon_, color_(this), iconSize_);
    paintFocusRing(p, box.adjusted(2, 2, -2, -2), box.width() / 2);
}

ChromePill::ChromePill(QString text, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), text_(std::move(text)), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text_);
}

void ChromePill::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // Going from "1x" to "1.25x" needs a wider pill, so the layout must ask sizeHint() again. A
    // repaint alone would draw the longer text in the old width.
    updateGeometry();
    update();
}

QSize ChromePill::sizeHint() const {
    const QFont font = sheet_parts::weighted(AppTokens::caption(this), 600).font;
    // Measured with the same font paintEvent() draws with; change both together or the text will
    // not fit its padding.
    return {QFontMetrics(font).horizontalAdvance(text_) + 2 * Space::s12, 30};
}

void ChromePill::tap() {
    if (onTap_) onTap_();
}

void ChromePill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres, so it stays sharp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    p.setPen(QPen(kit_color::at(Qt::white, 0.4), 1));
    p.setBrush(kit_color::at(Qt::white, hovered() ? 0.16 : 0.08));
    p.drawRoundedRect(box, radius, radius);
    p.setFont(sheet_parts::weighted(AppTokens::caption(this), 600).font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text_);
    paintFocusRing(p, box, radius);
}

}  // namespace player_chrome_parts
