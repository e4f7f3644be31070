/*
 * Shows a message count against its cap as a pill with a ring, an icon and a text. Static helpers
 * turn a usage record into share, colour, text and icon; sizing and painting read the store
 * afresh, so the badge keeps no copy that could go stale. The store's usageChanged signal leads to
 * refresh, which renews the tooltip and asks for layout and paint. Without a store, the empty
 * usage takes its place.
 */
#include "app/modules/tutor/view/duzeri_usage_badge.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr int kDuzeriBadgeRing = 16;
}

DuzeriUsageBadge::DuzeriUsageBadge(DuzeriStore* store, bool compact, QWidget* parent) : QWidget(parent), store_(store), compact_(compact) {
    setAccessibleName(QStringLiteral("Messages used today"));
    if (store_) connect(store_, &DuzeriStore::usageChanged, this, &DuzeriUsageBadge::refresh);
    refresh();
}

double DuzeriUsageBadge::fraction(const DuzeriUsage& u) {
    // A cap of 0 or less counts as 1, which rules out a division by zero, and used is held between
    // 0 and that divisor: 120 of 100 gives 1, not 1.2.
    const qint64 divisor = u.cap < 1 ? 1 : u.cap;
    return std::clamp(double(std::clamp<qint64>(u.used, 0, divisor)) / double(divisor), 0.0, 1.0);
}

QColor DuzeriUsageBadge::colour(const DuzeriUsage& u, const QColor& accent) {
    const double left = 1.0 - fraction(u);
    // Red is tested first and by either measure, so 5 remaining of a cap of 10 is red although
    // half is left. At 85 of 100 with 15 remaining, left is about 0.15: this test and the next
    // both fail and amber results.
    if (u.remaining <= 5 || left <= 0.05) return QColor(0xFFEF5350);
    if (left > 0.2) return accent;
    return QColor(0xFFFFA000);
}

QString DuzeriUsageBadge::text(const DuzeriUsage& u, bool compact) {
    return compact ? QStringLiteral("%1/%2").arg(u.used).arg(u.cap) : QStringLiteral("%1 of %2 today").arg(u.used).arg(u.cap);
}

QString DuzeriUsageBadge::iconName(const DuzeriUsage& u) { return u.remaining > 0 ? QStringLiteral("bolt") : QStringLiteral("error"); }

QString DuzeriUsageBadge::tooltip(const DuzeriUsage& u) {
    return QStringLiteral("%1 of %2 Duzeri messages used today.").arg(u.used).arg(u.cap) +
           (u.remaining < 1 ? QStringLiteral(" You've hit the daily cap.") : QString());
}

void DuzeriUsageBadge::refresh() {
    const DuzeriUsage u = store_ ? store_->usage() : DuzeriUsage::empty();
    setToolTip(tooltip(u));
    setAccessibleDescription(tooltip(u));
    // The text may have grown, as from 9/100 to 10/100, so the layout has to ask sizeHint again;
    // update alone only repaints.
    updateGeometry();
    update();
}

TextStyle DuzeriUsageBadge::textStyle() const {
    const DuzeriUsage u = store_ ? store_->usage() : DuzeriUsage::empty();
    return AppTokens::base(this, 600, compact_ ? 12 : 13, colour(u, AppTokens::accent(this))).withTabularFigures();
}

QSize DuzeriUsageBadge::sizeHint() const {
    const DuzeriUsage u = store_ ? store_->usage() : DuzeriUsage::empty();
    const QFontMetrics fm(textStyle().font);
    // The gaps before and after the ring repeat those in paintEvent; changing them in one place
    // alone shifts or cuts the text.
    return {Space::s8 + kDuzeriBadgeRing + Space::s6 + fm.horizontalAdvance(text(u, compact_)) + Space::s12, std::max(fm.height(), kDuzeriBadgeRing) + Space::s8};
}

// A pill: [ring with bolt] "12/100". The ring's arc is the used share.
void DuzeriUsageBadge::paintEvent(QPaintEvent*) {
    const DuzeriUsage u = store_ ? store_->usage() : DuzeriUsage::empty();
    const QColor c = colour(u, AppTokens::accent(this));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = c;
    fill.setAlphaF(0.10);
    QColor line = c;
    line.setAlphaF(0.35);
    p.setPen(line);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRectF ring(Space::s8, (height() - kDuzeriBadgeRing) / 2.0, kDuzeriBadgeRing, kDuzeriBadgeRing);
    QColor track = AppTokens::ink(this);
    track.setAlphaF(0.08);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(track, 2));
    p.drawEllipse(ring.adjusted(1, 1, -1, -1));
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: 90 * 16 is the top and a negative span runs clockwise.
    // At 25 of 100 the span is -1440, a quarter turn. The box is inset by 1, half the pen's width,
    // so the stroke stays inside the ring's square.
    p.drawArc(ring.adjusted(1, 1, -1, -1), 90 * 16, -int(fraction(u) * 360 * 16));
    KitIcon::paint(p, ring.adjusted(3, 3, -3, -3), iconName(u), c, 10);
    p.setFont(textStyle().font);
    p.setPen(c);
    p.drawText(QRectF(ring.right() + Space::s6, 0, width() - ring.right() - Space::s6, height()), Qt::AlignVCenter | Qt::AlignLeft, text(u, compact_));
}
