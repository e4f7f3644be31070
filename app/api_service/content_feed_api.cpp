#include "app/api_service/content_feed_api.h"

#include <stdexcept>

QString ContentFeedApi::reviewsPath() { return QStringLiteral("/Tetsimonial/getAll"); }

QString ContentFeedApi::reviewsPath(const QString& exam, int minRating) {
    QString path = reviewsPath() + QLatin1Char('?');
    if (!exam.isEmpty()) path += QStringLiteral("exam=") + PlatformHttp::q(exam) + QLatin1Char('&');
    return path + QStringLiteral("min_rating=") + QString::number(minRating);
}

QCoro::Task<HttpReply> ContentFeedApi::send(PlatformRequest request) const {
    auto task = http_.send(std::move(request));
    std::optional<HttpReply> reply = co_await std::move(task);
    if (!reply) throw std::runtime_error("timed out");
    co_return std::move(*reply);
}

QCoro::Task<HttpReply> ContentFeedApi::reviews(QString exam, int minRating) const {
    PlatformRequest r = PlatformRequest::get(reviewsPath(exam, minRating));
    r.withToken = false;
    co_return co_await send(std::move(r));
}

QCoro::Task<HttpReply> ContentFeedApi::submitReview(Json body) const {
    co_return co_await send(PlatformRequest::post(QStringLiteral("/testimonials/submit"), PlatformHttp::encode(body)));
}

QCoro::Task<HttpReply> ContentFeedApi::relatedArticles(QString articleId, int limit) const {
    PlatformRequest r =
        PlatformRequest::get(QStringLiteral("/blog/related/") + PlatformHttp::seg(articleId) + QStringLiteral("?limit=") + QString::number(limit));
    r.withToken = false;
    co_return co_await send(std::move(r));
}

QCoro::Task<HttpReply> ContentFeedApi::articlesForYou(int limit) const {
    co_return co_await send(PlatformRequest::get(QStringLiteral("/blog/for-you?limit=") + QString::number(limit)));
}

QCoro::Task<HttpReply> ContentFeedApi::postComment(QString articleId, QString text) const {
    const Json body{{"text", text.toStdString()}};
    co_return co_await send(
        PlatformRequest::post(QStringLiteral("/blog/") + PlatformHttp::seg(articleId) + QStringLiteral("/comment"), PlatformHttp::encode(body)));
}
