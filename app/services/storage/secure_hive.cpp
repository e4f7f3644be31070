#include "app/services/storage/secure_hive.h"
#include "app/core/signal_wait.h"

#include <QObject>
#include <QCoroSignal>

#include "app/services/storage/box.h"
#include "app/services/storage/box_cipher.h"
#include "app/services/storage/box_error.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/secure_storage.h"
#include "app/services/storage/storage_log.h"

namespace {
struct HiveState {
    QByteArray key;
    bool lasting = false;
    bool initializing = false;
    bool memoryBoxLogged = false;
};

HiveState& state() {
    static HiveState s;
    return s;
}

// Lets a second `init` that arrives while the first is still waiting wait for it.
class InitDone : public QObject {
    Q_OBJECT
signals:
    void done();
};

InitDone& initDone() {
    static InitDone* gate = new InitDone();
    return *gate;
}

QString l1(const char* s) { return QString::fromLatin1(s); }
}  // namespace

const QStringList& SecureHive::sensitiveBoxes() {
    static const QStringList names{
        QStringLiteral("sync_queue"),  QStringLiteral("user_progress"), QStringLiteral("vozaza_data"),
        QStringLiteral("error_book_data"), QStringLiteral("brain_data"), QStringLiteral("annotations"),
        QStringLiteral("bookmarks"),   QStringLiteral("conflict_log"),  QStringLiteral("auth_data")};
    return names;
}

bool SecureHive::isSensitive(const QString& name) { return sensitiveBoxes().contains(BoxStore::normalizedName(name)); }

bool SecureHive::hasKey() { return !state().key.isEmpty(); }

bool SecureHive::keyIsLasting() { return state().lasting; }

void SecureHive::resetForTesting() { state() = HiveState{}; }

QCoro::Task<void> SecureHive::init() {
    if (hasKey()) co_return;
    if (state().initializing) {
        SignalWait done(&initDone(), &InitDone::done);
        co_await done;
        co_return;
    }
    state().initializing = true;
    auto bootstrap = bootstrapKey();
    co_await std::move(bootstrap);
    auto migration = migrateIfNeeded();
    co_await std::move(migration);
    state().initializing = false;
    emit initDone().done();
}

QCoro::Task<void> SecureHive::bootstrapKey() {
    try {
        auto read = SecureStorage::read(l1(kKeyEntry));
        const std::optional<QString> stored = co_await std::move(read);
        if (!stored) {
            const QByteArray key = BoxCipher::randomBytes(BoxCipher::kKeySize);
            auto write = SecureStorage::write(l1(kKeyEntry), QString::fromLatin1(key.toBase64()));
            co_await std::move(write);
            state().key = key;
        } else {
            auto decoded = QByteArray::fromBase64Encoding(stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded || decoded.decoded.size() != BoxCipher::kKeySize)
                throw std::runtime_error("stored box key is not 32 bytes of Base64");
            state().key = decoded.decoded;
        }
        state().lasting = true;
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureHive] key bootstrap failed:" << e.what() << "— using in-memory key";
        state().key = BoxCipher::randomBytes(BoxCipher::kKeySize);
        state().lasting = false;
    }
}

int SecureHive::sealIfPlain(const QString& name) {
    if (BoxStore::instance().storedSealState(name) != std::optional<bool>(false)) return -1;
    return BoxStore::instance().sealPlainBox(name, state().key);
}

QCoro::Task<void> SecureHive::migrateIfNeeded() {
    BoxStore& store = BoxStore::instance();
    Box* settings = nullptr;
    try {
        settings = &store.openBox(l1(kSettingsBox));
        if (settings->get(l1(kMigratedFlag)) == Json(true)) co_return;
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureHive] settings box open failed:" << e.what();
    }
    if (!keyIsLasting()) {
        // Sealing with a key that dies with the process would make the entries unreadable at
        // the next start; the boxes stay as they are until the real key can be read.
        qCDebug(lcStorage).noquote() << "[SecureHive] migration postponed: no lasting key";
        co_return;
    }
    for (const QString& name : sensitiveBoxes()) {
        if (!store.boxExists(name) || store.isOpen(name)) continue;
        try {
            const int count = sealIfPlain(name);
            if (count < 0) continue;  // already sealed: never reopened plain
            store.openBox(name, state().key);
            qCDebug(lcStorage).noquote() << "[SecureHive] migrated" << name << QStringLiteral("(%1 entries)").arg(count);
        } catch (const std::exception& e) {
            qCDebug(lcStorage).noquote() << "[SecureHive] migration failed for" << name + QStringLiteral(":") << e.what();
        }
    }
    try {
        if (!settings) settings = &store.openBox(l1(kSettingsBox));
        settings->put(l1(kMigratedFlag), true);
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[SecureHive] flag write failed:" << e.what();
    }
}

Box& SecureHive::openBox(const QString& name) {
    BoxStore& store = BoxStore::instance();
    if (!isSensitive(name)) return store.openBox(name);
    if (!hasKey()) throw BoxError(BoxError::Kind::NoKey, QStringLiteral("box %1 needs the box key; init has not run").arg(name));
    if (Box* open = store.box(name)) return store.openBox(name, open->isSealed() ? state().key : QByteArray());
    if (!keyIsLasting()) {
        if (store.boxExists(name)) return store.openBox(name, state().key);  // refused unless sealed with this key
        if (!state().memoryBoxLogged) {
            qCDebug(lcStorage).noquote() << "[SecureHive] no lasting key: new sensitive boxes live in memory for this run";
            state().memoryBoxLogged = true;
        }
        return store.openMemoryBox(name, state().key);
    }
    const int count = sealIfPlain(name);
    if (count >= 0) qCDebug(lcStorage).noquote() << "[SecureHive] migrated" << name << QStringLiteral("(%1 entries)").arg(count);
    return store.openBox(name, state().key);
}

#include "secure_hive.moc"
