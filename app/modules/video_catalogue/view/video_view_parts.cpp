/*
 * Builds the small widgets that the video screens share and paints the custom ones itself. The
 * free functions assemble bars, tiles, pills and empty states from kit widgets; colours and text
 * styles are passed as functions of a widget and resolved when they are needed, not when the part
 * is built. The tappable classes report to their owner through a callback or signal, and the owner
 * decides what changes. A collapsible card puts a tap row, an icon tile and a chevron together,
 * and shares its animation time with animateHeight and the chevron.
 */
#include "app/modules/video_catalogue/view/video_view_parts.h"

#include <QContextMenuEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace video_view_parts {

// The bar takes over the trailing widgets by reparenting them, so they are destroyed with it. The
// texts get the stretch, which pushes the trailing widgets to the right edge in the order of the
// list.
QWidget* appBar(QWidget* page, const QString& title, const QString& subtitle, const QList<QWidget*>& trailing) {
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("videoAppBar"));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s8, Space::s4, Space::s16, Space::s4);
    row->setSpacing(Space::s8);
    auto* back = new IconButton(QStringLiteral("arrow_back"), &AppTokens::ink, QStringLiteral("Back"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    QObject::connect(back, &IconButton::clicked, page, [page] {
        // The navigator is looked up on each click, so none has to exist when the bar is built.
        // Without one, or with nothing to pop, the click does nothing.
        if (Navigator* nav = Navigator::of(page); nav && nav->canPop()) nav->maybePop();
    });
    row->addWidget(back);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* heading = text(title, &AppTokens::appBarTitle, bar, 2);
    heading->setObjectName(QStringLiteral("appBarTitle"));
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* second = text(subtitle, muted(&AppTokens::caption), bar, 1);
        second->setObjectName(QStringLiteral("appBarSubtitle"));
        texts->addWidget(second);
    }
    row->addLayout(texts, 1);
    for (QWidget* w : trailing) {
        w->setParent(bar);
        row->addWidget(w);
    }
    return bar;
}

// A maxLines of 1 selects single-line mode, a larger value caps the number of lines, and 0 or less
// sets no limit here.
KitText* text(const QString& value, KitText::StyleFor style, QWidget* parent, int maxLines) {
    auto* t = new KitText(value, std::move(style), parent);
    if (maxLines == 1) t->setSingleLine();
    else if (maxLines > 1) t->setMaxLines(maxLines);
    return t;
}

KitText::StyleFor in(KitText::StyleFor base, VideoTone color) {
    // Both functions are captured by copy, so the returned style can outlive the arguments. The
    // colour is worked out anew each time the style is asked for.
    return [base, color](const QObject* o) { return base(o).withColor(color(o)); };
}

KitText::StyleFor muted(KitText::StyleFor base) { return in(std::move(base), &AppTokens::muted); }

QWidget* iconTile(const QString& icon, VideoTone color, int size, QWidget* parent, VideoTone fill) {
    // Without a fill the tile uses its icon colour at 12% opacity. The role keeps its own copy of
    // that colour function because the box goes on using it after this function has returned.
    ColorRole fillRole = fill ? ColorRole(fill) : ColorRole([color](const QObject* o) { return kit_color::at(color(o), 0.12); });
    // Tiles of 36 and more get the rounder corner of 10, smaller ones 8. The icon scales along:
    // 0.55 of a 36 tile is 19.8.
    auto* tile = new RoundedBox(fillRole, kit_color::fixed(Qt::transparent), size >= 36 ? 10 : 8, parent);
    tile->setFixedSize(size, size);
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new KitIconView(icon, size * 0.55, color, tile), 0, Qt::AlignCenter);
    return tile;
}

RoundedBox* tintedBox(VideoTone color, double fillOpacity, double edgeOpacity, double radius, QWidget* parent) {
    return new RoundedBox([color, fillOpacity](const QObject* o) { return kit_color::at(color(o), fillOpacity); },
                          [color, edgeOpacity](const QObject* o) { return kit_color::at(color(o), edgeOpacity); }, radius, parent);
}

// A given fill is used as it is; otherwise the pill is a 10% tint of its colour with a fully
// transparent edge. The fixed size policy keeps a layout from stretching it beyond its content.
QWidget* tonePill(const QString& icon, const QString& label, VideoTone color, QWidget* parent, PillLabel weight, VideoTone fill) {
    auto* pill = fill ? new RoundedBox(fill, kit_color::fixed(Qt::transparent), 11, parent) : tintedBox(color, 0.10, 0.0, 11, parent);
    pill->setObjectName(QStringLiteral("tonePill"));
    pill->setAccessibleName(label);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(pill);
    line->setContentsMargins(Space::s8, Space::s2, Space::s8, Space::s2);
    line->setSpacing(Space::s4);
    if (!icon.isEmpty()) line->addWidget(new KitIconView(icon, 12, color, pill));
    KitText::StyleFor style = in(&AppTokens::caption, color);
    // The lambda captures the plain style by copy before the assignment replaces the variable, so
    // the bold style calls the old one and not itself.
    if (weight == PillLabel::bold)
        style = [style](const QObject* c) {
            TextStyle s = style(c);
            s.font.setWeight(QFont::Bold);
            return s;
        };
    auto* t = text(label, style, pill, 1);
    t->setObjectName(QStringLiteral("pillText"));
    line->addWidget(t);
    return pill;
}

// An empty title leaves out the heading, while the line below it is added in either case. The
// larger top margin sets the content a little lower than centre.
QWidget* emptyState(const QString& icon, VideoTone iconColor, const QString& title, const QString& line, QWidget* parent, int iconSize) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Space::s24, Space::s24 + Space::s16, Space::s24, Space::s24);
    column->setSpacing(Space::s8);
    column->addWidget(new KitIconView(icon, iconSize, iconColor, box), 0, Qt::AlignHCenter);
    if (!title.isEmpty()) {
        auto* heading = text(title, &AppTokens::titleSm, box);
        heading->setObjectName(QStringLiteral("emptyTitle"));
        heading->setAlignment(Qt::AlignHCenter);
        column->addWidget(heading);
    }
    auto* body = text(line, muted(&AppTokens::caption), box);
    body->setObjectName(QStringLiteral("emptyLine"));
    body->setAlignment(Qt::AlignHCenter);
    column->addWidget(body);
    return box;
}

// Grows box from nothing to its natural height, or shrinks it to nothing and then hides it. The
// caller must have box visible beforehand, as it is made visible here only at the end of an
// opening.
void animateHeight(QWidget* box, bool opening) {
    // Done at once and not in the timer, so that the box does not show at full height for a moment
    // before the animation starts.
    if (opening) box->setMaximumHeight(0);
    // The rows are added after the box is made: its height is known once control returns to the
    // event loop.
    QTimer::singleShot(0, box, [box, opening] {
        // The timer is tied to box, so nothing runs if box is destroyed first. A box whose hint is
        // 120 runs from 0 to 120 when opening and from 120 to 0 when closing; an invalid hint of
        // -1 counts as 0.
        const int full = std::max(0, box->sizeHint().height());
        auto* animation = new QVariantAnimation(box);
        animation->setDuration(VideoCollapsibleCard::kAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(opening ? 0 : full);
        animation->setEndValue(opening ? full : 0);
        box->setMaximumHeight(opening ? 0 : full);
        QObject::connect(animation, &QVariantAnimation::valueChanged, box, [box](const QVariant& v) { box->setMaximumHeight(v.toInt()); });
        QObject::connect(animation, &QVariantAnimation::finished, box, [box, opening] {
            // Lifting the limit lets an open box grow when its content changes later. A closed box
            // must be hidden in the same step, or it would spring back to full height.
            box->setMaximumHeight(QWIDGETSIZE_MAX);
            box->setVisible(opening);
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// Opens a route and calls onReturn once the pushed route has completed. Without a widget or a
// navigator nothing is pushed and onReturn is not called.
void openRoute(QWidget* from, const QString& route, const QVariant& args, std::function<void()> onReturn) {
    Navigator* nav = from ? Navigator::of(from) : nullptr;
    if (!nav) return;
    // The page may be destroyed while the other route is open. The guarded pointer then turns null
    // and the callback, which may refer to the page, is skipped.
    QPointer<QWidget> guard(from);
    auto push = nav->pushNamed(route, args);
    // The coroutine takes all it needs as parameters, because these are stored in its frame.
    // Captures would live in the temporary lambda and be gone by the time the coroutine resumes.
    startTask(QStringLiteral("video catalogue opens ") + route,
              [](QCoro::Task<QVariant> pushed, QPointer<QWidget> page, std::function<void()> after) -> QCoro::Task<void> {
                  co_await std::move(pushed);
                  if (page && after) after();
              }(std::move(push), guard, std::move(onReturn)));
}

}  // namespace video_view_parts

// ---- VideoTapRow -------------------------------------------------------------------------------

namespace {

// A card title in the title face, falling back to text faces that draw arrows and symbols
// ("Watch ↔ MCQ correlation") before the system's colour-emoji font would draw them boxed.
TextStyle cardTitleStyle(const QObject* o) {
    TextStyle s = AppTokens::titleSm(o);
    QStringList families = s.font.families();
    // If the family list is empty, the font's single family goes in first, so the title face still
    // comes before the fallbacks.
    if (families.isEmpty()) families << s.font.family();
    families << QStringLiteral("DejaVu Sans") << QStringLiteral("Segoe UI Symbol") << QStringLiteral("Noto Sans Symbols");
    s.font.setFamilies(families);
    return s;
}
constexpr qint64 kVideoLongPressMs = 500;
}

VideoTapRow::VideoTapRow(QString accessibleName, std::function<void()> onTap, QWidget* parent, double radius)
    : Tappable(parent), onTap_(std::move(onTap)), radius_(radius) {
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
}

// Runs the callback unless the same press has already counted as a long press. That flag is used
// up by one tap, so the next tap works normally.
void VideoTapRow::tap() {
    if (longFired_) {
        longFired_ = false;
        return;
    }
    if (onTap_) onTap_();
}

// A press held half a second is a long press (the touch gesture of the lists); the right mouse
// button and the context-menu key give the same on a desktop.
void VideoTapRow::mousePressEvent(QMouseEvent* event) {
    // Measured on a monotonic clock, so a change of the system time during a press cannot make it
    // look long or short. Clearing the flag here keeps an earlier long press that ended without a
    // tap from swallowing this one.
    pressedAt_ = Clock::monotonicMs();
    longFired_ = false;
    Tappable::mousePressEvent(event);
}

void VideoTapRow::mouseReleaseEvent(QMouseEvent* event) {
    // The length is judged on release, not while the button is held: 499 ms stays a tap, 500 ms is
    // a long press. Other buttons are left out, so a slow right click does not signal here on top
    // of its context-menu event.
    if (event->button() == Qt::LeftButton && Clock::monotonicMs() - pressedAt_ >= kVideoLongPressMs) {
        // Must be set before the base class handles the release, so that a tap arising from that
        // release finds the flag and is dropped.
        longFired_ = true;
        emit longPressed();
    }
    Tappable::mouseReleaseEvent(event);
}

void VideoTapRow::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting the event stops it from travelling on to the parent widgets.
    event->accept();
    emit longPressed();
}

void VideoTapRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The hover tint appears only when there is a callback, so a row without one does not look
    // tappable. The focus ring below is painted in both cases.
    if (hovered() && onTap_) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::ink(this), 0.04));
        p.drawRoundedRect(box, radius_, radius_);
    }
    paintFocusRing(p, box, radius_);
}

// ---- VideoProgressRing -------------------------------------------------------------------------

VideoProgressRing::VideoProgressRing(Style style, double ratio, QString centre, QString below, QWidget* parent)
    : QWidget(parent), style_(style), ratio_(std::clamp(ratio, 0.0, 1.0)), centre_(std::move(centre)), below_(std::move(below)) {
    // The ratio was clamped to 0..1 above, so a value such as 1.2 draws one full turn and a
    // negative one counts as empty.
    setFixedSize(style_.size, style_.size);
    setAccessibleName(centre_);
}

//   .--.
//  / 30 \   the track all round, the fill clockwise from twelve o'clock
//  \    /
//   '--'
void VideoProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the stroke lies outside it. With a stroke of 6 the
    // inset is 3.5, which keeps the outer edge half a pixel inside the widget.
    const double inset = style_.stroke / 2 + 0.5;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(style_.track(this), style_.stroke, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    p.setPen(QPen(style_.fill(this), style_.stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, with 90 degrees at the top and negative spans
    // running clockwise. A ratio of 0.25 gives -1440, a quarter turn. The floor of 0.001 gives a
    // span of -5, so that the round cap still marks the start at ratio 0.
    p.drawArc(ring, 90 * 16, -int(std::max(ratio_, 0.001) * 360 * 16));
    QFont f = AppTokens::base(this, 700, style_.fontSize).font;
    p.setFont(f);
    p.setPen(style_.textColor(this));
    if (below_.isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter, centre_);
        return;
    }
    const QFontMetrics fm(f);
    QRectF top = rect();
    // With a second line, the two texts meet a third of the ascent below the middle: at height 64
    // and ascent 15 that is 32 + 5 = 37. The centre text sits on that line and the smaller one
    // hangs from it.
    top.setBottom(height() / 2.0 + fm.ascent() / 3.0);
    p.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, centre_);
    QFont small = AppTokens::caption(this).font;
    p.setFont(small);
    p.setPen(AppTokens::muted(this));
    QRectF bottom = rect();
    bottom.setTop(top.bottom());
    p.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, below_);
}

// ---- VideoFilterChip ---------------------------------------------------------------------------

VideoFilterChip::VideoFilterChip(QString label, QString icon, VideoTone color, bool selected, std::function<void()> onTap,
                                 QWidget* parent)
    : Tappable(parent), label_(std::move(label)), icon_(std::move(icon)), color_(color), selected_(selected),
      selectedness_(selected ? 1.0 : 0.0), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    setCheckable(true);
    setChecked(selected_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Repeating the current state does nothing. A real change updates the logical state at once, while
// selectedness_, which the painting uses, follows over kChangeMs.
void VideoFilterChip::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    setChecked(selected);
    const double target = selected ? 1.0 : 0.0;
    // A hidden chip jumps straight to the final look, so it does not play a stale animation when
    // it is shown.
    if (!isVisible()) {
        selectedness_ = target;
        update();
        return;
    }
    if (!change_) {
        change_ = new QVariantAnimation(this);
        change_->setDuration(kChangeMs);
        change_->setEasingCurve(QEasingCurve::OutCubic);
        connect(change_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            selectedness_ = v.toDouble();
            update();
        });
    }
    change_->stop();
    // Starts from the blend now on screen. A chip switched back when it is 0.4 selected runs from
    // 0.4 to 0 and does not jump to 1 first. The one animation object is reused for every change.
    change_->setStartValue(selectedness_);
    change_->setEndValue(target);
    change_->start();
}

bool VideoFilterChip::changing() const { return change_ && change_->state() == QAbstractAnimation::Running; }

void VideoFilterChip::tap() {
    // Puts the checked state back to selected_, so a tap alone never changes it. The selection
    // moves only when the owner calls setSelected, perhaps from this callback.
    setChecked(selected_);
    if (onTap_) onTap_();
}

QSize VideoFilterChip::sizeHint() const {
    const QFontMetrics fm(AppTokens::caption(this).font);
    // Adds up what paintEvent lays out: padding, the 14 wide icon, a gap, the label and padding,
    // plus 2 spare. Changes to the offsets there must be repeated here, because the fixed size
    // policy gives the chip exactly this width.
    return QSize(Space::s12 + 14 + Space::s6 + fm.horizontalAdvance(label_) + Space::s12 + 2, 32);
}

namespace {

// The colour `t` of the way from `from` to `to`.
QColor videoChipBlend(const QColor& from, const QColor& to, double t) {
    // Plain linear mixing per channel, alpha included: from 0.2 to 0.8 at t = 0.5 gives 0.5. It
    // does not clamp, so t has to stay within 0..1, which the chip's easing curve does.
    auto mixed = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mixed(from.redF(), to.redF()), mixed(from.greenF(), to.greenF()), mixed(from.blueF(), to.blueF()),
                            mixed(from.alphaF(), to.alphaF()));
}

}  // namespace

// ( ✓ Completed ) filled when selected, outlined otherwise; a change blends one into the other.
void VideoFilterChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    const double t = selectedness_;
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(videoChipBlend(AppTokens::border(this), c, t), 1));
    // Hover changes only the unselected end of the blend, so it fades as the chip becomes selected
    // and has no effect at t = 1.
    p.setBrush(videoChipBlend(hovered() ? AppTokens::surface3(this) : AppTokens::surface2(this), c, t));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor mark = videoChipBlend(c, AppTokens::onAccent(this), t);
    const QRectF icon(Space::s12, (height() - 14) / 2.0, 14, 14);
    KitIcon::paint(p, icon, icon_, mark, 14);
    p.setFont(AppTokens::caption(this).font);
    p.setPen(videoChipBlend(AppTokens::ink(this), AppTokens::onAccent(this), t));
    // The rectangle is as wide as the whole chip and so reaches past its right edge. As the text
    // is left-aligned, only the start position matters.
    p.drawText(QRectF(icon.right() + Space::s6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    paintFocusRing(p, box, box.height() / 2);
}

// ---- VideoCollapsibleCard ----------------------------------------------------------------------

VideoCollapsibleCard::VideoCollapsibleCard(Look look, bool open, std::function<void(const QString&)> onToggle, QWidget* parent,
                                           bool animate)
    : QWidget(parent), look_(std::move(look)), open_(open) {
    setObjectName(QStringLiteral("card_") + look_.key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    column->setSpacing(0);
    // The tap callback gets its own copies of the key and of onToggle, so it does not reach back
    // into the card.
    const QString key = look_.key;
    auto* header = new VideoTapRow(look_.title, [onToggle, key] { if (onToggle) onToggle(key); }, this);
    header->setObjectName(QStringLiteral("cardHeader"));
    header->setCheckable(true);
    header->setChecked(open_);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    line->setSpacing(Space::s12);
    auto* tile = video_view_parts::iconTile(look_.icon, look_.color, 36, header);
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    auto* title = video_view_parts::text(look_.title, &cardTitleStyle, header, 1);
    title->setObjectName(QStringLiteral("cardTitle"));
    texts->addWidget(title);
    if (!look_.subtitle.isEmpty()) {
        auto* subtitle = video_view_parts::text(look_.subtitle, video_view_parts::muted(&AppTokens::caption), header, 1);
        subtitle->setObjectName(QStringLiteral("cardSubtitle"));
        subtitle->setProperty("textMayBeCut", true);
        texts->addWidget(subtitle);
    }
    // Lets mouse events pass through the tile and the texts, so that presses land on the header
    // row, which times them. It reaches only children that exist by now; the chevron is made later
    // and sets the attribute itself.
    for (QWidget* w : header->findChildren<QWidget*>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addLayout(texts, 1);
    auto* chevron = new VideoChevron(QStringLiteral("expand_more"), 180, open_, animate, 22, header);
    chevron->setObjectName(QStringLiteral("cardChevron"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(chevron);
    column->addWidget(header);
    bodyBox_ = new QWidget(this);
    bodyBox_->setObjectName(QStringLiteral("cardBody"));
    bodyColumn_ = new QVBoxLayout(bodyBox_);
    bodyColumn_->setContentsMargins(Space::s12, 0, Space::s12, Space::s12);
    bodyColumn_->setSpacing(Space::s6);
    // A closing card also begins with its body visible, otherwise there would be nothing to
    // shrink. animateHeight hides it when the animation ends.
    bodyBox_->setVisible(open_ || animate);
    column->addWidget(bodyBox_);
    // The body's rows are added by the card's builder after this constructor.
    if (animate) video_view_parts::animateHeight(bodyBox_, open_);
}

// ---- VideoChevron -----------------------------------------------------------------------------

VideoChevron::VideoChevron(QString glyph, double openAngle, bool open, bool animate, int size, QWidget* parent)
    : QWidget(parent), glyph_(std::move(glyph)), angle_(open ? openAngle : 0), size_(size) {
    setFixedSize(size, size);
    if (!animate) return;
    auto* turn = new QVariantAnimation(this);
    turn->setDuration(VideoCollapsibleCard::kAnimationMs);
    turn->setEasingCurve(QEasingCurve::OutCubic);
    turn->setStartValue(open ? 0.0 : openAngle);
    // Here angle_ still holds the final angle, so it must be read before the next line sets it
    // back to the start. With an openAngle of 180, opening turns from 0 to 180 and closing from
    // 180 to 0.
    turn->setEndValue(angle_);
    angle_ = open ? 0.0 : openAngle;
    connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        update();
    });
    // The animation is not stored anywhere: it deletes itself when it stops, or goes with the
    // chevron as its child if that is destroyed earlier.
    turn->start(QAbstractAnimation::DeleteWhenStopped);
}

// The glyph turned about the widget's centre.
void VideoChevron::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Painter rotation is about the origin, so the origin is moved to the centre first and back
    // afterwards. Without this pair the glyph would swing around the top left corner.
    p.translate(centre);
    p.rotate(angle_);
    p.translate(-centre);
    KitIcon::paint(p, rect(), glyph_, AppTokens::muted(this), size_);
}

// ---- VideoEmojiButton -------------------------------------------------------------------------

void VideoCollapsibleCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset puts the 1 wide border on pixel centres, so its straight sides stay
    // sharp and the widget's edge does not cut it.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}
