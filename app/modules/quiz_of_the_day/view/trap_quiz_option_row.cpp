/*
 * Draws one selectable answer row and reports a tap on it through a callback. The optional look
 * given at construction drives everything: without one the row can take focus and be tapped, and
 * with one it is inert and painted in the reveal colours. Sizing and painting share the same text
 * width and body font, so the height reported to the layout fits the wrapped text drawn later.
 */
#include "app/modules/quiz_of_the_day/view/trap_quiz_option_row.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "app/helpers/app_tokens.h"

namespace {

constexpr int kTrapRowPad = 12;
constexpr int kTrapBadge = 28;
constexpr int kTrapTagWidth = 52;

// Replaces the alpha of its own copy rather than scaling it, so a half-transparent colour passed
// with 1.0 comes back opaque.
QColor trapRowAlpha(QColor c, double alpha) {
    c.setAlphaF(alpha);
    return c;
}

}  // namespace

// The reveal's fixed colours: red for the trap (full when chosen, half when not), blue for a
// chosen option that was no trap. The pale fills are for the light skin; in the dark skin, where
// the option text is light, the fills are the border colour at a low opacity so the text stays
// legible.
TrapQuizOptionRow::Colours TrapQuizOptionRow::coloursOf(std::optional<trap_quiz_content::RowLook> look, const QObject* context) {
    using trap_quiz_content::RowLook;
    const bool dark = AppTokens::isDark(context);
    const QColor red(0xFFEF4444), blue(0xFF3B82F6);
    if (!look) return {trapRowAlpha(AppTokens::muted(context), 0.3), AppTokens::scaffold(context)};
    switch (*look) {
    case RowLook::chosenTrap: return {red, dark ? trapRowAlpha(red, 0.22) : QColor(0xFFFEE2E2)};
    case RowLook::chosen: return {blue, dark ? trapRowAlpha(blue, 0.22) : QColor(0xFFEFF6FF)};
    case RowLook::trap: return {trapRowAlpha(red, 0.5), dark ? trapRowAlpha(red, 0.12) : QColor(0xFFFEF2F2)};
    // Falls through to the muted border below, at 0.2 and so fainter than the 0.3 of an unanswered
    // row.
    case RowLook::plain: break;
    }
    return {trapRowAlpha(AppTokens::muted(context), 0.2), AppTokens::scaffold(context)};
}

TrapQuizOptionRow::TrapQuizOptionRow(trap_quiz_content::Option option, std::optional<trap_quiz_content::RowLook> look,
                                     std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), option_(std::move(option)), look_(look), onTap_(std::move(onTap)) {
    // Reads the member, because the parameter has already been moved from.
    setAccessibleName(QStringLiteral("Option ") + option_.key + QStringLiteral(": ") + option_.text);
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    setFocusPolicy(look_ ? Qt::NoFocus : Qt::StrongFocus);
}

void TrapQuizOptionRow::tap() {
    // The check also covers an empty callback, which would throw if called.
    if (tappable()) onTap_();
}

// The tag's space is taken off even when no tag is drawn, so the text wraps the same before and
// after the reveal. At a width of 420 this gives 420 - 36 - 28 - 52 = 304; below 156 the floor of
// 40 applies.
int TrapQuizOptionRow::textWidth(int width) const { return qMax(40, width - 3 * kTrapRowPad - kTrapBadge - kTrapTagWidth); }

int TrapQuizOptionRow::heightForWidth(int width) const {
    const TextStyle style = AppTokens::body(this);
    const QFontMetrics fm(style.font);
    const QRect r = fm.boundingRect(QRect(0, 0, textWidth(width), 10000), Qt::TextWordWrap, option_.text);
    // The badge sets the minimum: text up to 28 high gives a row of 28 + 24 = 52.
    return qMax(kTrapBadge, r.height()) + 2 * kTrapRowPad;
}

QSize TrapQuizOptionRow::sizeHint() const { return {420, heightForWidth(420)}; }

void TrapQuizOptionRow::paintEvent(QPaintEvent*) {
    using trap_quiz_content::RowLook;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Colours c = coloursOf(look_, this);
    const QColor border = c.border, fill = c.fill;
    const bool tag = look_ && (*look_ == RowLook::chosenTrap || *look_ == RowLook::trap);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(border, 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(box, 10, 10);
    // Painted before the badge and text so that the tint stays beneath them.
    if (hovered() && tappable()) p.fillRect(box.adjusted(2, 2, -2, -2), trapRowAlpha(AppTokens::ink(this), 0.04));
    paintFocusRing(p, box, 10);
    const QColor keyTone = look_ ? border : AppTokens::ink2(this);
    const QRectF badge(kTrapRowPad, (height() - kTrapBadge) / 2.0, kTrapBadge, kTrapBadge);
    p.setPen(Qt::NoPen);
    p.setBrush(trapRowAlpha(look_ ? border : AppTokens::muted(this), 0.15));
    p.drawRoundedRect(badge, 8, 8);
    TextStyle keyStyle = AppTokens::caption(this);
    keyStyle.font.setWeight(QFont::Bold);
    p.setFont(keyStyle.font);
    // The border of an unchosen trap is half transparent; full alpha keeps its key letter
    // readable.
    p.setPen(trapRowAlpha(keyTone, 1.0));
    p.drawText(badge, Qt::AlignCenter, option_.key);
    const TextStyle body = AppTokens::body(this);
    p.setFont(body.font);
    p.setPen(AppTokens::ink(this));
    const QRect textBox(kTrapRowPad * 2 + kTrapBadge, kTrapRowPad, textWidth(width()), height() - 2 * kTrapRowPad);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, option_.text);
    if (!tag) return;
    // Starts 58 from the right edge while the text box ends 64 from it, leaving a gap of 6.
    const QRectF pill(width() - kTrapRowPad - kTrapTagWidth + 6, (height() - 22) / 2.0, kTrapTagWidth - 6, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(trapRowAlpha(QColor(0xFFEF4444), 0.15));
    p.drawRoundedRect(pill, 11, 11);
    TextStyle tagStyle = AppTokens::overline(this);
    tagStyle.font.setWeight(QFont::Bold);
    p.setFont(tagStyle.font);
    p.setPen(QColor(0xFFEF4444));
    p.drawText(pill, Qt::AlignCenter, QStringLiteral("TRAP"));
}
