// Video bookmarks.

#include "app/helpers/http/api_log_category.h"
#include "app/api_service/api_service.h"
#include "app/api_service/endpoint_kit.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/api_log_category.h"
#include "app/helpers/http/log_redactor.h"

namespace {

// The list inside a reply: "data", else "bookmarks", else "result", else the first list value
// of the object, or the reply itself when it is a list; only objects are taken.
std::optional<QList<Json>> bookmarkList(const Json& reply) {
    const Json* list = nullptr;
    if (reply.is_array()) {
        list = &reply;
    } else if (reply.is_object()) {
        for (const char* key : {"data", "bookmarks", "result"}) {
            if (reply.contains(key) && reply[key].is_array()) {
                list = &reply[key];
                break;
            }
        }
        if (!list) {
            for (const auto& item : reply.items()) {
                if (item.value().is_array()) {
                    list = &item.value();
                    break;
                }
            }
        }
    }
    if (!list) return std::nullopt;
    return endpoint_kit::objectsOf(*list);
}

}  // namespace

QCoro::Task<QList<Json>> ApiService::listVideoBookmarks(QString contentId) const {
    try {
        auto tokenTask = authToken();
        const std::optional<QString> token = co_await std::move(tokenTask);
        if (!token || token->isEmpty()) co_return {};
        const QString base = EndPoints::userVideoBookmarks();
        const QUrl url = contentId.isEmpty() ? QUrl(base) : endpoint_kit::withQuery(base, QStringLiteral("content_id"), contentId);
        auto send = endpoint_kit::shim("GET", url);
        const HttpReply reply = co_await std::move(send);
        qCDebug(lcApi).noquote() << QStringLiteral("listVideoBookmarks status: %1").arg(reply.statusCode);
        qCDebug(lcApi).noquote() << QStringLiteral("listVideoBookmarks body: ") + LogRedactor::body(reply.body).left(500);
        if (reply.statusCode != 200) co_return {};
        const auto list = bookmarkList(decode(reply.body));
        if (!list) {
            qCDebug(lcApi).noquote() << QStringLiteral("listVideoBookmarks: could not find list in response");
            co_return {};
        }
        qCDebug(lcApi).noquote() << QStringLiteral("listVideoBookmarks found %1 items").arg(list->size());
        co_return *list;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << QStringLiteral("listVideoBookmarks error: ") + QString::fromUtf8(e.what());
        co_return {};
    }
}

QCoro::Task<std::optional<Json>> ApiService::createVideoBookmark(QString contentId, std::optional<QString> label,
                                                                 qint64 positionSeconds) const {
    try {
        Json body = Json::object();
        body["content_id"] = contentId.toStdString();
        body["position_seconds"] = positionSeconds;
        if (label) body["label"] = label->toStdString();
        auto send = endpoint_kit::shim("POST", QUrl(EndPoints::userVideoBookmarks()), body);
        const HttpReply reply = co_await std::move(send);
        if (reply.statusCode != 200 && reply.statusCode != 201) {
            // An error body may echo what was sent with the request; only its masked form is logged.
            qCDebug(lcApi).noquote() << QStringLiteral("createVideoBookmark %1: ").arg(reply.statusCode) +
                                      LogRedactor::body(reply.body).left(300);
            co_return std::nullopt;
        }
        Json parsed;
        try {
            parsed = decode(reply.body);
        } catch (const std::exception&) {
            co_return Json{{"saved", true}};
        }
        if (!parsed.is_object()) co_return Json{{"saved", true}};
        if (parsed.contains("data") && parsed["data"].is_object()) co_return parsed["data"];
        co_return parsed;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << QStringLiteral("createVideoBookmark error: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}

QCoro::Task<bool> ApiService::deleteVideoBookmark(QString bookmarkId) const {
    if (bookmarkId.trimmed().isEmpty()) co_return false;  // an empty id names no bookmark
    try {
        auto send = endpoint_kit::shim("DELETE", QUrl(endpoint_kit::path(EndPoints::userVideoBookmarks(), {bookmarkId})));
        const HttpReply reply = co_await std::move(send);
        co_return reply.statusCode == 200;
    } catch (const std::exception& e) {
        qCDebug(lcApi).noquote() << QStringLiteral("deleteVideoBookmark error: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}
