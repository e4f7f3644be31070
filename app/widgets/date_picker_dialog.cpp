#include "app/widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

DatePickerDialog::DatePickerDialog(const Options& options, QWidget* parent) : QWidget(parent) {
    setAccessibleName(options.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 20, 20, 16);
    col->setSpacing(12);
    col->addWidget(sheet_parts::text(options.title, [](const QObject* c) { return AppTokens::titleMd(c); }, this));
    calendar_ = new QCalendarWidget(this);
    if (options.minimum.isValid()) calendar_->setMinimumDate(options.minimum);
    if (options.maximum.isValid()) calendar_->setMaximumDate(options.maximum);
    if (options.initial.isValid()) calendar_->setSelectedDate(options.initial);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAccessibleName(QStringLiteral("Calendar"));
    col->addWidget(calendar_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    using sheet_parts::CtaButton;
    auto* cancel = new CtaButton(CtaButton::Kind::ghost, QStringLiteral("Cancel"), QString(), [this] { kit_host::close(this); }, 40, this);
    auto* ok = new CtaButton(CtaButton::Kind::primary, QStringLiteral("OK"), QString(),
                             [this] { kit_host::close(this, calendar_->selectedDate()); }, 40, this);
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    ok->setAccessibleName(QStringLiteral("OK"));
    cancel->setMinimumWidth(100);
    ok->setMinimumWidth(100);
    row->addWidget(cancel);
    row->addWidget(ok);
    col->addLayout(row);
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) { kit_host::close(this, d); });
    calendar_->setFocus();
}

QCoro::Task<std::optional<QDate>> DatePickerDialog::pick(QWidget* context, Options options) {
    QPointer<QWidget> guard(context);
    auto shown = kit_host::showDialog(context, new DatePickerDialog(options));
    const QVariant picked = co_await std::move(shown);
    if (!guard || picked.typeId() != QMetaType::QDate) co_return std::nullopt;
    co_return picked.toDate();
}

namespace {
// Arguments by value: they live in the coroutine's own frame for as long as it waits.
QCoro::Task<void> datePickerDialogThen(QPointer<QWidget> context, DatePickerDialog::Options options,
                                       std::function<void(QDate)> onPicked) {
    if (!context) co_return;
    auto shown = DatePickerDialog::pick(context, std::move(options));
    const std::optional<QDate> picked = co_await std::move(shown);
    if (context && picked && onPicked) onPicked(*picked);
}
}  // namespace

void DatePickerDialog::pickThen(QWidget* context, Options options, std::function<void(QDate)> onPicked) {
    startTask(QStringLiteral("pickDate"), datePickerDialogThen(context, std::move(options), std::move(onPicked)));
}
