#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>

// Prepares the platform's notification channels once per process, when notifications are
// allowed. Channels (named groups with their own sound and importance that the user can
// silence one by one) exist on other platforms only: the desktop's local-notifications facility
// has no part that manages them, so preparing them creates nothing here and only marks the
// work done.
class APP_EXPORT NotificationChannelsService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QCoro::Task<void> initialise();
    bool initialised() const { return initialised_; }

private:
    bool initialised_ = false;
};
