/*
 * Turns custom keys and errors into calls on the crash reporter's platform channel. Both public
 * methods build an argument map and go through send, the one place where exceptions are caught, so
 * awaiting a report doesn't throw a channel failure.
 */
#include "app/services/platform/crash_reporter.h"

#include <QVariantMap>
#include <exception>

#include "app/services/platform/platform_log.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

QCoro::Task<void> CrashReporter::setCustomKey(QString key, QVariant value) const {
    auto sent = send(QStringLiteral("setCustomKey"), QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
    co_await std::move(sent);
}

QCoro::Task<void> CrashReporter::recordError(QString message, QString stack, QString reason, bool fatal) const {
    QVariantMap arguments{{QStringLiteral("message"), message}, {QStringLiteral("fatal"), fatal}, {QStringLiteral("reason"), reason}};
    // An empty stack is left out of the map instead of being sent as empty text.
    if (!stack.isEmpty()) arguments.insert(QStringLiteral("stack"), stack);
    auto sent = send(QStringLiteral("recordError"), arguments);
    co_await std::move(sent);
}

QCoro::Task<void> CrashReporter::send(QString method, QVariantMap arguments) const {
    try {
        // The channel lives in the coroutine's frame, so it lasts until the awaited call has
        // finished.
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kFirebaseCrashlytics), messenger_);
        auto call = channel.invoke(method, arguments);
        co_await std::move(call);
    } catch (const std::exception& e) {
        qCDebug(lcPlatform).noquote() << QStringLiteral("CrashReporter.") + method + QStringLiteral(" dropped: ") + QString::fromUtf8(e.what());
    }
}
