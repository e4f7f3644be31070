#include "app/services/platform/app_bootstrap_service.h"

AppBootstrapService& AppBootstrapService::instance() {
    static AppBootstrapService service;
    return service;
}

QCoro::Task<void> AppBootstrapService::start() {
    co_return;
}
