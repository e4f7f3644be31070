#include "app/widgets/attempt/attempt_answer_bar.h"

#include <QApplication>
#include <QVBoxLayout>

#include "app/widgets/column_sides.h"
#include "app/widgets/focus_return.h"

AttemptAnswerBar::AttemptAnswerBar(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The question may fill a 4K pane; its toggles and steps stay under one column in the middle
    // of it, not a screen's width apart.
    ColumnSides::keep(this, 0);
}

void AttemptAnswerBar::showFor(int index, int count, const ExamBottomControls::Setup& setup) {
    const auto& n = setup.navigation;
    const QString key = QStringLiteral("%1/%2/%3%4%5/%6%7%8")
                            .arg(index)
                            .arg(count)
                            .arg(setup.chosen)
                            .arg(setup.marked)
                            .arg(setup.guessed)
                            .arg(n.isFirst)
                            .arg(n.isLast)
                            .arg(n.nextEnabled);
    if (key == shownKey_) return;
    shownKey_ = key;
    // The controls take the current flags. A control of the bar pressed by the keys (its ring
    // shown) keeps them, so a second Enter on "Mark" takes the mark off again and Tab goes on
    // from there; after a click the page's keys act again (the exam's letters, the arrows).
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    const FocusReturn held = hadFocus ? FocusReturn::capture(this) : FocusReturn();
    if (controls_.mark && controls_.guess && controls_.prevNext) controls_.apply(setup);
    else controls_ = ExamBottomControls::rebuild(this, setup);
    if (!hadFocus) return;
    if (held.ring() && held.restoreIn(this)) return;
    if (keys_) keys_->setFocus(Qt::OtherFocusReason);
}
