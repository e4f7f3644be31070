/*
 * Lists the readable or usable widgets of a screen that lie beneath a given area. hiddenUnder
 * walks the screen's descendants, asks readOrUsed whether each one matters, and has shownPart cut
 * its rectangle down to what is really on view before testing it against the area.
 */
#include "tests/support/floating_cover_check.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QWidget>

namespace testing_support {

namespace {

bool inside(const QWidget* widget, const QList<const QWidget*>& floating) {
    // The walk starts at the widget itself, so a floating control is matched as well as its
    // contents.
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (floating.contains(up)) return true;
    return false;
}

// A text the student reads or a control they use; containers and pictures do not count, nor a
// scroll that takes focus only to scroll by keys (what it holds counts).
QString readOrUsed(const QWidget* w) {
    // This has to come before the Tab focus test below, which a scroll area could otherwise pass
    // as a control. Text editors built on a scroll area are left out by it too.
    if (qobject_cast<const QAbstractScrollArea*>(w)) return QString();
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text().trimmed().isEmpty() ? QString() : label->text();
    // Matched by class name at run time, so no kit header is needed. Unlike a blank label, a blank
    // kit text still counts.
    if (w->inherits("KitText")) {
        const QString text = w->property("text").toString();
        return text.trimmed().isEmpty() ? QStringLiteral("(kit text)") : text;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text().isEmpty() ? QStringLiteral("(button)") : button->text();
    // TabFocus is one bit of the policy: StrongFocus and WheelFocus contain it, ClickFocus does
    // not. Disabled buttons have already been returned above, so only other widgets need to be
    // enabled.
    if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return QStringLiteral("(control)");
    return QString();
}

}  // namespace

QRect shownPart(const QWidget* widget, const QWidget* screen) {
    // mapTo needs the screen to be an ancestor of the widget, or the widget itself.
    QRect shown(widget->mapTo(screen, QPoint()), widget->size());
    for (const QWidget* up = widget->parentWidget(); up && up != screen; up = up->parentWidget())
        shown &= QRect(up->mapTo(screen, QPoint()), up->size());
    return shown & screen->rect();
}

QStringList hiddenUnder(QWidget* screen, const QRect& area, const QList<const QWidget*>& floating) {
    QStringList hidden;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Visibility is judged relative to the screen, so the check also works while the screen
        // itself is not shown. Child windows are skipped because they do not lie in the screen's
        // layout.
        if (!w->isVisibleTo(screen) || w->isWindow() || inside(w, floating)) continue;
        const QString text = readOrUsed(w);
        if (text.isEmpty()) continue;
        const QRect shown = shownPart(w, screen);
        // A widget scrolled wholly out of view has a null rectangle here, which intersects
        // nothing.
        if (!shown.intersects(area)) continue;
        const QString name = w->objectName().isEmpty() ? w->accessibleName() : w->objectName();
        hidden << QStringLiteral("%1 '%2' \"%3\" at %4,%5 %6x%7")
                      .arg(QString::fromLatin1(w->metaObject()->className()), name, text.left(40))
                      .arg(shown.x())
                      .arg(shown.y())
                      .arg(shown.width())
                      .arg(shown.height());
    }
    return hidden;
}

}  // namespace testing_support
