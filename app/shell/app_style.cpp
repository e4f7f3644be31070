/*
 * Draws slider tracks, check boxes and radio buttons in the colours of AppTokens and leaves other
 * drawing to the Fusion style beneath. Colours are looked up for the widget at each paint, so none
 * are cached here. The indicator size given by pixelMetric sets the room that drawPrimitive
 * normally fills, and the shapes there scale with it.
 */
#include "app/shell/app_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include "app/helpers/app_tokens.h"

// QProxyStyle takes ownership of the base style.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Created on first use and held by a plain pointer, so no static destructor deletes it at exit.
AppStyle* AppStyle::shared() {
    static AppStyle* style = new AppStyle;
    return style;
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        // The four metrics agree, which keeps the indicators square. An 18 pixel rectangle leaves
        // a 16 pixel shape after the inset in drawPrimitive.
        return 18;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

namespace {
constexpr double kSliderTrackHeight = 4;
}  // namespace

// A slider's track: a thin rounded bar across the groove, in the accent up to the handle's
// middle and in the strong border colour past it; the handle is the base style's, drawn on top.
void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A slider painted without its groove goes to the base style too, as there is no track to
    // replace.
    if (control != CC_Slider || !slider || !(slider->subControls & SC_SliderGroove)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRectF groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    const QPointF handle = QRectF(subControlRect(CC_Slider, slider, SC_SliderHandle, widget)).center();
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const QPointF mid = groove.center();
    // The bar is centred across the groove: with a groove 20 high starting at 0, the middle is 10
    // and the bar runs from 8 to 12.
    const QRectF track = horizontal ? QRectF(groove.left(), mid.y() - kSliderTrackHeight / 2, groove.width(), kSliderTrackHeight)
                                    : QRectF(mid.x() - kSliderTrackHeight / 2, groove.top(), kSliderTrackHeight, groove.height());
    // The filled part runs from the minimum's end: the left of a horizontal slider (the right
    // when drawn upside down, as right to left), the foot of a vertical one (which Qt draws
    // upside down unless its appearance is inverted).
    QRectF filled = track;
    // Each setter moves one edge and keeps the opposite one. On a track from 0 to 100 with the
    // handle's middle at 30, the fill covers 0 to 30, or 30 to 100 when upside down.
    if (horizontal) {
        if (slider->upsideDown) filled.setLeft(handle.x());
        else filled.setRight(handle.x());
    } else {
        if (slider->upsideDown) filled.setTop(handle.y());
        else filled.setBottom(handle.y());
    }
    const bool enabled = slider->state & State_Enabled;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTokens::borderStrong(widget));
    painter->drawRoundedRect(track, kSliderTrackHeight / 2, kSliderTrackHeight / 2);
    painter->setBrush(enabled ? AppTokens::accent(widget) : AppTokens::muted(widget));
    painter->drawRoundedRect(filled, kSliderTrackHeight / 2, kSliderTrackHeight / 2);
    painter->restore();
    // The option is const, so a copy loses the groove bit. With the bit left in, the base style
    // would paint its own groove over the track.
    QStyleOptionSlider rest(*slider);
    rest.subControls &= ~SC_SliderGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A partly checked box (State_NoChange) is drawn like a checked one.
    const bool on = option->state & (State_On | State_NoChange);
    const bool enabled = option->state & State_Enabled;
    // The inset leaves room for the outline: half of the 1.5 wide pen lies outside the shape, and
    // 0.75 fits within 1.
    const QRectF r = QRectF(option->rect).adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fill = on ? AppTokens::accent(widget) : AppTokens::surface(widget);
    QColor edge = on ? AppTokens::accent(widget) : AppTokens::borderStrong(widget);
    if (!enabled) {
        fill = on ? AppTokens::borderStrong(widget) : AppTokens::surface2(widget);
        edge = AppTokens::borderStrong(widget);
    }
    // Comes after the disabled colours so that the focus edge wins over them.
    if (option->state & State_HasFocus) edge = AppTokens::accent(widget);
    painter->setPen(QPen(edge, 1.5));
    painter->setBrush(fill);
    if (element == PE_IndicatorRadioButton) {
        painter->drawEllipse(r);
        if (on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppTokens::surface(widget));
            // These are radii: a 16 pixel circle gets a dot of radius 3.2, which is 6.4 across.
            painter->drawEllipse(r.center(), r.width() * 0.2, r.height() * 0.2);
        }
    } else {
        painter->drawRoundedRect(r, 5, 5);
        if (on) {
            QPainterPath tick;
            // The points are fractions of the box. At 16 pixels the tick runs from (4, 8.32) down
            // to (6.88, 11.2) and up to (12.16, 5.12), measured from the box's corner.
            tick.moveTo(r.left() + r.width() * 0.25, r.top() + r.height() * 0.52);
            tick.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.70);
            tick.lineTo(r.left() + r.width() * 0.76, r.top() + r.height() * 0.32);
            painter->setPen(QPen(AppTokens::surface(widget), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Only the stroke is wanted; drawPath would also fill the open path with the brush
            // still set.
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
    }
    painter->restore();
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const {
    // Zero opens the choices as a drop-down list instead of a menu-like popup.
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
