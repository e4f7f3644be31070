/*
 * Asks for an hour and a minute in a dialog and hands the answer back through a coroutine. OK and
 * Enter close the dialog with a `QTime`, Cancel closes it without one, and `pick` turns the
 * closing value into an optional time. `pickThen` wraps `pick` in a started task for callers that
 * take a callback instead of awaiting.
 */
#include "app/widgets/time_picker_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

namespace {
QSpinBox* timePickerDialogBox(int maximum, const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    // Stepping past an end comes round to the other: up from 23 gives 0, down from 0 gives the
    // maximum.
    box->setWrapping(true);
    box->setMinimumWidth(72);
    box->setAlignment(Qt::AlignCenter);
    box->setAccessibleName(name);
    return box;
}
}  // namespace

TimePickerDialog::TimePickerDialog(const QString& title, QTime initial, QWidget* parent) : QWidget(parent) {
    setAccessibleName(title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 16);
    col->setSpacing(12);
    col->addWidget(sheet_parts::text(title, [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    auto* clock = new QHBoxLayout;
    clock->addStretch(1);
    hour_ = timePickerDialogBox(23, QStringLiteral("Hour"), this);
    minute_ = timePickerDialogBox(59, QStringLiteral("Minute"), this);
    clock->addWidget(hour_);
    clock->addWidget(sheet_parts::text(QStringLiteral(":"), [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    clock->addWidget(minute_);
    clock->addStretch(1);
    col->addLayout(clock);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    using sheet_parts::CtaButton;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 40, this);
    auto* ok = new CtaButton(CtaButton::Kind::primary, QStringLiteral("OK"), QString(), [this] { kit_host::close(this, time()); }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    ok->setAccessibleName(QStringLiteral("OK"));
    cancel->setMinimumWidth(100);
    ok->setMinimumWidth(100);
    row->addWidget(cancel);
    row->addWidget(ok);
    col->addLayout(row);
    // An invalid time has an hour and minute of -1, which the boxes would clamp to 00:00, so 9:00
    // stands in for it.
    setTime(initial.isValid() ? initial : QTime(9, 0));
    hour_->setFocus();
}

QTime TimePickerDialog::time() const { return QTime(hour_->value(), minute_->value()); }

void TimePickerDialog::setTime(QTime time) {
    hour_->setValue(time.hour());
    minute_->setValue(time.minute());
}

void TimePickerDialog::keyPressEvent(QKeyEvent* event) {
    // A spin box reads its typed text on Enter and then passes the key on to its parent, so Enter
    // in the hour or minute box accepts the time with the typed value included.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        kit_host::close(this, time());
        return;
    }
    QWidget::keyPressEvent(event);
}

QCoro::Task<std::optional<QTime>> TimePickerDialog::pick(QWidget* context, QString title, QTime initial) {
    // The context may be destroyed while the dialog is open; the guard turns null then, and the
    // result is dropped.
    QPointer<QWidget> guard(context);
    auto shown = kit_host::showDialog(context, new TimePickerDialog(title, initial));
    const QVariant picked = co_await std::move(shown);
    // The type check tells a picked time from a close without one, so midnight, a valid `QTime`,
    // still counts as picked.
    if (!guard || picked.typeId() != QMetaType::QTime) co_return std::nullopt;
    co_return picked.toTime();
}

namespace {
// The parameters are taken by value because they must outlive the caller's frame while the
// coroutine is suspended.
QCoro::Task<void> timePickerDialogThen(QPointer<QWidget> context, QString title, QTime initial, std::function<void(QTime)> onPicked) {
    if (!context) co_return;
    auto shown = TimePickerDialog::pick(context, std::move(title), initial);
    const std::optional<QTime> picked = co_await std::move(shown);
    // Checked again after the wait: the callback runs only if the context still exists, a time was
    // picked and there is a callback to run. Cancelling therefore calls nothing.
    if (context && picked && onPicked) onPicked(*picked);
}
}  // namespace

void TimePickerDialog::pickThen(QWidget* context, QString title, QTime initial, std::function<void(QTime)> onPicked) {
    startTask(QStringLiteral("pickTime"), timePickerDialogThen(context, std::move(title), initial, std::move(onPicked)));
}
