/*
 * Asks whether to leave a running exam and shuts down its timing on a yes. The static show waits
 * for the dialog and turns its result into a bool. answerNo closes with an explicit false, while
 * answerYes first stops the timer, silences the notifier and resets the store, and only then
 * navigates and closes without a value. Both buttons therefore make show return false.
 */
#include "app/widgets/custom_test_cancel_dialog_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

CustomTestCancelDialogBox::CustomTestCancelDialogBox(QPointer<QTimer> timer, QPointer<QObject> remainingTime, Actions actions,
                                                     QWidget* parent)
    : QWidget(parent), timer_(std::move(timer)), remainingTime_(std::move(remainingTime)), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("CustomTestCancelDialogBox"));
    // The limit is 420 less 24 on both sides, which gives 372.
    setMaximumWidth(420 - 2 * 24);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Space::s4, Space::s4, Space::s4, Space::s4);
    col->setSpacing(0);
    col->addWidget(new IconBadge(QStringLiteral("warning_amber"), &AppTokens::warning, &AppTokens::warningSoft, 56, 30, 28, this),
                   0, Qt::AlignHCenter);
    col->addSpacing(Space::s16);
    col->addWidget(text(QStringLiteral("Do you want to exit the exam?"), [](const QObject* c) { return weighted(AppTokens::titleMd(c)); },
                        this, Qt::AlignCenter));
    col->addSpacing(Space::s8);
    col->addWidget(text(QStringLiteral("Your progress will be saved, but the session will end."),
                        [](const QObject* c) { return AppTokens::body(c); }, this, Qt::AlignCenter));
    col->addSpacing(Space::s24);
    auto* row = new QHBoxLayout;
    row->setSpacing(Space::s12);
    no_ = new CtaButton(CtaButton::Kind::primary, QStringLiteral("No"), QString(), [this] { answerNo(); }, 48, this);
    no_->setObjectName(QStringLiteral("ExitNo"));
    yes_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Yes"), QString(), [this] { answerYes(); }, 48, this);
    yes_->setObjectName(QStringLiteral("ExitYes"));
    row->addWidget(no_, 1);
    row->addWidget(yes_, 1);
    col->addLayout(row);
    setTabOrder(no_, yes_);
    // Staying in the test is the safe default for Enter.
    setFocusProxy(no_);
}

void CustomTestCancelDialogBox::answerNo() { kit_host::close(this, false); }

void CustomTestCancelDialogBox::answerYes() {
    // Timer and notifier belong to others and may already be destroyed; the guarded pointers are
    // then null and the step is skipped.
    if (timer_) timer_->stop();
    if (remainingTime_) {
        remainingTime_->disconnect();
        // Disconnecting drops the present listeners; blocking also mutes the ones connected later.
        remainingTime_->blockSignals(true);
    }
    // The timer is stopped by now, so no further tick comes in while the store is being reset.
    if (actions_.disposeExamStore) actions_.disposeExamStore();
    // The callback is copied to a local because closing may destroy the dialog and actions_ with
    // it; the copy stays callable afterwards. An empty one falls through to the category page.
    if (const std::function<void()> leave = actions_.leave) {
        kit_host::close(this);
        leave();
        return;
    }
    QWidget* context = parentWidget() ? parentWidget() : this;
    // The route opens before the close because the dialog itself may be the context when it has no
    // parent.
    kit_host::openRoute(context, QStringLiteral("testcategory"));
    kit_host::close(this);
}

QCoro::Task<bool> CustomTestCancelDialogBox::show(QWidget* context, QPointer<QTimer> timer, QPointer<QObject> remainingTime,
                                                  Actions actions) {
    auto shown = kit_host::showDialog(context,
                                      new CustomTestCancelDialogBox(std::move(timer), std::move(remainingTime), std::move(actions)));
    // A dialog closed without a value yields an invalid variant, which counts as false like an
    // explicit no.
    const QVariant result = co_await std::move(shown);
    co_return result.isValid() && result.toBool();
}
