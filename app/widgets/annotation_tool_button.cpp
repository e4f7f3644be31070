/*
 * Draws one round control in two modes, picked by whether a swatch colour is stored: a coloured
 * disc, or an icon on a disc. The setters keep the state and ask for a repaint, and paintEvent
 * works out the colours afresh from that state and the theme tokens.
 */
#include "app/widgets/annotation_tool_button.h"

#include <QPainter>
#include <QRadialGradient>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

AnnotationToolButton::AnnotationToolButton(QString icon, QString label, Look look, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), look_(look) {
    setFixedSize(32, 32);
    setToolTip(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
}

AnnotationToolButton* AnnotationToolButton::swatch(quint32 argb, QString label, int diameter, QWidget* parent) {
    auto* b = new AnnotationToolButton(QString(), std::move(label), Look::plain, parent);
    QColor c = QColor::fromRgba(argb);
    // Replaces whatever alpha `argb` carried, so 0xFF336699 and 0x00336699 give the same swatch.
    c.setAlphaF(0.85f);
    b->swatch_ = c;
    b->diameter_ = diameter;
    // Overrides the constructor's 32 px. The 2 px left on each side hold the outer half of the 2
    // px ring, which is centred on the disc's edge.
    b->setFixedSize(diameter + 4, diameter + 4);
    return b;
}

// An icon button only stores the flag. A swatch of 20 grows from 24 to 30 px here, not when it is
// chosen, so choosing it never shifts its neighbours.
void AnnotationToolButton::setGlowWhenActive(bool on) {
    glow_ = on;
    // Room for the glow outside the ring.
    if (swatch_) setFixedSize(diameter_ + (on ? 10 : 4), diameter_ + (on ? 10 : 4));
    update();
}

void AnnotationToolButton::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    setAccessibleDescription(on ? QStringLiteral("selected") : QString());
    update();
}

void AnnotationToolButton::setUsable(bool on) {
    if (usable_ == on) return;
    usable_ = on;
    update();
}

// Swatch: a filled disc, ringed in ink while chosen. Icon: a disc (soft accent while active,
// faint accent with a border for the accent look, none when plain) with the icon centred.
void AnnotationToolButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (swatch_) {
        const double inset = (width() - diameter_) / 2.0;
        const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        if (active_ && glow_) {
            // The glow: the swatch's own colour fading out past the ring.
            QRadialGradient halo(box.center(), width() / 2.0);
            QColor inner = *swatch_, outer = *swatch_;
            inner.setAlphaF(0.55f);
            outer.setAlphaF(0.0f);
            // Stops are fractions of the halo's radius: for 20 in 30 px the fade starts at 0.67,
            // right at the disc's edge.
            halo.setColorAt(double(diameter_) / width(), inner);
            halo.setColorAt(1.0, outer);
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawEllipse(QRectF(rect()));
        }
        p.setPen(active_ ? QPen(AppTokens::ink(this), 2) : Qt::NoPen);
        p.setBrush(*swatch_);
        p.drawEllipse(box);
        paintFocusRing(p, box, box.width() / 2);
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    QColor fill = Qt::transparent;
    QPen border = Qt::NoPen;
    QColor iconColor = AppTokens::ink2(this);
    if (active_) {
        fill = AppTokens::accentSoft(this);
        iconColor = AppTokens::accent(this);
    } else if (look_ == Look::accent) {
        fill = kit_color::at(AppTokens::accent(this), 0.08);
        border = QPen(kit_color::at(AppTokens::accent(this), 0.35), 1);
        iconColor = AppTokens::accent(this);
    } else if (hovered() && usable_) {
        fill = AppTokens::surface2(this);
    }
    // Comes after the branches above, so a danger icon keeps its colour even while active; the
    // unusable colour below overrides both.
    if (look_ == Look::danger) iconColor = AppTokens::danger(this);
    // Disabled: the muted icon at 40 %.
    if (!usable_) iconColor = kit_color::at(AppTokens::muted(this), 0.4);
    p.setPen(border);
    p.setBrush(fill);
    p.drawEllipse(box);
    KitIcon::paint(p, box, icon_, iconColor, 17);
    paintFocusRing(p, box, box.width() / 2);
}
