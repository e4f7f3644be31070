/*
 * Draws a pill-shaped checkable button whose fill, border, text colour and font weight all follow
 * one selected flag. The flag changes through setSelected(), while a tap only runs the callback
 * given at construction, so the owner of the chip decides what becomes selected. Measuring and
 * painting share the same label font, which keeps the text inside the pill.
 */
#include "app/modules/challenges/view/challenge_board_chip.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

ChallengeBoardChip::ChallengeBoardChip(QString label, bool selected, bool small, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), selected_(selected), small_(small), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCheckable(true);
    setChecked(selected_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChallengeBoardChip::setSelected(bool selected) {
    // Setting the state it already has costs neither a new layout nor a repaint.
    if (selected_ == selected) return;
    selected_ = selected;
    setChecked(selected);
    updateGeometry();  // the chosen label is the bolder one
    update();
}

QColor ChallengeBoardChip::fillColour() const { return selected_ ? kit_color::at(AppTokens::accent(this), 0.15) : AppTokens::surface2(this); }
QColor ChallengeBoardChip::edgeColour() const { return selected_ ? AppTokens::accent(this) : AppTokens::border(this); }
QColor ChallengeBoardChip::textColour() const { return selected_ ? AppTokens::accent(this) : AppTokens::ink(this); }

// sizeHint() must measure with this same font: a width taken at Medium would be too tight for the
// DemiBold label.
QFont ChallengeBoardChip::labelFont() const {
    TextStyle s = small_ ? AppTokens::caption(this) : AppTokens::body(this);
    s.font.setWeight(selected_ ? QFont::DemiBold : QFont::Medium);
    return s.font;
}

QSize ChallengeBoardChip::sizeHint() const {
    const QFontMetrics fm(labelFont());
    // Padding a side: a small chip with a 40 px label and a 14 px line asks for 40 + 24 = 64 by 14
    // + 10 = 24.
    const int padX = small_ ? 12 : 14;
    return {fm.horizontalAdvance(label_) + 2 * padX, fm.height() + (small_ ? 10 : 14)};
}

void ChallengeBoardChip::tap() {
    if (onTap_) onTap_();
}

void ChallengeBoardChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Half the height rounds the ends fully: a 30 px high chip has a 28 px box and a radius of 14.
    const double radius = box.height() / 2;
    p.setPen(QPen(edgeColour(), 1));
    p.setBrush(fillColour());
    p.drawRoundedRect(box, radius, radius);
    if (hovered()) {
        QColor veil = AppTokens::ink(this);
        veil.setAlphaF(0.05);
        p.setPen(Qt::NoPen);
        p.setBrush(veil);
        p.drawRoundedRect(box, radius, radius);
    }
    paintFocusRing(p, box, radius, fillColour());
    p.setFont(labelFont());
    p.setPen(textColour());
    p.drawText(rect(), Qt::AlignCenter, label_);
}
