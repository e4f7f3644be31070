/*
 * Draws one round, tappable question number whose fill and number colours are fixed at
 * construction, while the current-question ring can be switched later. Painting goes from back to
 * front: circle, hover veil, focus ring, number.
 */
#include "app/modules/timed_exam/view/pallet_circle_cell.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

PalletCircleCell::PalletCircleCell(int position, QColor fill, QColor number, QString spokenState, std::function<void(int)> onTap,
                                   QWidget* parent)
    : Tappable(parent), position_(position), fill_(fill), number_(number), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("PalletCircleCell"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kMaxSide, kMaxSide);
    // Positions count from zero, so position 11 is spoken, and drawn, as 12.
    setAccessibleName(QStringLiteral("Question %1, %2").arg(position + 1).arg(spokenState));
    setToolTip(accessibleName());
}

void PalletCircleCell::setCurrent(bool current) {
    if (current_ == current) return;
    current_ = current;
    update();
}

// Sketch: ( 12 )  a filled circle as wide as the cell, the number centred, semi-bold; a 2 px
// accent ring around the current question, an ink veil under the pointer.
void PalletCircleCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(current_ ? QPen(AppTokens::accent(this), 2) : Qt::NoPen);
    p.setBrush(fill_);
    // A 2 px pen straddles its path, so the ringed circle is drawn 1 px further in: in a 36 px
    // cell the box is 34 wide, the path 32, and the ring's outer edge is back at 34.
    p.drawEllipse(current_ ? box.adjusted(1, 1, -1, -1) : box);
    if (underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.06));
        p.drawEllipse(box);
    }
    paintFocusRing(p, box, box.height() / 2, fill_);
    p.setFont(AppTokens::base(this, 600, height() < 36 ? 12 : 14).font);
    p.setPen(number_);
    p.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(position_ + 1));
}
