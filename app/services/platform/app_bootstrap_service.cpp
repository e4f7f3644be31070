/*
 * Provides a start-up coroutine that completes without suspending.
 */
#include "app/services/platform/app_bootstrap_service.h"

QCoro::Task<void> AppBootstrapService::start() {
    co_return;
}
