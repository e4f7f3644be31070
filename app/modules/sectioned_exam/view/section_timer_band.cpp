/*
 * Draws the section countdown from values pushed in through setValues. The pure function
 * section_band::look turns the three numbers into texts, colours and flags, and both setValues and
 * paintEvent use it, so the spoken name and the picture agree. Two animations only add motion: one
 * slides the bar towards the new fraction, the other swells the figures near the end. Texts and
 * colours change at once, while the bar's width follows shownFraction_.
 */
#include "app/modules/sectioned_exam/view/section_timer_band.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"

namespace section_band {

QString timeText(int seconds) {
    const int s = qMax(0, seconds);
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // 3599 gives "59:59" and 3600 gives "01:00:00". Two digits are a minimum, so 100 hours or more
    // simply prints wider.
    if (s < 3600) return two(s / 60) + QLatin1Char(':') + two(s % 60);
    return two(s / 3600) + QLatin1Char(':') + two(s / 60 % 60) + QLatin1Char(':') + two(s % 60);
}

SectionBandLook look(int sectionRemaining, int sectionTotal, int totalRemaining) {
    SectionBandLook l;
    // A total of at least 1 keeps the division below valid for a section without a length. The
    // time left is then held within it: 700 of 600 seconds counts as 600.
    const int total = qMax(sectionTotal, 1);
    const int remaining = qBound(0, sectionRemaining, total);
    l.fraction = qBound(0.0, double(remaining) / total, 1.0);
    // Zero is neither critical nor pulsing, so the pulse stops when the time is up.
    l.critical = remaining >= 1 && remaining < 120;
    l.pulsing = remaining >= 1 && remaining < 30;
    // Bar and figures use separate thresholds. At 300 of 600 seconds the bar is already in the
    // warning colour while the figures are still in ink; under 120 seconds the figures are in the
    // danger colour whatever the fraction.
    l.barColor = l.fraction > 0.5 ? ColorRole(&AppTokens::accent) : l.fraction > 0.25 ? ColorRole(&AppTokens::warning) : ColorRole(&AppTokens::danger);
    l.figureColor = l.critical ? ColorRole(&AppTokens::danger) : l.fraction >= 0.5 ? ColorRole(&AppTokens::ink) : ColorRole(&AppTokens::warning);
    l.sectionText = timeText(remaining);
    // For example, 461 of 720 seconds is 0.640 and reads "64% left".
    l.percentText = QString::number(std::lround(l.fraction * 100)) + QStringLiteral("% left");
    l.totalText = timeText(totalRemaining);
    return l;
}

}  // namespace section_band

SectionTimerBand::SectionTimerBand(QWidget* parent)
    : QWidget(parent), pulse_(new QVariantAnimation(this)), fill_(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(64);
    // 700 ms up and 700 ms back down, repeated.
    pulse_->setDuration(1400);
    // The value ends where it began, so the endless loop has no jump between rounds.
    pulse_->setKeyValueAt(0.0, 0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setKeyValueAt(1.0, 0.0);
    pulse_->setEasingCurve(QEasingCurve::InOutSine);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    fill_->setDuration(300);
    connect(fill_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shownFraction_ = v.toDouble();
        update();
    });
}

SectionTimerBand::~SectionTimerBand() = default;

bool SectionTimerBand::pulseRunning() const { return pulse_->state() == QAbstractAnimation::Running; }

void SectionTimerBand::setValues(const QString& label, int sectionRemaining, int sectionTotal, int totalRemaining) {
    // The first values are shown directly; otherwise the bar would slide down from its initial
    // full width when the band appears.
    const bool first = !fed_;
    fed_ = true;
    label_ = label;
    remaining_ = sectionRemaining;
    total_ = sectionTotal;
    overall_ = totalRemaining;
    const SectionBandLook l = look();
    setAccessibleName(QStringLiteral("%1: %2 left, total %3").arg(label_, l.sectionText, l.totalText));
    if (first) {
        // A band starts still: the pulse waits for the next values.
        shownFraction_ = l.fraction;
    } else {
        // Started only when at rest, because a start on every tick would cut the 1400 ms cycle
        // short.
        if (l.pulsing && !pulseRunning()) pulse_->start();
        if (!l.pulsing && pulseRunning()) pulse_->stop();
        // The slide begins at the width now on screen, so values that arrive during a slide do not
        // make the bar jump.
        fill_->stop();
        fill_->setStartValue(shownFraction_);
        fill_->setEndValue(l.fraction);
        fill_->start();
    }
    update();
}

// Sketch: three columns 3 : 4 : 3.
//   Section Cardiology      [■■■■■■■■■■······]        Total
//   07:41                         64% left           01:12:03
void SectionTimerBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SectionBandLook l = look();
    // At a width of 600 the columns are 180, 240 and 180 wide, and the middle one gives up a gap
    // on both sides.
    const double unit = width() / 10.0;
    const QRectF left(0, 0, unit * 3, height());
    const QRectF middle(unit * 3 + Space::s12, 0, unit * 4 - Space::s24, height());
    const QRectF right(unit * 7, 0, unit * 3, height());

    const TextStyle caption = AppTokens::caption(this);
    p.setFont(caption.font);
    p.setPen(AppTokens::ink2(this));
    p.drawText(left.adjusted(0, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
               QFontMetrics(caption.font).elidedText(label_, Qt::ElideRight, int(left.width())));
    // The figures grow by up to 6 percent. The origin is moved to their top left corner first, so
    // they swell from there and their left edge stays in line with the caption.
    const double scale = l.pulsing && pulseRunning() ? 1.0 + 0.06 * pulse_->currentValue().toDouble() : 1.0;
    const TextStyle figures = AppTokens::numeric(this, 24);
    p.save();
    p.translate(left.left(), left.top() + 26);
    p.scale(scale, scale);
    p.setFont(figures.font);
    p.setPen(l.figureColor(this));
    p.drawText(QRectF(0, 0, left.width(), 32), Qt::AlignLeft | Qt::AlignVCenter, l.sectionText);
    // Undoes the shift and the scale, which would otherwise move the bar and the total as well.
    p.restore();

    const QRectF track(middle.left(), 18, middle.width(), 8);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(track, 4, 4);
    if (shownFraction_ > 0) {
        p.setBrush(l.barColor(this));
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * qBound(0.0, shownFraction_, 1.0), track.height()), 4, 4);
    }
    p.setFont(caption.font);
    p.setPen(AppTokens::muted(this));
    p.drawText(QRectF(middle.left(), 32, middle.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter, l.percentText);

    p.setPen(AppTokens::ink2(this));
    p.drawText(right.adjusted(0, 4, 0, 0), Qt::AlignRight | Qt::AlignTop, QStringLiteral("Total"));
    const TextStyle total = AppTokens::numeric(this, 18);
    p.setFont(total.font);
    p.drawText(QRectF(right.left(), 26, right.width(), 32), Qt::AlignRight | Qt::AlignVCenter, l.totalText);
}
