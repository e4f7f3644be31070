#include "app/widgets/attempt/attempt_answer_bar.h"

#include <QApplication>
#include <QVBoxLayout>

AttemptAnswerBar::AttemptAnswerBar(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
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
    // The controls take the current flags; a focus in the bar goes back to the page's keys, as
    // it did when the controls were built anew.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    if (controls_.mark && controls_.guess && controls_.prevNext) controls_.apply(setup);
    else controls_ = ExamBottomControls::rebuild(this, setup);
    // Keys keep working after a click on a control that changed.
    if (hadFocus && keys_) keys_->setFocus(Qt::OtherFocusReason);
}
