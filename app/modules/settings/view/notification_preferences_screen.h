#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QTime>
#include <QWidget>

class AccountInfoCard;
class KitSwitch;
class KitText;
class NotificationPrefs;
class LiveClassNotificationService;
class QStackedLayout;
namespace settings_parts { class SettingsRow; }

// "notificationpreferences": which kinds of notification the app may show, when the daily
// review reminder comes and how long before a live class its reminder comes. Each switch is
// stored at once and handed to the push filter, which copies the set to the server 2 s after
// the last change.
class NotificationPreferencesScreen : public QWidget {
    Q_OBJECT
public:
    // The administrators' push diagnostics, or null (not an administrator, or not answered yet).
    AccountInfoCard* adminCard() const { return adminCard_; }
    explicit NotificationPreferencesScreen(QWidget* parent = nullptr);

    // The lead times a live-class reminder may have.
    static const QList<int>& leadTimes();

    bool loaded() const { return loaded_; }
    bool toggle(const QString& key) const { return toggles_.value(key, true); }
    QTime reminderTime() const { return reminder_; }
    int leadMinutes() const { return lead_; }
    KitSwitch* toggleSwitch(const QString& key) const { return switches_.value(key); }
    settings_parts::SettingsRow* reminderRow() const { return reminderRow_; }
    settings_parts::SettingsRow* leadRow() const { return leadRow_; }
    // A switch flipped by the student.
    void setToggle(const QString& key, bool on);
    // A reminder time or lead time chosen in their pickers.
    void applyReminderTime(const QTime& time);
    QCoro::Task<void> applyLeadMinutes(int minutes);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build(QWidget* body);
    void load();
    void save(const QString& key, bool value);
    void refresh();
    QCoro::Task<void> pickTime();
    QCoro::Task<void> pickLeadTime();
    QCoro::Task<void> showAdminCard();

    QWidget* adminSlot_ = nullptr;
    AccountInfoCard* adminCard_ = nullptr;
    QPointer<NotificationPrefs> prefs_;
    QPointer<LiveClassNotificationService> liveClasses_;
    QStackedLayout* stack_ = nullptr;
    QHash<QString, bool> toggles_;
    QHash<QString, KitSwitch*> switches_;
    QTime reminder_{20, 0};
    int lead_ = 5;
    bool loaded_ = false;
    bool started_ = false;
    settings_parts::SettingsRow* reminderRow_ = nullptr;
    settings_parts::SettingsRow* leadRow_ = nullptr;
    KitText* liveSubtitle_ = nullptr;
};
