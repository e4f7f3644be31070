#include "app/services/storage/secure_storage.h"

#include <QVariantMap>

#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {
// The plug-in's methods: "read"/"write"/"delete" with {"key", "value"}.
constexpr auto kChannel = engine::channels::kSecureStorage;

engine::MethodChannel channel() { return engine::MethodChannel(QString::fromLatin1(kChannel)); }
}  // namespace

QString SecureStorage::channelName() { return QString::fromLatin1(kChannel); }

QCoro::Task<std::optional<QString>> SecureStorage::read(QString key) {
    const engine::MethodChannel ch = channel();
    auto task = ch.invoke(QStringLiteral("read"), QVariantMap{{QStringLiteral("key"), key}});
    const QVariant value = co_await std::move(task);
    if (!value.isValid() || value.isNull()) co_return std::nullopt;
    co_return value.toString();
}

QCoro::Task<void> SecureStorage::write(QString key, QString value) {
    const engine::MethodChannel ch = channel();
    auto task = ch.invoke(QStringLiteral("write"),
                          QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
    co_await std::move(task);
}

QCoro::Task<void> SecureStorage::remove(QString key) {
    const engine::MethodChannel ch = channel();
    auto task = ch.invoke(QStringLiteral("delete"), QVariantMap{{QStringLiteral("key"), key}});
    co_await std::move(task);
}
