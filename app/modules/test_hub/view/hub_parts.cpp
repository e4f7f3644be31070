/*
 * Paints and assembles the small widgets that the practice blocks are made of. Colours travel as
 * ColorRole functions, and the paint code calls them with the widget being painted, so a repaint
 * reads the colours afresh. The factories parent what they create to the widget they are given, so
 * Qt's parent ownership frees it, and the caller only has to place the result in a layout. TapBox
 * is the interactive piece: its action is fixed at construction, and that action together with the
 * enabled flag decides cursor, fading and hover.
 */
#include "app/modules/test_hub/view/hub_parts.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/widgets/lead_text.h"
#include "app/widgets/styled_text.h"

namespace hub_parts {

// The body tests the member `onTap_`, because the parameter has been moved from by then. `{}` is
// allowed for `fill` and `outline`: paintEvent takes an empty role as a transparent fill or as no
// outline.
TapBox::TapBox(ColorRole fill, ColorRole outline, double radius, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), fill_(std::move(fill)), outline_(std::move(outline)), radius_(radius), onTap_(std::move(onTap)) {
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The cursor goes by tappable(), so enabling a box without an action still leaves the arrow. The
// focus policy stays as the constructor set it, so a disabled box keeps its place in the Tab
// order.
void TapBox::setTapEnabled(bool enabled) {
    enabled_ = enabled;
    setCursor(tappable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void TapBox::tap() {
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    if (onTap_) onTap_();
}

// Qt sends the added event while the child's QWidget base is being constructed, so only QWidget
// features may be used on it here. The attribute is written for plain boxes too, as false. A child
// that wants another value has to set it in its own constructor body, which runs later.
void TapBox::childEvent(QChildEvent* event) {
    Tappable::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents, bool(onTap_));
}

// A rounded rectangle: fill, then a thin outline inside the edge; faded while disabled; the
// keyboard focus ring around it; a light veil while hovered.
void TapBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only a box with an action can look disabled; a plain box is drawn at full strength whatever
    // `enabled_` says.
    if (onTap_ && !enabled_) p.setOpacity(0.55);
    // A stroke is centred on its path, so half the outline width plus 1 is kept free on each side.
    // With the default width of 1 the inset is 1.5, and a 100 by 40 widget gets a 97 by 37 box.
    const QRectF box = QRectF(rect()).adjusted(outlineWidth_ / 2 + 1, outlineWidth_ / 2 + 1, -outlineWidth_ / 2 - 1,
                                               -outlineWidth_ / 2 - 1);
    p.setBrush(fill_ ? fill_(this) : QColor(Qt::transparent));
    if (outline_) p.setPen(QPen(outline_(this), outlineWidth_));
    else p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, radius_, radius_);
    if (tappable() && hovered()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.04));
        p.drawRoundedRect(box, radius_, radius_);
    }
    // Back to full opacity, so that the focus ring of a disabled box is not faded with the rest.
    p.setOpacity(1);
    paintFocusRing(p, box, radius_);
}

KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, int maxLines) {
    auto* t = new KitText(value, std::move(style), parent);
    // 0, the default, leaves KitText's own line limit untouched.
    if (maxLines > 0) t->setMaxLines(maxLines);
    return t;
}

namespace hub_parts_detail {

// A rounded fill of a colour at low opacity with an outline of it.
class TintBox : public QWidget {
public:
    TintBox(ColorRole color, double radius, QWidget* parent) : QWidget(parent), color_(std::move(color)), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = color_(this);
        p.setPen(QPen(kit_color::at(c, 0.35), 1));
        p.setBrush(kit_color::at(c, 0.12));
        // The half-unit inset keeps the 1-wide outline wholly inside the widget; on the bare edge
        // its outer half would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    ColorRole color_;
    double radius_;
};

// A rounded square in a colour's soft tint with an icon centred in it.
class IconTile : public QWidget {
public:
    IconTile(QString icon, ColorRole color, int side, QWidget* parent)
        : QWidget(parent), icon_(std::move(icon)), color_(std::move(color)), side_(side) {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(color_(this), 0.14));
        // Corner and icon scale with the side: a tile of 40 gets a corner radius of 11.2 and an
        // icon of 20.
        p.drawRoundedRect(QRectF(rect()), side_ * 0.28, side_ * 0.28);
        KitIcon::paint(p, QRectF(rect()), icon_, color_(this), side_ * 0.5);
    }

private:
    QString icon_;
    ColorRole color_;
    int side_;
};

// A 6-unit track in surface2, filled from the left in the accent.
class Track : public QWidget {
public:
    // The clamp means callers may pass a ratio outside the range: 1.3 fills the track and -0.2
    // leaves it empty.
    Track(double fraction, QWidget* parent) : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()), 3, 3);
        if (fraction_ <= 0) return;
        p.setBrush(AppTokens::accent(this));
        // At a width of 200, a fraction of 0.25 fills the first 50 units.
        p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 3, 3);
    }

private:
    double fraction_;
};

}  // namespace hub_parts_detail

QWidget* tag(const QString& label, ColorRole color, QWidget* parent, const QString& icon) {
    auto* box = new hub_parts_detail::TintBox(color, 8, parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(4);
    if (!icon.isEmpty()) {
        auto* glyph = new KitIconView(icon, 13, nullptr, box);
        // The icon gets a plain colour, worked out once from `parent`, while the box calls the
        // role again at each paint.
        glyph->setFixedColor(color(parent));
        layout->addWidget(glyph);
    }
    auto* t = new KitText(label, restyled(&AppTokens::caption, 600, color), box);
    t->setSingleLine();
    // A tag is never cut: it is as wide as its text.
    TextStyle style = AppTokens::caption(box);
    // The measured font needs the same weight as the label, and DemiBold is the 600 passed to
    // restyled above. Measuring in a lighter weight would give a minimum that is too narrow. The 2
    // extra units are slack.
    style.font.setWeight(QFont::DemiBold);
    t->setMinimumWidth(QFontMetrics(style.font).horizontalAdvance(label) + 2);
    layout->addWidget(t);
    // Maximum makes the size hint the upper limit, so a row with room to spare does not stretch
    // the tag.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QWidget* countTag(qint64 count, const QString& label, ColorRole color, QWidget* parent, const QString& icon) {
    auto* box = new hub_parts_detail::TintBox(color, 8, parent);
    box->setObjectName(QStringLiteral("countTag"));
    // Count and label are joined on the box itself, so assistive tools can read them as one
    // phrase.
    box->setAccessibleName(QString::number(count) + QLatin1Char(' ') + label);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 3, 8, 3);
    layout->setSpacing(4);
    auto* glyph = new KitIconView(icon, 13, nullptr, box);
    glyph->setFixedColor(color(parent));
    layout->addWidget(glyph);
    auto* t = new LeadText(QString::number(count) + QLatin1Char(' '), label, restyled(&AppTokens::caption, 600, color), box);
    t->setLeadWeight(QFont::ExtraBold);
    t->setSingleLine();
    layout->addWidget(t);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QWidget* iconTile(const QString& icon, ColorRole color, int side, QWidget* parent) {
    return new hub_parts_detail::IconTile(icon, std::move(color), side, parent);
}

QWidget* progressTrack(double fraction, QWidget* parent) { return new hub_parts_detail::Track(fraction, parent); }

// The layout installs itself on `owner`, which must not have one yet: Qt refuses a second layout
// on the same widget.
QBoxLayout* row(QWidget* owner, int spacing) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QBoxLayout* column(QWidget* owner, int spacing, const QMargins& margins) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

void addValueOverLabel(QBoxLayout* layout, QWidget* owner, const QString& value, KitText::StyleFor valueStyle,
                       const QString& label) {
    // Value before label: this order is what puts the figure on top in a vertical `layout`.
    auto* v = text(value, std::move(valueStyle), owner);
    v->setAlignment(Qt::AlignHCenter);
    auto* l = text(label, restyled(&AppTokens::caption, 0, &AppTokens::muted), owner);
    l->setAlignment(Qt::AlignHCenter);
    layout->addWidget(v);
    layout->addWidget(l);
}

ColorRole faded(ColorRole color, double opacity) {
    // `color` is captured by value, because the returned role is called at paint time, long after
    // this function has returned.
    return [color, opacity](const QObject* c) { return kit_color::at(color(c), opacity); };
}

// The match is exact and case-sensitive. An empty or unknown name ends at the accent, as does the
// name "accent" itself.
ColorRole toneColor(const QString& tone) {
    if (tone == QLatin1String("danger")) return &AppTokens::danger;
    if (tone == QLatin1String("warning")) return &AppTokens::warning;
    if (tone == QLatin1String("success")) return &AppTokens::success;
    if (tone == QLatin1String("muted")) return &AppTokens::muted;
    return &AppTokens::accent;
}

}  // namespace hub_parts
