/*
 * Draws the small controls of a filter form and builds the titled card that frames them. The three
 * controls share one pattern: their state is given to the constructor and not changed afterwards,
 * a tap only runs the callback, and paintEvent() draws from the stored state. Whoever handles the
 * callback must therefore create new controls to show the new choice. The texts for screen readers
 * are set once in the constructors and would have to follow if the state ever became changeable.
 */
#include "app/modules/unified_bookmarks/view/practice_filter_parts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace practice_filter_parts {

namespace {
constexpr double kChipHeight = 32;
constexpr double kIconSize = 20;
}  // namespace

// Only `trailing` is checked for null; `child` is required.
QWidget* sectionCard(const QString& title, QWidget* child, QWidget* trailing, QWidget* parent) {
    auto* card = new RoundedBox(&AppTokens::surface, &AppTokens::border, 12, parent);
    card->setObjectName(QStringLiteral("sectionCard"));
    // The title as it was given, since the capitals are meant for the visible label alone.
    card->setAccessibleName(title);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    col->setSpacing(Space::s8);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto* label = new KitText(title.toUpper(), &AppTokens::overline, card);
    label->setObjectName(QStringLiteral("sectionTitle"));
    // The stretch pushes `trailing`, when there is one, to the right end.
    header->addWidget(label, 1);
    // The layout takes the two in, keeping whether each is to be shown.
    if (trailing) header->addWidget(trailing);
    col->addLayout(header);
    col->addWidget(child);
    return card;
}

FilterChip::FilterChip(Look look, QString text, bool chosen, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), look_(look), text_(std::move(text)), chosen_(chosen), onTap_(std::move(onTap)) {
    setAccessibleName(text_);
    setAccessibleDescription(chosen_ ? QStringLiteral("selected") : QString());
    setCursor(Qt::PointingHandCursor);
}

// Must measure with the font paintEvent() draws with, or the label would no longer fit its pill.
// The text width is rounded up, so 61.2 counts as 62 before the side paddings are added. The
// chosen state plays no part, so a chip keeps its size when it is chosen.
QSize FilterChip::sizeHint() const {
    const QFontMetricsF fm(AppTokens::base(this, 700, 12.5).font);
    return QSize(int(std::ceil(fm.horizontalAdvance(text_))) + 2 * Space::s12, int(kChipHeight));
}

void FilterChip::tap() {
    if (onTap_) onTap_();
}

// A pill the full height: fill, 1-pixel outline, the label centred.
void FilterChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 keeps the outline and its smoothed edge inside the widget. At a height of 32
    // the box is 30 high and the radius 15, which makes the ends full half circles.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const QColor accent = AppTokens::accent(this);
    QColor fill = AppTokens::surface(this), outline = AppTokens::border(this), ink = AppTokens::ink(this);
    // The order matters: both chosen looks come before the hover case, so only an unchosen chip
    // changes under the pointer. The second branch needs no test of the look, as `filled` is the
    // only one left.
    if (chosen_ && look_ == Look::tinted) {
        fill = kit_color::at(accent, 0.15);
        outline = accent;
        ink = accent;
    } else if (chosen_) {
        fill = accent;
        outline = accent;
        ink = AppTokens::onAccent(this);
    } else if (hovered()) {
        fill = kit_color::at(accent, 0.06);
    }
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    p.setFont(AppTokens::base(this, 700, 12.5).font);
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text_);
    // A chosen filled chip is the accent colour right up to its edge, so its focus ring goes
    // inside, in the colour of its label. The other cases take the usual ring.
    if (chosen_ && look_ == Look::filled) paintInnerFocusRing(p, box, radius, 2, AppTokens::onAccent(this));
    else paintFocusRing(p, box, radius);
}

CheckRow::CheckRow(QString label, bool checked, std::function<void(bool)> onChanged, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), checked_(checked), onChanged_(std::move(onChanged)) {
    setAccessibleName(label_);
    setAccessibleDescription(checked_ ? QStringLiteral("checked") : QStringLiteral("not checked"));
    setCursor(Qt::PointingHandCursor);
}

// The width has to hold what paintEvent() lays out in a row: a gap, the box, a second gap and the
// label.
QSize CheckRow::sizeHint() const {
    const QFontMetricsF fm(AppTokens::body(this).font);
    return QSize(int(std::ceil(fm.horizontalAdvance(label_))) + int(kIconSize) + Space::s8 * 2, 36);
}

void CheckRow::tap() {
    // Passes on the wanted state without storing it: an unchecked row calls onChanged_(true) and
    // still draws itself unchecked.
    if (onChanged_) onChanged_(!checked_);
}

// [☑] label, the box in the accent while checked, muted otherwise.
void CheckRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred by height: in a row 36 high the box starts at (36 - 20) / 2 = 8.
    const QRectF icon(Space::s4, (height() - kIconSize) / 2, kIconSize, kIconSize);
    KitIcon::paint(p, icon, checked_ ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
                   checked_ ? AppTokens::accent(this) : AppTokens::muted(this), kIconSize);
    const TextStyle style = AppTokens::body(this);
    p.setFont(style.font);
    p.setPen(style.color);
    p.drawText(QRectF(icon.right() + Space::s8, 0, width() - icon.right() - Space::s8, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
}

ModeOption::ModeOption(QString label, QString line, bool current, std::function<void()> onSelect, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), line_(std::move(line)), current_(current), onSelect_(std::move(onSelect)) {
    setAccessibleName(label_);
    // Both lines are painted and not held by child labels, so the second line and the selected
    // mark reach a screen reader only through this description.
    setAccessibleDescription(line_ + (current_ ? QStringLiteral(" (selected)") : QString()));
    setCursor(Qt::PointingHandCursor);
}

// A fixed size that does not measure the texts, so a long line needs a layout that gives the row
// more width.
QSize ModeOption::sizeHint() const { return QSize(200, 52); }

void ModeOption::tap() {
    if (onSelect_) onSelect_();
}

// A rounded row: [◉] Label over its line; the current one on an accent tint with an accent edge.
void ModeOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor accent = AppTokens::accent(this);
    p.setPen(QPen(current_ ? accent : AppTokens::border(this), current_ ? 1.5 : 1));
    // The current option keeps its tint under the pointer; hover shows only on the others.
    p.setBrush(current_ ? kit_color::at(accent, 0.10) : (hovered() ? kit_color::at(accent, 0.05) : AppTokens::surface(this)));
    p.drawRoundedRect(box, 10, 10);
    const QRectF icon(Space::s12, (height() - kIconSize) / 2, kIconSize, kIconSize);
    KitIcon::paint(p, icon, current_ ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"),
                   current_ ? accent : AppTokens::muted(this), kIconSize);
    // Both texts start at this edge. The title is centred in a band beginning a little below the
    // top, and the line in one running from the middle to the same distance above the bottom, so
    // both move with the row's height.
    const double left = icon.right() + Space::s12;
    const TextStyle title = AppTokens::titleSm(this);
    const TextStyle caption = AppTokens::caption(this);
    p.setFont(title.font);
    p.setPen(current_ ? accent : title.color);
    p.drawText(QRectF(left, Space::s6, width() - left - Space::s8, height() / 2.0), Qt::AlignLeft | Qt::AlignVCenter, label_);
    p.setFont(caption.font);
    p.setPen(caption.color);
    p.drawText(QRectF(left, height() / 2.0, width() - left - Space::s8, height() / 2.0 - Space::s6), Qt::AlignLeft | Qt::AlignVCenter, line_);
    paintFocusRing(p, box, 10);
}

}  // namespace practice_filter_parts
