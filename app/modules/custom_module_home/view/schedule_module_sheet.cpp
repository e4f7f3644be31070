/*
 * Collects a date, a time and a repeat rule in a sheet, sends them to the server and closes with
 * true once that succeeds. The setters and save() change when_, repeat_ or saving_ and then call
 * redraw(), which works out the look of the controls from those fields. Picking and saving run as
 * free coroutines that hold a QPointer, since the sheet can go away while a dialog or the request
 * is pending; they test it after each wait before they touch the sheet.
 */
#include "app/modules/custom_module_home/view/schedule_module_sheet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/custom_module_home/store/custom_module_home_store.h"
#include "app/modules/custom_module_home/store/sheet_content.h"
#include "app/modules/custom_module_home/view/module_view_parts.h"
#include "app/widgets/date_picker_dialog.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/time_picker_dialog.h"

namespace {

// Asks for the date, then the time. Dismissing either dialog ends the task before
// setScheduledAt(), so the earlier choice stays as it was and a date is never stored without its
// time.
QCoro::Task<void> scheduleSheetPick(QPointer<ScheduleModuleSheet> self, std::optional<QDateTime> chosen) {
    const QDateTime now = Clock::now().toLocalTime();
    // With no earlier choice the dialogs start one hour ahead. At 23:30 that is 00:30 on the next
    // day, so the suggested date moves on too.
    const QDateTime initial = chosen.value_or(now.addSecs(3600));
    auto dateTask = DatePickerDialog::pick(self, DatePickerDialog::Options{QStringLiteral("Pick a date"), initial.date(), now.date(), now.date().addDays(365)});
    const std::optional<QDate> date = co_await std::move(dateTask);
    if (!self || !date) co_return;
    // Seconds are dropped here and again in the result: 14:05:37 becomes 14:05.
    auto timeTask = TimePickerDialog::pick(self, QStringLiteral("Pick a time"), QTime(initial.time().hour(), initial.time().minute()));
    const std::optional<QTime> time = co_await std::move(timeTask);
    if (!self || !time) co_return;
    self->setScheduledAt(QDateTime(*date, QTime(time->hour(), time->minute()), Qt::LocalTime));
}

// The id and the body are taken by value so that they live in the coroutine's frame while the
// request is pending. `failure` stays empty on success, and that is how `done` tells the two
// outcomes apart.
QCoro::Task<void> scheduleSheetSave(QPointer<ScheduleModuleSheet> self, QString id, Json body, std::function<void(std::optional<QString>)> done) {
    std::optional<QString> failure;
    try {
        auto task = ApiService().scheduleCustomTest(id, body);
        co_await std::move(task);
    } catch (const std::exception& e) {
        failure = CustomModuleHomeStore::errorText(e, true);
    }
    // `done` captures the sheet as a raw pointer, so it may run only while the sheet exists;
    // otherwise the outcome is dropped.
    if (self) done(failure);
}

}  // namespace

ScheduleModuleSheet::ScheduleModuleSheet(QString moduleId, QString moduleName, QWidget* parent)
    : QWidget(parent), moduleId_(std::move(moduleId)), moduleName_(std::move(moduleName)) {
    using namespace module_view_parts;
    setObjectName(QStringLiteral("scheduleModuleSheet"));
    auto* column = sheetColumn(this);
    addSheetHeader(column, this, QStringLiteral("schedule"), QStringLiteral("Schedule \"%1\"").arg(moduleName_));
    auto* when = new ModuleTapCard(QStringLiteral("Pick date and time"), [this] { pickDateTime(); }, this);
    when->setObjectName(QStringLiteral("scheduleWhen"));
    auto* row = new QHBoxLayout(when);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->addWidget(new KitIconView(QStringLiteral("calendar_month"), 20, &AppTokens::accent, when));
    // The style function reads when_ each time it is called, so the same label is muted before a
    // date is chosen and in ink colour after.
    whenLabel_ = new KitText({}, [this](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.font.setWeight(QFont::Bold);
        s.color = when_ ? AppTokens::ink(c) : AppTokens::muted(c);
        return s;
    }, when);
    whenLabel_->setObjectName(QStringLiteral("scheduleWhenLabel"));
    row->addWidget(whenLabel_, 1);
    row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, when));
    column->addWidget(when);
    column->addWidget(overline(QStringLiteral("Repeat"), this));
    const QList<std::pair<QString, QString>> rules{{"No repeat", "none"}, {"Daily", "daily"}, {"Every 3 days", "every_3_days"}, {"Weekly", "weekly"}, {"Biweekly", "biweekly"}};
    QList<QWidget*> chips;
    for (const auto& [label, value] : rules) {
        const QString v = value;
        auto* chip = new ModuleChoiceChip(label, {}, v == repeat_, [this, v] { setRepeatRule(v); }, this);
        // The "value" property ties a chip to its rule: redraw() compares it with repeat_ to find
        // the selected one.
        chip->setProperty("value", v);
        chips_ << chip;
        chips << chip;
    }
    column->addWidget(flow(chips, this, 8));
    saveButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Schedule"), QStringLiteral("alarm"), [this] { save(); }, 48, this);
    saveButton_->setObjectName(QStringLiteral("scheduleSave"));
    column->addWidget(saveButton_);
    // Must come last, as it writes to the label, the chips and the button made above. It leaves
    // Schedule inactive, because no date is set yet.
    redraw();
}

QCoro::Task<std::optional<bool>> ScheduleModuleSheet::show(QWidget* context, QString moduleId, QString moduleName) {
    auto shown = kit_host::showSheet(context, new ScheduleModuleSheet(std::move(moduleId), std::move(moduleName)));
    const QVariant result = co_await std::move(shown);
    // The type is tested first because QVariant::toBool() also accepts other types, such as a
    // non-zero number. A sheet dismissed without a result ends in nullopt.
    if (result.typeId() == QMetaType::Bool && result.toBool()) co_return true;
    co_return std::nullopt;
}

void ScheduleModuleSheet::setScheduledAt(const QDateTime& when) {
    when_ = when;
    redraw();
}

void ScheduleModuleSheet::setRepeatRule(const QString& rule) {
    repeat_ = rule;
    redraw();
}

void ScheduleModuleSheet::redraw() {
    whenLabel_->setText(schedule_content::whenLabel(when_));
    // The label's colour depends on when_ and not only on its text, so a repaint is asked for
    // explicitly.
    whenLabel_->update();
    for (ModuleChoiceChip* chip : chips_) chip->setSelected(chip->property("value").toString() == repeat_);
    saveButton_->setLoading(saving_);
    saveButton_->setLabel(saving_ ? QStringLiteral("Saving…") : QStringLiteral("Schedule"));
    saveButton_->setActive(when_.has_value() && !saving_);
}

void ScheduleModuleSheet::pickDateTime() { startTask(QStringLiteral("ScheduleModuleSheet.pick"), scheduleSheetPick(this, when_)); }

void ScheduleModuleSheet::save() {
    // save() is public and can be called without the button, so it repeats the condition that
    // makes the button active.
    if (!when_ || saving_) return;
    saving_ = true;
    redraw();
    // The body is built now, from the current date and rule, so a later change in the sheet does
    // not alter a request already under way.
    startTask(QStringLiteral("ScheduleModuleSheet.save"), scheduleSheetSave(this, moduleId_, schedule_content::body(*when_, repeat_), [this](std::optional<QString> failure) {
                  if (!failure) {
                      // saving_ stays true on this path, so another save() does nothing while the
                      // sheet closes. Only a failure clears it, which lets the user try again with
                      // the same choices.
                      kit_host::close(this, true);
                      return;
                  }
                  saving_ = false;
                  redraw();
                  module_view_parts::snack(this, *failure);
              }));
}
