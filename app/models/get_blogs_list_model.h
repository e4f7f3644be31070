#pragma once
#include "app/core/app_export.h"
// One article of the blog list. Every key is optional; a value of another kind (a number where
// text is expected, a non-text table-of-contents entry) fails the read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

namespace get_blogs_list_model {

// The article's writer.
struct APP_EXPORT BlogAuthor {
    std::optional<QString> name;
    std::optional<QString> credentials;
    std::optional<QString> photo;
    std::optional<QString> bio;

    static BlogAuthor fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace get_blogs_list_model

struct APP_EXPORT GetBlogsListModel {
    std::optional<QString> sId;
    std::optional<QString> image;
    std::optional<QString> content;
    std::optional<QString> title;
    std::optional<QString> alias;
    std::optional<QString> blogCategoryId;
    std::optional<QString> blogCategoryName;
    std::optional<qint64> id;
    std::optional<QString> excerpt;
    std::optional<get_blogs_list_model::BlogAuthor> author;
    std::optional<qint64> readingTime;
    std::optional<qint64> viewCount;
    std::optional<bool> featured;
    std::optional<QStringList> tags;
    std::optional<QStringList> topicsMentioned;
    std::optional<QStringList> toc;
    std::optional<QString> publishedAt;
    std::optional<QString> status;

    static GetBlogsListModel fromJson(const Json& json);
    Json toJson() const;

protected:
    // The article's keys, shared with the article read on its own (which adds its comments).
    void readArticle(const Json& json);
    void writeArticle(Json& out) const;
};
