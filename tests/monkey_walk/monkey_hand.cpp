/*
 * Each act() sends at most one key or click through QTest, to a target looked up anew from
 * QApplication, since the action before may have opened a popup or moved the focus. Choices and
 * positions all draw from one generator, so adding or dropping a draw changes every later action
 * of a seed. An action is noted before it is sent, so one that never returns is already in the
 * list.
 */
#include "tests/monkey_walk/monkey_hand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <array>

namespace monkey_walk {

namespace {

// A row whose key is Key_unknown is a placeholder: pressKey() draws a letter or digit in its stead
// and does not use the row's name.
struct MonkeyKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// The keys a student's hands find first; letters and digits are drawn apart.
const std::array<MonkeyKey, 15> kKeys = {{
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_F5, Qt::NoModifier, "F5"},
    {Qt::Key_R, Qt::ControlModifier, "Ctrl+R"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_Slash, Qt::ControlModifier, "Ctrl+/"},
    {Qt::Key_unknown, Qt::NoModifier, "a letter or a digit"},
}};

constexpr int kRemembered = 12;

}  // namespace

MonkeyHand::MonkeyHand(QWidget* window, std::uint64_t seed) : window_(window), random_(seed) {}

void MonkeyHand::act() {
    // The pointer turns null when the window is destroyed, which an earlier action may have
    // caused.
    if (!window_) return;
    // Two keys for every click: most of a page's ways are reached by focus, a few only by pointer.
    if (std::uniform_int_distribution<int>(0, 2)(random_) == 0)
        clickSomewhere();
    else
        pressKey();
}

void MonkeyHand::pressKey() {
    QWidget* target = keyTarget();
    if (!target) return;
    const MonkeyKey& k = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
    if (k.key == Qt::Key_unknown) {
        // 0 to 25 give a to z and 26 to 35 give 0 to 9, so 28 types "2".
        const int pick = std::uniform_int_distribution<int>(0, 35)(random_);
        const QChar c = pick < 26 ? QChar(u'a' + pick) : QChar(u'0' + (pick - 26));
        note(QStringLiteral("key %1").arg(c));
        QTest::keyClicks(target, QString(c));
        return;
    }
    // Enter and Space trigger the focused control: not one that is off limits.
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Space) && isOffLimits(target)) return;
    note(QStringLiteral("key %1 on %2").arg(QLatin1String(k.name), QLatin1String(target->metaObject()->className())));
    QTest::keyClick(target, k.key, k.modifiers);
}

void MonkeyHand::clickSomewhere() {
    QWidget* surface = QApplication::activePopupWidget();
    if (!surface) surface = QApplication::activeModalWidget();
    if (!surface) surface = window_;
    // Positions are drawn from 1 to size - 1; a side under 2 would leave that range empty, which
    // the distribution does not allow.
    if (!surface || surface->width() < 2 || surface->height() < 2) return;
    const QPoint at(std::uniform_int_distribution<int>(1, surface->width() - 1)(random_),
                    std::uniform_int_distribution<int>(1, surface->height() - 1)(random_));
    QWidget* hit = surface->childAt(at);
    if (!hit) hit = surface;
    // A refused action is neither noted nor counted, so the count can be lower than the calls to
    // act().
    if (isOffLimits(hit)) return;
    note(QStringLiteral("click at %1,%2 on %3 \"%4\"")
             .arg(at.x())
             .arg(at.y())
             .arg(QLatin1String(hit->metaObject()->className()), hit->accessibleName().left(40)));
    // The point was drawn in the surface's coordinates, and the click needs the hit widget's: for
    // a child at 100,40, a click at 130,50 lands at 30,10.
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(surface, at));
}

QWidget* MonkeyHand::keyTarget() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    QWidget* focus = QApplication::focusWidget();
    // Focus left outside the modal dialog is passed over, and the dialog itself takes the key.
    if (QWidget* modal = QApplication::activeModalWidget()) return focus && modal->isAncestorOf(focus) ? focus : modal;
    if (focus && window_ && (window_->isAncestorOf(focus) || focus == window_)) return focus;
    return window_;
}

bool MonkeyHand::isOffLimits(const QWidget* widget) {
    static const QRegularExpression ends(QStringLiteral("log ?out|sign ?out|delete|deactivate|remove account"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Looks at the widget and up to three ancestors, as a click may hit a label inside the control
    // that carries the name.
    for (int depth = 0; widget && depth < 4; ++depth, widget = widget->parentWidget()) {
        QString label = widget->accessibleName();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) label += QLatin1Char(' ') + button->text();
        if (label.contains(ends)) return true;
    }
    return false;
}

void MonkeyHand::note(const QString& action) {
    ++count_;
    actions_.append(action);
    // The 13th action drops the first, while the count goes on.
    if (actions_.size() > kRemembered) actions_.removeFirst();
}

}  // namespace monkey_walk
