/*
 * Paints the word "Back" on a dark box over the picture and runs the owner's callback on a press.
 * sizeHint and paintEvent build the same caption font at weight 600; a change to one must be made
 * in the other, or the word no longer fits its box.
 */
#include "app/modules/video_player/view/picture_back_chip.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"

PictureBackChip::PictureBackChip(std::function<void()> onTap, QWidget* picture) : Tappable(picture), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("pictureBackChip"));
    setAccessibleName(QStringLiteral("Back"));
    setCursor(Qt::PointingHandCursor);
    // Placed once, by hand. The position counts from the top-left corner, so a resized picture
    // does not require a move.
    setGeometry(20, 50, sizeHint().width(), sizeHint().height());
}

QSize PictureBackChip::sizeHint() const {
    const QFontMetrics metrics(sheet_parts::weighted(AppTokens::caption(this), 600).font);
    // A word 28 wide and 14 high gives 48 by 24: 10 at each side, 5 above and below.
    return {metrics.horizontalAdvance(QStringLiteral("Back")) + 20, metrics.height() + 10};
}

void PictureBackChip::tap() {
    if (onTap_) onTap_();
}

// ┌──────┐
// │ Back │  black at 50 %, white text
// └──────┘
void PictureBackChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(Qt::black, 0.5));
    p.drawRoundedRect(box, 4, 4);
    p.setFont(sheet_parts::weighted(AppTokens::caption(this), 600).font);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Back"));
    paintFocusRing(p, box, 4);
}
