/*
 * Opens a fixed list of shared boxes through SecureHive, once until the flag is reset. Each box is
 * tried on its own, so one that fails does not keep the rest closed. Ready therefore means the
 * pass has finished, not that each box is open.
 */
#include "app/services/storage/hive_boxes.h"

#include "app/services/storage/box_error.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/storage/storage_log.h"

namespace {
bool& ready() {
    static bool flag = false;
    return flag;
}

void openShared(const QString& name) { SecureHive::openBox(name); }
}  // namespace

const QStringList& HiveBoxes::sharedBoxes() {
    static const QStringList names{QStringLiteral("sync_queue"), QStringLiteral("mcq_cache"), QStringLiteral("mock_cache"),
                                   QStringLiteral("downloads"), QStringLiteral("user_progress")};
    return names;
}

bool HiveBoxes::isReady() { return ready(); }

// Open boxes stay open; the next init passes over them through isOpen.
void HiveBoxes::resetForTesting() { ready() = false; }

QCoro::Task<void> HiveBoxes::init() {
    if (ready()) co_return;
    // The sensitive shared boxes need the box key; start-up has normally fetched it already.
    auto hive = SecureHive::init();
    co_await std::move(hive);
    // Another init may have finished during the wait. From here on nothing suspends.
    if (ready()) co_return;
    BoxStore& store = BoxStore::instance();
    for (const QString& name : sharedBoxes()) {
        if (store.isOpen(name)) continue;
        try {
            openShared(name);
            continue;
        } catch (const BoxError& e) {
            // A refusal is about the key state, not damage, so the file must stay in place with
            // its entries.
            if (e.isRefusal()) {
                qCDebug(lcStorage).noquote() << "[HiveBoxes] openBox(" + name + ") refused:" << e.what() << "— left closed";
                continue;
            }
            qCDebug(lcStorage).noquote() << "[HiveBoxes] openBox(" + name + ") failed:" << e.what() << "— nuking + retry";
        } catch (const std::exception& e) {
            qCDebug(lcStorage).noquote() << "[HiveBoxes] openBox(" + name + ") failed:" << e.what() << "— nuking + retry";
        }
        try {
            // The unreadable file is kept beside the new one rather than deleted.
            const QString aside = store.setAsideBox(name);
            qCDebug(lcStorage).noquote() << "[HiveBoxes] unreadable box kept as" << aside;
            openShared(name);
        } catch (const std::exception& e) {
            qCDebug(lcStorage).noquote() << "[HiveBoxes] retry openBox(" + name + ") failed:" << e.what();
        }
    }
    // Set even when a box stayed closed, so a later init does not try it again.
    ready() = true;
}
