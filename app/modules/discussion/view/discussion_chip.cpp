/*
 * Measures and paints a filter pill by hand, with no child widgets or layout. Label, count and
 * selection are set at construction and have no setters, so a change of filter or count calls for
 * a new chip. sizeHint and paintEvent work from the same fonts and constants and must stay in
 * step, or the text no longer fits the fixed size.
 */
#include "app/modules/discussion/view/discussion_chip.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr double kChipPadX = 12, kChipGap = 4, kChipHeight = 30;
}

DiscussionChip::DiscussionChip(QString label, qint64 count, bool selected, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), count_(count), selected_(selected), onTap_(std::move(onTap)) {
    // A count of 0 or less is treated as no count, here as in sizeHint and paintEvent.
    setAccessibleName(count_ > 0 ? QStringLiteral("%1, %2 threads").arg(label_).arg(count_) : label_);
    setCheckable(true);
    setChecked(selected_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont DiscussionChip::labelFont() const {
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::ExtraBold);
    return f;
}

QFont DiscussionChip::countFont() const {
    QFont f = AppTokens::caption(this).font;
    // One pixel smaller than the caption but not below 9: 12 gives 11, while 9 stays 9.
    f.setPixelSize(std::max(9, f.pixelSize() - 1));
    f.setWeight(QFont::Bold);
    return f;
}

QString DiscussionChip::countText() const { return count_ > 0 ? QString::number(count_) : QString(); }

QSize DiscussionChip::sizeHint() const {
    // A label 50 wide gives 24 + 50 = 74; a count 10 wide adds 4 + 10 for 88. Rounding up keeps a
    // fraction of a pixel from cutting the last letter.
    double w = 2 * kChipPadX + QFontMetricsF(labelFont()).horizontalAdvance(label_);
    if (count_ > 0) w += kChipGap + QFontMetricsF(countFont()).horizontalAdvance(countText());
    return QSize(int(std::ceil(w)), int(kChipHeight));
}

void DiscussionChip::tap() {
    if (onTap_) onTap_();
}

void DiscussionChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = selected_ ? 1.2 : 0.6;
    // Inset by half the pen, so that neither the 1.2 nor the 0.6 outline is cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const QColor accent = AppTokens::accent(this);
    p.setBrush(selected_ ? kit_color::at(accent, 0.15) : (hovered() ? AppTokens::surface2(this) : AppTokens::surface(this)));
    p.setPen(QPen(selected_ ? accent : AppTokens::border(this), border));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(labelFont());
    p.setPen(selected_ ? accent : AppTokens::ink(this));
    const double labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(label_);
    p.drawText(QRectF(kChipPadX, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    if (count_ > 0) {
        p.setFont(countFont());
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(kChipPadX + labelWidth + kChipGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, countText());
    }
    paintFocusRing(p, box, box.height() / 2);
}
