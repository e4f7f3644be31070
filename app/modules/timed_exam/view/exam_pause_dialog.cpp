/*
 * Asks whether to pause the attempt and hands the answer back as a bool. Each button closes the
 * dialog through `kit_host` with its own value, and `show` awaits that value. Nothing here stops
 * the timer or saves: acting on a true result is the caller's part.
 */
#include "app/modules/timed_exam/view/exam_pause_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

ExamPauseDialog::ExamPauseDialog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExamPauseDialog"));
    setMaximumWidth(420);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(Space::s8);
    auto* badge = new KitText(QStringLiteral("⏸  PAUSE ATTEMPT"), [](const QObject* c) { return AppTokens::overline(c); }, this);
    col->addWidget(badge, 0, Qt::AlignLeft);
    col->addWidget(new KitText(QStringLiteral("Take a break?"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); }, this));
    auto* body = new KitText(QStringLiteral("Your answers and timer are auto-saved. Pick the exam back up anytime from the Resume banner "
                                            "on Home or MCQ Bank."),
                             [](const QObject* c) { return AppTokens::body(c); }, this);
    col->addWidget(body);
    col->addSpacing(Space::s12);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    // The value given to `close` is the dialog's result: false here, true from "Pause". `show`
    // relies on both being bools.
    keepGoing_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Keep going"), QString(), [this] { kit_host::close(this, false); }, 48, this);
    pause_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("Pause"), QStringLiteral("pause"), [this] { kit_host::close(this, true); }, 48, this);
    row->addWidget(keepGoing_, 1);
    // With stretches of 1 and 2, "Pause" gets about twice the width of "Keep going".
    row->addWidget(pause_, 2);
    col->addLayout(row);
    setTabOrder(keepGoing_, pause_);
    // The question answers the keyboard as it opens, as the other leaving questions do: the button
    // that stays takes the focus, so an Enter meant for the exam keeps it going; Tab reaches
    // "Pause", and Escape keeps going too.
    setFocusProxy(keepGoing_);
}

// A coroutine, so the answer exists only once the returned task has been awaited.
QCoro::Task<bool> ExamPauseDialog::show(QWidget* context) {
    auto shown = kit_host::showDialog(context, new ExamPauseDialog);
    const QVariant result = co_await std::move(shown);
    // A dialog closed without a value gives an invalid `QVariant`, which counts as keeping going;
    // only an explicit true pauses.
    co_return result.isValid() && result.toBool();
}
