#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QObject>
#include <QStringList>

class Preferences;

// Two small local records of the live classes: the classes joined (one entry per class per
// day, newest first, at most 200) and the classes the student asked to be reminded of (meeting
// number → class start). No failure reaches the caller.
class APP_EXPORT LiveClassService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxAttendance = 200;
    static constexpr const char* kAttendanceKey = "live_class_v1_attendance";
    static constexpr const char* kRemindersKey = "live_class_v1_reminders";

    explicit LiveClassService(Preferences* preferences = nullptr, QObject* parent = nullptr);

    void recordAttendance(const QString& meetingNumber, const QString& topic);
    void setReminder(const QString& meetingNumber, const QDateTime& start);
    void cancelReminder(const QString& meetingNumber);
    bool isReminded(const QString& meetingNumber) const;
    QStringList remindedMeetingIds() const;
    // The class start kept for a reminder, when readable.
    std::optional<QDateTime> reminderStart(const QString& meetingNumber) const;

    // "20250307" for the 7th of March 2025 (the date's own fields).
    static QString yyyymmdd(const QDateTime& when);

signals:
    void remindersChanged();

private:
    Preferences& prefs() const;
    Preferences* preferences_;
};
