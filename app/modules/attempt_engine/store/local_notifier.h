#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// The platform's local-notification facility as the reminders use it: one pending notification
// per id, shown at its moment.
class APP_EXPORT LocalNotifier {
public:
    virtual ~LocalNotifier() = default;
    // Prepares the facility; throws when it cannot be used.
    virtual void initialize() = 0;
    // Replaces any pending notification with this id.
    virtual void schedule(int id, const QDateTime& at, const QString& title, const QString& body) = 0;
    virtual void cancel(int id) = 0;
};

// The desktop facility: a timer on the app clock per pending notification, while the program
// runs. When one falls due it is handed to the presenter (the module shows it on the desktop)
// and, for a daily notification, armed again for the same time the next day.
class APP_EXPORT TimerLocalNotifier : public LocalNotifier {
public:
    using Presenter = std::function<void(const QString& title, const QString& body)>;

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    void initialize() override {}
    void schedule(int id, const QDateTime& at, const QString& title, const QString& body) override;
    void cancel(int id) override { pending_.erase(id); }

    // The moment a notification is pending for, if any.
    std::optional<QDateTime> pendingAt(int id) const;
    int pendingCount() const { return int(pending_.size()); }

private:
    struct Pending {
        QDateTime at;
        QString title;
        QString body;
        std::unique_ptr<QObject> timer;
    };
    void arm(int id);
    std::map<int, Pending> pending_;
    Presenter presenter_;
};
