/*
 * Supplies the text styles, labels, tiles, ring and card that the home's views are assembled from.
 * Colours are passed as functions of an object, not as values, and the paint methods call them at
 * every paint, so a repaint uses whatever the tokens return at that moment. Labels and tiles
 * ignore the mouse, which leaves a press to the card or header they sit on.
 */
#include "app/modules/mcq_bank/view/home_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>
#include <QScrollArea>

#include "app/helpers/decoration_painter.h"
#include "app/widgets/kit_icon.h"

namespace home_parts {

// The closure copies its two function pointers and the weight, so it can outlive this call. A null
// `color` keeps the colour of the base style.
KitText::StyleFor tokenText(TextStyle (*base)(const QObject*), int weight, ColorFor color) {
    return [base, weight, color](const QObject* c) {
        TextStyle s = base(c);
        s.font.setWeight(QFont::Weight(weight));
        if (color) s.color = color(c);
        return s;
    };
}

// With `maxLines` 0 neither limit is set. One line takes its own path, setSingleLine, instead of a
// maximum of 1.
KitText* textView(const QString& content, KitText::StyleFor style, QWidget* parent, int maxLines) {
    auto* t = new KitText(content, std::move(style), parent);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (maxLines == 1) t->setSingleLine();
    else if (maxLines > 1) t->setMaxLines(maxLines);
    return t;
}

void seeThrough(QScrollArea* area) {
    for (QWidget* layer : {static_cast<QWidget*>(area), area->viewport(), area->widget()}) {
        // widget() is null until the area has been given its content, so call this after
        // setWidget; otherwise the content keeps its own background.
        if (!layer) continue;
        QPalette palette = layer->palette();
        palette.setColor(QPalette::Window, Qt::transparent);
        palette.setColor(QPalette::Base, Qt::transparent);
        layer->setPalette(palette);
        layer->setAutoFillBackground(false);
    }
}

QString filterIcon(mcq_bank_home::McqFilter filter) {
    switch (filter) {
    case mcq_bank_home::McqFilter::all: return QStringLiteral("apps");
    case mcq_bank_home::McqFilter::inProgress: return QStringLiteral("timelapse");
    case mcq_bank_home::McqFilter::completed: return QStringLiteral("check_circle_outline");
    case mcq_bank_home::McqFilter::notStarted: return QStringLiteral("radio_button_unchecked");
    }
    // Reached only by a value outside the enum; the switch has no default.
    return QStringLiteral("apps");
}

SoftLabel::SoftLabel(const QString& label, ColorFor color, ColorFor soft, double radius, const QMargins& margins, QWidget* parent)
    : QWidget(parent), soft_(soft), radius_(radius) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(margins);
    row->addWidget(textView(label, tokenText(&AppTokens::overline, 800, color), this, 1));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SoftLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(soft_(this));
    // A radius of 0 becomes half the height: a label 20 high gets corners of 10.
    const double r = radius_ > 0 ? radius_ : height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
}

void paintRing(QWidget* widget, QPainter& painter, double stroke, double fraction, const QColor& arc) {
    // A pen is centred on its path, so the box shrinks by half the stroke on each side. A stroke
    // of 7 in a 72 wide widget gives a box from 3.5 to 68.5.
    const QRectF box = QRectF(widget->rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(AppTokens::surface3(widget), stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box);
    // Without this return the round cap could leave a dot at the top of an empty ring.
    if (fraction <= 0) return;
    painter.setPen(QPen(arc, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, from three o'clock and counterclockwise, so 90 *
    // 16 is the top and a negative span runs clockwise. A fraction of 0.25 spans -1440; anything
    // above 1 is cut to a full circle.
    painter.drawArc(box, 90 * 16, -int(std::lround(std::min(fraction, 1.0) * 360 * 16)));
}

ColorFor toneColor(chapter_rules::Tone tone) {
    switch (tone) {
    case chapter_rules::Tone::success: return &AppTokens::success;
    case chapter_rules::Tone::accent: return &AppTokens::accent;
    case chapter_rules::Tone::warning: return &AppTokens::warning;
    case chapter_rules::Tone::danger: return &AppTokens::danger;
    case chapter_rules::Tone::muted: break;
    }
    return &AppTokens::muted;
}

QColor faded(QColor color, double opacity) {
    // Scales the alpha the colour already has: 0.5 at opacity 0.3 becomes 0.15.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

IconTile::IconTile(QString icon, int side, double radius, double iconSize, ColorRole fill, ColorRole color, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), radius_(radius), iconSize_(iconSize), fill_(std::move(fill)), color_(std::move(color)) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_(this));
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    KitIcon::paint(p, QRectF(rect()), icon_, color_(this), iconSize_);
}

TapCard::TapCard(double radius, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), radius_(radius), onTap_(std::move(onTap)), fill_(&AppTokens::surface), outline_(&AppTokens::border) {
    setCursor(Qt::PointingHandCursor);
}

void TapCard::setColors(ColorRole fill, ColorRole outline) {
    fill_ = std::move(fill);
    outline_ = std::move(outline);
    update();
}

void TapCard::tap() {
    if (onTap_) onTap_();
}

void TapCard::setRaised(bool raised) {
    raised_ = raised;
    update();
}

void TapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The light shadow falls mostly below the box.
    const QRectF box = raised_ ? QRectF(rect()).adjusted(3, 1, -3, -5) : QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Painted before the box, so that the fill covers the part of the shadow under it.
    if (raised_) DecorationPainter::paintShadows(p, box, radius_, AppTokens::shadow1(this));
    p.setPen(outline_ ? QPen(outline_(this), 1) : QPen(Qt::NoPen));
    QColor fill = fill_(this);
    // darker() divides the brightness by factor / 100, so 103 darkens slightly while 90 lightens.
    // A hovered card thus stands out in both themes.
    if (hovered()) fill = fill.darker(AppTokens::isDark(this) ? 90 : 103);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius_, radius_);
    paintFocusRing(p, box, radius_);
}

}  // namespace home_parts
