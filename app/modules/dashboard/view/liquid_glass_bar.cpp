/*
 * Draws the floating navigation bar and its tabs, and slides the highlight from one tab to the
 * next. Each item holds one progress value from 0 (inactive) to 1 (active), and its whole look is
 * computed from that value at paint time. A press is only passed on as the bar's `picked` signal;
 * the highlight moves when setCurrent is called, which tells every item whether it is the active
 * one. The timings come from the device's performance tier, and a tier with no pill time makes the
 * highlight jump.
 */
#include "app/modules/dashboard/view/liquid_glass_bar.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

NavBarTimings NavBarTimings::forTier(PerformanceTier tier) {
    NavBarTimings t;
    t.pillMs = pickByTier(tier, 0, 200, 240);
    t.opacityMs = pickByTier(tier, 0, 200, 300);
    return t;
}

NavBarItem::NavBarItem(NavTab tab, int index, QWidget* parent) : Tappable(parent), tab_(std::move(tab)), index_(index) {
    setAccessibleName(tab_.label);
    setToolTip(tab_.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize NavBarItem::sizeHint() const { return QSize(72, 56); }

void NavBarItem::setActive(bool active, const NavBarTimings& timings) {
    // Set before the early return, so the checked state follows every call, even one that changes
    // nothing on screen.
    setChecked(active);
    // A repeated call is skipped only when nothing is moving; during a slide it starts a new one
    // from where the highlight stands.
    if (active == active_ && (!animation_ || animation_->state() != QAbstractAnimation::Running)) return;
    active_ = active;
    if (animation_) animation_->stop();
    const double target = active ? 1.0 : 0.0;
    // One progress value drives both the capsule and the glyph's scale, so the slide lasts as long
    // as the longer of the two.
    const int ms = std::max(timings.pillMs, timings.scaleMs);
    // A hidden item goes straight to its end state, so it is right when first shown and no slide
    // runs unseen.
    if (ms <= 0 || timings.pillMs <= 0 || !isVisible()) {
        progress_ = target;
        update();
        return;
    }
    auto* anim = new QVariantAnimation(this);
    // Starting from the present progress keeps an interrupted slide smooth: an item stopped at 0.4
    // on its way in goes back from 0.4, not from 1.
    anim->setStartValue(progress_);
    anim->setEndValue(target);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toDouble();
        update();
    });
    animation_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// ┌──────────────┐
// │  ( glyph  )  │   <- capsule: insets 6 → 14 at the sides as the item turns active
// │    Label     │   <- one line, ellipsis, 10.5
// └──────────────┘
void NavBarItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTokens::isDark(this);
    const QColor accent = AppTokens::accent(this);
    const double t = progress_;

    const double glyphSize = 22;
    const double inset = 6 + 8 * t;
    // The capsule grows evenly from the item's centre: 22 + 12 = 34 wide when inactive, 22 + 28 =
    // 50 when active, and 30 high throughout.
    const QRectF capsule(width() / 2.0 - glyphSize / 2 - inset, 6, glyphSize + 2 * inset, 30);
    // Near zero nothing is drawn, so an inactive item has no trace of a capsule.
    if (t > 0.01) {
        QColor fill = kit_color::at(accent, (dark ? 0.22 : 0.12) * t);
        QColor edge = kit_color::at(accent, 0.35 * t);
        p.setBrush(fill);
        p.setPen(QPen(edge, 0.5));
        p.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    }

    // Inactive glyphs: muted ink at 60 % (light) or near-white at 95 % (dark).
    QColor inactive = kit_color::at(AppTokens::ink(this), dark ? 0.95 : 0.6);
    // Colour, icon and label weight all switch at the halfway point, so the item never shows a mix
    // of both states.
    QColor glyph = t >= 0.5 ? accent : inactive;
    const double scale = 1.0 + 0.04 * t;
    const QString icon = t >= 0.5 ? tab_.activeIcon : tab_.inactiveIcon;
    // The box stays 32 wide while the glyph grows from 22 to 22.88, so the growth moves nothing
    // around it.
    KitIcon::paint(p, QRectF(capsule.center().x() - 16, capsule.center().y() - 16, 32, 32), icon, glyph, glyphSize * scale);

    TextStyle label = AppTokens::base(this, t >= 0.5 ? 700 : 500, 10.5,
                                      t >= 0.5 ? accent : (dark ? AppTokens::ink2(this) : AppTokens::muted(this)));
    p.setFont(label.font);
    p.setPen(label.color);
    // The capsule ends at 36, so the label runs from 39 to 55 and just fits the 56 of the size
    // hint.
    const QRectF labelBox(2, capsule.bottom() + 3, width() - 4, 16);
    p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetrics(label.font).elidedText(tab_.label, Qt::ElideRight, int(labelBox.width())));

    if (Tappable::focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(3, 3, -3, -3), 14);
}

LiquidGlassBar::LiquidGlassBar(QList<NavTab> tabs, QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Main navigation"));
    // The widget is taller than the visible bar by the shadow room above and below; shadows drawn
    // past a widget's edge would be cut off.
    setFixedHeight(kHeight + 2 * kShadowRoom);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kShadowRoom + Space::s8, kShadowRoom + Space::s4, kShadowRoom + Space::s8, kShadowRoom + Space::s4);
    row->setSpacing(Space::s4);
    for (int i = 0; i < tabs.size(); ++i) {
        auto* item = new NavBarItem(tabs[i], i, this);
        // The bar does not select the tab itself, so an owner that ignores the signal leaves the
        // highlight where it was.
        connect(item, &NavBarItem::picked, this, &LiquidGlassBar::picked);
        items_ << item;
        row->addWidget(item, 1);
    }
}

void LiquidGlassBar::setCurrent(int index) {
    current_ = index;
    const NavBarTimings timings = NavBarTimings::forTier(DevicePerformance::tier());
    // An index that matches no item, such as -1, leaves all of them inactive.
    for (int i = 0; i < items_.size(); ++i) items_[i]->setActive(i == index, timings);
}

// A glass capsule: translucent surface with a diagonal sheen, two soft shadows under it, a
// hairline border, and a 1.5-high highlight along the top edge.
void LiquidGlassBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTokens::isDark(this);
    // The light that catches the glass: white on a light theme, the (near-white) ink on a dark one.
    const QColor light = dark ? AppTokens::ink(this) : AppTokens::surface(this);
    const QRectF box = QRectF(rect()).adjusted(kShadowRoom + 0.5, kShadowRoom + 0.5, -kShadowRoom - 0.5, -kShadowRoom - 0.5);
    const double radius = box.height() / 2;

    BoxDecoration d;
    // Widgets cannot blur what scrolls under them; a blur that wide leaves no readable detail
    // behind the glass, so the surface is laid on almost opaque instead of letting text show through.
    d.fill = kit_color::at(AppTokens::surface(this), dark ? 0.95 : 0.96);
    d.radius = radius;
    d.borderColor = kit_color::at(dark ? light : AppTokens::ink(this), dark ? 0.14 : 0.10);
    d.borderWidth = 0.5;
    // Two soft shadows, both small enough to fall inside the widget's shadow room.
    d.shadows = AppTokens::shadow1(this);
    // Only the last of the second set's shadows is added, and an empty set adds none, since last()
    // needs an element.
    if (const QList<BoxShadow> lifted = AppTokens::shadow2(this); !lifted.isEmpty()) d.shadows << lifted.last();
    DecorationPainter::paintBox(p, box, d);

    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    QLinearGradient sheen(box.topLeft(), box.bottomRight());
    sheen.setColorAt(0, kit_color::at(light, dark ? 0.08 : 0.45));
    // On a dark theme the sheen fades out completely; on a light one it ends in a faint tint of
    // the accent.
    sheen.setColorAt(1, kit_color::at(dark ? light : AppTokens::accent(this), dark ? 0.0 : 0.04));
    p.fillPath(shape, sheen);

    p.save();
    // The highlight strip starts half a radius in from each side, where the capsule's edge still
    // curves below the top, so the clip trims its ends to the shape.
    p.setClipPath(shape);
    p.fillRect(QRectF(box.left() + radius / 2, box.top(), box.width() - radius, 1.5),
               kit_color::at(light, dark ? 0.18 : 0.7));
    p.restore();
}
