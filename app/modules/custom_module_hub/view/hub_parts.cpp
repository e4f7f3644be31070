/*
 * Builds the parts the hub's cards are assembled from: a spinner row, tinted pills, a pressable
 * panel and a thin progress bar. Colours are passed around as functions that take a widget, so the
 * painting code here asks for them on each paint instead of storing a result. The panel needs a
 * fixed order of calls: construct it, fill its column, then seal it.
 */
#include "app/modules/custom_module_hub/view/hub_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

namespace hub_parts {

QWidget* spinner(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, Space::s24, 0, Space::s24);
    row->addStretch();
    auto* s = new KitSpinner(32, 3, &AppTokens::accent, holder);
    s->setObjectName(QStringLiteral("hubSpinner"));
    row->addWidget(s);
    row->addStretch();
    return holder;
}

QWidget* pill(const QString& label, Token color, QWidget* parent, const QString& icon) {
    // The lambda holds the token by value because the box keeps it after this call returns; the
    // fill is the label's own colour at 12% opacity.
    auto* box = new RoundedBox([color](const QObject* c) {
        QColor tint = color(c);
        tint.setAlphaF(0.12);
        return tint;
    }, {}, 10, parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    row->setSpacing(Space::s4);
    if (!icon.isEmpty()) row->addWidget(new KitIconView(icon, 14, color, box));
    row->addWidget(styledText(label, &AppTokens::caption, box, 700, color));
    // Maximum stops a row from stretching the pill beyond the width its content asks for.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

Token toneColor(module_config_labels::Tone tone) {
    using module_config_labels::Tone;
    switch (tone) {
    case Tone::accent: return &AppTokens::accent;
    case Tone::warning: return &AppTokens::warning;
    case Tone::success: return &AppTokens::success;
    case Tone::danger: return &AppTokens::danger;
    case Tone::ink: return &AppTokens::ink;
    }
    // The switch has no default, so a compiler can warn when a new tone is left out; a value
    // outside the enumerators ends up here.
    return &AppTokens::ink;
}

TapPanel::TapPanel(const QString& accessibleName, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
    column_->setSpacing(Space::s6);
}

void TapPanel::setEmphasised(bool on) {
    emphasised_ = on;
    update();
}

void TapPanel::setDisabledLook(bool on) {
    // This one flag also drives tappable() and turns off the hover fill in paintEvent.
    disabledLook_ = on;
    setCursor(on ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void TapPanel::seal() {
    // The search is recursive but covers only widgets that exist now; one added later would
    // receive the click itself instead of letting the panel have it.
    for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TapPanel::tap() {
    if (onTap_) onTap_();
}

// Sketch: a rounded surface card with a 1-pixel border; emphasised, a warning tint and border;
// a hover lightens the fill; the focus ring hugs the card.
void TapPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the outline, so the 1.5 pen reaches 0.75 outwards; the inset of 1
    // keeps it from being clipped.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = AppTokens::surface(this);
    QColor edge = AppTokens::border(this);
    if (emphasised_) {
        edge = AppTokens::warning(this);
        fill = AppTokens::warningSoft(this);
    }
    // Tested after the emphasis, so a hovered emphasised card swaps its tint for the hover fill
    // but keeps the warning border.
    if (hovered() && !disabledLook_) fill = AppTokens::surface2(this);
    p.setPen(QPen(edge, emphasised_ ? 1.5 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 14, 14);
    paintFocusRing(p, box, 14);
}

// Out-of-range values are pulled to the nearest end, so 1.4 draws a full bar and -0.2 an empty
// one; a null colour means the accent.
ThinBar::ThinBar(double value, QWidget* parent, Token color)
    : QWidget(parent), value_(std::clamp(value, 0.0, 1.0)), color_(color ? color : &AppTokens::accent) {
    setFixedHeight(6);
}

// Sketch: a rounded track in the border colour, the filled share in the bar's colour.
void ThinBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::border(this));
    p.drawRoundedRect(rect(), 3, 3);
    if (value_ <= 0) return;
    p.setBrush(color_(this));
    // The share is taken from the current width: 0.25 on a bar 200 wide fills 50.
    p.drawRoundedRect(QRectF(0, 0, width() * value_, height()), 3, 3);
}

}  // namespace hub_parts
