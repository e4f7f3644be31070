#pragma once
// One blog article with its comments: the keys of a blog list entry and "comments". Every key is
// optional; a value of another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

namespace get_blog_details_model {

// The article's writer.
struct BlogDetailAuthor {
    std::optional<QString> name;
    std::optional<QString> credentials;
    std::optional<QString> photo;
    std::optional<QString> bio;

    static BlogDetailAuthor fromJson(const Json& json);
    Json toJson() const;
};

// One comment, as the server returns it with the article.
struct BlogComment {
    std::optional<QString> sId;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<QString> text;
    std::optional<QString> status;
    std::optional<QString> createdAt;

    static BlogComment fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace get_blog_details_model

struct GetBlogDetailsModel {
    std::optional<QString> sId;
    std::optional<QString> image;
    std::optional<QString> content;
    std::optional<QString> title;
    std::optional<QString> alias;
    std::optional<QString> blogCategoryId;
    std::optional<QString> blogCategoryName;
    std::optional<qint64> id;
    std::optional<QString> excerpt;
    std::optional<get_blog_details_model::BlogDetailAuthor> author;
    std::optional<qint64> readingTime;
    std::optional<qint64> viewCount;
    std::optional<bool> featured;
    std::optional<QStringList> tags;
    std::optional<QStringList> topicsMentioned;
    std::optional<QStringList> toc;
    std::optional<QString> publishedAt;
    std::optional<QString> status;
    std::optional<QList<get_blog_details_model::BlogComment>> comments;

    static GetBlogDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
