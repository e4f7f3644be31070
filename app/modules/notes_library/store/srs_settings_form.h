#pragma once
#include <QObject>
#include <QPair>
#include <QString>
#include <QCoroTask>
#include <functional>

#include "app/modules/attempt_engine/attempt_engine.h"

class SrsDailyReminderService;
class SrsService;

// The edits of the spaced-review settings screen: the daily target (10 to 100 in steps of 5),
// the reminder switch and time. Edits stay here until `save`; the reminder on the device follows
// the form's own values after every save, stored or not. A failed save keeps the edits and
// says so, instead of reporting the defaults the client answers with as if they were saved.
class SrsSettingsForm : public QObject {
    Q_OBJECT
public:
    struct Source {
        std::function<QCoro::Task<SrsSettings>()> settings;
        std::function<QCoro::Task<SrsSettingsSave>(qint64 target, bool reminderOn, QString time)> update;
        std::function<void(QString time)> scheduleReminder;
        std::function<void()> cancelReminder;
    };
    static Source fromServices(SrsService& srs, SrsDailyReminderService& reminder);

    static constexpr int kMinTarget = 10;
    static constexpr int kMaxTarget = 100;
    static constexpr int kTargetStep = 5;

    // What a save ended with: the message to show and whether it is an error.
    struct SaveOutcome {
        bool saved = false;
        QString message;
    };

    explicit SrsSettingsForm(Source source, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    bool saving() const { return saving_; }
    qint64 dailyTarget() const { return dailyTarget_; }
    bool reminderOn() const { return reminderOn_; }
    QString reminderTime() const { return reminderTime_; }
    // The target as the slider shows it: a stored value outside 10..100 sits at the nearer end.
    int sliderTarget() const;

    void setDailyTarget(qint64 target);
    // One step of 5 up or down, kept within 10..100.
    void stepTarget(int steps);
    void setReminderOn(bool on);
    void setReminderTime(int hour, int minute);

    // "07:05" → (7, 5); a part that is no number reads 8 for the hour and 0 for the minute.
    static QPair<int, int> timeParts(const QString& text);
    static QString timeText(int hour, int minute);

    QCoro::Task<void> load();
    // Nothing while a save is in flight (the outcome then has an empty message).
    QCoro::Task<SaveOutcome> save();

signals:
    void changed();

private:
    Source source_;
    bool loading_ = true;
    bool saving_ = false;
    qint64 dailyTarget_ = 20;
    bool reminderOn_ = true;
    QString reminderTime_ = QStringLiteral("08:00");
};
