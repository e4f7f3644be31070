#include "app/widgets/sheet_parts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <QVariantAnimation>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <cmath>
#include <optional>

#include "app/helpers/decoration_painter.h"
#include "app/helpers/theme_context.h"
#include "app/widgets/button_box_height.h"
#include "app/widgets/ink_on_fill.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/token_font.h"

namespace sheet_parts {

namespace {

// Widens the side margins of a widget's layout so its content stays centred at a width cap.
class CentredColumn : public QObject {
public:
    CentredColumn(QWidget* sheet, int maxWidth) : QObject(sheet), sheet_(sheet), maxWidth_(maxWidth) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == sheet_ && event->type() == QEvent::Resize && sheet_->layout()) {
            if (!base_) base_ = sheet_->layout()->contentsMargins();
            const int spare = sheet_->width() - base_->left() - base_->right() - maxWidth_;
            const int side = std::max(0, spare / 2);
            sheet_->layout()->setContentsMargins(base_->left() + side, base_->top(), base_->right() + side, base_->bottom());
        }
        return false;
    }

private:
    QWidget* sheet_;
    int maxWidth_;
    std::optional<QMargins> base_;
};

// A waiting button's spinner, read at every paint: white on a coloured fill (which fades while
// it waits, so the label's ink would not read on it), the label's ink on a pale or white one,
// where a white arc would not show.
QColor spinnerInk(const QObject* spinner) {
    using Kind = CtaButton::Kind;
    const auto* button = spinner ? qobject_cast<const CtaButton*>(spinner->parent()) : nullptr;
    if (!button) return Qt::white;
    switch (button->kind()) {
    case Kind::ghost:
    case Kind::outline:
    case Kind::link:
    case Kind::dangerLink:
    case Kind::onColour:
    case Kind::tonal: return button->labelColour();
    default: return Qt::white;
    }
}

}  // namespace

void keepCentred(QWidget* sheet, int maxWidth) { sheet->installEventFilter(new CentredColumn(sheet, maxWidth)); }

QColor gradientStart() { return QColor(0x00, 0x48, 0xD0); }
QColor gradientEnd() { return QColor(0x49, 0x7B, 0xDC); }

void fillGradient(QPainter& painter, const QRect& area) {
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, gradientStart());
    g.setColorAt(1, gradientEnd());
    painter.fillRect(area, g);
}

// ---- CtaButton -------------------------------------------------------------------------------

CtaButton::CtaButton(Kind kind, QString label, QString icon, std::function<void()> onTap, double height,
                     QWidget* parent)
    : Tappable(parent), kind_(kind), label_(std::move(label)), icon_(std::move(icon)), onTap_(std::move(onTap)),
      height_(height) {
    setObjectName(QStringLiteral("CtaButton"));
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
    refreshFocus();
}

double CtaButton::boxHeight() const {
    // The given height is the box at the standard text size (kept to it alone at a larger text
    // size, the label reached the box's edges).
    return button_box_height::of(labelFont(), height_, labelWeight_);
}

void CtaButton::fitHeight() {
    // A height its owner set since is left alone (a page's own 48 px row).
    if (fittedHeight_ >= 0 && (minimumHeight() != fittedHeight_ || maximumHeight() != fittedHeight_)) return;
    fittedHeight_ = int(std::ceil(boxHeight())) + shadowMargin();
    setFixedHeight(fittedHeight_);
}

bool CtaButton::event(QEvent* event) {
    // Measured again once placed in its window (the text size is the window's) and at each
    // change of the text size.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) fitHeight();
    return Tappable::event(event);
}

void CtaButton::setTrailingIcon(const QString& icon) {
    trailing_ = icon;
    updateGeometry();
    update();
}

void CtaButton::setLoading(bool loading) {
    loading_ = loading;
    // Most buttons never wait: the spinner is made the first time one does.
    if (loading && !spinner_) {
        spinner_ = new KitSpinner(spinnerSide_, 2.2, &spinnerInk, this);
        placeSpinner();
    }
    if (spinner_) spinner_->setVisible(loading);
    setDown(false);
    refreshFocus();
    retargetFade();
    update();
}

void CtaButton::setIconSize(double size) {
    iconSize_ = size;
    updateGeometry();
    update();
}

void CtaButton::setSpinnerSide(double side) {
    spinnerSide_ = side;
    // Made again at the new size the next time the button waits.
    delete spinner_;
    spinner_ = nullptr;
    if (loading_) setLoading(true);
}

void CtaButton::setCornerRadius(double radius) {
    radius_ = radius;
    update();
}

void CtaButton::setLabelWeight(int weight) {
    labelWeight_ = weight;
    // A heavier label runs wider: the hint and the elided label follow it.
    updateGeometry();
    update();
}

void CtaButton::setLabelStyle(TextStyle (*style)(AppTokens::Context)) {
    labelStyle_ = style ? style : &AppTokens::body;
    updateGeometry();
    update();
}

void CtaButton::resizeEvent(QResizeEvent*) { placeSpinner(); }

void CtaButton::placeSpinner() {
    if (!spinner_) return;
    const QRectF box = boxRect();
    const double x = ringBesideLabel_ ? contentLeft() : box.center().x() - spinner_->width() / 2.0;
    spinner_->move(int(x), int(box.center().y() - spinner_->height() / 2.0));
}

void CtaButton::setRingBesideLabel(bool beside) {
    ringBesideLabel_ = beside;
    placeSpinner();
    update();
}

// The leading icon's width with its gap (the ring's while it turns beside the label). An icon
// alone sits in the middle: the gap after it only separates it from a label.
double CtaButton::leadWidth() const {
    const bool ring = loading_ && ringBesideLabel_;
    const double side = ring ? spinnerSide_ : icon_.isEmpty() ? 0 : iconSize_;
    if (side == 0) return 0;
    return label_.isEmpty() ? side : side + 8;
}

// Where the centred icon, label and trailing icon begin.
double CtaButton::contentLeft() const {
    const QRectF box = boxRect();
    const QFontMetricsF fm(labelFont());
    const double iconW = leadWidth();
    const double trailW = trailing_.isEmpty() ? 0 : 18 + 8;
    const double room = std::max(0.0, box.width() - 24 - iconW - trailW);
    const double textW = std::min(room, fm.horizontalAdvance(shownLabel()));
    return box.center().x() - (iconW + textW + trailW) / 2;
}

void CtaButton::setKind(Kind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    updateGeometry();
    update();
}

void CtaButton::setLabel(const QString& label) {
    if (label_ == label) return;
    label_ = label;
    setAccessibleName(label_);
    updateGeometry();
    placeSpinner();
    update();
}

void CtaButton::setIcon(const QString& icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

void CtaButton::setActive(bool active) {
    active_ = active;
    setDown(false);
    refreshFocus();
    retargetFade();
    update();
}

void CtaButton::setFaded(bool faded) {
    faded_ = faded;
    retargetFade();
    update();
}

void CtaButton::setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    refreshFocus();
    retargetFade();
    update();
}

void CtaButton::setFillFades(double loading, double off, int ms) {
    fillFades_ = true;
    loadingFill_ = std::clamp(loading, 0.0, 1.0);
    offFill_ = std::clamp(off, 0.0, 1.0);
    fadeMs_ = std::max(0, ms);
    retargetFade();
}

double CtaButton::fillOpacityTarget() const {
    if (!fillFades_) return 1.0;
    if (loading_) return loadingFill_;
    if (!active() || faded_) return offFill_;
    return 1.0;
}

void CtaButton::retargetFade() {
    if (!fillFades_) return;
    const double target = fillOpacityTarget();
    if (fade_ && fade_->state() == QAbstractAnimation::Running && qFuzzyCompare(fade_->endValue().toDouble(), target)) return;
    if (fade_) fade_->stop();
    if (qFuzzyCompare(fillOpacity_, target)) return;
    // Not shown yet (or no time given): the fill simply is in its state's opacity.
    if (fadeMs_ == 0 || !isVisible()) {
        fillOpacity_ = target;
        update();
        return;
    }
    if (!fade_) {
        fade_ = new QVariantAnimation(this);
        fade_->setEasingCurve(QEasingCurve::OutCubic);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            fillOpacity_ = v.toDouble();
            update();
        });
    }
    fade_->setDuration(fadeMs_);
    fade_->setStartValue(fillOpacity_);
    fade_->setEndValue(target);
    fade_->start();
}

void CtaButton::tap() {
    const auto action = onTap_;  // the action may delete or rebuild the button
    action();
}

bool CtaButton::hitButton(const QPoint& pos) const { return boxRect().contains(pos); }

void CtaButton::refreshFocus() {
    setFocusPolicy(active() ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(active() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Room under a gradient button for its shadow (8 down, blur 16), so the shadow fades out
// inside the button's own area instead of being cut off.
QColor CtaButton::solidFill() const {
    switch (kind_) {
    case Kind::gradient:
    case Kind::primary: return gradientStart();
    case Kind::danger: return fill_ ? fill_(this) : AppTokens::danger(this);
    case Kind::accent: return fill_ ? fill_(this) : AppTokens::accent(this);
    case Kind::onColour: return QColor(Qt::white);
    case Kind::ghost: return ghostFill_ ? ghostFill_(this) : AppTokens::surface2(this);
    case Kind::tonal: return AppTokens::accentSoft(this);
    default: return QColor();
    }
}

int CtaButton::shadowMargin() const { return kind_ == Kind::gradient ? 24 : 0; }

void CtaButton::setFill(ColorRole fill) {
    fill_ = std::move(fill);
    update();
}

void CtaButton::setInk(ColorRole ink) {
    ink_ = std::move(ink);
    update();
}

void CtaButton::setGhostLook(ColorRole fill, ColorRole ink) {
    ghostFill_ = std::move(fill);
    ghostInk_ = std::move(ink);
    update();
}

QRectF CtaButton::boxRect() const { return QRectF(0, 0, width(), std::min<double>(boxHeight(), height() - shadowMargin())); }

QFont CtaButton::labelFont() const { return weighted(labelStyle_(this), labelWeight_).font; }

QColor CtaButton::labelColor() const {
    switch (kind_) {
    case Kind::gradient:
    case Kind::primary: {
        // Judged where the label sits, at the gradient's middle.
        const QColor a = gradientStart(), b = gradientEnd();
        return readableInkOn(Qt::white, QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2));
    }
    case Kind::danger: return inkOnFill(fill_ ? fill_(this) : AppTokens::danger(this));
    case Kind::accent: return inkOnFill(fill_ ? fill_(this) : AppTokens::accent(this));
    case Kind::ghost: return ghostInk_ ? ghostInk_(this) : AppTokens::ink2(this);
    case Kind::outline:
    case Kind::link: return ink_ ? ink_(this) : AppTokens::accent(this);
    case Kind::onColour: return readableInkOn(AppTokens::accent(this), Qt::white);
    case Kind::tonal: return AppTokens::accent(this);
    case Kind::dangerLink: return AppTokens::danger(this);
    }
    return AppTokens::ink(this);
}

double CtaButton::iconsWidth() const {
    const double trailW = trailing_.isEmpty() ? 0 : 18 + 8;
    return leadWidth() + trailW;
}

QString CtaButton::shownLabel() const {
    const double room = std::max(0.0, boxRect().width() - 1 - 24 - iconsWidth());
    return QFontMetricsF(labelFont()).elidedText(label_, Qt::ElideRight, room);
}

QSize CtaButton::sizeHint() const {
    // Measured at the text size in force now, trailing icon included, so a button laid out at
    // its hint shows its whole label at any text size.
    const int textW = int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(label_)));
    return QSize(textW + int(std::ceil(iconsWidth())) + 40, int(std::ceil(boxHeight())) + shadowMargin());
}

QSize CtaButton::minimumSizeHint() const { return QSize(64, int(std::ceil(boxHeight())) + shadowMargin()); }

void CtaButton::setStateOpacities(std::optional<double> off, std::optional<double> loading) {
    offOpacity_ = off;
    loadingOpacity_ = loading;
    update();
}

double CtaButton::stateOpacity() const {
    if (loading_) return loadingOpacity_.value_or(kind_ == Kind::accent ? 0.4 : 1.0);
    if (!active() || faded_) return offOpacity_.value_or(kind_ == Kind::accent ? 0.4 : 0.5);
    return 1.0;
}

// Sketch: [shadow] rounded box (gradient / fill / outline by kind) with the icon and the label
// centred in one line; a veil of the label colour on hover or press, an accent ring on focus.
void CtaButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The kind's standard fade dims the whole button; fill fades (when set) dim the fill alone.
    if (!fillFades_) {
        p.setOpacity(stateOpacity());
    } else {
        p.setOpacity(fillOpacity_);
    }
    const QRectF box = boxRect().adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = radius_;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    switch (kind_) {
    case Kind::gradient:
        // Cast from a slightly narrower box, so its blur fades before the sides of the widget.
        DecorationPainter::paintShadows(p, box.adjusted(14, 0, -14, 0), radius,
                                        {BoxShadow{kit_color::at(gradientStart(), 0.25), QPointF(0, 8), 16, 0}});
        [[fallthrough]];
    case Kind::primary: {
        // Buttons and pills run their brand gradient left to right; only bands and page
        // backgrounds run it corner to corner.
        QLinearGradient g(box.topLeft(), box.topRight());
        g.setColorAt(0, gradientStart());
        g.setColorAt(1, gradientEnd());
        p.fillPath(shape, g);
        break;
    }
    case Kind::ghost:
        p.fillPath(shape, ghostFill_ ? ghostFill_(this) : AppTokens::surface2(this));
        p.strokePath(shape, QPen(AppTokens::border(this), 1));
        break;
    case Kind::danger: p.fillPath(shape, fill_ ? fill_(this) : AppTokens::danger(this)); break;
    case Kind::accent: p.fillPath(shape, fill_ ? fill_(this) : AppTokens::accent(this)); break;
    case Kind::onColour: p.fillPath(shape, QColor(Qt::white)); break;
    case Kind::tonal: p.fillPath(shape, AppTokens::accentSoft(this)); break;
    case Kind::outline:
        p.fillPath(shape, fill_ ? fill_(this) : AppTokens::surface2(this));
        p.strokePath(shape, QPen(ink_ ? ink_(this) : AppTokens::accent(this), 1));
        break;
    case Kind::link:
    case Kind::dangerLink: break;
    }
    if (fillFades_) p.setOpacity(1.0);
    const QColor fg = labelColor();
    if (active() && (hovered() || isDown())) p.fillPath(shape, kit_color::at(fg, isDown() ? 0.16 : 0.08));
    // On a fill the ring lies inside the edge, clear of the fill's rim.
    if (const QColor fill = solidFill(); fill.isValid()) paintInnerFocusRing(p, box, radius, 4, fill);
    else paintFocusRing(p, box, radius);
    const bool ringBeside = loading_ && ringBesideLabel_;
    if (loading_ && !ringBeside) return;
    const QFontMetricsF fm(labelFont());
    const double iconW = leadWidth();
    const double trailW = trailing_.isEmpty() ? 0 : 18 + 8;
    const double room = std::max(0.0, box.width() - 24 - iconW - trailW);
    const QString shown = shownLabel();
    const double textW = std::min(room, fm.horizontalAdvance(shown));
    const double x = contentLeft();
    if (!icon_.isEmpty() && !ringBeside) KitIcon::paint(p, QRectF(x, box.top(), iconSize_, box.height()), icon_, fg, iconSize_);
    p.setFont(labelFont());
    p.setPen(fg);
    p.drawText(QRectF(x + iconW, box.top(), textW + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (!trailing_.isEmpty())
        KitIcon::paint(p, QRectF(x + iconW + textW + 8, box.top(), 18, box.height()), trailing_, fg, 18);
}

// ---- IconBadge -------------------------------------------------------------------------------

IconBadge::IconBadge(QString icon, ColorRole fg, ColorRole bg, int side, double iconSize, double radius, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), fg_(std::move(fg)), bg_(std::move(bg)), iconSize_(iconSize), radius_(radius) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (end_) {
        QLinearGradient fill(QPointF(0, 0), QPointF(width(), height()));
        fill.setColorAt(0, bg_(this));
        fill.setColorAt(1, end_(this));
        p.setBrush(fill);
    } else {
        p.setBrush(bg_(this));
    }
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    KitIcon::paint(p, rect(), icon_, fg_(this), iconSize_);
}

void IconBadge::setGradientEnd(ColorRole end) {
    end_ = std::move(end);
    update();
}

// ---- GrabHandle ------------------------------------------------------------------------------

GrabHandle::GrabHandle(int width, QWidget* parent) : QWidget(parent) {
    setFixedSize(width, 4);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GrabHandle::setColor(ColorRole color) {
    color_ = std::move(color);
    update();
}

QColor GrabHandle::color() const { return color_ ? color_(this) : AppTokens::border(this); }

void GrabHandle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color());
    p.drawRoundedRect(QRectF(rect()), 2, 2);
}

// ---- NoteField -------------------------------------------------------------------------------

NoteField::NoteField(QString hint, int minLines, int maxLines, QWidget* parent)
    : FieldFrame(parent), edit_(new QPlainTextEdit(this)), hint_(std::move(hint)), minLines_(minLines), maxLines_(maxLines) {
    setObjectName(QStringLiteral("NoteField"));
    setHint(hint_);
    const InputDecoration d = AppTokens::inputDecoration(this, hint_);
    edit_->setGeometry(rect().marginsRemoved(d.contentPadding));
    edit_->setPlaceholderText(hint_);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setTabChangesFocus(true);
    edit_->document()->setDocumentMargin(0);
    setEditor(edit_);
    edit_->viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] { fitHeight(); });
    token_font::follow(edit_, &AppTokens::body, [this] { fitHeight(); });
    fitHeight();
}

int NoteField::heightForLines(int lines) const {
    const InputDecoration d = AppTokens::inputDecoration(this, hint_);
    // The editor lays its lines out at the font's fractional spacing: rounded down per line, a
    // field of several lines at a large text size came out a few pixels short of its last line,
    // which then scrolled out of sight.
    const double line = QFontMetricsF(edit_->font()).lineSpacing();
    return int(std::ceil(lines * line)) + d.contentPadding.top() + d.contentPadding.bottom() + 4;
}

void NoteField::fitHeight() {
    const int docLines = std::max(1, int(std::ceil(edit_->document()->size().height())));
    const int lines = std::clamp(docLines, minLines_, maxLines_);
    const int h = heightForLines(lines);
    if (h != height() || minimumHeight() != h) setFixedHeight(h);
    edit_->setVerticalScrollBarPolicy(docLines > maxLines_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void NoteField::setHintText(const QString& hint) {
    hint_ = hint;
    setHint(hint_);
    edit_->setPlaceholderText(hint_);
}

void NoteField::setOutline(ColorRole colour) {
    outline_ = std::move(colour);
    update();
}

InputDecoration NoteField::decoration() const {
    InputDecoration d = FieldFrame::decoration();
    if (outline_) d.enabledBorder.color = d.focusedBorder.color = outline_(this);
    return d;
}

QSize NoteField::sizeHint() const { return QSize(320, height() > 0 ? height() : heightForLines(minLines_)); }

QSize NoteField::minimumSizeHint() const { return QSize(120, heightForLines(minLines_)); }

void NoteField::applyColors() {
    const bool dark = AppTokens::isDark(this);
    if (colored_ && dark == dark_) return;
    colored_ = true;
    dark_ = dark;
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Text, AppTokens::ink(this));
    pal.setColor(QPalette::PlaceholderText, AppTokens::muted(this));
    pal.setColor(QPalette::Highlight, kit_color::at(AppTokens::accent(this), 0.3));
    pal.setColor(QPalette::HighlightedText, AppTokens::ink(this));
    edit_->setPalette(pal);
}

// The editor's colours follow the theme; the frame draws the box.
void NoteField::paintEvent(QPaintEvent* event) {
    applyColors();
    FieldFrame::paintEvent(event);
}

void NoteField::resizeEvent(QResizeEvent* event) {
    edit_->setGeometry(rect().marginsRemoved(AppTokens::inputDecoration(this, hint_).contentPadding));
    // A new width wraps the text again: the field takes the height of its new lines.
    if (event->size().width() != event->oldSize().width()) fitHeight();
}

void submitOnCtrlEnter(QWidget* form, CtaButton* button) {
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, form);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] { button->click(); });
    }
}

// ---- text helpers ----------------------------------------------------------------------------

KitText* text(const QString& value, std::function<TextStyle(const QObject*)> style, QWidget* parent,
              Qt::Alignment alignment) {
    auto* t = new KitText(value, std::move(style), parent);
    t->setAlignment(alignment);
    return t;
}

TextStyle weighted(TextStyle style, int weight) {
    style.font.setWeight(QFont::Weight(weight));
    return style;
}

}  // namespace sheet_parts
