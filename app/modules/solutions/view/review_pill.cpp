/*
 * Measures and paints a one-line label with rounded ends. Measuring and painting share the same
 * font and padding constants, so they must change together. Colours are resolved at each paint.
 */
#include "app/modules/solutions/view/review_pill.h"

#include <QPainter>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
namespace review_pill_detail {
constexpr int kPadX = 8, kPadY = 4, kIcon = 13, kIconGap = 4;
}  // namespace review_pill_detail
}  // namespace

using namespace review_pill_detail;

ReviewPill::ReviewPill(QString text, QString icon, ColorRole fill, ColorRole ink, int weight, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), icon_(std::move(icon)), fill_(std::move(fill)), ink_(std::move(ink)), weight_(weight) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Hides QWidget::font(), so both measuring and painting get this adjusted style.
QFont ReviewPill::font() const {
    QFont f = AppTokens::overline(this).font;
    f.setWeight(QFont::Weight(weight_));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    f.setCapitalization(QFont::MixedCase);
    return f;
}

// With an icon, 100 pixels of text give 16 + 17 + 100 + 1 = 134. A 300 pixel text would need 334
// and is capped at 260.
QSize ReviewPill::sizeHint() const {
    const QFontMetrics fm(font());
    const int iconPart = icon_.isEmpty() ? 0 : kIcon + kIconGap;
    const int w = std::min(kMaxWidth, 2 * kPadX + iconPart + fm.horizontalAdvance(text_) + 1);
    return {w, std::max(fm.height(), kIcon) + 2 * kPadY};
}

void ReviewPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(fill_(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double x = kPadX;
    const QColor ink = ink_(this);
    if (!icon_.isEmpty()) {
        KitIcon::paint(p, QRectF(x, (height() - kIcon) / 2.0, kIcon, kIcon), icon_, ink, kIcon);
        x += kIcon + kIconGap;
    }
    p.setFont(font());
    p.setPen(ink);
    // At the capped width with an icon, the text gets 260 - 25 - 8 = 227 pixels and is elided to
    // fit.
    const QRectF textBox(x, 0, width() - x - kPadX, height());
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text_, Qt::ElideRight, int(textBox.width())));
}
