/*
 * Holds the edited review settings between a load and a save, and reaches the services through the
 * functions of a `Source`. Loading overwrites the fields, the setters change them and signal only
 * on a real change, and saving sends them and then sets or cancels the device's reminder. Load and
 * save are coroutines that may outlive the form, so both check that it still exists after their
 * wait.
 */
#include "app/modules/notes_library/store/srs_settings_form.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>

#include "app/modules/attempt_engine/attempt_engine.h"

SrsSettingsForm::Source SrsSettingsForm::fromServices(SrsService& srs, SrsDailyReminderService& reminder) {
    QPointer<SrsService> service(&srs);
    // Held as a plain pointer, unlike the guarded service above: the reminder service must outlive
    // the returned `Source`.
    SrsDailyReminderService* reminders = &reminder;
    Source s;
    s.settings = [service]() -> QCoro::Task<SrsSettings> {
        // With the service gone, default settings are answered, and the update below answers a
        // default result.
        if (!service) co_return SrsSettings{};
        auto call = service->getSettings();
        co_return co_await std::move(call);
    };
    s.update = [service](qint64 target, bool on, QString time) -> QCoro::Task<SrsSettingsSave> {
        if (!service) co_return SrsSettingsSave{};
        auto call = service->updateSettings(target, on, std::move(time));
        co_return co_await std::move(call);
    };
    s.scheduleReminder = [reminders](QString time) { reminders->schedule(time); };
    s.cancelReminder = [reminders] { reminders->cancel(); };
    return s;
}

SrsSettingsForm::SrsSettingsForm(Source source, QObject* parent) : QObject(parent), source_(std::move(source)) {}

// The clamp runs on 64 bits before the cast, so a huge stored target ends at 100 instead of being
// cut to fit an int.
int SrsSettingsForm::sliderTarget() const { return int(std::clamp<qint64>(dailyTarget_, kMinTarget, kMaxTarget)); }

void SrsSettingsForm::setDailyTarget(qint64 target) {
    if (target == dailyTarget_) return;
    dailyTarget_ = target;
    emit changed();
}

void SrsSettingsForm::stepTarget(int steps) {
    // From a stored value off the grid the first step lands on it.
    const int base = (sliderTarget() / kTargetStep) * kTargetStep;
    // A stored 23 counts as 20, so a step up gives 25 and a step down 15. At 100 a step up changes
    // nothing and sends no signal.
    setDailyTarget(std::clamp(base + steps * kTargetStep, kMinTarget, kMaxTarget));
}

void SrsSettingsForm::setReminderOn(bool on) {
    if (on == reminderOn_) return;
    reminderOn_ = on;
    emit changed();
}

void SrsSettingsForm::setReminderTime(int hour, int minute) {
    const QString text = timeText(hour, minute);
    // Texts are compared, so a stored "8:00" differs from "08:00" and is replaced.
    if (text == reminderTime_) return;
    reminderTime_ = text;
    emit changed();
}

// Parts are parsed but not checked against a range. "7" gives (7, 0), "x:30" gives (8, 30) and an
// empty text (8, 0).
QPair<int, int> SrsSettingsForm::timeParts(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    bool ok = false;
    int hour = parts.value(0).toInt(&ok);
    if (!ok) hour = 8;
    int minute = 0;
    if (parts.size() > 1) {
        minute = parts.at(1).toInt(&ok);
        if (!ok) minute = 0;
    }
    return {hour, minute};
}

QString SrsSettingsForm::timeText(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

QCoro::Task<void> SrsSettingsForm::load() {
    QPointer<SrsSettingsForm> self(this);
    auto read = source_.settings();
    const SrsSettings settings = co_await std::move(read);
    // The form may be destroyed while the settings are read; its members must not be touched then.
    if (!self) co_return;
    dailyTarget_ = settings.dailyTarget;
    reminderTime_ = settings.reminderTime;
    reminderOn_ = settings.reminderEnabled;
    loading_ = false;
    emit changed();
}

QCoro::Task<SrsSettingsForm::SaveOutcome> SrsSettingsForm::save() {
    if (saving_) co_return SaveOutcome{};
    QPointer<SrsSettingsForm> self(this);
    saving_ = true;
    // Sent before the wait, so that listeners see `saving()` turn true.
    emit changed();
    auto update = source_.update(dailyTarget_, reminderOn_, reminderTime_);
    const SrsSettingsSave result = co_await std::move(update);
    if (!self) co_return SaveOutcome{};
    saving_ = false;
    // The device's reminder follows the form, whether or not the server stored it.
    if (reminderOn_) {
        // The two reminder functions may be left empty; `settings` and `update` are called without
        // a test and must be set.
        if (source_.scheduleReminder) source_.scheduleReminder(reminderTime_);
    } else if (source_.cancelReminder) {
        source_.cancelReminder();
    }
    emit changed();
    if (!result.saved)
        co_return SaveOutcome{false, QStringLiteral("Couldn't save your settings. Check your connection and try again.")};
    // The number comes from the answer to the save, not from the form's field.
    co_return SaveOutcome{true, QStringLiteral("Saved · target %1").arg(result.settings.dailyTarget)};
}
