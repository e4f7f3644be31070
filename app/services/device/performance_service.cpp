#include "app/services/device/performance_service.h"

#include <QVariantMap>

#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

QCoro::Task<void> invokeQuietly(QString method, QVariantMap args) {
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kFirebasePerformance));
        auto task = channel.invoke(std::move(method), QVariant(args));
        co_await std::move(task);
    } catch (...) {
        // Monitoring is optional: its failures never reach the traced call.
    }
}

}  // namespace

QCoro::Task<void> PerformanceService::startTrace(QString name) {
    return invokeQuietly(QStringLiteral("startTrace"), QVariantMap{{QStringLiteral("name"), name}});
}

QCoro::Task<void> PerformanceService::setAttribute(QString name, QString attribute, QString value) {
    return invokeQuietly(QStringLiteral("putAttribute"),
                         QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("attribute"), attribute}, {QStringLiteral("value"), value}});
}

QCoro::Task<void> PerformanceService::stopTrace(QString name) {
    return invokeQuietly(QStringLiteral("stopTrace"), QVariantMap{{QStringLiteral("name"), name}});
}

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
