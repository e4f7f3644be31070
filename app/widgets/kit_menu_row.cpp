/*
 * Draws one menu entry and runs its callback when tapped. The size hint and the painting use the
 * same font and paddings, so a change to one must be matched in the other.
 */
#include "app/widgets/kit_menu_row.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
// The padding of the menu's own entries, so drawn rows line up with them.
constexpr int kKitMenuRowPadX = 12;
constexpr int kKitMenuRowPadY = 8;

QFont kitMenuRowFont(const QObject* context) {
    QFont f = AppTokens::caption(context).font;
    f.setWeight(QFont::Bold);
    return f;
}
}  // namespace

KitMenuRow::KitMenuRow(Props props, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), props_(std::move(props)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("KitMenuRow"));
    setAccessibleName(props_.label);
    setMouseTracking(true);
    setFont(kitMenuRowFont(this));
}

QSize KitMenuRow::sizeHint() const {
    const QFontMetrics fm(kitMenuRowFont(this));
    // The right side counts the padding twice, and painting reserves it once: a label 50 wide
    // gives 110, with text starting at 36 and 62 available, which leaves 12 spare.
    const int w = kKitMenuRowPadX + kIconSize + kGap + fm.horizontalAdvance(props_.label) + 2 * kKitMenuRowPadX;
    const int h = std::max(kIconSize, fm.height()) + 2 * kKitMenuRowPadY;
    return {w, h};
}

void KitMenuRow::tap() {
    // The callback may close the menu that holds this row, so nothing of the row is used after it
    // here.
    if (onTap_) onTap_();
}

void KitMenuRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    // Dividing by 2.0 keeps half pixels: a row 33 high puts the icon at 8.5.
    const QRectF icon(kKitMenuRowPadX, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    KitIcon::paint(p, icon, props_.icon, props_.iconColor, kIconSize);
    p.setFont(kitMenuRowFont(this));
    p.setPen(props_.labelColor);
    const double x = icon.right() + kGap;
    p.drawText(QRectF(x, 0, width() - x - kKitMenuRowPadX, height()), Qt::AlignVCenter | Qt::AlignLeft, props_.label);
}
