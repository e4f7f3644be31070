/*
 * Draws a pill-shaped button: a small progress ring with its percentage inside, then the target
 * label. The constructor reduces the fill to a value from 0 to 1 and derives the ring's number and
 * the spoken name from it, so painting does no checks of its own. sizeHint and paintEvent lay out
 * the same offsets with the same label font and must change together, or the label is cut off or
 * left with a gap.
 */
#include "app/modules/challenges/view/target_ring_pill.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"

namespace {
namespace target_ring_pill_detail {

constexpr int kRing = 28;    // the ring's box
constexpr int kHeight = 36;  // the pill's height
constexpr double kStroke = 3;

QFont labelFont(const QObject* c) { return AppTokens::base(c, 700, 12).font; }
QFont ringFont(const QObject* c) { return AppTokens::base(c, 800, 9.5).font; }

}  // namespace target_ring_pill_detail
}  // namespace

// A fill that is not finite (0/0 or x/0 when there is no target) becomes 0 before the clamp,
// because clamping NaN gives NaN back. 1.7 becomes 1.
TargetRingPill::TargetRingPill(double fill, const QString& target, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), fill_(std::clamp(std::isfinite(fill) ? fill : 0.0, 0.0, 1.0)), label_(QStringLiteral("Target: ") + target),
      onTap_(std::move(onTap)) {
    // The number is rounded but the colour is not: 0.996 reads "100" while the ring keeps the
    // accent colour.
    ringText_ = QString::number(std::lround(fill_ * 100));
    // Both texts go into one arg call, so a "%1" inside the target text is not replaced a second
    // time.
    setAccessibleName(QStringLiteral("%1, %2 % studied").arg(label_, ringText_));
    setCursor(Qt::PointingHandCursor);
}

QSize TargetRingPill::sizeHint() const {
    namespace d = target_ring_pill_detail;
    const int text = QFontMetrics(d::labelFont(this)).horizontalAdvance(label_);
    return {Space::s4 + d::kRing + Space::s6 + text + Space::s12, d::kHeight};
}

void TargetRingPill::tap() {
    if (onTap_) onTap_();
}

// ( ◔5  Target: 2h ): an outlined pill; the ring on a faint muted track, its arc from the top
// clockwise, the share inside; the label after it.
void TargetRingPill::paintEvent(QPaintEvent*) {
    namespace d = target_ring_pill_detail;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a unit in on all sides keeps the 1-wide outline inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = pill.height() / 2;
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(hovered() ? kit_color::at(AppTokens::accent(this), 0.06) : Qt::transparent);
    p.drawRoundedRect(pill, radius, radius);

    // A pen paints half its width on either side of the path, so the box shrinks by 1.5 per side:
    // a 25-wide path paints a 28-wide ring.
    const QRectF ring(Space::s4 + d::kStroke / 2, (height() - d::kRing) / 2.0 + d::kStroke / 2, d::kRing - d::kStroke, d::kRing - d::kStroke);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kit_color::at(AppTokens::muted(this), 0.15), d::kStroke));
    p.drawEllipse(ring);
    const QColor tone = fill_ >= 1 ? AppTokens::success(this) : AppTokens::accent(this);
    p.setPen(QPen(tone, d::kStroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in 1/16 degree from three o'clock, and negative spans run clockwise: a fill
    // of 0.25 starts at 1440 and spans -1440, a quarter turn.
    p.drawArc(ring, 90 * 16, -int(std::lround(fill_ * 360 * 16)));
    p.setFont(d::ringFont(this));
    p.setPen(AppTokens::ink(this));
    p.drawText(ring, Qt::AlignCenter, ringText_);

    p.setFont(d::labelFont(this));
    const QRectF text(Space::s4 + d::kRing + Space::s6, 0, width() - (Space::s4 + d::kRing + Space::s6), height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label_);
    paintFocusRing(p, pill, radius);
}
