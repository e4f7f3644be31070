#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/core/app_export.h"
#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

// The reviews' and the blog's calls that the main API client does not carry: the published
// reviews (by exam, with a minimum rating), a review sent for moderation, an article's related
// articles, the articles recommended to the signed-in student and a comment on an article.
// Each call is one request through the retrying client; ids and query values are
// percent-encoded. A transport failure throws; nothing is read here: the callers decide what a
// reply means.
class APP_EXPORT ContentFeedApi {
public:
    explicit ContentFeedApi(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // "/Tetsimonial/getAll" without a query: the address the reviews cache is keyed by.
    static QString reviewsPath();
    // The same with "exam" (when not empty) and "min_rating".
    static QString reviewsPath(const QString& exam, int minRating);

    QCoro::Task<HttpReply> reviews(QString exam, int minRating) const;
    QCoro::Task<HttpReply> submitReview(Json body) const;
    QCoro::Task<HttpReply> relatedArticles(QString articleId, int limit) const;
    QCoro::Task<HttpReply> articlesForYou(int limit) const;
    QCoro::Task<HttpReply> postComment(QString articleId, QString text) const;

    // The stored sign-in token, or "".
    QString token() const { return http_.token(); }

private:
    QCoro::Task<HttpReply> send(PlatformRequest request) const;
    PlatformHttp http_;
};
