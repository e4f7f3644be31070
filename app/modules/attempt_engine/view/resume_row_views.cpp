#include "app/modules/attempt_engine/view/resume_row_views.h"

#include <QPainter>
#include <QPainterPath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace resume_row_views_detail {

// How far inside a button's box its ring runs: clear of the box's outline and of the ring's own
// line of the surface colour.
constexpr double kRingInset = 4;

// 11 at the normal text size, growing with the reader's: the pill measures itself by it.
QFont smallBold(const QObject* context) { return AppTokens::base(context, 700, 11, std::nullopt, 1.3, 0.4).font; }

QSize pillSize(const QObject* context, const QString& label) {
    const QFontMetrics m(smallBold(context));
    return {m.horizontalAdvance(label) + 20, m.height() + 8};
}

}  // namespace resume_row_views_detail
}  // namespace

using namespace resume_row_views_detail;

QColor resumeColor(const ResumeColor& color, const QObject* context) {
    return color.themeAccent ? AppTokens::accent(context) : QColor::fromRgba(color.argb);
}

ColorRole resumeColorRole(const ResumeColor& color) {
    return [color](const QObject* context) { return resumeColor(color, context); };
}

// ---- pills ----

ResumePill::ResumePill(QString label, ColorRole color, Style style, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), color_(std::move(color)), style_(style) {
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ResumePill::sizeHint() const { return pillSize(this, label_); }

// A rounded pill around the label in the colour: filled with it at 14 %, or a one-pixel border
// of it at 50 % and no fill.
void ResumePill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(style_ == Style::outlined ? QPen(kit_color::at(c, 0.5), 1) : QPen(Qt::NoPen));
    p.setBrush(style_ == Style::filled ? QBrush(kit_color::at(c, 0.14)) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(smallBold(this));
    p.setPen(c);
    p.drawText(box, Qt::AlignCenter, label_);
}

// ---- chip ----

ResumeMetaChip::ResumeMetaChip(QString icon, QString text, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), text_(std::move(text)) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ResumeMetaChip::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

QSize ResumeMetaChip::sizeHint() const {
    const QFontMetrics m(AppTokens::caption(this).font);
    return {16 + 4 + m.horizontalAdvance(text_) + 2, qMax(18, m.height() + 2)};
}

// [icon] text — both muted, the icon 14 px in a 16 px slot.
void ResumeMetaChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor muted = AppTokens::muted(this);
    KitIcon::paint(p, QRectF(0, 0, 16, height()), icon_, muted, 14);
    p.setFont(AppTokens::caption(this).font);
    p.setPen(muted);
    p.drawText(QRectF(20, 0, width() - 20, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

// ---- buttons ----

ResumeTapButton::ResumeTapButton(QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)) {
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
}

void ResumeTapButton::tap() {
    if (onTap_) onTap_();
}

ResumeButton::ResumeButton(ColorRole color, std::function<void()> onTap, QString label, QString icon, bool filled,
                           QWidget* parent)
    : ResumeTapButton(std::move(label), std::move(onTap), parent), color_(std::move(color)), icon_(std::move(icon)),
      filled_(filled) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ResumeButton::sizeHint() const { return {160, 44}; }

void ResumeButton::relabel(const QString& label, const QString& icon) {
    setText(label);
    setAccessibleName(label);
    icon_ = icon;
    update();
}

// A filled button in a light colour (the dark theme's accent) takes dark ink: white on it would not read.
QColor ResumeButton::labelColor() const { return filled_ ? inkOnFill(color_(this)) : color_(this); }
QColor ResumeButton::fillColor() const { return filled_ ? color_(this) : kit_color::at(color_(this), 0.10); }

// A full-width rounded box: tinted (10 % fill, 35 % outline) or filled with the colour; the icon
// and bold label centred together; a veil while hovered or pressed; the kit's ring inside the
// box, clear of its outline, when the keys reach it.
void ResumeButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(filled_ ? Qt::NoPen : QPen(kit_color::at(c, 0.35), 1));
    p.setBrush(filled_ ? c : kit_color::at(c, 0.10));
    p.drawRoundedRect(box, 12, 12);
    if (hovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(filled_ ? 255 : 0, filled_ ? 255 : 0, filled_ ? 255 : 0, isDown() ? 40 : 20));
        p.drawRoundedRect(box, 12, 12);
    }
    const QColor fg = labelColor();
    QFont font = AppTokens::body(this).font;
    font.setWeight(QFont::Bold);
    const QFontMetrics m(font);
    const double iconSize = 18;
    const double contentWidth = (icon_.isEmpty() ? 0 : iconSize + 8) + m.horizontalAdvance(text());
    double x = box.center().x() - contentWidth / 2;
    if (!icon_.isEmpty()) {
        KitIcon::paint(p, QRectF(x, box.top(), iconSize, box.height()), icon_, fg, iconSize);
        x += iconSize + 8;
    }
    p.setFont(font);
    p.setPen(fg);
    p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    paintInnerFocusRing(p, box, 12, kRingInset);
}

// ---- text button ----

ResumeTextButton::ResumeTextButton(QString label, ColorRole color, std::function<void()> onTap, QWidget* parent)
    : ResumeTapButton(std::move(label), std::move(onTap), parent), color_(std::move(color)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ResumeTextButton::sizeHint() const { return {120, 40}; }

// The label centred in the colour; underlined while hovered; the kit's ring inside the button's
// edge when the keys reach it.
void ResumeTextButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = AppTokens::body(this).font;
    font.setWeight(QFont::Bold);
    font.setUnderline(underMouse());
    p.setFont(font);
    p.setPen(color_(this));
    p.drawText(QRectF(rect()), Qt::AlignCenter, text());
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 10);
}

// ---- progress ----

ResumeProgressBar::ResumeProgressBar(ColorRole color, double fraction, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), fraction_(qBound(0.0, fraction, 1.0)) {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ResumeProgressBar::setFraction(double fraction) {
    fraction_ = qBound(0.0, fraction, 1.0);
    update();
}

// [████████░░░░░░] the filled part in the colour over a track of the colour at 14 %.
void ResumeProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    const QRectF track = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(c, 0.14));
    p.drawRoundedRect(track, 3, 3);
    if (fraction_ <= 0) return;
    p.setBrush(c);
    p.drawRoundedRect(QRectF(track.left(), track.top(), qMax(track.height(), track.width() * fraction_), track.height()), 3, 3);
}

AnsweredLine AnsweredLine::from(const McqSessionState& session) {
    AnsweredLine line;
    line.answered = session.effectiveAnsweredCount();
    line.total = session.effectiveTotal();
    line.text = QStringLiteral("%1 / %2 answered").arg(line.answered).arg(line.total);
    line.showsProgress = line.total > 0;
    line.fraction = line.showsProgress ? qBound(0.0, double(line.answered) / double(line.total), 1.0) : 0.0;
    return line;
}
