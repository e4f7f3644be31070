/*
 * Supplies the small pieces that notes cards are put together from: text and icon rows, a ring and
 * a bar for progress, and a card that folds. The row helpers return layouts without a parent,
 * while the widgets in them already belong to the parent passed in, so the caller must add the
 * layout to that widget's own. The ring, the bar and the card's frame are painted by hand and ask
 * for their colours at each paint. The card doesn't change its own state on a tap: it reports the
 * tap and is built anew in the new state.
 */
#include "app/modules/notes_library/view/notes_home_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/notes_library/view/notes_view_parts.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

namespace notes_home_parts {

// Only exactly 1 takes the singular: "1 note", but "0 notes" and "2 notes".
QString countWord(qint64 n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QHBoxLayout* notesRow(int spacing) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// The tint is passed on as a function, so it is mixed from the tone whenever the ground is
// painted, not fixed here.
QWidget* iconTile(const QString& icon, int side, QColor (*tone)(const QObject*), double alpha, QWidget* parent) {
    return iconTile(icon, side, tone, [tone, alpha](const QObject* c) { return kit_color::at(tone(c), alpha); }, parent);
}

// Corner and icon scale with the side: 38 gives a radius of 9.5 and an icon of 38 * 5 / 9 = 21.
// The multiplication must come first, as 5 / 9 in whole numbers is 0.
QWidget* iconTile(const QString& icon, int side, QColor (*tone)(const QObject*), ColorRole ground, QWidget* parent) {
    auto* tile = new RoundedBox(std::move(ground), {}, side / 4.0, parent);
    tile->setFixedSize(side, side);
    auto* centre = new QVBoxLayout(tile);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new KitIconView(icon, side * 5 / 9, tone, tile), 0, Qt::AlignCenter);
    return tile;
}

// Absent fields fall back to an empty name or a count of 0, and a pill with nothing to say is left
// out, so the facts row may hold the note count alone.
QHBoxLayout* categoryHeading(const NotesCategoryModel& c, QWidget* parent) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(iconTile(QStringLiteral("menu_book"), 38, &AppTokens::accent, ColorRole(&AppTokens::accentSoft), parent));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = notes_view::text(c.categoryName.value_or(QString()), &AppTokens::titleSm, &AppTokens::ink, parent);
    name->setMaxLines(2);
    texts->addWidget(name);
    auto* facts = notesRow(6);
    const qint64 notes = c.Notes.value_or(0);
    facts->addWidget(notes_view::text(countWord(notes, "note", "notes"), &AppTokens::caption, &AppTokens::muted, parent));
    const QString priority = c.priorityLabel.value_or(QString()).trimmed();
    if (!priority.isEmpty()) {
        // Copied so the pill's colour function doesn't hold on to the category after this call.
        const std::optional<QString> colour = c.priorityColor;
        facts->addWidget(notes_view::pill(priority, [colour](const QObject* o) { return notes_view::priorityColour(colour, o); }, parent));
    }
    // The counts' badges sit on their tone's soft token: the priority pill alone is a tint of a
    // colour the server chose.
    if (c.bookmarkPdfCount.value_or(0) > 0)
        facts->addWidget(notes_view::softPill(QString::number(*c.bookmarkPdfCount), &AppTokens::accent, &AppTokens::accentSoft, parent,
                                              QStringLiteral("bookmark")));
    // At least one note is required, or an empty category would pass as 0 of 0. With 12 notes the
    // badge shows from 12 completed upwards, not at 11.
    if (notes >= 1 && c.completedPdfCount.value_or(0) >= notes)
        facts->addWidget(notes_view::softPill(QStringLiteral("Done"), &AppTokens::success, &AppTokens::successSoft, parent, QStringLiteral("check")));
    facts->addStretch(1);
    texts->addLayout(facts);
    line->addLayout(texts, 1);
    return line;
}

QHBoxLayout* detailLine(const QString& icon, QColor (*iconTone)(const QObject*), const QString& value, QColor (*tone)(const QObject*),
                        QWidget* parent) {
    auto* line = notesRow(8);
    // Kept at the top so the icon stays beside the first line when the value wraps to two.
    line->addWidget(new KitIconView(icon, 14, iconTone, parent), 0, Qt::AlignTop);
    auto* shown = notes_view::text(value, &AppTokens::caption, tone, parent);
    shown->setMaxLines(2);
    line->addWidget(shown, 1);
    return line;
}

ProgressRing::ProgressRing(int diameter, int stroke, ColorRole fill, ColorRole track, QWidget* parent)
    : QWidget(parent), stroke_(stroke), fill_(std::move(fill)), track_(std::move(track)) {
    setFixedSize(diameter, diameter);
}

// The ratio is held to 0 to 1, so 1.3 draws a full ring, while the label is shown just as given
// and can differ from it. The accessible name is put together from the members, since the
// arguments have been moved from by then: "75%" and "9/12" read as "75% 9/12".
void ProgressRing::setValue(double ratio, QString label, QString under) {
    ratio_ = std::clamp(ratio, 0.0, 1.0);
    label_ = std::move(label);
    under_ = std::move(under);
    setAccessibleName(under_.isEmpty() ? label_ : label_ + QLatin1Char(' ') + under_);
    update();
}

// Counts under the percentage stand in tabular figures so "9/12" and "10/12" keep their place.
TextStyle ProgressRing::underStyle() const { return AppTokens::caption(this).withTabularFigures().withColor(AppTokens::muted(this)); }

// Complete replaces ring and texts with a filled disc and a check. Ratio and label are kept, so
// setting it back to false brings them up again.
void ProgressRing::setComplete(bool complete) {
    complete_ = complete;
    update();
}

//   .-~~-.      the track, then the fill clockwise from twelve o'clock;
//  ( 40%  )     the label in the middle, the smaller line under it
//   `-..-'
void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the stroke plus 1 px is taken off each side; a stroke
    // of 6 moves the path in by 4.
    const QRectF box = QRectF(rect()).adjusted(stroke_ / 2.0 + 1, stroke_ / 2.0 + 1, -stroke_ / 2.0 - 1, -stroke_ / 2.0 - 1);
    const QColor fill = fill_(this);
    if (complete_) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::successSoft(this));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        KitIcon::paint(p, rect(), QStringLiteral("check"), AppTokens::success(this), width() * 0.55);
        return;
    }
    p.setPen(QPen(track_(this), stroke_, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(box);
    if (ratio_ > 0) {
        p.setPen(QPen(fill, stroke_, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, from three o'clock and counter-clockwise. So
        // 90 * 16 starts at twelve, and the minus sign turns clockwise: a ratio of 0.25 spans
        // -1440 and ends at three o'clock.
        p.drawArc(box, 90 * 16, -int(ratio_ * 360 * 16));
    }
    TextStyle main = under_.isEmpty() ? AppTokens::caption(this) : AppTokens::titleSm(this);
    p.setFont(main.font);
    p.setPen(fill);
    // With a second line the label sits on the bottom of the upper 58 % and the line hangs below
    // it: in a ring of 100 they meet at 58, and the lower rect ends at 88. Alone, the label takes
    // the whole ring.
    const QRectF top = under_.isEmpty() ? QRectF(rect()) : QRectF(0, 0, width(), height() * 0.58);
    p.drawText(top, (under_.isEmpty() ? Qt::AlignCenter : (Qt::AlignHCenter | Qt::AlignBottom)), label_);
    if (!under_.isEmpty()) {
        const TextStyle under = underStyle();
        p.setFont(under.font);
        p.setPen(under.color);
        p.drawText(QRectF(0, height() * 0.58, width(), height() * 0.3), Qt::AlignHCenter | Qt::AlignTop, under_);
    }
}

LinearBar::LinearBar(double ratio, ColorRole fill, ColorRole track, QWidget* parent)
    : QWidget(parent), ratio_(std::clamp(ratio, 0.0, 1.0)), fill_(std::move(fill)), track_(std::move(track)) {
    setFixedHeight(6);
}

void LinearBar::setRatio(double ratio) {
    ratio_ = std::clamp(ratio, 0.0, 1.0);
    update();
}

void LinearBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box(rect());
    p.setBrush(track_(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (ratio_ <= 0) return;
    p.setBrush(fill_(this));
    // The fill is at least as wide as the bar is high, so its round ends keep their shape: on a
    // bar of 200 by 6, a ratio of 0.01 would be 2 px and is drawn as 6, while 0.5 gives 100. A
    // ratio of 0 has returned above with the bare track.
    p.drawRoundedRect(QRectF(0, 0, std::max(box.height(), box.width() * ratio_), box.height()), box.height() / 2, box.height() / 2);
}

// `expanded` is the state to end in. With `animate`, arrow and body are first built in the
// opposite state and then told to move to it; without, they start there. `content` is called at
// most once, during construction.
TopCard::TopCard(QString icon, QString title, QString subtitle, bool expanded, std::function<void()> onToggle,
                 std::function<QWidget*(QWidget*)> content, bool animate, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    auto* header = new HoverTapArea(std::move(onToggle), 12, 0.06, this);
    header->setAccessibleName(title);
    header_ = header;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    // Only holds the icon's place; its coloured square is drawn by the card's paintEvent, which
    // repeats this size of 36 and the row's left margin of 10. Change them together.
    auto* tile = new QWidget(header);
    tile->setFixedSize(36, 36);
    auto* tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new KitIconView(icon, 20, &AppTokens::accent, tile), 0, Qt::AlignCenter);
    tile->setAutoFillBackground(false);
    row->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = notes_view::text(title, &AppTokens::titleSm, &AppTokens::ink, header);
    heading->setSingleLine();
    heading->setProperty("textMayBeCut", true);
    texts->addWidget(heading);
    if (!subtitle.isEmpty()) {
        auto* under = notes_view::text(subtitle, &AppTokens::caption, &AppTokens::muted, header);
        under->setSingleLine();
        under->setProperty("textMayBeCut", true);
        texts->addWidget(under);
    }
    row->addLayout(texts, 1);
    // Built in the state before the tap when animating, so the change can run from it.
    arrow_ = new FoldChevron(animate ? !expanded : expanded, kTurnMs, 22, &AppTokens::muted, header);
    row->addWidget(arrow_);
    column->addWidget(header);
    if (animate) arrow_->setOpen(expanded, true);
    // A closed card that is not folding builds no content: the home rebuilds every card on each
    // refresh, and a closed card's content (coverage rows, tour anchors) would only be made to
    // sit hidden; the student sees the same either way.
    if (!content || !(expanded || animate)) return;
    // Made inside the card so its content reads the page's theme and text scale; the fold takes it.
    auto* holder = new QWidget(this);
    auto* inset = new QVBoxLayout(holder);
    inset->setContentsMargins(12, 4, 12, 12);
    inset->addWidget(content(holder));
    body_ = new FoldBox(holder, animate ? !expanded : expanded, {kFadeMs, QEasingCurve::InOutCubic, true}, this);
    body_->setObjectName(QStringLiteral("topCardBody"));
    column->addWidget(body_);
    if (animate) body_->setOpen(expanded, true);
}

// Either part may still be moving when the other has stopped, and a card built closed without
// animation has no body to ask.
bool TopCard::fading() const { return (body_ && body_->folding()) || (arrow_ && arrow_->turning()); }

void TopCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    // The header's icon tile: an accent-soft square behind the icon.
    if (header_) {
        // Worked out at each paint because the header's height follows its texts: a header of 56
        // puts the square 10 px from its top. Mapping to the card adds the card's own margins.
        const QRect tile(header_->mapTo(this, QPoint(10, (header_->height() - 36) / 2)), QSize(36, 36));
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::accentSoft(this));
        p.drawRoundedRect(tile, 10, 10);
    }
}

}  // namespace notes_home_parts
