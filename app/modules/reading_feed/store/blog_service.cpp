/*
 * Sends the blog's requests through the API object and reduces each reply to a list of articles or
 * a yes or no. related() and forYou() both pass their reply to readList(), which may throw; each
 * call awaits and parses inside its own try block, so a failed request and an unreadable body end
 * the same way, logged and with an empty result.
 */
#include "app/modules/reading_feed/store/blog_service.h"

#include <QLoggingCategory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcBlogService, "pelskora.reading_feed.blog")

namespace {

void logBlogFailure(const char* operation, const std::exception& e) {
    qCWarning(lcBlogService).noquote() << QStringLiteral("BlogService.%1 error: ").arg(QLatin1String(operation)) + QString::fromUtf8(e.what());
}

}  // namespace

// A status other than 200 gives an empty list, but a 200 reply that is not JSON throws, so a
// direct caller must be ready to catch.
QList<GetBlogsListModel> BlogService::readList(const HttpReply& reply) {
    if (reply.statusCode != 200) return {};
    const Json body = json_kit::parse(reply.body);
    if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
    QList<GetBlogsListModel> out;
    for (const Json& item : json_kit::asArray(json_kit::valueAt(body, "data")))
        if (item.is_object()) out.append(GetBlogsListModel::fromJson(item));
    return out;
}

// The id is taken by value so that it lives in the coroutine's frame while the request is awaited.
QCoro::Task<QList<GetBlogsListModel>> BlogService::related(QString articleId) const {
    try {
        auto request = api_.relatedArticles(articleId, kRelatedLimit);
        co_return readList(co_await std::move(request));
    } catch (const std::exception& e) {
        logBlogFailure("related", e);
        co_return {};
    }
}

QCoro::Task<QList<GetBlogsListModel>> BlogService::forYou() const {
    if (api_.token().isEmpty()) co_return {};
    try {
        auto request = api_.articlesForYou(kForYouLimit);
        co_return readList(co_await std::move(request));
    } catch (const std::exception& e) {
        logBlogFailure("forYou", e);
        co_return {};
    }
}

QCoro::Task<bool> BlogService::submitComment(QString articleId, QString text) const {
    if (api_.token().isEmpty()) co_return false;
    try {
        auto request = api_.postComment(articleId, text);
        const HttpReply reply = co_await std::move(request);
        const Json body = json_kit::parse(reply.body);
        if (body.is_discarded()) throw std::runtime_error("reply is not JSON");
        const Json& success = json_kit::valueAt(body, "success");
        // The body's flag decides, not the HTTP status. The type is tested before the value is
        // read, so "success" given as the text "true" or the number 1 counts as false.
        co_return success.is_boolean() && success.get<bool>();
    } catch (const std::exception& e) {
        logBlogFailure("submitComment", e);
        co_return false;
    }
}
