/*
 * Sends the trace commands to the monitoring plug-in over a method channel. startTrace yields the
 * handle that the later attribute and stop calls need, and invokeQuietly sits under all three so
 * that a failed call looks like an empty answer.
 */
#include "app/services/device/performance_service.h"

#include <QVariantMap>

#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

QCoro::Task<QVariant> invokeQuietly(QString method, QVariantMap args) {
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kFirebasePerformance));
        auto task = channel.invoke(std::move(method), QVariant(args));
        // A failure that arrives while the call is pending is caught only because the await sits
        // inside the try block.
        co_return co_await std::move(task);
    } catch (...) {
        // Monitoring is optional: its failures never reach the traced call.
        co_return QVariant();
    }
}

}  // namespace

QCoro::Task<std::optional<qint64>> PerformanceService::startTrace(QString name) {
    auto task = invokeQuietly(QStringLiteral("startTrace"), QVariantMap{{QStringLiteral("name"), name}});
    const QVariant handle = co_await std::move(task);
    bool ok = false;
    const qint64 value = handle.toLongLong(&ok);
    // An invalid answer or text that is not a number leaves no handle, and the later calls then
    // return at once without using the channel.
    co_return ok && handle.isValid() ? std::optional<qint64>(value) : std::nullopt;
}

QCoro::Task<void> PerformanceService::setAttribute(std::optional<qint64> handle, QString attribute, QString value) {
    if (!handle) co_return;
    auto task = invokeQuietly(QStringLiteral("putAttribute"), QVariantMap{{QStringLiteral("handle"), *handle},
                                                                         {QStringLiteral("name"), attribute},
                                                                         {QStringLiteral("value"), value}});
    co_await std::move(task);
}

QCoro::Task<void> PerformanceService::stopTrace(std::optional<qint64> handle) {
    if (!handle) co_return;
    auto task = invokeQuietly(QStringLiteral("stopTrace"), QVariantMap{{QStringLiteral("handle"), *handle}});
    co_await std::move(task);
}

// The pointer must hold an exception, because rethrowing it is how its type is found; trackApiCall
// calls this only after a failure.
QString PerformanceService::errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const engine::ChannelError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
