/*
 * Turns the colour and font tokens in force at a context object into Qt style sheet text. Two
 * templates hold the rules with {name} marks; the builders read the tokens, format them as text
 * and let one helper put them in place of the marks. The full sheet is the tool tip rule followed
 * by the rules for the other widgets. Nothing is kept between calls, so the text is a snapshot:
 * after a change of theme, skin or text scale it has to be built and applied again.
 */
#include "app/helpers/app_style_sheet.h"

#include <QColor>

#include "app/helpers/app_tokens.h"

namespace {

// Writes alpha as a whole number from 0 to 255, which Qt style sheets accept, not as the 0 to 1
// fraction of web CSS. The colour #0048D0 with alpha 90 becomes "rgba(0,72,208,90)".
QString css(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// A hover/pressed step of a filled colour: lighter on dark themes, darker on light ones.
QColor shade(const QColor& c, bool dark, int amount) { return dark ? c.lighter(100 + amount) : c.darker(100 + amount); }

// Replaces each {name} in the template with its value.
QString fill(QString tpl, const QList<QPair<QString, QString>>& values) {
    // The closing brace is part of the search text, so {accent} does not match inside
    // {accentHover} and the order of the pairs does not matter. The braces of the rules themselves
    // survive because no name follows them directly. A mark without a pair stays in the text as it
    // is, so a new mark in a template needs a pair in the matching builder.
    for (const auto& [name, value] : values) tpl.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return tpl;
}

// Borders and padding are balanced so that focus does not move the content: a button has 0 + 10 px
// above its text and 2 + 8 px when focused, a field 1 + 12 px and then 2 + 11 px. Change both
// numbers together. The transparent line under an unselected tab holds the place of the selected
// one in the same way. Of equally specific rules the later wins, so the order counts. Qt does not
// re-evaluate the property selectors by itself: a widget whose "variant" or "error" changes after
// it was styled must be polished again.
const char* kTemplate = R"(
QWidget { color: {ink}; }

QPushButton { background: {accent}; color: {onAccent}; border: none; border-radius: 12px;
  padding: 10px 18px; font-size: {button}px; font-weight: 600; min-height: 20px; }
QPushButton:hover { background: {accentHover}; }
QPushButton:pressed { background: {accentPressed}; }
QPushButton:focus { outline: none; border: 2px solid {accentSoftStrong}; padding: 8px 16px; }
QPushButton:disabled { background: {surface3}; color: {muted}; }
QPushButton[variant="secondary"] { background: {surface}; color: {ink}; border: 1px solid {borderStrong}; padding: 9px 17px; }
QPushButton[variant="secondary"]:hover { background: {surface2}; }
QPushButton[variant="secondary"]:pressed { background: {surface3}; }
QPushButton[variant="text"] { background: transparent; color: {accent}; padding: 10px 12px; }
QPushButton[variant="text"]:hover { background: {accentSoft}; }
QPushButton[variant="danger"] { background: {danger}; color: {onAccent}; }
QPushButton[variant="danger"]:hover { background: {dangerHover}; }
QToolButton { background: transparent; border: none; border-radius: 8px; padding: 6px; color: {ink2}; }
QToolButton:hover { background: {surface3}; }

QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
  background: {surface}; color: {ink}; border: 1px solid {border}; border-radius: 12px;
  padding: 12px 13px; selection-background-color: {accentSoft}; selection-color: {ink}; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus {
  border: 2px solid {accent}; padding: 11px 12px; }
QLineEdit[error="true"], QTextEdit[error="true"], QPlainTextEdit[error="true"] { border: 1px solid {danger}; }
QLineEdit[error="true"]:focus, QTextEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus { border: 2px solid {danger}; }
QLineEdit:disabled, QTextEdit:disabled, QComboBox:disabled { background: {surface2}; color: {muted}; }
QComboBox { combobox-popup: 0; }
QComboBox[fill="soft"] { background: {surface2}; border-radius: 8px; }
QComboBox::drop-down { border: none; width: 28px; }
QComboBox::down-arrow { image: url(:/assets/icons/expand_more.svg); width: 20px; height: 20px; }
QComboBox QAbstractItemView { background: {surface}; border: 1px solid {border}; selection-background-color: {accentSoft};
  selection-color: {ink}; outline: none; padding: 4px; }

QCheckBox, QRadioButton { spacing: 10px; color: {ink}; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator { width: 18px; height: 18px; }

QScrollArea, QAbstractScrollArea { background: transparent; border: none; }
QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 0px; margin: 0; }
QAbstractScrollArea[kitScrollBars="visible"] QScrollBar:horizontal { height: 10px; }
QScrollBar::handle:vertical { background: {borderStrong}; border-radius: 3px; min-height: 32px; margin: 2px 2px; }
QScrollBar::handle:horizontal { background: {borderStrong}; border-radius: 3px; min-width: 32px; margin: 2px 2px; }
QScrollBar::handle:hover { background: {muted}; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QTabWidget::pane { border: none; }
QTabBar { background: transparent; }
QTabBar::tab { background: transparent; color: {muted}; padding: 10px 16px; border: none;
  border-bottom: 2px solid transparent; font-weight: 600; }
QTabBar::tab:hover { color: {ink}; }
QTabBar::tab:selected { color: {accent}; border-bottom: 2px solid {accent}; }

QMenu { background: {surface}; border: 1px solid {border}; border-radius: 10px; padding: 6px; }
QMenu, QComboBox QAbstractItemView { font-family: "Jost"; font-size: {body}px; font-weight: 500; }
QMenu::item { padding: 8px 20px 8px 12px; border-radius: 6px; color: {ink}; }
QMenu::item:selected { background: {accentSoft}; color: {ink}; }
QMenu::item:disabled { color: {muted}; }
QMenu::separator { height: 1px; background: {border}; margin: 4px 6px; }

QProgressBar { background: {surface3}; border: none; border-radius: 4px; height: 8px; text-align: center; color: transparent; }
QProgressBar::chunk { background: {accent}; border-radius: 4px; }
)";

// Kept apart from the large template so that the tool tip rule can be handed out alone. The line
// break at the end separates it from the rules appended after it.
const char* kToolTips =
    "QToolTip { background: {tipFill}; color: {tipInk}; border: 1px solid {tipBorder}; border-radius: 6px; padding: 4px 8px; font-size: {caption}px; }\n";

}  // namespace

// The text takes the opposite end of the scale from the fill: by default white on #0A0D14 in the
// light theme, and #F5F6FA on #24283A in the dark one.
QString AppStyleSheet::buildToolTips(const QObject* c) {
    // Light: the ink's dark chip on the page. Dark: a raised surface with the ink on it, since
    // the dark theme's ink is near white and a white chip would glare on the dark page.
    const bool dark = AppTokens::isDark(c);
    // In the light theme this colour also serves as the border, so the chip shows no outline; in
    // the dark theme the stronger border colour sets the raised surface off from the page.
    const QColor fillColour = dark ? AppTokens::surface3(c) : AppTokens::ink(c);
    // The caption's pixel size already includes the text scale at the context, so it must not be
    // scaled again here.
    return fill(QString::fromUtf8(kToolTips), {{QStringLiteral("caption"), QString::number(AppTokens::caption(c).font.pixelSize())},
                                               {QStringLiteral("tipFill"), css(fillColour)},
                                               {QStringLiteral("tipInk"), css(dark ? AppTokens::ink(c) : AppTokens::surface(c))},
                                               {QStringLiteral("tipBorder"), css(dark ? AppTokens::borderStrong(c) : fillColour)}});
}

// Reads every token at the same context, so the whole sheet agrees on one brightness and one skin.
// The text colour on filled buttons depends on the accent's HSL lightness, 0 to 255: #0048D0 has
// 104 and gets white, #6FA4FF has 183, above 170, and gets the near-black. This test is separate
// from the contrast test in AppTokens::onAccent, so a change to one does not reach the other.
// Danger buttons use the same text colour, though it is derived from the accent alone.
QString AppStyleSheet::build(const QObject* c) {
    const bool dark = AppTokens::isDark(c);
    const QColor accent = AppTokens::accent(c);
    // A see-through copy of the accent for the focus ring of buttons: alpha 90 of 255 is about 35
    // %, so the ring blends with what lies behind it.
    QColor accentSoftStrong = accent;
    accentSoftStrong.setAlpha(90);
    // Text on the accent: white, except on very light accents (a skin may pick a yellow).
    const QColor onAccent = accent.lightness() > 170 ? QColor(0x0A, 0x0D, 0x14) : QColor(Qt::white);
    // The step of 8 becomes lighter(108) in the dark theme and darker(108) in the light one, and
    // the pressed step of 18 goes further the same way. The button size is reduced by one pixel
    // after scaling: at scale 1 it is 15 - 1 = 14, at scale 1.2 it is 18 - 1 = 17.
    return buildToolTips(c) + fill(QString::fromUtf8(kTemplate),
                {
                    {QStringLiteral("button"), QString::number(AppTokens::titleSm(c).font.pixelSize() - 1)},
                    {QStringLiteral("caption"), QString::number(AppTokens::caption(c).font.pixelSize())},
                    {QStringLiteral("body"), QString::number(AppTokens::body(c).font.pixelSize())},
                    {QStringLiteral("accentHover"), css(shade(accent, dark, 8))},
                    {QStringLiteral("accentPressed"), css(shade(accent, dark, 18))},
                    {QStringLiteral("accentSoftStrong"), css(accentSoftStrong)},
                    {QStringLiteral("accentSoft"), css(AppTokens::accentSoft(c))},
                    {QStringLiteral("accent"), css(accent)},
                    {QStringLiteral("onAccent"), css(onAccent)},
                    {QStringLiteral("dangerHover"), css(shade(AppTokens::danger(c), dark, 8))},
                    {QStringLiteral("danger"), css(AppTokens::danger(c))},
                    {QStringLiteral("surface2"), css(AppTokens::surface2(c))},
                    {QStringLiteral("surface3"), css(AppTokens::surface3(c))},
                    {QStringLiteral("surface"), css(AppTokens::surface(c))},
                    {QStringLiteral("borderStrong"), css(AppTokens::borderStrong(c))},
                    {QStringLiteral("border"), css(AppTokens::border(c))},
                    {QStringLiteral("ink2"), css(AppTokens::ink2(c))},
                    {QStringLiteral("ink"), css(AppTokens::ink(c))},
                    {QStringLiteral("muted"), css(AppTokens::muted(c))},
                });
}
