/*
 * Paints one tab by hand and keeps its spoken name in step with what is drawn. The setters drop
 * unchanged values, then rebuild the accessible name and ask for a repaint; paintEvent reads the
 * label, count and selection afresh and lays out label and badge as one centred group.
 */
#include "app/widgets/pill_tab.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/widgets/kit_color.h"

PillTab::PillTab(QString label, QWidget* parent) : Tappable(parent), label_(std::move(label)) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(36);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refreshName();
}

void PillTab::setCount(qsizetype count) {
    if (count == count_) return;
    count_ = count;
    refreshName();
    update();
}

void PillTab::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    refreshName();
    update();
}

// Builds the name from the current state, so each setter must store its value first. Label
// "Upcoming" with count 3, selected, gives "Upcoming, 3, selected"; a count of 0 or less is left
// out, as the badge is.
void PillTab::refreshName() {
    QString name = label_;
    if (count_ > 0) name += QStringLiteral(", %1").arg(count_);
    if (selected_) name += QStringLiteral(", selected");
    setAccessibleName(name);
}

QSize PillTab::sizeHint() const {
    const QFontMetrics fm(AppTokens::body(this).font);
    return {fm.horizontalAdvance(label_) + (count_ > 0 ? 34 : 0) + 32, 36};
}

// ╭────────────────╮  selected: surface pill with a soft shadow, ink label;
// │  Upcoming (3)  │  otherwise no box, muted label; the badge an accent circle (a pill for two
// ╰────────────────╯  digits or more) with its count in white, 6 after the label
void PillTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room around the pill for its shadow. At the fixed height of 36 the box is
    // 30 high and the radius 15, which makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    const double radius = box.height() / 2;
    if (selected_) {
        // The shadow goes down first, so that the pill covers its middle.
        DecorationPainter::paintShadows(p, box, radius, AppTokens::shadow1(this));
        p.setPen(Qt::NoPen);
        // In the dark skin the surface sits too close to the track: the raised pill is a step lighter.
        p.setBrush(AppTokens::isDark(this) ? AppTokens::surface3(this) : AppTokens::surface(this));
        p.drawRoundedRect(box, radius, radius);
    } else if (hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.05));
        p.drawRoundedRect(box, radius, radius);
    }
    QFont f = AppTokens::body(this).font;
    f.setWeight(selected_ ? QFont::Bold : QFont::DemiBold);
    // Measured after the weight is set, because a bold label is wider than a demi-bold one and the
    // centring depends on the drawn width.
    const QFontMetricsF fm(f);
    const double labelW = fm.horizontalAdvance(label_);
    QFont small = AppTokens::caption(this).font;
    small.setWeight(QFont::Bold);
    const QString badge = QString::number(count_);
    const double badgeH = 18;
    // Digits 7 wide need 17, so the badge stays an 18 by 18 circle; digits 16 wide stretch it to
    // 26.
    const double badgeW = count_ > 0 ? std::max(badgeH, QFontMetricsF(small).horizontalAdvance(badge) + 10) : 0;
    const double total = labelW + (count_ > 0 ? 6 + badgeW : 0);
    // A label 60 wide with an 18 wide badge totals 84, so drawing starts 42 left of the centre.
    double x = box.center().x() - total / 2;
    p.setFont(f);
    p.setPen(selected_ ? AppTokens::ink(this) : AppTokens::muted(this));
    p.drawText(QRectF(x, box.top(), labelW + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    if (count_ > 0) {
        x += labelW + 6;
        const QRectF pill(x, box.center().y() - badgeH / 2, badgeW, badgeH);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accent(this));
        p.drawRoundedRect(pill, badgeH / 2, badgeH / 2);
        p.setFont(small);
        p.setPen(AppTokens::onAccent(this));
        p.drawText(pill, Qt::AlignCenter, badge);
    }
    // Drawn last, so the pill's fill does not cover the ring.
    paintFocusRing(p, box, radius);
}
