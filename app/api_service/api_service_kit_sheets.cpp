// Calls made by the shared sheets of the UI kit that no feature group owns.
#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/helpers/service_roots.h"

using namespace endpoint_kit;

QCoro::Task<std::optional<Json>> ApiService::bulkBookmarkFromMock(QString attemptId, QString filter) const {
    try {
        const QUrl url(ServiceRoots::apiRoot() + QStringLiteral("/bookmarks/unified/bulk-from-mock"));
        const Json body{{"attempt_id", attemptId.toStdString()}, {"filter", filter.toStdString()}};
        auto send = shim("POST", url, body, Mode::WhenPresent);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode < 200 || reply.statusCode > 299) co_return std::nullopt;
        const Json decoded = decode(reply.body);
        if (!decoded.is_object() || !decoded.contains("data") || !decoded["data"].is_object()) co_return std::nullopt;
        co_return decoded["data"];
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << QStringLiteral("UnifiedBookmarksService.bulkBookmarkFromMock: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}
