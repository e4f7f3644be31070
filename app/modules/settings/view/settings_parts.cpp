/*
 * Draws and assembles the shared pieces of the settings pages. Colours and fonts are asked of
 * AppTokens while painting, so a repaint picks up the theme in force. A selection runs from a
 * control's check state through SelectionFade, which keeps one number from 0 to 1 and repaints the
 * control; the paint code turns that number into colours with mix(). Rows placed by addSection()
 * alternate with Line widgets, an order setRowShown() relies on. confirm() and notice() both show
 * a Prompt through kit_host and wait for it to close.
 */
#include "app/modules/settings/view/settings_parts.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/page_scroll.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/helpers/responsive_helper.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"

using sheet_parts::CtaButton;

namespace settings_parts {

// The control is also the QObject parent, so the fade is destroyed with it and control_ needs no
// null test. The starting value is taken as it is, 0 or 1, without a glide.
SelectionFade::SelectionFade(QWidget* control, int durationMs, bool selected)
    : QObject(control), control_(control), durationMs_(durationMs), value_(selected ? 1 : 0), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("selectionFade"));
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        value_ = v.toDouble();
        control_->update();
    });
    // Toggled by the control's own check state.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) connect(button, &QAbstractButton::toggled, this, &SelectionFade::setSelected);
}

// A change in mid-fade turns round from where it stands: deselected at 0.4, the value runs from
// 0.4 to 0 over the full duration instead of jumping to 1 first. The old run is stopped before
// anything else, or its next step would overwrite a value set directly below.
void SelectionFade::setSelected(bool selected) {
    const double target = selected ? 1 : 0;
    animation_->stop();
    if (!control_->isVisible() || value_ == target) {
        value_ = target;
        control_->update();
        return;
    }
    animation_->setStartValue(value_);
    animation_->setEndValue(target);
    animation_->start();
}

bool SelectionFade::running() const { return animation_->state() == QAbstractAnimation::Running; }

// Each channel moves by the same share of its distance: 0.2 towards 0.6 at t = 0.25 gives 0.3. t
// is not clamped, so callers keep it within 0 to 1. Both colours are brought to RGB first, so the
// channels can be paired whatever form they were given in.
QColor mix(const QColor& from, const QColor& to, double t) {
    const QColor a = from.toRgb(), b = to.toRgb();
    const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())), float(lerp(a.blueF(), b.blueF())),
                            float(lerp(a.alphaF(), b.alphaF())));
}

QVBoxLayout* centredPage(QWidget* screen, const QString& title, const QMargins& margins, int spacing) {
    auto* col = new QVBoxLayout(screen);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new PageAppBar(title, screen));
    const PageScroll page = PageScroll::make(screen, margins, 0);
    col->addWidget(page.area, 1);
    auto* content = new QWidget(page.body);
    // The limit is read once, while the page is being built.
    content->setMaximumWidth(int(ResponsiveHelper::contentMaxWidth(screen)));
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // A stretch of 100 against 1 at each side gives the content nearly all the width until its
    // maximum stops it; the sides then share the rest. With a maximum of 900 in a width of 1500,
    // each side gets 300.
    centred->addWidget(content, 100);
    centred->addStretch(1);
    page.column->addLayout(centred);
    page.column->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

QRectF paintChoiceFrame(QPainter& p, const QWidget* choice, double t, double radius) {
    p.setRenderHint(QPainter::Antialiasing);
    // 0.7 is half of the thickest border, 1.4 at t = 1, so a stroke centred on the edge stays
    // inside the widget. The inset does not depend on t, which keeps the box still while the
    // border grows.
    const QRectF box = QRectF(choice->rect()).adjusted(0.7, 0.7, -0.7, -0.7);
    BoxDecoration d = AppTokens::cardDecoration(choice);
    d.fill = mix(AppTokens::surface(choice), AppTokens::accentSoft(choice), t);
    d.borderColor = mix(AppTokens::border(choice), AppTokens::accent(choice), t);
    d.borderWidth = 1.0 + 0.4 * t;
    if (radius >= 0) d.radius = radius;
    DecorationPainter::paintBox(p, box, d);
    return box;
}

void paintChoiceRing(QPainter& p, const QWidget* choice, const QRectF& ring, double t) {
    p.setPen(QPen(mix(AppTokens::borderStrong(choice), AppTokens::accent(choice), t), 2));
    p.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the outline, so moving in by 1 keeps the stroke within
    // ring.
    p.drawEllipse(ring.adjusted(1, 1, -1, -1));
    if (t <= 0) return;
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::accent(choice));
    // The numbers fit a ring 20 across: the inset of 10 at t = 0 leaves nothing, 7.5 at t = 0.5 a
    // dot 5 wide, and 5 at t = 1 a dot 10 wide.
    const double inset = 10 - 5 * t;  // the dot grows from the centre
    p.drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
}

ThemeSegment::ThemeSegment(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), onTap_(std::move(onTap)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Being checkable comes into play here: the fade connects itself to toggled, so setChecked()
    // from the page starts the glide, while a tap only runs the callback.
    fade_ = new SelectionFade(this, kFadeMs);
}

// Sizes are measured with the selected weight even when the segment is plain, so that selecting it
// does not change its size hint.
QFont ThemeSegment::boldCaption() const { return sheet_parts::weighted(AppTokens::caption(this), 700).font; }

QSize ThemeSegment::minimumSizeHint() const {
    const QFontMetrics metrics(boldCaption());
    // The icon's 24 under a 12 margin, 4 to the caption and 8 below it; the caption's width in
    // its bold (the chosen look) with room at its sides.
    return {metrics.horizontalAdvance(label_) + 2 * Space::s12, Space::s12 + 24 + Space::s4 + metrics.height() + Space::s8};
}

// The floors matter only for small text: a caption 16 high needs 12 + 24 + 4 + 16 + 8 = 64, just
// the least height, and one 20 high raises it to 68.
QSize ThemeSegment::sizeHint() const {
    const QSize least = minimumSizeHint();
    return {std::max(96, least.width()), std::max(64, least.height())};
}

void ThemeSegment::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    // The size hints come from font metrics, and a layout keeps the hints it has read until
    // updateGeometry() makes it ask again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
}

//   ┌────────┐  the accent at 14 % × the fade behind the icon and the caption, which turn
//   │   ☀    │  from muted to the accent and from medium to bold as the fade goes to 1
//   │ Light  │
//   └────────┘
void ThemeSegment::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = fade_->value();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::accent(this), 0.14 * t));
    p.drawRoundedRect(box, 12, 12);
    const QColor ink = mix(AppTokens::muted(this), AppTokens::accent(this), t);
    const QRect iconBox(int(width() / 2.0 - 12), Space::s12, 24, 24);
    KitIcon::paint(p, iconBox, icon_, ink, 22);
    // The weight switches halfway through the fade, as only the colours are blended step by step.
    TextStyle caption = sheet_parts::weighted(AppTokens::caption(this), t >= 0.5 ? 700 : 500);
    p.setFont(caption.font);
    p.setPen(ink);
    // bottom() of an integer rectangle is its last row, 12 + 24 - 1 = 35, so the caption starts at
    // 39.
    p.drawText(QRectF(0, iconBox.bottom() + Space::s4, width(), height() - iconBox.bottom() - Space::s8), Qt::AlignHCenter | Qt::AlignTop, label_);
    if (focusRingShown(this)) paintFocusRing(p, box, 12);
}

// Colours are held as functions, not values, and are called at each paint. A null function leaves
// the colour of the standard card decoration; the border width replaces the decoration's own in
// either case.
Card::Card(QWidget* parent, ColorFor fill, ColorFor border, double borderWidth)
    : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth) {}

void Card::setColors(ColorFor fill, ColorFor border, double borderWidth) {
    fill_ = fill;
    border_ = border;
    borderWidth_ = borderWidth;
    update();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    BoxDecoration d = AppTokens::cardDecoration(this);
    if (fill_) d.fill = fill_(this);
    if (border_) d.borderColor = border_(this);
    d.borderWidth = borderWidth_;
    DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), d);
}

TapCard::TapCard(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

void TapCard::tap() {
    if (onTap_) onTap_();
}

void TapCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    BoxDecoration d = AppTokens::cardDecoration(this);
    if (hovered()) d.fill = mix(d.fill, AppTokens::accent(this), 0.04);
    DecorationPainter::paintBox(p, box, d);
    paintFocusRing(p, box, d.radius);
}

// Clicks on the texts and tiles inside land on the card itself.
void TapCard::childEvent(QChildEvent* event) {
    Tappable::childEvent(event);
    // A child reports itself while its own constructor is still running, so only its plain QWidget
    // side may be used here. The attribute also covers the widgets nested inside the child.
    if (event->added() && event->child()->isWidgetType()) static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
}

SettingsRow::SettingsRow(QString icon, ColorFor tint, QString title, QString value, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), tint_(tint), title_(std::move(title)), value_(std::move(value)), onTap_(std::move(onTap)) {
    setAccessibleName(title_);
    setAccessibleDescription(value_);
    setCursor(Qt::PointingHandCursor);
    // With a fixed vertical policy the row's height is exactly sizeHint(), while its width follows
    // the card.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// With a title 20 high and a value 16 high the text takes 20 + 2 + 16 = 38, and 12 above and below
// make 62. Without a value the sum is 44, so the floor of 56 decides.
QSize SettingsRow::sizeHint() const {
    int text = QFontMetrics(sheet_parts::weighted(AppTokens::body(this), 600).font).height();
    if (!value_.isEmpty()) text += 2 + QFontMetrics(AppTokens::caption(this).font).height();
    return {320, std::max(56, text + 2 * Space::s12)};
}

void SettingsRow::changeEvent(QEvent* event) {
    Tappable::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) updateGeometry();
}

void SettingsRow::setValue(const QString& value) {
    if (value == value_) return;
    value_ = value;
    // The value is painted rather than held in a label, so assistive tools learn of it only
    // through this description.
    setAccessibleDescription(value_);
    update();
}

void SettingsRow::tap() {
    if (onTap_) onTap_();
}

// [tile 34]  Title (body, 600)                    ›
//            value (caption, muted)
void SettingsRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered()) p.fillRect(rect(), AppTokens::surface2(this));
    // A row made without a tint function takes the accent for its icon and, at 14 %, for the tile
    // behind it.
    const QColor tint = tint_ ? tint_(this) : AppTokens::accent(this);
    const QRectF tile(Space::s16, (height() - 34) / 2.0, 34, 34);
    QColor soft = tint;
    soft.setAlphaF(0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(soft);
    p.drawRoundedRect(tile, 10, 10);
    KitIcon::paint(p, tile, icon_, tint, 18);
    const double left = tile.right() + Space::s12;
    // The 40 kept free at the right holds the chevron, whose box starts 36 from the edge, and a
    // gap of 4. In a row 320 wide the text starts at 62 and has 218.
    const double textW = width() - left - 40;
    const TextStyle t = sheet_parts::weighted(AppTokens::body(this), 600);
    p.setFont(t.font);
    p.setPen(t.color);
    const QFontMetrics tm(t.font);
    if (value_.isEmpty()) {
        p.drawText(QRectF(left, 0, textW, height()), Qt::AlignLeft | Qt::AlignVCenter, tm.elidedText(title_, Qt::ElideRight, int(textW)));
    } else {
        // The two lines centred together, 2 apart, whatever their heights at the text size.
        const TextStyle v = AppTokens::caption(this).withColor(AppTokens::muted(this));
        const QFontMetrics vm(v.font);
        // In a row 62 high with lines of 20 and 16 this gives (62 - 38) / 2 = 12, the same margin
        // sizeHint() allows for.
        const double top = (height() - tm.height() - 2 - vm.height()) / 2.0;
        p.drawText(QRectF(left, top, textW, tm.height()), Qt::AlignLeft | Qt::AlignBottom, tm.elidedText(title_, Qt::ElideRight, int(textW)));
        p.setFont(v.font);
        p.setPen(v.color);
        p.drawText(QRectF(left, top + tm.height() + 2, textW, vm.height()), Qt::AlignLeft | Qt::AlignTop,
                   vm.elidedText(value_, Qt::ElideRight, int(textW)));
    }
    KitIcon::paint(p, QRectF(width() - 36, 0, 24, height()), QStringLiteral("chevron_right"), AppTokens::muted(this), 20);
    if (focusRingShown(this)) paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 12);
}

namespace {
// A type of its own, so that setRowShown() can tell a dividing line from a row by dynamic_cast.
class Line : public QWidget {
public:
    explicit Line(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Starts at the same left inset as the icon tile of a SettingsRow and runs on to the right
        // edge.
        p.fillRect(rect().adjusted(Space::s16, 0, 0, 0), AppTokens::border(this));
    }
};
}  // namespace

QWidget* divider(QWidget* parent) { return new Line(parent); }

// Works on the layout addSection() builds, where rows sit at even places and lines at odd ones. A
// row with no parent layout, or not directly in it, is still shown or hidden, but no line is
// touched.
void setRowShown(QWidget* row, bool shown) {
    row->setVisible(shown);
    QWidget* card = row->parentWidget();
    QLayout* inner = card ? card->layout() : nullptr;
    if (!inner) return;
    // With three rows at 0, 2 and 4, the first goes with the line at 1 and the last with the line
    // at 3. A lone row gives -1, so there is no line to change.
    const int at = inner->indexOf(row);
    if (at < 0) return;
    // The line after the row, or before it when it is the card's last.
    const int lineAt = at + 1 < inner->count() ? at + 1 : at - 1;
    if (QWidget* line = lineAt >= 0 ? inner->itemAt(lineAt)->widget() : nullptr; dynamic_cast<Line*>(line)) line->setVisible(shown);
}

// The rows are moved under the card, which owns them from then on. The header and the card become
// children of parent, while column only places them, so column should belong to parent's own
// layout.
Card* addSection(QVBoxLayout* column, const QString& title, const QList<QWidget*>& rows, QWidget* parent) {
    auto* header = sheet_parts::text(title.toUpper(), &AppTokens::overline, parent);
    column->addSpacing(Space::s20);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(Space::s4, 0, 0, 0);
    line->addWidget(header);
    column->addLayout(line);
    column->addSpacing(Space::s8);
    auto* card = new Card(parent);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(0, Space::s4, 0, Space::s4);
    inner->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        rows[i]->setParent(card);
        inner->addWidget(rows[i]);
        // No line follows the last row, so an empty list gives an empty card and a single row has
        // no line.
        if (i + 1 < rows.size()) inner->addWidget(divider(card));
    }
    column->addWidget(card);
    return card;
}

namespace {

// The body shared by confirm() and notice(). Its column and buttons are open to them, as confirm()
// also inserts its details widget.
class Prompt : public QWidget {
public:
    Prompt(const QString& icon, const QString& title, const QString& text, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("settingsPrompt"));
        setAccessibleName(title);
        setMaximumWidth(380);
        column = new QVBoxLayout(this);
        column->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s20);
        column->setSpacing(Space::s12);
        column->addWidget(new KitIconView(icon, 36, &AppTokens::accent, this), 0, Qt::AlignHCenter);
        auto* t = sheet_parts::text(title, &AppTokens::titleMd, this, Qt::AlignCenter);
        column->addWidget(t);
        auto* body = sheet_parts::text(text, &AppTokens::body, this, Qt::AlignCenter);
        column->addWidget(body);
        buttons = new QHBoxLayout;
        buttons->setSpacing(Space::s12);
        column->addLayout(buttons);
    }
    CtaButton* add(CtaButton::Kind kind, const QString& label, const QVariant& result) {
        // Pressing a button closes the dialog with the result given here, which is what the
        // waiting coroutine receives.
        auto* b = new CtaButton(kind, label, {}, [this, result] { kit_host::close(this, result); }, 44, this);
        b->setAccessibleName(label);
        buttons->addWidget(b, 1);
        return b;
    }
    QVBoxLayout* column;
    QHBoxLayout* buttons;
};

}  // namespace

// The strings are taken by value, so the coroutine holds its own copies and does not depend on the
// caller's while it waits.
QCoro::Task<bool> confirm(QWidget* context, QString icon, QString title, QString text, QString noLabel, QString yesLabel,
                          CtaButton::Kind yesKind, QWidget* details) {
    auto* prompt = new Prompt(icon, title, text, nullptr);
    if (details) {
        details->setParent(prompt);
        // The icon is at 0 and the title at 1, so inserting at 2 pushes the text down to 3.
        prompt->column->insertWidget(2, details);
    }
    prompt->add(CtaButton::Kind::ghost, noLabel, false);
    prompt->add(yesKind, yesLabel, true)->setObjectName(QStringLiteral("settingsPromptYes"));
    auto shown = kit_host::showDialog(context, prompt, true);
    const QVariant answer = co_await std::move(shown);
    // The type is tested as well as the value because toBool() also turns other types, such as a
    // non-zero number, into true. An empty answer is not a bool and so counts as no.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

// The answer is dropped: the task finishes when the dialog closes, whether by the button or
// otherwise. The button has the same object name as the yes button of confirm().
QCoro::Task<void> notice(QWidget* context, QString icon, QString title, QString text, QString okLabel) {
    auto* prompt = new Prompt(icon, title, text, nullptr);
    prompt->add(CtaButton::Kind::accent, okLabel, true)->setObjectName(QStringLiteral("settingsPromptYes"));
    auto shown = kit_host::showDialog(context, prompt, true);
    co_await std::move(shown);
}

}  // namespace settings_parts
