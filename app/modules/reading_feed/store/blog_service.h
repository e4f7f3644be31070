#pragma once
#include <QCoroTask>
#include <QList>

#include "app/api_service/content_feed_api.h"
#include "app/models/get_blogs_list_model.h"

// The blog's calls beside the article list and the article: related articles, the articles
// recommended to the signed-in student, and a comment. None throws: every failure is the empty
// list or false, with a log line; signed out, "for you" and a comment send nothing.
class BlogService {
public:
    static constexpr int kRelatedLimit = 4;
    static constexpr int kForYouLimit = 5;

    explicit BlogService(ContentFeedApi api = ContentFeedApi()) : api_(std::move(api)) {}

    QCoro::Task<QList<GetBlogsListModel>> related(QString articleId) const;
    QCoro::Task<QList<GetBlogsListModel>> forYou() const;
    QCoro::Task<bool> submitComment(QString articleId, QString text) const;

    // The articles of a 200 reply's "data" list (non-objects skipped; one malformed article
    // empties the result).
    static QList<GetBlogsListModel> readList(const HttpReply& reply);

private:
    ContentFeedApi api_;
};
