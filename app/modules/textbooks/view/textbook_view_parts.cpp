#include "app/modules/textbooks/view/textbook_view_parts.h"
#include "app/helpers/theme_context.h"

#include <QBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/spacing.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace textbook_view {

// The cards' inner spacing: a step between the scale's 12 and 16, as the list cards are drawn.
constexpr int kCardInset = Space::s12 + Space::s2;

SkeletonBlock::SkeletonBlock(double height, double width, double radius, QWidget* parent)
    : QWidget(parent), radius_(radius), pulse_(new QVariantAnimation(this)) {
    setFixedSize(int(width), int(height));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // 0 → 1 → 0, 1100 ms each way, for as long as the block is shown.
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setDuration(2200);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

double SkeletonBlock::opacity() const {
    const double t = pulse_->state() == QAbstractAnimation::Running ? pulse_->currentValue().toDouble() : 0.0;
    return 0.55 + 0.25 * t;
}

void SkeletonBlock::showEvent(QShowEvent*) { pulse_->start(); }
void SkeletonBlock::hideEvent(QHideEvent*) { pulse_->stop(); }

// A rounded rectangle of surface2 at the pulse's opacity.
void SkeletonBlock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::surface2(this), opacity()));
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

TapCard::TapCard(QString accessibleName, std::function<void()> onTap, double radius, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)), radius_(radius), row_(new QHBoxLayout(this)) {
    setAccessibleName(accessibleName);
    row_->setContentsMargins(kCardInset, kCardInset, kCardInset, kCardInset);
    row_->setSpacing(Space::s12);
    setCursor(Qt::PointingHandCursor);
}

void TapCard::tap() {
    if (onTap_) onTap_();
}

// The card: surface fill, a hairline border, a light overlay on hover, the focus ring.
void TapCard::setTone(ColorRole fill, ColorRole outline) {
    fill_ = std::move(fill);
    outline_ = std::move(outline);
    update();
}

QColor TapCard::fillColour() const { return fill_ ? fill_(this) : AppTokens::surface(this); }

QColor TapCard::outlineColour() const { return outline_ ? outline_(this) : AppTokens::border(this); }

void TapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(outlineColour(), 1));
    p.setBrush(fillColour());
    p.drawRoundedRect(box, radius_, radius_);
    if (hovered() && !fill_) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.05));
        p.drawRoundedRect(box, radius_, radius_);
    }
    paintFocusRing(p, box, radius_);
}

ActionIcon::ActionIcon(QString icon, ColorRole color, QString tip, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)) {
    setFixedSize(40, 40);
    setLook(std::move(icon), std::move(color), std::move(tip));
}

void ActionIcon::setLook(QString icon, ColorRole color, QString tip) {
    icon_ = std::move(icon);
    color_ = std::move(color);
    setToolTip(tip);
    setAccessibleName(tip);
    update();
}

void ActionIcon::tap() {
    if (isEnabled() && onTap_) onTap_();
}

// The icon centred (faded while off), a light disc on hover, the focus ring.
void ActionIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (hovered() && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.06));
        p.drawEllipse(box);
    }
    const QColor c = color_ ? color_(this) : AppTokens::ink(this);
    KitIcon::paint(p, box, icon_, isEnabled() ? c : kit_color::at(c, 0.35), 22);
    paintFocusRing(p, box, box.height() / 2);
}

QWidget* card(QWidget* parent, ColorRole fill, ColorRole outline, double radius, QBoxLayout** layout, bool vertical) {
    auto* box = new RoundedBox(std::move(fill), std::move(outline), radius, parent);
    QBoxLayout* l = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    l->setContentsMargins(kCardInset, kCardInset, kCardInset, kCardInset);
    l->setSpacing(Space::s8);
    if (layout) *layout = l;
    return box;
}

KitText* text(const QString& value, std::function<TextStyle(const QObject*)> style, QWidget* parent, int maxLines) {
    auto* t = new KitText(value, std::move(style), parent);
    if (maxLines == 1) t->setSingleLine();
    else if (maxLines > 1) t->setMaxLines(maxLines);
    return t;
}

std::function<TextStyle(const QObject*)> styled(TextStyle (*base)(const QObject*), ColorRole color, int weight, double size) {
    return [base, color, weight, size](const QObject* o) {
        TextStyle s = base(o);
        if (color) s.color = color(o);
        if (weight) s = sheet_parts::weighted(s, weight);
        if (size > 0) s.font.setPointSizeF(size * theme_context::textScale(o));
        return s;
    };
}

void popOf(QWidget* screen) {
    if (Navigator* n = Navigator::of(screen); n && n->canPop()) n->pop();
}

QWidget* appBar(QWidget* screen, QWidget* title, const QList<QWidget*>& actions) {
    auto* bar = new RoundedBox(&AppTokens::surface, {}, 0, screen);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s8, Space::s12, Space::s8);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAccessibleName(QStringLiteral("Back"));
    QObject::connect(back, &IconButton::clicked, screen, [screen] { popOf(screen); });
    row->addWidget(back);
    title->setParent(bar);
    row->addWidget(title, 1);
    for (QWidget* a : actions) {
        a->setParent(bar);
        row->addWidget(a);
    }
    return bar;
}

QWidget* errorState(const QString& title, const QString& error, std::function<void()> retry, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s12);
    col->addStretch(1);
    auto* icon = new KitIconView(QStringLiteral("cloud_off"), 48, &AppTokens::danger, box);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    auto* heading = text(title, styled(&AppTokens::titleMd), box);
    heading->setObjectName(QStringLiteral("errorTitle"));
    heading->setAlignment(Qt::AlignHCenter);
    col->addWidget(heading);
    auto* detail = text(error, styled(&AppTokens::caption, &AppTokens::muted), box);
    detail->setObjectName(QStringLiteral("errorText"));
    detail->setAlignment(Qt::AlignHCenter);
    col->addWidget(detail);
    auto* again = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Try again"), QStringLiteral("refresh"), std::move(retry), 44, box);
    again->setObjectName(QStringLiteral("tryAgain"));
    again->setAccessibleName(QStringLiteral("Try again"));
    again->setFixedWidth(180);
    col->addWidget(again, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return box;
}

}  // namespace textbook_view
