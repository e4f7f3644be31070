/*
 * Draws a selectable pill whose look is a blend between an idle and an active set of colours.
 * setActive() flips the state and starts the fade, each step of the animation asks for a repaint,
 * and paintEvent() reads on() once and uses that one value for fill, ink, border and badge, so
 * they change together. The count is separate from the fade: it changes the chip's width, so it
 * goes through the layout as well. sizeHint() and paintEvent() must agree on paddings, gaps and
 * the badge's minimum width.
 */
#include "app/modules/global_search/view/search_bucket_chip.h"

#include <QPainter>
#include <algorithm>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {

constexpr double kChipHeight = 34;
constexpr double kChipPad = 12;
constexpr double kChipIcon = 16;
constexpr double kChipGap = 6;

// Blends each channel linearly, alpha included: t = 0 gives a, t = 1 gives b, and a channel going
// from 0.2 to 0.6 is 0.3 at t = 0.25. There is no clamping, so t must stay within 0 to 1.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace

SearchBucketChip::SearchBucketChip(QString label, QString icon, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), icon_(std::move(icon)), fade_(new QVariantAnimation(this)) {
    setAccessibleName(label_);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    fade_->setDuration(kFadeMs);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void SearchBucketChip::setActive(bool active) {
    // Done before the early return, so the checked state is brought into line even when the active
    // look is already right.
    setChecked(active);
    // Without this, setting the same state again would replay the fade.
    if (active == active_) return;
    active_ = active;
    fade_->stop();
    fade_->setStartValue(active ? 0.0 : 1.0);
    fade_->setEndValue(active ? 1.0 : 0.0);
    fade_->start();
}

// QVariantAnimation does not accept a negative duration, so anything below 0 is taken as 0.
void SearchBucketChip::setFadeMs(int ms) { fade_->setDuration(std::max(0, ms)); }
int SearchBucketChip::fadeMs() const { return fade_->duration(); }

void SearchBucketChip::setCount(qint64 count) {
    if (count == count_) return;
    count_ = count;
    setAccessibleDescription(badgeText());
    updateGeometry();
    update();
}

QString SearchBucketChip::badgeText() const { return count_ > 0 ? QString::number(count_) : QString(); }

double SearchBucketChip::on() const {
    // The animation's value counts only while it runs. Before the first fade it has no start or
    // end value, and after a fade active_ alone tells which look is due.
    return fade_->state() == QAbstractAnimation::Running ? fade_->currentValue().toDouble() : (active_ ? 1.0 : 0.0);
}

QSize SearchBucketChip::sizeHint() const {
    const QFontMetricsF fm(sheet_parts::weighted(AppTokens::caption(this), 700).font);
    double w = kChipPad + (icon_.isEmpty() ? 0 : kChipIcon + kChipGap) + fm.horizontalAdvance(label_) + kChipPad;
    // Figures 7 px wide give 17, raised to 18 so that the badge stays a full circle at its height
    // of 18; 21 px give 31.
    if (count_ > 0) w += kChipGap + std::max(18.0, fm.horizontalAdvance(badgeText()) + 10);
    return QSize(int(std::ceil(w)), int(kChipHeight));
}

SearchBucketChip::BadgeLook SearchBucketChip::badgeLook(const QObject* context, double on) {
    // On the accent the badge takes the accent's own ink and the number the accent, so the
    // number reads in both themes; elsewhere an accent tint.
    const QColor accent = AppTokens::accent(context);
    // At on = 0 the fill is the accent at 14 %, at on = 1 the full ink for the accent; the
    // number's colour stays the same throughout.
    return {mix(kit_color::at(accent, 0.14), AppTokens::onAccent(context), on), accent};
}

void SearchBucketChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = on();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor fill = mix(AppTokens::surface2(this), AppTokens::accent(this), t);
    const QColor ink = mix(AppTokens::ink2(this), AppTokens::onAccent(this), t);
    p.setPen(QPen(mix(AppTokens::border(this), AppTokens::accent(this), t), 1));
    // active_ flips as a fade starts, so the hover tint goes at once on a chip turning active and
    // is back at once on one turning idle.
    p.setBrush(hovered() && !active_ ? mix(fill, AppTokens::border(this), 0.35) : fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double x = box.left() + kChipPad;
    if (!icon_.isEmpty()) {
        KitIcon::paint(p, QRectF(x, box.top(), kChipIcon, box.height()), icon_, ink, kChipIcon);
        x += kChipIcon + kChipGap;
    }
    const TextStyle style = sheet_parts::weighted(AppTokens::caption(this), 700);
    const QFontMetricsF fm(style.font);
    p.setFont(style.font);
    p.setPen(ink);
    const double labelWidth = fm.horizontalAdvance(label_);
    p.drawText(QRectF(x, box.top(), labelWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
    if (count_ > 0) {
        x += labelWidth + kChipGap;
        const QString text = badgeText();
        const QRectF badge(x, box.center().y() - 9, std::max(18.0, fm.horizontalAdvance(text) + 10), 18);
        const BadgeLook look = badgeLook(this, t);
        p.setPen(Qt::NoPen);
        p.setBrush(look.fill);
        p.drawRoundedRect(badge, 9, 9);
        p.setPen(look.number);
        p.drawText(badge, Qt::AlignCenter, text);
    }
    paintFocusRing(p, box, box.height() / 2);
}
