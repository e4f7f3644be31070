#include "app/modules/auth/store/connection_check.h"

#include <QPointer>

#include "app/core/network/internet_store.h"
#include "app/modules/auth/store/auth_log.h"

QCoro::Task<bool> confirmOnline(InternetStore* store) {
    QPointer<InternetStore> guard(store);
    try {
        auto check = store->checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcAuth).noquote() << "connectivity check failed:" << authErrorText(e);
    }
    co_return guard && guard->isConnected();
}
