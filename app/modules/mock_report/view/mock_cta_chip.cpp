/*
 * Draws the report's shortcut chip by hand and passes a tap on to the function it was built with.
 * Tappable supplies the hover state and the focus ring, while labelFont() serves both measuring
 * and painting so that the two agree. The size hints tell the layout how far the chip may shrink,
 * and paintEvent cuts the label to the room that is left.
 */
#include "app/modules/mock_report/view/mock_cta_chip.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr double kChipIcon = 18;
constexpr double kChipRadius = 12;
constexpr int kChipHeight = 44;
}  // namespace

MockCtaChip::MockCtaChip(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont MockCtaChip::labelFont() const { return AppTokens::base(this, 700, 13).font; }

QSize MockCtaChip::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(label_) + kChipIcon + Space::s6 + 2 * Space::s12)), kChipHeight);
}

// The label is left out of the minimum, so a layout may squeeze the chip below its label;
// paintEvent then shortens the text.
QSize MockCtaChip::minimumSizeHint() const { return QSize(int(kChipIcon) + 2 * Space::s12, kChipHeight); }

void MockCtaChip::tap() {
    if (onTap_) onTap_();
}

// [ ⚡ Label…  ] — accent tint as fill, a thin accent border, bolt and label centred together.
void MockCtaChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    const QRectF box = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(QPen(kit_color::at(accent, 0.35), 1));
    p.setBrush(kit_color::at(accent, hovered() ? 0.16 : 0.10));
    p.drawRoundedRect(box, kChipRadius, kChipRadius);
    paintFocusRing(p, box, kChipRadius);

    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const double room = box.width() - 2 * Space::s12 - kChipIcon - Space::s6;
    // In a very narrow chip `room` falls below 0, which qMax turns into 0 before the text is cut.
    const QString text = fm.elidedText(label_, Qt::ElideRight, qMax(0.0, room));
    // Measured on the cut text, not on label_, so that bolt and text stay centred as one group.
    const double width = kChipIcon + Space::s6 + fm.horizontalAdvance(text);
    const double left = box.center().x() - width / 2;
    KitIcon::paint(p, QRectF(left, box.top(), kChipIcon, box.height()), QStringLiteral("bolt"), accent, kChipIcon);
    p.setFont(font);
    p.setPen(accent);
    p.drawText(QRectF(left + kChipIcon + Space::s6, box.top(), fm.horizontalAdvance(text) + 1, box.height()),
               Qt::AlignVCenter | Qt::AlignLeft, text);
}
