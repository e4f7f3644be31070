#include "app/widgets/attempt/palette_cell_button.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "app/helpers/app_tokens.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/attempt/rounded_frame_painter.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/tappable.h"

PaletteCellButton::PaletteCellButton(int index, Look look, QWidget* parent)
    : QAbstractButton(parent), index_(index), look_(look) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    KeyboardFocus::pressOnEnter(this);
    setLook(look);
}

void PaletteCellButton::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    if (!arrowsToPage_ || !arrow || (event->modifiers() & ~Qt::KeypadModifier)) return QAbstractButton::keyPressEvent(event);
    // Past the scroll area that holds the cells (it would scroll by the arrows) to the page.
    QWidget* page = parentWidget();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(w)) {
            page = w->parentWidget();
            break;
        }
    if (!page) return event->ignore();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(), ushort(event->count()));
    QPointer<PaletteCellButton> self(this);
    QCoreApplication::sendEvent(page, &copy);
    if (!self) return;
    event->setAccepted(copy.isAccepted());
}

PaletteCellButton* PaletteCellButton::currentSibling() const {
    if (!parentWidget()) return nullptr;
    for (auto* cell : parentWidget()->findChildren<PaletteCellButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (cell->look_.current && cell->isVisible() && cell->isEnabled()) return cell;
    return nullptr;
}

void PaletteCellButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!arrowsToPage_ || !byTab || look_.current) return;
    // Coming in from outside the palette (Tab from the header, Shift+Tab from the options), the
    // keys land on the question the student is on rather than the first or last cell.
    QWidget* from = KeyboardFocus::instance() ? KeyboardFocus::instance()->previous() : nullptr;
    if (from && from->parentWidget() == parentWidget() && qobject_cast<PaletteCellButton*>(from)) return;
    if (PaletteCellButton* current = currentSibling()) current->setFocus(event->reason());
}

namespace {
bool samePaletteCellLook(const PaletteCellButton::Look& a, const PaletteCellButton::Look& b) {
    return a.status == b.status && a.current == b.current && a.guess == b.guess && a.hasAnswer == b.hasAnswer &&
           a.radius == b.radius && a.fontSize == b.fontSize && a.guessDotInsteadOfGlyph == b.guessDotInsteadOfGlyph && a.glow == b.glow &&
           a.marksApart == b.marksApart && a.fill == b.fill && a.text == b.text && a.plain == b.plain;
}
}  // namespace

void PaletteCellButton::setLook(const Look& look) {
    // The palettes hand every cell its look after each move; only the cells whose look changed
    // (two, usually) are named and painted again, not all of a long paper's.
    if (samePaletteCellLook(look, look_) && !accessibleName().isEmpty()) return;
    const bool becameCurrent = look.current && !look_.current;
    look_ = look;
    // The keys go with the question the student moved to from the palette (an arrow, a digit):
    // one cell shows the focus, the current one, not the cell the move started from.
    if (becameCurrent && arrowsToPage_) {
        auto* focused = qobject_cast<PaletteCellButton*>(QApplication::focusWidget());
        if (focused && focused != this && focused->parentWidget() == parentWidget() && Tappable::focusRingShown(focused))
            setFocus(Qt::ShortcutFocusReason);
    }
    QString state = questionStatusName(look.status).section(QLatin1Char('.'), 1);
    if (look.guess) state += QStringLiteral(", guess");
    if (look.current) state += QStringLiteral(", current");
    setAccessibleName(QStringLiteral("Question %1, %2").arg(index_ + 1).arg(state));
    update();
}

PaletteCellColors PaletteCellButton::colors() const {
    if (look_.guessDotInsteadOfGlyph) {
        // The submission grid: status colours alone (the guess shows as a dot), and a heavier
        // edge on skipped cells.
        PaletteCellColors c = ExamPaletteColors::forStatus(this, false, look_.status, false, false);
        c.borderWidth = look_.status == QuestionStatus::skipped ? 1.6 : 1.2;
        return c;
    }
    if (look_.plain) {
        // The state shows in the fill alone; the edge is the skin's, the same on every cell.
        PaletteCellColors c = ExamPaletteColors::forStatus(this, false, look_.status, false, false);
        if (look_.fill.isValid()) c.fill = look_.fill;
        if (look_.text.isValid()) c.text = look_.text;
        c.border = AppTokens::border(this);
        c.borderWidth = 1;
        c.marker.reset();
        c.guessBadge.reset();
        return c;
    }
    PaletteCellColors c = ExamPaletteColors::forStatus(this, look_.current, look_.status, look_.guess, look_.hasAnswer);
    if (look_.fill.isValid()) c.fill = look_.fill;
    if (look_.text.isValid()) c.text = look_.text;
    return c;
}

QString PaletteCellButton::numberText() const {
    const QString number = QString::number(index_ + 1);
    return look_.plain ? QLatin1Char(' ') + number : number;
}

// Sketch: rounded square in the status fill and border; the number centred; a glyph or dot in
// the top right corner; the kit's ring round it when focused from the keyboard.
void PaletteCellButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PaletteCellColors c = colors();
    // A plain cell is its square edge to edge; the others leave a margin for the current glow.
    const QRectF box = look_.plain ? QRectF(rect()) : QRectF(rect()).adjusted(2, 2, -2, -2);
    if (look_.glow && look_.current && !look_.plain) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::accent(this), 0.18));
        p.drawRoundedRect(QRectF(rect()), look_.radius + 2, look_.radius + 2);
    }
    const double inset = c.borderWidth / 2;
    RoundedFramePainter::paint(p, box.adjusted(inset, inset, -inset, -inset), look_.radius, c.fill, c.border, c.borderWidth);
    QFont f = AppTokens::caption(this).font;
    f.setPixelSize(int(look_.fontSize));
    f.setWeight(look_.current && !look_.plain ? QFont::Black : QFont::Bold);
    p.setFont(f);
    p.setPen(c.text);
    p.drawText(box, Qt::AlignCenter, numberText());
    if (look_.plain) {
        Tappable::paintFocusRingOf(p, this, box, look_.radius, -1, c.fill);
        return;
    }
    const QRectF corner(box.right() - 12, box.top() + 1, 11, 11);
    if (look_.guessDotInsteadOfGlyph) {
        if (c.marker) KitIcon::paint(p, QRectF(box.left() + 3, box.top() + 2, 10, 10), QStringLiteral("bookmark"), *c.marker, 9);
        if (look_.guess) {
            const bool onFilled = look_.status == QuestionStatus::answered || look_.status == QuestionStatus::marked;
            p.setPen(Qt::NoPen);
            p.setBrush(onFilled ? kit_color::at(Qt::white, 0.85) : AppTokens::warning(this));
            p.drawEllipse(QRectF(box.right() - 7, box.top() + 2, 5, 5));
        }
    } else if (look_.marksApart) {
        if (c.marker) KitIcon::paint(p, QRectF(box.left() + 1, box.top() + 1, 11, 11), QStringLiteral("flag"), *c.marker, 9);
        // A guess on a marked cell takes the marker's colour, which its fill was chosen to carry.
        if (look_.guess) KitIcon::paint(p, corner, QStringLiteral("help"), c.guessBadge.value_or(c.marker.value_or(c.text)), 9);
    } else if (c.marker) {
        KitIcon::paint(p, corner, QStringLiteral("flag"), *c.marker, 9);
    } else if (look_.guess && c.guessBadge) {
        KitIcon::paint(p, corner, QStringLiteral("help"), *c.guessBadge, 9);
    }
    Tappable::paintFocusRingOf(p, this, box, look_.radius, -1, c.fill);
}
