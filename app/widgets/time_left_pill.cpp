/*
 * Fixes its text once, in the constructor, and derives the rest from it: an empty text hides the
 * pill, makes its size zero and skips the painting. `sizeHint` and `paintEvent` share the font and
 * the same horizontal offsets, so a change to one needs the same change in the other.
 */
#include "app/widgets/time_left_pill.h"

#include <QPainter>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr int kTimeLeftPillIcon = 11;
}

TimeLeftPill::TimeLeftPill(qint64 totalSeconds, qint64 watchedSeconds, bool compact, QWidget* parent) : QWidget(parent) {
    const qint64 remaining = totalSeconds - watchedSeconds;
    // A length of 600 with 355 watched leaves 245 seconds, "4:05 left". A lecture watched to or
    // past its end keeps the text empty.
    if (totalSeconds > 0 && remaining > 0) text_ = format(remaining) + (compact ? QString() : QStringLiteral(" left"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
    if (text_.isEmpty()) hide();
}

QString TimeLeftPill::format(qint64 seconds) {
    const qint64 s = std::clamp<qint64>(seconds, 0, 604800);
    // Seconds are dropped from an hour up: 3725 gives "1h 02m". The upper clamp gives "168h 00m".
    const qint64 h = s / 3600, m = s % 3600 / 60, sec = s % 60;
    if (h > 0) return QStringLiteral("%1h %2m").arg(h).arg(m, 2, 10, QLatin1Char('0'));
    if (m < 1) return QStringLiteral("%1s").arg(sec);
    return QStringLiteral("%1:%2").arg(m).arg(sec, 2, 10, QLatin1Char('0'));
}

QFont TimeLeftPill::pillFont() const {
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::Bold);
    return f;
}

QSize TimeLeftPill::sizeHint() const {
    if (text_.isEmpty()) return QSize(0, 0);
    const QFontMetrics fm(pillFont());
    // Left padding, icon, gap, text, right padding; the height takes the taller of text and icon
    // plus 2 above and below.
    return QSize(8 + kTimeLeftPillIcon + 4 + fm.horizontalAdvance(text_) + 8, std::max(fm.height(), kTimeLeftPillIcon) + 4);
}

// ( ↺ 4:05 left )
void TimeLeftPill::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = AppTokens::warning(this);
    QColor fill = c, edge = c;
    fill.setAlphaF(0.10);
    edge.setAlphaF(0.30);
    // Half a pixel in, so that the 1 px outline, centred on its path, stays within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRectF icon(8, (height() - kTimeLeftPillIcon) / 2.0, kTimeLeftPillIcon, kTimeLeftPillIcon);
    KitIcon::paint(p, icon, QStringLiteral("replay"), c, kTimeLeftPillIcon);
    p.setFont(pillFont());
    p.setPen(c);
    p.drawText(QRectF(icon.right() + 4, 0, width() - icon.right() - 4, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}
