#include "app/models/get_blogs_list_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

namespace get_blogs_list_model {

constexpr auto kBlogAuthorFields = std::make_tuple(
    field(&BlogAuthor::name, "name"),
    field(&BlogAuthor::credentials, "credentials"),
    field(&BlogAuthor::photo, "photo"),
    field(&BlogAuthor::bio, "bio"));

BlogAuthor BlogAuthor::fromJson(const Json& j) {
    return model_fields::read<BlogAuthor>(j, "BlogAuthor", kBlogAuthorFields);
}

Json BlogAuthor::toJson() const { return model_fields::write(*this, kBlogAuthorFields); }

}  // namespace get_blogs_list_model

using namespace get_blogs_list_model;

GetBlogsListModel GetBlogsListModel::fromJson(const Json& j) {
    expectObject(j, "GetBlogsListModel");
    GetBlogsListModel m;
    m.readArticle(j);
    return m;
}

Json GetBlogsListModel::toJson() const {
    Json o = Json::object();
    writeArticle(o);
    return o;
}

void GetBlogsListModel::readArticle(const Json& j) {
    sId = text(j, "_id");
    image = text(j, "Image");
    content = text(j, "content");
    title = text(j, "title");
    alias = text(j, "alias");
    blogCategoryId = text(j, "blogCategory_id");
    blogCategoryName = text(j, "blogCategoryName");
    id = integer(j, "id");
    excerpt = text(j, "excerpt");
    author = model<BlogAuthor>(j, "author");
    readingTime = integer(j, "reading_time");
    viewCount = integer(j, "view_count");
    featured = boolean(j, "featured");
    tags = textList(j, "tags");
    topicsMentioned = textList(j, "topics_mentioned");
    toc = textList(j, "toc");
    publishedAt = text(j, "published_at");
    status = text(j, "status");
}

void GetBlogsListModel::writeArticle(Json& o) const {
    o["_id"] = write(sId);
    o["Image"] = write(image);
    o["content"] = write(content);
    o["title"] = write(title);
    o["alias"] = write(alias);
    o["blogCategory_id"] = write(blogCategoryId);
    o["blogCategoryName"] = write(blogCategoryName);
    o["id"] = write(id);
    o["excerpt"] = write(excerpt);
    o["author"] = write(author);
    o["reading_time"] = write(readingTime);
    o["view_count"] = write(viewCount);
    o["featured"] = write(featured);
    o["tags"] = write(tags);
    o["topics_mentioned"] = write(topicsMentioned);
    o["toc"] = write(toc);
    o["published_at"] = write(publishedAt);
    o["status"] = write(status);
}
