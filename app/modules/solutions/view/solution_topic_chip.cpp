/*
 * Paints the topic filter as a pill whose whole area is one press target, so the close mark is a
 * drawing and not a button of its own. The text is built once in the constructor and serves the
 * accessible name, the width hint and the painting.
 */
#include "app/modules/solutions/view/solution_topic_chip.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

SolutionTopicChip::SolutionTopicChip(QString topic, std::function<void()> onClose, QWidget* parent)
    : Tappable(parent), text_(QStringLiteral("Topic: ") + topic), onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("TopicChip"));
    setAccessibleName(text_ + QStringLiteral(", clear topic filter"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
}

// The 64 pixels are the 58 that paintEvent keeps for icons and margins plus 6 spare, so at this
// width the text is not cut.
QSize SolutionTopicChip::sizeHint() const { return {QFontMetrics(chipFont()).horizontalAdvance(text_) + 64, 30}; }

QFont SolutionTopicChip::chipFont() const { return AppTokens::base(this, 700, 12).font; }

void SolutionTopicChip::tap() {
    if (onClose_) onClose_();
}

// ( ⏷ Topic: Cardiology…        ✕ )  accent outline on the soft accent, the text cut to fit.
void SolutionTopicChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::accent(this), 1));
    p.setBrush(AppTokens::accentSoft(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(10, 7, 16, 16), QStringLiteral("filter_alt"), AppTokens::accent(this), 16);
    p.setFont(chipFont());
    p.setPen(AppTokens::accent(this));
    // The text starts at 30, after the filter icon, and ends 2 pixels before the close icon at
    // width() - 26.
    p.drawText(QRectF(30, 0, width() - 58, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(chipFont()).elidedText(text_, Qt::ElideRight, width() - 58));
    KitIcon::paint(p, QRectF(width() - 26, 7, 16, 16), QStringLiteral("close"), AppTokens::accent(this), 16);
    paintFocusRing(p, box, box.height() / 2);
}
