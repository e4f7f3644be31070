/*
 * Supplies the coach screens' common building blocks: a painted Tile that can be made tappable,
 * and functions that assemble cards, chips, headers, bars and the page frame, many of them from
 * Tile. Colours mostly travel as ColorRole functions that are called with a widget when needed, so
 * Tile and Bar ask for theirs at each paint. Widgets built here belong to the parent passed in,
 * while row() returns a layout without a parent that the caller must add to another layout.
 */
#include "app/modules/coach/view/coach_parts.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/widgets/fit_text_label.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/styled_text.h"

namespace coach_parts {

// A tile starts as plain decoration that takes no keyboard focus until setOnTap() gives it an
// action. The fill and the outline may be empty, in which case that part is not painted.
Tile::Tile(ColorRole fill, ColorRole outline, double radius, QWidget* parent)
    : Tappable(parent), fill_(std::move(fill)), outline_(std::move(outline)), radius_(radius) {
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(12, 12, 12, 12);
    body_->setSpacing(Space::s8);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize Tile::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(); }

// Passing an empty function turns the tile back into decoration: focus policy and cursor follow
// whether there is an action.
void Tile::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Tile::setFill(ColorRole fill) {
    fill_ = std::move(fill);
    update();
}

void Tile::setOutline(ColorRole outline) {
    outline_ = std::move(outline);
    update();
}

void Tile::setOutlineWidth(double width) {
    outlineWidth_ = width;
    update();
}

// The fade is a graphics effect over the whole tile, child widgets included, and not something
// paintEvent() draws. The widget owns its effect and deletes the previous one when another is set;
// at 1.0 or more the effect is removed altogether.
void Tile::setFade(double opacity) {
    fade_ = opacity;
    if (opacity >= 1.0) return setGraphicsEffect(nullptr);
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(opacity);
    setGraphicsEffect(effect);
}

// The underlay receives the radius and the shadow function when it is made, so a change replaces
// it. Deleting a null shadow_ the first time does nothing.
void Tile::setShadows(ShadowUnderlay::ShadowsFor shadows) {
    delete shadow_;
    shadow_ = new ShadowUnderlay(this, radius_, std::move(shadows));
}

// Adds the bar's width to the current left margin, so 12 with a bar of 4 becomes 16. Each call
// adds again, so set the edge once, and after any setContentsMargins() on the body, which would
// overwrite the extra room.
void Tile::setEdge(ColorRole tone, int width) {
    edge_ = std::move(tone);
    edgeWidth_ = width;
    body_->setContentsMargins(body_->contentsMargins() + QMargins(width, 0, 0, 0));
}

namespace {

// Blends each channel, alpha included: 0.2 towards 0.6 at t = 0.5 gives 0.4. An invalid start
// colour means there is nothing to blend from, so the target is returned at once.
QColor mix(const QColor& from, const QColor& to, double t) {
    if (!from.isValid() || t >= 1.0) return to;
    const auto at = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()), at(from.blueF(), to.blueF()),
                            at(from.alphaF(), to.alphaF()));
}

}  // namespace

// Starts at the given colours and moves to the tile's own. The easing is quadratic, so halfway
// through the time blend_ is only 0.25. The end colours are not captured: shownFill() and
// shownOutline() ask for them at each paint. The animation deletes itself when it stops.
void Tile::blendFrom(QColor fill, QColor outline, int ms) {
    fromFill_ = fill;
    fromOutline_ = outline;
    blend_ = 0.0;
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::InQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        blend_ = v.toDouble();
        update();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// A tile without a fill blends towards transparent, which is why paintEvent() also paints when
// only the starting colour is valid.
QColor Tile::shownFill() const { return mix(fromFill_, fill_ ? fill_(this) : QColor(Qt::transparent), blend_); }
QColor Tile::shownOutline() const { return mix(fromOutline_, outline_ ? outline_(this) : QColor(Qt::transparent), blend_); }

void Tile::tap() {
    if (onTap_) onTap_();
}

void Tile::contextMenuEvent(QContextMenuEvent* event) {
    if (!onMenu_) return Tappable::contextMenuEvent(event);
    event->accept();
    onMenu_();
}

// Shift+F10 is the keyboard's way to the menu that a context click opens. Without a menu the key
// goes on to Tappable like any other.
void Tile::keyPressEvent(QKeyEvent* event) {
    if (onMenu_ && event->key() == Qt::Key_F10 && (event->modifiers() & Qt::ShiftModifier)) {
        onMenu_();
        return;
    }
    Tappable::keyPressEvent(event);
}

// A rounded box: the fill, the outline inside the edge, an optional bar along the left side
// clipped to the box, a hover wash while tappable, the focus ring, and a veil of the page
// colour over everything when faded.
void Tile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a one-pixel pen on whole pixels: in a tile 100 wide the left edge
    // is at 0.5, so the stroke covers 0 to 1 and is neither blurred nor cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, radius_, radius_);
    if (fill_ || fromFill_.isValid()) p.fillPath(path, shownFill());
    // The clip rounds the bar's corners to match the box. It is undone straight after, or it would
    // cut the outer half of the outline drawn later.
    if (edge_ && edgeWidth_ > 0) {
        p.save();
        p.setClipPath(path);
        p.fillRect(QRectF(box.left(), box.top(), edgeWidth_, box.height()), edge_(this));
        p.restore();
    }
    if (tappable() && hovered()) p.fillPath(path, alpha(AppTokens::accent(this), 0.05));
    if (outline_ || fromOutline_.isValid()) {
        p.setPen(QPen(shownOutline(), outlineWidth_));
        p.drawPath(path);
    }
    paintFocusRing(p, box, radius_);
}

Tile* card(QWidget* parent, int margin) {
    auto* t = new Tile(&AppTokens::surface, &AppTokens::border, 16, parent);
    t->body()->setContentsMargins(margin, margin, margin, margin);
    return t;
}

Tile* flatCard(QWidget* parent) { return new Tile(&AppTokens::surface2, &AppTokens::border, 12, parent); }

// Works on its own copy of the style. A weight of 0 means the weight the style already has is
// kept.
TextStyle tone(TextStyle style, QColor color, int weight) {
    style.color = color;
    if (weight) style.font.setWeight(QFont::Weight(weight));
    return style;
}

// The text is shown in capitals, so the accessible name keeps the heading as it was written.
QWidget* sectionHeader(const QString& heading, QWidget* parent) {
    auto* t = new KitText(heading.toUpper(), [](const QObject* c) {
        TextStyle s = tone(AppTokens::overline(c), AppTokens::muted(c), 800);
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        return s;
    }, parent);
    t->setAccessibleName(heading);
    return t;
}

QWidget* skeletonCard(int height, QWidget* parent) {
    auto* t = flatCard(parent);
    t->setFixedHeight(height);
    t->setAccessibleName(QStringLiteral("Loading"));
    t->body()->addWidget(new KitSpinner(18, 2, &AppTokens::muted, t), 0, Qt::AlignCenter);
    return t;
}

// The message is part of the button's accessible name, so several retry tiles on one screen can be
// told apart without seeing them.
QWidget* retryTile(const QString& message, std::function<void()> onRetry, QWidget* parent) {
    auto* t = flatCard(parent);
    auto* r = row(Space::s8);
    r->addWidget(new KitIconView(QStringLiteral("cloud_off"), 18, &AppTokens::muted, t));
    r->addWidget(styledText(message, &AppTokens::caption, t, 600), 1);
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                             std::move(onRetry), 32, t);
    retry->setAccessibleName(QStringLiteral("Retry: ") + message);
    r->addWidget(retry);
    t->body()->addLayout(r);
    return t;
}

QWidget* emptyCard(const QString& message, QWidget* parent) {
    auto* t = flatCard(parent);
    t->body()->setContentsMargins(16, 16, 16, 16);
    t->body()->addWidget(new KitText(message, &AppTokens::body, t));
    return t;
}

QWidget* metaChip(const QString& icon, const QString& value, QWidget* parent) {
    auto* t = new Tile(&AppTokens::surface2, &AppTokens::border, 8, parent);
    t->body()->setContentsMargins(8, 4, 8, 4);
    auto* r = row(Space::s4);
    r->addWidget(new KitIconView(icon, 12, &AppTokens::muted, t));
    r->addWidget(styledText(value, &AppTokens::caption, t, 0, &AppTokens::ink2));
    t->body()->addLayout(r);
    // The fixed policy holds the chip at its layout's size hint, so a wide row leaves the spare
    // room elsewhere instead of stretching the chip.
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return t;
}

// An empty onTap leaves a plain label. The text's style function runs after this call has
// returned, so it keeps its own copy of fg.
Tile* chip(const QString& value, ColorRole fg, ColorRole bg, ColorRole outline, std::function<void()> onTap, QWidget* parent,
           const QString& trailingIcon) {
    auto* t = new Tile(std::move(bg), std::move(outline), 14, parent);
    t->body()->setContentsMargins(12, 5, 12, 5);
    auto* r = row(Space::s4);
    r->addWidget(new KitText(value, [fg](const QObject* c) { return tone(AppTokens::caption(c), fg(c), 700); }, t));
    if (!trailingIcon.isEmpty()) {
        auto* icon = new KitIconView(trailingIcon, 14, &AppTokens::muted, t);
        icon->setFixedColor(fg(t));
        r->addWidget(icon);
    }
    t->body()->addLayout(r);
    t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    t->setAccessibleName(value);
    if (onTap) t->setOnTap(std::move(onTap));
    return t;
}

sheet_parts::CtaButton* primaryButton(const QString& label, std::function<void()> onTap, QWidget* parent) {
    auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, label, QString(), std::move(onTap), 44, parent);
    b->setTrailingIcon(QStringLiteral("arrow_forward"));
    b->setAccessibleName(label);
    // Room for the whole label, the arrow and the padding: the row never squeezes it.
    b->setMinimumWidth(QFontMetrics(sheet_parts::weighted(AppTokens::body(b)).font).horizontalAdvance(label) + 76);
    return b;
}

namespace {

// A track of faint muted with the filled part in the fill colour, both fully rounded.
class Bar : public QWidget {
public:
    // The fraction is clamped here, so paintEvent() can rely on 0 to 1: 1.2 fills the whole track
    // and a negative value leaves it empty.
    Bar(double fraction, ColorRole fill, int height, QWidget* parent) : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), fill_(std::move(fill)) {
        setFixedHeight(height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double r = height() / 2.0;
        p.setBrush(alpha(AppTokens::muted(this), 0.15));
        p.drawRoundedRect(QRectF(rect()), r, r);
        if (fraction_ <= 0) return;
        p.setBrush(fill_(this));
        // A bar 200 wide at 0.45 is filled for 90 pixels. The radius is half the height, which
        // makes both ends semicircles.
        p.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), r, r);
    }

private:
    double fraction_;
    ColorRole fill_;
};

}  // namespace

QWidget* bar(double fraction, ColorRole fill, int height, QWidget* parent) { return new Bar(fraction, std::move(fill), height, parent); }

QHBoxLayout* row(int spacing) {
    auto* r = new QHBoxLayout;
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

QColor alpha(QColor color, double opacity) {
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Adds the title bar and its dividing line to outer, but not the scroll area. The caller must
// place out.scroll itself, which leaves it free to wrap it first, and then puts its content into
// out.column and any trailing buttons into out.actions.
Page page(QWidget* screen, const QString& title, const QString& subtitle, QVBoxLayout* outer, const QString& icon) {
    Page out;
    out.bar = new QWidget(screen);
    out.bar->setFixedHeight(60);
    auto* barRow = new QHBoxLayout(out.bar);
    barRow->setContentsMargins(Space::s8, 0, Space::s12, 0);
    barRow->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), out.bar);
    back->setObjectName(QStringLiteral("coachBack"));
    back->setAccessibleName(QStringLiteral("Back"));
    // The screen is the connection's context object, so the connection ends with the screen that
    // the lambda captures.
    QObject::connect(back, &IconButton::clicked, screen, [screen] { kit_host::maybePop(screen); });
    barRow->addWidget(back);
    barRow->addWidget(new sheet_parts::IconBadge(icon, &AppTokens::accent, &AppTokens::accentSoft, 28, 18, 8, out.bar));
    // The title and its subtitle shrink together when the bar is too narrow for them (a small
    // window with the trailing icons), so neither loses its end to an ellipsis.
    auto* titles = new FitTextLabel(out.bar);
    titles->setObjectName(QStringLiteral("coachTitle"));
    titles->setAccessibleName(subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle);
    titles->addLine(title, [](const QObject* c) { return AppTokens::base(c, 800, 17, AppTokens::ink(c)); });
    if (!subtitle.isEmpty())
        titles->addLine(subtitle, [](const QObject* c) { return AppTokens::base(c, 600, 11, AppTokens::muted(c)); });
    barRow->addWidget(titles, 1);
    out.actions = row(Space::s4);
    barRow->addLayout(out.actions);
    outer->addWidget(out.bar);
    auto* line = new RoundedBox(&AppTokens::border, {}, 0, screen);
    line->setFixedHeight(1);
    outer->addWidget(line);

    PageScroll scroll = PageScroll::make(screen, QMargins(0, 0, 0, 0), 0);
    out.scroll = scroll.area;
    out.body = scroll.area;
    // The holder has the only non-zero stretch, so it takes the full width until it reaches its
    // maximum, and the side stretches share the rest. With a cap of 720 in a view 1000 wide, 140
    // is left on each side.
    auto* centre = new QHBoxLayout;
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(0);
    auto* holder = new QWidget(scroll.body);
    const double cap = ResponsiveHelper::contentMaxWidth(screen);
    // The cap may be infinite, and converting that to int is undefined, so Qt's own value for no
    // limit is used instead.
    holder->setMaximumWidth(std::isfinite(cap) ? int(cap) : QWIDGETSIZE_MAX);
    out.column = new QVBoxLayout(holder);
    const int pad = int(ResponsiveHelper::horizontalPadding(screen));
    out.column->setContentsMargins(pad, 16, pad, 24);
    out.column->setSpacing(20);
    centre->addWidget(holder, 1);
    centre->addStretch(0);
    scroll.column->addLayout(centre);
    // Takes up the spare height below, so that short content stays at the top of the page.
    scroll.column->addStretch(1);
    return out;
}

}  // namespace coach_parts
