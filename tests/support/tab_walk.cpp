/*
 * Moves the keyboard focus with simulated key presses and records where it lands. The retrace
 * check walks forward, then back through the same walker, and compares the two lists. The focus
 * belongs to the application, so each walk goes on from where the last one left it.
 */
#include "tests/support/tab_walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace testing_support {

QList<QWidget*> tabWalk(int presses, bool forward) {
    QList<QWidget*> landed;
    for (int i = 0; i < presses; ++i) {
        QWidget* from = QApplication::focusWidget();
        if (!from) break;
        // Sent to whichever widget holds the focus now; Qt reports Shift+Tab as Key_Backtab with
        // Shift held.
        QTest::keyClick(from, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (!now) break;
        landed << now;
    }
    return landed;
}

QString tabRetraceFault(QWidget* start, int presses) {
    if (!start) return QStringLiteral("no start");
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QList<QWidget*> there{start};
    there += tabWalk(presses, true);
    // A forward walk that lost the focus has fewer stops, so only those are walked back.
    const QList<QWidget*> back = tabWalk(int(there.size()) - 1, false);
    for (qsizetype i = 0; i < back.size(); ++i) {
        // With stops S, A, B, C the first step back (i = 0) should land on index 4 - 2 - 0 = 2, B,
        // having left C at index 3.
        QWidget* expected = there[there.size() - 2 - i];
        if (back[i] != expected)
            return QStringLiteral("Shift+Tab from %1 went to %2, Tab had come from %3")
                .arg(describe(there[there.size() - 1 - i]), describe(back[i]), describe(expected));
    }
    // A walk back that lost the focus can match as far as it went; only its length tells.
    if (back.size() != there.size() - 1) return QStringLiteral("Shift+Tab stopped after %1 presses").arg(back.size());
    return QString();
}

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

QString describe(const QWidget* widget) {
    if (!widget) return QStringLiteral("(nothing)");
    if (!widget->objectName().isEmpty()) return widget->objectName();
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    return QString::fromLatin1(widget->metaObject()->className());
}

}  // namespace testing_support
