#pragma once
#include "app/core/app_export.h"
// One blog article with its comments: the keys of a blog list entry and "comments". Every key is
// optional; a value of another kind fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/get_blogs_list_model.h"
#include "app/models/json_kit.h"

namespace get_blog_details_model {

// The article's writer: the same four keys as a list entry's writer.
using BlogDetailAuthor = get_blogs_list_model::BlogAuthor;

// One comment, as the server returns it with the article.
struct APP_EXPORT BlogComment {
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

// A blog list entry's keys, then the article's comments.
struct APP_EXPORT GetBlogDetailsModel : GetBlogsListModel {
    std::optional<QList<get_blog_details_model::BlogComment>> comments;

    static GetBlogDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
