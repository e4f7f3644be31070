#pragma once
#include "app/core/app_export.h"
#include <QList>

#include "app/services/recovery/data_recovery_service.h"

namespace storage_services {

// The ten list calls warmed after a sign-in, in report order: "featured_list",
// "standard_list", "declaration", "mock_test_details", "continue_history", "home_history",
// "offers", "blogs", "bookmarks_all", "notifications". Each runs through its own ApiService and
// discards its result; the cached ones leave their replies in the response cache.
APP_EXPORT QList<DataRecoveryService::WarmupTask> signInWarmups();

}  // namespace storage_services
