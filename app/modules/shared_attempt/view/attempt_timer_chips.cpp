/*
 * Turns counts of seconds into the text, tone and bar fill of two small painted clocks. The rules
 * at the top are plain functions of their arguments, and both chips derive what they draw from
 * them, so text and colour cannot drift from the stored count. The countdown chip is told its
 * seconds from outside and runs a pulse alongside; the question chip advances itself with a ticker
 * that runs between show and hide, and animates its bar towards each new count.
 */
#include "app/modules/shared_attempt/view/attempt_timer_chips.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

namespace attempt_timer_rules {

namespace {
// Pads to at least two digits and cuts nothing off: 7 gives "07" and 100 gives "100".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}  // namespace

// Negative input reads as zero. 3599 gives "59:59" and 3661 gives "01:01:01", so the text gets
// wider when the count reaches an hour.
QString countdownText(int seconds) {
    const int s = std::max(seconds, 0);
    if (s / 3600 >= 1) return twoDigits(s / 3600) + QLatin1Char(':') + twoDigits((s % 3600) / 60) + QLatin1Char(':') + twoDigits(s % 60);
    return twoDigits(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

Tone countdownTone(int seconds) {
    if (seconds < 60) return Tone::danger;
    if (seconds < 300) return Tone::warning;
    return Tone::accent;
}

bool countdownPulses(int seconds) { return seconds >= 1 && seconds <= 59; }

// Keeps the divisor of the share positive: zero or a negative estimate falls back to the default,
// so questionTone() and questionProgress() never divide by zero.
int questionTarget(int estimatedSeconds) { return estimatedSeconds > 0 ? estimatedSeconds : kQuestionTargetSeconds; }

// Against 45 seconds, 30 is exactly two thirds and still success, 31 to 45 are warning, and 46 is
// the first danger.
Tone questionTone(int elapsedSeconds, int targetSeconds) {
    const double ratio = double(elapsedSeconds) / questionTarget(targetSeconds);
    if (ratio <= 2.0 / 3.0) return Tone::success;
    if (ratio > 1.0) return Tone::danger;
    return Tone::warning;
}

double questionProgress(int elapsedSeconds, int targetSeconds) {
    return std::clamp(double(elapsedSeconds) / questionTarget(targetSeconds), 0.0, 1.0);
}

// Minutes are not carried into hours here: 3661 seconds read "61:01", unlike in countdownText().
QString questionText(int elapsedSeconds) {
    const int s = std::max(elapsedSeconds, 0);
    return twoDigits(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

QColor colorOf(Tone tone, const QObject* c) {
    switch (tone) {
    case Tone::success: return AppTokens::success(c);
    case Tone::accent: return AppTokens::accent(c);
    case Tone::warning: return AppTokens::warning(c);
    case Tone::danger: return AppTokens::danger(c);
    }
    return AppTokens::accent(c);
}

}  // namespace attempt_timer_rules

namespace {

// Measuring and drawing both take their font from here, so the widths reserved match the digits
// painted. Pixel sizes are whole numbers, so 12.5 becomes 13.
QFont numeric(double size, QFont::Weight weight) {
    QFont f(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    f.setPixelSize(int(std::lround(size)));
    f.setWeight(weight);
    return f;
}

}  // namespace

using namespace attempt_timer_rules;

// ---- countdown ----

AttemptTimerChip::AttemptTimerChip(int seconds, QString label, QWidget* parent)
    : QWidget(parent), seconds_(seconds), label_(std::move(label)), pulse_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("AttemptTimerChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // 900 ms out and 900 ms back, for the chip's whole life; it is only drawn through it in the
    // last minute.
    pulse_->setDuration(1800);
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        pulseValue_ = v.toDouble();
        // The animation keeps running outside the last minute, but its steps then cause no
        // repaint.
        if (isPulsing()) update();
    });
    // On a low tier device the pulse never starts; pulseValue_ stays 0 and the last minute is
    // drawn at full size and opacity.
    if (!AppTokens::isLowTier()) pulse_->start();
    // Goes through the setter so that the accessible name is set from the start.
    setRemainingSeconds(seconds);
}

void AttemptTimerChip::setRemainingSeconds(int seconds) {
    seconds_ = seconds;
    setAccessibleName((label_.isEmpty() ? QStringLiteral("Time left ") : label_ + QStringLiteral(" time left ")) + text());
    // The fixed size policy takes the width from sizeHint(), which follows the text; without this
    // the layout would keep the old width when the hours come or go.
    updateGeometry();
    update();
}

QString AttemptTimerChip::labelPart() const { return label_.isEmpty() ? QString() : label_ + QStringLiteral(" · "); }

QSize AttemptTimerChip::sizeHint() const {
    const int labelWidth = label_.isEmpty() ? 0 : QFontMetrics(AppTokens::base(this, 800, 11).font).horizontalAdvance(labelPart());
    const int timeWidth = QFontMetrics(numeric(12.5, QFont::ExtraBold)).horizontalAdvance(text());
    // From left to right: inset, glyph, gap, label, time and right margin. With no label and a
    // time 40 wide this gives 81 by 30. paintEvent() places its parts by the same numbers, so
    // change both together.
    return {10 + 14 + 5 + labelWidth + timeWidth + 12, 30};
}

// Sketch: a fully rounded pill tinted with the tone (fill 12 %, outline 30 %), a timer glyph, the
// optional "Label · " and the monospace time, all in the tone; in the last minute the whole pill
// grows by up to 6 % and fades by up to 30 % with the pulse.
void AttemptTimerChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = colorOf(tone(), this);
    const double v = isPulsing() ? pulseValue_ : 0.0;
    const QRectF box = QRectF(rect()).adjusted(1, 2, -1, -2);
    // Moving the origin to the centre and back makes the pill grow evenly around its middle
    // instead of away from the top left corner. At the peak its height of 26 becomes 27.56, within
    // the widget's 30.
    p.translate(box.center());
    p.scale(1 + 0.06 * v, 1 + 0.06 * v);
    p.translate(-box.center());
    p.setOpacity(1 - 0.3 * v);
    p.setPen(QPen(kit_color::at(c, 0.3), 1));
    p.setBrush(kit_color::at(c, 0.12));
    // The half pixel inset centres the 1 wide outline on whole pixels, which keeps its straight
    // edges sharp.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(box.left() + 9, box.center().y() - 7, 14, 14), QStringLiteral("timer"), c, 14);
    double x = box.left() + 9 + 14 + 5;
    p.setPen(c);
    if (!label_.isEmpty()) {
        const QFont f = AppTokens::base(this, 800, 11).font;
        p.setFont(f);
        const QString part = labelPart();
        p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignVCenter | Qt::AlignLeft, part);
        x += QFontMetricsF(f).horizontalAdvance(part);
    }
    p.setFont(numeric(12.5, QFont::ExtraBold));
    p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- per question ----

PerQuestionTimerChip::PerQuestionTimerChip(int questionIndex, int carriedSeconds, QWidget* parent)
    : QWidget(parent), index_(questionIndex), elapsed_(std::max(carriedSeconds, 0)), bar_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("PerQuestionTimerChip"));
    setFixedSize(sizeHint());
    bar_->setDuration(220);
    bar_->setEasingCurve(QEasingCurve::OutCubic);
    connect(bar_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shownProgress_ = v.toDouble();
        update();
    });
    setAccessibleName(QStringLiteral("Time on this question ") + text());
}

// The fill jumps to its share of the new target without animating. At 30 seconds, going from a
// target of 45 to one of 60 takes it from two thirds to a half.
void PerQuestionTimerChip::setEstimatedSeconds(int seconds) {
    target_ = questionTarget(seconds);
    shownProgress_ = questionProgress(elapsed_, target_);
    update();
}

void PerQuestionTimerChip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A running ticker means the chip is already counting, so a further show event neither replays
    // the bar nor restarts the second.
    if (ticker_.isActive()) return;
    // The bar grows from 0 to where the count stands when the chip first shows.
    bar_->setStartValue(0.0);
    bar_->setEndValue(questionProgress(elapsed_, target_));
    bar_->start();
    ticker_.start(1000, [this] { tick(); });
}

void PerQuestionTimerChip::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Without a source the count stands still while hidden; with one, the first tick after the
    // next show catches up with the stopwatch.
    ticker_.stop();
}

void PerQuestionTimerChip::tick() {
    if (!isVisible()) return;
    const int was = elapsed_;
    // With a source the count is copied, not added to, so it can stand still, skip ahead or go
    // back; a negative reading counts as 0.
    elapsed_ = source_ ? std::max(source_(), 0) : elapsed_ + 1;
    if (elapsed_ == was) return;
    setAccessibleName(QStringLiteral("Time on this question ") + text());
    bar_->stop();
    // Starts from the fill as drawn, so a bar caught in mid-move carries on without a jump. For a
    // target of 45, going from 9 to 10 seconds moves it from 0.2 to about 0.22.
    bar_->setStartValue(shownProgress_);
    bar_->setEndValue(questionProgress(elapsed_, target_));
    bar_->start();
    // Past the target the bar's start and end are both 1, so the repaint for the new time must not
    // depend on the animation.
    update();
}

// Sketch: a 100-wide rounded box tinted with the tone (fill 10 %, outline 32 %); on the first line
// a timer glyph, "MM:SS" and a paler " / 45s" (or the question's own estimated time); under it a
// 4-high rounded bar of the share of that target used, on a track of the tone at 18 %.
void PerQuestionTimerChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = colorOf(tone(), this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kit_color::at(c, 0.32), 1));
    p.setBrush(kit_color::at(c, 0.10));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const QFont timeFont = numeric(11, QFont::ExtraBold);
    const QFont targetFont = numeric(10, QFont::Bold);
    const QString target = QStringLiteral(" / %1s").arg(target_);
    const double timeW = QFontMetricsF(timeFont).horizontalAdvance(text());
    const double targetW = QFontMetricsF(targetFont).horizontalAdvance(target);
    const double lineW = 11 + 3 + timeW + targetW;
    // Centres glyph, time and target as one group: with texts 33 and 30 wide the line is 77, and
    // in a box centred on 50 it starts at 11.5.
    double x = box.center().x() - lineW / 2;
    const QRectF line(0, box.top() + 5, width(), 14);
    KitIcon::paint(p, QRectF(x, line.center().y() - 5.5, 11, 11), QStringLiteral("timer"), c, 11);
    x += 11 + 3;
    p.setFont(timeFont);
    p.setPen(c);
    // The spare pixel of width keeps rounding in the text layout from clipping the last digit.
    p.drawText(QRectF(x, line.top(), timeW + 1, line.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += timeW;
    p.setFont(targetFont);
    p.setPen(kit_color::at(c, 0.55));
    p.drawText(QRectF(x, line.top(), targetW + 1, line.height()), Qt::AlignVCenter | Qt::AlignLeft, target);

    const QRectF track(box.left() + 12, line.bottom() + 4, box.width() - 24, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(c, 0.18));
    p.drawRoundedRect(track, 2, 2);
    p.setBrush(c);
    // The fill is a share of the track: 75 wide in a chip of 100, so 0.5 paints 37.5. At 0 nothing
    // is drawn over the track.
    if (shownProgress_ > 0) p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * shownProgress_, track.height())), 2, 2);
}
