/*
 * Draws and wires the buttons at the foot of an attempt: pills for moving between questions and
 * toggles for marking and guessing. Each button paints itself from its own props_, so a change
 * reaches the screen by handing it new props. A Setup is turned into those props by small helpers
 * (markProps, guessProps, previousPill, forwardPill), which both the building and the updating
 * path use. ExamBottomControls::rebuild has to run before apply, which works through the pointers
 * rebuild returned. A click gives haptic feedback and then calls the callback held in the props.
 */
#include "app/widgets/attempt/attempt_controls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

namespace {
// The arrows across are the attempt's own keys (the previous and the next question), on its
// buttons too: they go on to the screen rather than moving the focus as a plain button's do.
bool leavesArrowsToTheScreen(QKeyEvent* event) {
    const bool across = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // The keypad flag is masked out because macOS sets it on plain arrow keys. Any other modifier,
    // such as Shift+Left, leaves the key to the button's usual handling.
    if (!across || (event->modifiers() & ~Qt::KeypadModifier)) return false;
    // An ignored key event is passed on to the parent widget, which is how it reaches the screen;
    // the caller must then skip the base handler.
    event->ignore();
    return true;
}

// Glyph and label centred in `box`, the glyph before or after the label, the label cut with an
// ellipsis when the box is narrow.
void paintGlyphLabel(QPainter& p, const QRectF& box, const QString& glyph, bool before, const QString& label,
                     const QFont& font, const QColor& color, const QString& trailing = {}) {
    const QFontMetricsF m(font);
    // 24 is the 18 px glyph and a 6 px gap; the 22 of the trailing icon is 16 and the same gap.
    // Without a glyph no room is kept for it.
    const double glyphW = glyph.isEmpty() ? 0 : 24;
    const double trailW = trailing.isEmpty() ? 0 : 22;
    // 16 px stay free at the sides. A box 139 wide with a glyph leaves 139 - 24 - 16 = 99 for the
    // label; a very narrow box gives 0, not a negative width.
    const double room = std::max(0.0, box.width() - glyphW - trailW - 16);
    const QString text = m.elidedText(label, Qt::ElideRight, room);
    // Measured on the shortened text, so glyph and label stay centred as one group even when the
    // label was cut.
    const double total = glyphW + m.horizontalAdvance(text) + trailW;
    double x = box.center().x() - total / 2;
    const double cy = box.center().y();
    if (!glyph.isEmpty() && before) {
        KitIcon::paint(p, QRectF(x, cy - 9, 18, 18), glyph, color, 18);
        x += glyphW;
    }
    p.setFont(font);
    p.setPen(color);
    // The extra pixel keeps rounding of the measured width from clipping the last letter.
    p.drawText(QRectF(x, box.top(), m.horizontalAdvance(text) + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += m.horizontalAdvance(text) + 6;
    if (!glyph.isEmpty() && !before) {
        KitIcon::paint(p, QRectF(x, cy - 9, 18, 18), glyph, color, 18);
        x += 20;
    }
    if (!trailing.isEmpty()) KitIcon::paint(p, QRectF(x, cy - 8, 16, 16), trailing, color, 16);
}

// The kit's ring round `box`; on a control filled with `fill` it lies inside the edge, clear of
// the fill's rim.
void paintFocus(QPainter& p, const QWidget* w, const QRectF& box, double radius, const QColor& fill) {
    // A disabled MarkGuessButton paints at reduced opacity; the ring must not inherit it.
    p.setOpacity(1);
    // An invalid `fill` is how callers say the control has no coloured fill.
    Tappable::paintFocusRingOf(p, w, box, radius, fill.isValid() ? 4 : -1, fill);
}

}  // namespace

PrevNextPill::PrevNextPill(Props props, QWidget* parent) : QAbstractButton(parent), props_(std::move(props)) {
    setEnabled(props_.enabled);
    setFocusPolicy(Qt::StrongFocus);
    KeyboardFocus::pressOnEnter(this);
    setCursor(props_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(props_.label);
    setText(props_.label);
    applyShape();
    // The callback is looked up in props_ at the moment of the click, so setProps can replace it
    // without connecting again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        Haptics::selection();
        if (props_.onTap) props_.onTap();
    });
}

// Repeats the constructor's steps that depend on the props. The caller passes a complete set:
// fields left out fall back to their defaults and do not keep their earlier values.
void PrevNextPill::setProps(Props props) {
    props_ = std::move(props);
    setEnabled(props_.enabled);
    setCursor(props_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(props_.label);
    setText(props_.label);
    applyShape();
    update();
}

// A round button names itself only in its tooltip: its face shows the arrow alone.
void PrevNextPill::applyShape() {
    if (isRound()) {
        setFixedSize(props_.roundDiameter, props_.roundDiameter);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setToolTip(props_.label);
        return;
    }
    setToolTip(QString());
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PrevNextPill::sizeHint() const {
    // Matches applyShape: the fixed diameter when round, otherwise the minimum height of 48 with a
    // preferred width of 140 that the row may stretch.
    return isRound() ? QSize(props_.roundDiameter, props_.roundDiameter) : QSize(140, 48);
}

// Calls props_.color for an enabled primary pill alone, so that is the case in which the role must
// be set.
QColor PrevNextPill::fillColor() const {
    if (props_.enabled) return props_.primary ? props_.color(this) : AppTokens::surface(this);
    if (props_.primary) return kit_color::at(AppTokens::muted(this), 0.16);
    return AppTokens::surface2(this);
}

// On the accent (the "Next" pill) the label takes the accent's own ink: white on the light
// theme's deep blue, dark on the dark theme's light blue, where white would not read.
QColor PrevNextPill::labelColor() const {
    // Compares the resolved colours, not the roles: a "Next" pill filled with the accent gets
    // onAccent, while a "Submit" in another colour gets white.
    if (props_.enabled && props_.primary) return fillColor() == AppTokens::accent(this) ? AppTokens::onAccent(this) : QColor(Qt::white);
    if (props_.enabled) return AppTokens::ink(this);
    return AppTokens::muted(this);
}

void PrevNextPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An enabled primary pill has its border in the fill's colour, so no separate edge shows.
    const QColor border = props_.enabled && props_.primary ? props_.color(this) : AppTokens::border(this);
    p.setPen(QPen(border, 1));
    p.setBrush(fillColor());
    // Half a pixel in on each side puts the 1 px line wholly inside the widget: 140 × 48 gives a
    // box of 139 × 47, with end radius 23.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (isRound()) {
        const double glyph = 24;
        KitIcon::paint(p, QRectF(box.center().x() - glyph / 2, box.center().y() - glyph / 2, glyph, glyph), props_.glyph, labelColor(), glyph);
        // The fill is passed on just for an enabled primary pill; the others send an invalid
        // colour and get the ring for an unfilled control.
        paintFocus(p, this, box, box.height() / 2, props_.enabled && props_.primary ? fillColor() : QColor());
        return;
    }
    QFont f = AppTokens::body(this).font;
    f.setWeight(QFont::Bold);
    paintGlyphLabel(p, box, props_.glyph, props_.glyphBeforeLabel, props_.label, f, labelColor());
    paintFocus(p, this, box, box.height() / 2, props_.enabled && props_.primary ? fillColor() : QColor());
}

namespace {
namespace attempt_controls_detail {

PrevNextPill::Props previousPill(const PrevNextRow::Props& props) {
    // The values follow the field order of Props, so moving a field there changes their meaning
    // here. The round diameter is left at 0, which makes this a stretching pill.
    return {QStringLiteral("Previous"), QStringLiteral("arrow_back"), true, !props.isFirst, false,
            [](const QObject* c) { return AppTokens::accent(c); }, props.onPrevious};
}

PrevNextPill::Props forwardPill(const PrevNextRow::Props& props) {
    // Tested before nextEnabled, which therefore has no effect on the last question: isLast with
    // nextEnabled false still gives an enabled "Submit".
    if (props.isLast) {
        const ColorRole success = [](const QObject* c) { return AppTokens::success(c); };
        // Label and colour fall back separately: a caller may rename the pill and keep the success
        // colour, or the reverse.
        return {props.submitLabel.isEmpty() ? QStringLiteral("Submit") : props.submitLabel, QStringLiteral("check"), false, true, true,
                props.submitColor ? props.submitColor : success, props.onSubmit};
    }
    return {QStringLiteral("Next"), QStringLiteral("arrow_forward"), false, props.nextEnabled, true,
            [](const QObject* c) { return AppTokens::accent(c); }, props.onNext};
}

}  // namespace attempt_controls_detail
}  // namespace
using namespace attempt_controls_detail;

PrevNextRow::PrevNextRow(Props props, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s12);
    previous_ = new PrevNextPill(previousPill(props), this);
    forward_ = new PrevNextPill(forwardPill(props), this);
    // Equal stretch factors share the width evenly, whatever the labels' lengths.
    row->addWidget(previous_, 1);
    row->addWidget(forward_, 1);
}

// Both pills are updated in place, so pointers taken from previous() and forward() stay valid; the
// forward pill turns from "Next" into "Submit" without being replaced.
void PrevNextRow::setProps(const Props& props) {
    previous_->setProps(previousPill(props));
    forward_->setProps(forwardPill(props));
}

MarkGuessButton::MarkGuessButton(Props props, QWidget* parent) : QAbstractButton(parent), props_(std::move(props)) {
    setEnabled(props_.enabled);
    // Qt's own checked state is not used. A click just reports through onTap; the look changes
    // when the owner sends props with a new `active`.
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    KeyboardFocus::pressOnEnter(this);
    setCursor(props_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(props_.label + (props_.active ? QStringLiteral(", on") : QStringLiteral(", off")));
    setText(props_.label);
    setFixedHeight(40);
    connect(this, &QAbstractButton::clicked, this, [this] {
        Haptics::selection();
        if (props_.onTap) props_.onTap();
    });
}

void MarkGuessButton::setProps(Props props) {
    // Has to be worked out before the move overwrites the old props. These two fields are the ones
    // sizeHint depends on.
    const bool resized = props.active != props_.active || props.label != props_.label;
    props_ = std::move(props);
    setEnabled(props_.enabled);
    setCursor(props_.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Overwrites any name set from outside, so a caller with its own wording must set it again
    // after this call.
    setAccessibleName(props_.label + (props_.active ? QStringLiteral(", on") : QStringLiteral(", off")));
    setText(props_.label);
    // Tells the parent layout to ask for the size hint again; update() alone would repaint at the
    // old size.
    if (resized) updateGeometry();
    update();
}

QSize MarkGuessButton::sizeHint() const {
    QFont f = AppTokens::body(this).font;
    f.setWeight(QFont::Bold);
    // 52 is the 24 for the glyph and its gap plus 28 of padding; the active state adds 20 for the
    // tick. A label 40 wide asks for 92 when off and 112 when on.
    return {int(QFontMetricsF(f).horizontalAdvance(props_.label)) + (props_.active ? 72 : 52), 40};
}

QColor MarkGuessButton::fillColor() const {
    const QColor c = props_.color(this);
    if (props_.active) return c;
    return props_.tintedWhenOff ? kit_color::at(c, 0.10) : AppTokens::surface(this);
}

// Sketch: a rounded box, filled in the colour when active (white glyph, label and a trailing
// tick), tinted with a thin border of it otherwise; the whole at 0.55 opacity when disabled.
void MarkGuessButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Applies to everything painted below until paintFocus restores full opacity.
    if (!props_.enabled) p.setOpacity(0.55);
    const QColor c = props_.color(this);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (props_.active) p.setPen(Qt::NoPen);
    else p.setPen(QPen(props_.tintedWhenOff ? kit_color::at(c, 0.55) : AppTokens::border(this), 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, 12, 12);
    QFont f = AppTokens::body(this).font;
    f.setWeight(QFont::Bold);
    const QColor offGlyph = props_.tintedWhenOff ? c : AppTokens::ink2(this);
    // Active wins over disabled: an active button keeps its white glyph and label even when
    // dimmed, while an inactive disabled one turns muted.
    const QColor glyph = props_.active ? QColor(Qt::white) : props_.enabled ? offGlyph : AppTokens::muted(this);
    const QColor label = props_.active ? QColor(Qt::white) : props_.enabled ? AppTokens::ink(this) : AppTokens::muted(this);
    // Glyph in its own colour, label in the ink: painted as two runs.
    const QFontMetricsF m(f);
    // Glyph, label and tick are centred as one group. With a 40 px label in a widget 150 wide, the
    // active total is 24 + 40 + 22 = 86, so x starts at 75 - 43 = 32, the label at 56 and the tick
    // at 102.
    const double total = 24 + m.horizontalAdvance(props_.label) + (props_.active ? 22 : 0);
    double x = box.center().x() - total / 2;
    KitIcon::paint(p, QRectF(x, box.center().y() - 9, 18, 18), props_.glyph, glyph, 18);
    x += 24;
    p.setFont(f);
    p.setPen(label);
    p.drawText(QRectF(x, box.top(), m.horizontalAdvance(props_.label) + 1, box.height()), Qt::AlignVCenter, props_.label);
    if (props_.active) KitIcon::paint(p, QRectF(x + m.horizontalAdvance(props_.label) + 6, box.center().y() - 8, 16, 16),
                                      QStringLiteral("check_circle"), Qt::white, 16);
    paintFocus(p, this, box, 12, props_.active ? c : QColor());
}

QString examModeChoiceName(ExamModeChoice choice) {
    // Whatever is not `normal` gets the sectionWise name, so a value added to the enum needs its
    // own case here.
    return choice == ExamModeChoice::normal ? QStringLiteral("ExamModeChoice.normal") : QStringLiteral("ExamModeChoice.sectionWise");
}

namespace {
namespace attempt_controls_detail {

// Marking is available with or without a chosen answer, so `enabled` is fixed at true; the tint
// when off is the field's default.
MarkGuessButton::Props markProps(const ExamBottomControls::Setup& setup) {
    return {QStringLiteral("Mark"), QStringLiteral("bookmark_border"), setup.marked, &AppTokens::warning, setup.onMark, true};
}

// `enabled` follows setup.chosen, while `active` follows setup.guessed on its own.
MarkGuessButton::Props guessProps(const ExamBottomControls::Setup& setup) {
    return {QStringLiteral("Guess"), QStringLiteral("help_outline"), setup.guessed, &AppTokens::accent, setup.onGuess, setup.chosen};
}

// Gives the toggles a fuller spoken name than their short labels: "Mark" is read as "Mark for
// review, on", or without a suffix when off. Needs `mark` and `guess` set; prevNext is not
// touched.
void nameToggles(const ExamBottomControls& controls, const ExamBottomControls::Setup& setup) {
    controls.mark->setAccessibleName(setup.marked ? QStringLiteral("Mark for review, on") : QStringLiteral("Mark for review"));
    controls.guess->setAccessibleName(setup.guessed ? QStringLiteral("Guess, on") : QStringLiteral("Guess"));
    controls.guess->setEnabled(setup.chosen);
}

}  // namespace attempt_controls_detail
}  // namespace

// All three pointers must be set, so call it on the struct that rebuild returned. After another
// rebuild of the same holder, use the new struct: the old one's widgets are due for deletion.
void ExamBottomControls::apply(const Setup& setup) const {
    mark->setProps(markProps(setup));
    guess->setProps(guessProps(setup));
    // Must follow the two setProps calls, which put back the names built from the labels.
    nameToggles(*this, setup);
    prevNext->setProps(setup.navigation);
}

ExamBottomControls ExamBottomControls::rebuild(QWidget* holder, const Setup& setup) {
    // The layout is made on the first call and kept for later ones.
    if (!holder->layout()) {
        auto* stack = new QVBoxLayout(holder);
        stack->setContentsMargins(0, 0, 0, 0);
    }
    // Every direct child widget of `holder` goes, so the holder must be used for these controls
    // alone. The loop runs before the new bar is created, or it would remove that too.
    for (QWidget* old : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        old->hide();
        // A button in the old bar may be the one whose click is still being handled. deleteLater
        // waits for the event loop, and hiding at once keeps old and new from showing together.
        old->deleteLater();
    }
    auto* bar = new QWidget(holder);
    holder->layout()->addWidget(bar);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);  // tighter than the scale: the toggles belong to the row under them
    auto* toggles = new QHBoxLayout;
    toggles->setSpacing(Space::s12);
    ExamBottomControls out;
    out.mark = new MarkGuessButton(markProps(setup), bar);
    out.guess = new MarkGuessButton(guessProps(setup), bar);
    // Possible before prevNext exists, since it works on the two toggles alone.
    nameToggles(out, setup);
    toggles->addWidget(out.mark, 1);
    toggles->addWidget(out.guess, 1);
    column->addLayout(toggles);
    out.prevNext = new PrevNextRow(setup.navigation, bar);
    column->addWidget(out.prevNext);
    // The pointers do not own anything: the widgets belong to `bar`, and through it to `holder`.
    return out;
}

// Space, Enter and the remaining keys go on to the base class; a plain left or right arrow stops
// here, already marked as ignored.
void PrevNextPill::keyPressEvent(QKeyEvent* event) {
    if (!leavesArrowsToTheScreen(event)) QAbstractButton::keyPressEvent(event);
}

// Same rule as for the pills, so the arrows change question from whichever control has the focus.
void MarkGuessButton::keyPressEvent(QKeyEvent* event) {
    if (!leavesArrowsToTheScreen(event)) QAbstractButton::keyPressEvent(event);
}
