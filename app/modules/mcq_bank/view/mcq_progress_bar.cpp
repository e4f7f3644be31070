/*
 * Paints one progress line directly, with no child widgets: the practised count on the left, a
 * status pill and a percentage on the right, and a bar underneath. The two counts given to the
 * constructor are the only state; label, tone and fill are worked out from them again at each
 * paint. The right end is measured first, because the text on the left gets only the room that
 * remains.
 */
#include "app/modules/mcq_bank/view/mcq_progress_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"

using catalogue_progress::McqProgressStatus;

namespace mcq_progress_bar_detail {

// The one source of fonts for both measuring and drawing, so the widths worked out in the paint
// match the text drawn.
QFont lineFont(const QObject* context, int weight) {
    QFont f = AppTokens::overline(context).font;
    f.setWeight(QFont::Weight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    return f;
}

constexpr int kBarHeight = 5;
constexpr int kGap = 4;
constexpr int kPillHeight = 20;

}  // namespace mcq_progress_bar_detail

using namespace mcq_progress_bar_detail;

McqProgressBar::McqProgressBar(qint64 practised, qint64 total, QWidget* parent)
    : QWidget(parent), practised_(practised), total_(total) {
    // The fixed vertical policy holds the height to the size hint, 20 + 4 + 5 = 29, which is what
    // the paint's coordinates add up to.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const McqProgressStatus status = McqProgressStatus::from(practised, total);
    // The texts are painted, not child labels, so this name is what tells assistive tools the
    // counts and the status.
    setAccessibleName(QStringLiteral("%1 of %2 practised, %3").arg(practised).arg(Wording::count(total, QStringLiteral("question"))).arg(status.label));
}

QColor McqProgressBar::toneColor(McqProgressStatus::Tone tone, const QObject* context) {
    switch (tone) {
    case McqProgressStatus::Tone::success: return AppTokens::success(context);
    case McqProgressStatus::Tone::accent: return AppTokens::accent(context);
    case McqProgressStatus::Tone::warning: return AppTokens::warning(context);
    // Muted leaves the switch for the last return, which also catches a value outside the enum.
    case McqProgressStatus::Tone::muted: break;
    }
    return AppTokens::muted(context);
}

QSize McqProgressBar::sizeHint() const {
    return QSize(220, kPillHeight + kGap + kBarHeight);
}

QSize McqProgressBar::minimumSizeHint() const {
    return QSize(120, kPillHeight + kGap + kBarHeight);
}

void McqProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const McqProgressStatus status = McqProgressStatus::from(practised_, total_);
    const QColor tone = toneColor(status.tone, this);
    const double value = catalogue_progress::progressValue(practised_, total_);

    // Right end: the pill, then the percentage.
    const QFont percentFont = lineFont(this, 800);
    // Rounded to the nearest whole: 0.336 reads 34%, and 0.004 reads 0% although the bar below
    // still shows a stub.
    const QString percent = QString::number(std::lround(value * 100)) + QLatin1Char('%');
    const int percentWidth = int(std::ceil(QFontMetricsF(percentFont).horizontalAdvance(percent)));
    const QFont pillFont = lineFont(this, 600);
    // Around the label: 8 of padding, the 6 wide dot, 5 of gap, and 8 of padding at the end. The
    // label is therefore drawn from 8 + 6 + 5 = 19; a change here must be made there too.
    const int pillWidth = int(std::ceil(QFontMetricsF(pillFont).horizontalAdvance(status.label))) + 8 + 6 + 5 + 8;
    // Placed from the right edge: at width 220, with a percentage 30 wide and a pill 90 wide, it
    // starts at 220 - 30 - 6 - 90 = 94, leaving 88 for the text on the left.
    const QRectF pill(width() - percentWidth - 6 - pillWidth, 0, pillWidth, kPillHeight);
    QColor fill = tone;
    fill.setAlphaF(0.12);
    QColor edge = tone;
    edge.setAlphaF(0.35);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    // A one-pixel pen is centred on the outline, so the half-pixel inset keeps the whole stroke
    // inside the pill.
    p.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kPillHeight / 2.0, kPillHeight / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(tone);
    p.drawEllipse(QRectF(pill.left() + 8, pill.center().y() - 3, 6, 6));
    p.setFont(pillFont);
    p.setPen(tone);
    p.drawText(QRectF(pill.left() + 19, 0, pillWidth - 19, kPillHeight), Qt::AlignVCenter | Qt::AlignLeft, status.label);
    p.setFont(percentFont);
    p.drawText(QRectF(width() - percentWidth, 0, percentWidth, kPillHeight), Qt::AlignVCenter | Qt::AlignRight, percent);

    // Left: what was practised, cut to the room left.
    const QFont lineF = lineFont(this, 600);
    p.setFont(lineF);
    p.setPen(AppTokens::ink2(this));
    const QString line = QStringLiteral("%1 / %2 practised").arg(practised_).arg(QStringLiteral("%1 questions").arg(total_));
    const double room = pill.left() - 6;
    p.drawText(QRectF(0, 0, room, kPillHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(lineF).elidedText(line, Qt::ElideRight, room));

    // The bar.
    const QRectF track(0, kPillHeight + kGap, width(), kBarHeight);
    QColor back = tone;
    back.setAlphaF(0.15);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(track, kBarHeight / 2.0, kBarHeight / 2.0);
    // Nothing is drawn at zero, since the minimum below would show progress where there is none.
    if (value > 0) {
        p.setBrush(tone);
        // Never narrower than the bar is high, so the rounded ends stay whole: 1% of a 220 track
        // is 2.2, drawn as 5.
        p.drawRoundedRect(QRectF(track.left(), track.top(), std::max(double(kBarHeight), track.width() * value), kBarHeight),
                          kBarHeight / 2.0, kBarHeight / 2.0);
    }
}
