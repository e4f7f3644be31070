/*
 * Runs a floating arrow button whose colours ease between states. Changes of state (press,
 * release, setAvailable) go to easeToState, which records where the colours start and end and
 * restarts the animation; the animation moves progress_ from 0 to 1, and paintEvent draws the mix
 * that shownLook computes. The page positions the buttons through placeIn or placeOver, which
 * allow for the shadow margin round the visible square.
 */
#include "app/widgets/attempt/attempt_prev_next_fab.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/haptics.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

AttemptPrevNextFab::AttemptPrevNextFab(bool isPrevious, bool enabled, QString tooltip, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), previous_(isPrevious), enabled_(enabled), onTap_(std::move(onTap)) {
    setObjectName(isPrevious ? QStringLiteral("AttemptPreviousFab") : QStringLiteral("AttemptNextFab"));
    const QString label = !tooltip.isEmpty() ? tooltip
                          : isPrevious       ? QStringLiteral("Previous question")
                                             : QStringLiteral("Next question");
    setToolTip(label);
    setAccessibleName(label);
    setAccessibleDescription(enabled ? QString() : QStringLiteral("Unavailable"));
    // 56 + 2 × 8 = 72 px a side, the outer 8 being room for the shadow.
    setFixedSize(kSide + 2 * kShadowMargin, kSide + 2 * kShadowMargin);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // With progress_ at 1 from the start, the first paint shows the final look without easing.
    from_ = to_ = targetLook();
    easing_ = new QVariantAnimation(this);
    easing_->setDuration(kColourMs);
    easing_->setEasingCurve(QEasingCurve::OutCubic);
    easing_->setStartValue(0.0);
    easing_->setEndValue(1.0);
    connect(easing_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
    });
    // Only the next button changes with a press; a disabled one never goes down.
    connect(this, &QAbstractButton::pressed, this, &AttemptPrevNextFab::easeToState);
    connect(this, &QAbstractButton::released, this, &AttemptPrevNextFab::easeToState);
}

void AttemptPrevNextFab::setAvailable(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    setAccessibleDescription(enabled ? QString() : QStringLiteral("Unavailable"));
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    easeToState();
}

QRect AttemptPrevNextFab::placeIn(QSize size, int bottomOffset) const {
    // Works out the visible square first, then grows it by the margin. On a 400 × 800 page with no
    // offset, the next button's square is at (328, 728) and its widget at (320, 720), 72 × 72.
    const int x = previous_ ? 16 : size.width() - 16 - kSide;
    return QRect(x, size.height() - 16 - bottomOffset - kSide, kSide, kSide).adjusted(-kShadowMargin, -kShadowMargin, kShadowMargin, kShadowMargin);
}

void AttemptPrevNextFab::placeOver(QWidget* page, std::initializer_list<AttemptPrevNextFab*> fabs, int bottomOffset) {
    if (!page) return;
    for (AttemptPrevNextFab* fab : fabs) {
        if (!fab) continue;
        fab->setGeometry(fab->placeIn(page->size(), bottomOffset));
        fab->raise();
    }
}

QRectF AttemptPrevNextFab::buttonRect() const { return QRectF(kShadowMargin, kShadowMargin, kSide, kSide); }

// Presses on the shadow margin do not count as presses on the button.
bool AttemptPrevNextFab::hitButton(const QPoint& pos) const { return buttonRect().contains(pos); }

AttemptPrevNextFab::Look AttemptPrevNextFab::targetLook() const {
    const QColor accent = AppTokens::accent(this);
    // Checked first, so both directions look the same when unavailable: muted, flat and without a
    // shadow.
    if (!enabled_) return {AppTokens::surface2(this), AppTokens::muted(this), AppTokens::border(this), false};
    if (previous_) return {AppTokens::surface(this), AppTokens::ink(this), kit_color::at(accent, 0.24), true};
    return {isDown() ? kit_color::at(accent, 0.16) : AppTokens::accentSoft(this), accent, accent, true};
}

namespace {
namespace attempt_fab_detail {
// Blends channel by channel, alpha included: t = 0 gives `a`, 1 gives `b`, and 0.2 to 0.6 at t =
// 0.5 gives 0.4.
QColor mix(const QColor& a, const QColor& b, double t) {
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())), float(lerp(a.blueF(), b.blueF())),
                            float(lerp(a.alphaF(), b.alphaF())));
}
}  // namespace attempt_fab_detail
}  // namespace

AttemptPrevNextFab::Look AttemptPrevNextFab::shownLook() const {
    // The tokens may have changed with the theme since the easing began: the end is read anew.
    const Look target = targetLook();
    // If the wanted look is no longer the one being eased to, it is drawn directly, without a
    // blend towards outdated colours.
    if (progress_ >= 1 || to_ != target) return target;
    using attempt_fab_detail::mix;
    // A shadow cannot be blended here, so it switches to the end state's at once.
    return {mix(from_.fill, to_.fill, progress_), mix(from_.icon, to_.icon, progress_), mix(from_.border, to_.border, progress_), to_.shadow};
}

void AttemptPrevNextFab::easeToState() {
    const Look target = targetLook();
    // Nothing to do when already at rest in the wanted look.
    if (target == to_ && progress_ >= 1) return;
    // From what is on screen now: the last end, or the point the easing had reached.
    using attempt_fab_detail::mix;
    // Needs the old to_ and progress_, so it comes before both are overwritten. A release when the
    // press has eased 40% starts from that 40% mix, which avoids a jump in colour.
    from_ = progress_ >= 1 ? to_
                           : Look{mix(from_.fill, to_.fill, progress_), mix(from_.icon, to_.icon, progress_),
                                  mix(from_.border, to_.border, progress_), to_.shadow};
    to_ = target;
    progress_ = 0;
    easing_->stop();
    // A hidden button skips the animation and goes straight to the end state.
    if (isVisible()) easing_->start();
    else progress_ = 1;
    update();
}

void AttemptPrevNextFab::tap() {
    // An unavailable button gives neither haptic feedback nor a callback.
    if (!enabled_) return;
    Haptics::selection();
    if (onTap_) onTap_();
}

// Sketch: a 56 px rounded square with an arrow, its shadow in the margin round it.
void AttemptPrevNextFab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = shownLook();
    const QRectF box = buttonRect().adjusted(0.5, 0.5, -0.5, -0.5);
    // Painted before the box so that the fill covers the part of the shadow beneath it.
    if (look.shadow) DecorationPainter::paintShadows(p, box, 16, AppTokens::shadow1(this));
    p.setPen(QPen(look.border, 1));
    p.setBrush(look.fill);
    p.drawRoundedRect(box, 16, 16);
    KitIcon::paint(p, box, previous_ ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"), look.icon, 26);
    paintFocusRing(p, box, 16);
}
