/*
 * Paints a pill-shaped action button and works out the size that fits it. sizeHint() and
 * paintEvent() each add up the same paddings, gaps and bold caption widths, so a change to one
 * must be made in the other too, or the label and badge no longer fit the pill. The colour is held
 * as a role and called with the widget at paint time, so each repaint takes the colour then in
 * force.
 */
#include "app/modules/global_search/view/passport_action_chip.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr double kActionHeight = 36, kActionPad = 12, kActionIcon = 16, kActionGap = 6;
}  // namespace

PassportActionChip::PassportActionChip(QString icon, QString label, ColorRole colour, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), colour_(std::move(colour)) {
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PassportActionChip::setBadge(const QString& badge) {
    badge_ = badge;
    setAccessibleDescription(badge);
    // The size policy is fixed, so the layout must ask sizeHint() again for the new width;
    // update() covers a badge change that leaves the width the same.
    updateGeometry();
    update();
}

QSize PassportActionChip::sizeHint() const {
    const QFontMetricsF fm(sheet_parts::weighted(AppTokens::caption(this), 700).font);
    double w = kActionPad + kActionIcon + kActionGap + fm.horizontalAdvance(label_) + kActionPad;
    // The floor keeps a short badge from getting too narrow: figures 7 px wide give 19, raised to
    // 20, while 14 px give 26.
    if (!badge_.isEmpty()) w += kActionGap + std::max(20.0, fm.horizontalAdvance(badge_) + 12);
    return QSize(int(std::ceil(w)), int(kActionHeight));
}

void PassportActionChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = colour_(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(c, 0.40), 1));
    p.setBrush(kit_color::at(c, hovered() ? 0.16 : 0.10));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double x = box.left() + kActionPad;
    KitIcon::paint(p, QRectF(x, box.top(), kActionIcon, box.height()), icon_, c, kActionIcon);
    x += kActionIcon + kActionGap;
    const TextStyle style = sheet_parts::weighted(AppTokens::caption(this), 700);
    const QFontMetricsF fm(style.font);
    p.setFont(style.font);
    p.setPen(c);
    const double w = fm.horizontalAdvance(label_);
    p.drawText(QRectF(x, box.top(), w + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
    if (!badge_.isEmpty()) {
        const QRectF pill(x + w + kActionGap, box.center().y() - 9, std::max(20.0, fm.horizontalAdvance(badge_) + 12), 18);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(pill, 9, 9);
        p.setPen(Qt::white);
        p.drawText(pill, Qt::AlignCenter, badge_);
    }
    paintFocusRing(p, box, box.height() / 2);
}
