/*
 * Awaits a store's connection check and then reads its flag through a QPointer, because the store
 * can be destroyed while the coroutine is suspended.
 */
#include "app/modules/checkout/store/store_online.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/core/network/internet_store.h"

Q_LOGGING_CATEGORY(lcCheckoutOnline, "pelskora.checkout.connection")

QCoro::Task<bool> storeOnline(InternetStore* store) {
    QPointer<InternetStore> self(store);
    try {
        auto check = store->checkConnectionStatus();
        co_await std::move(check);
    } catch (const std::exception& e) {
        qCDebug(lcCheckoutOnline) << "connection check failed:" << e.what();
    }
    co_return self && self->isConnected();
}
