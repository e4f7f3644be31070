#include "app/services/notifications/notification_channels_service.h"

QCoro::Task<void> NotificationChannelsService::initialise() {
    if (initialised_) co_return;
    // The desktop facility offers no channel manager, so there is nothing to create.
    initialised_ = true;
    co_return;
}
