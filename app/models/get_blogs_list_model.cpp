#include "app/models/get_blogs_list_model.h"

using namespace json_kit;

namespace get_blogs_list_model {

BlogAuthor BlogAuthor::fromJson(const Json& j) {
    expectObject(j, "BlogAuthor");
    BlogAuthor m;
    m.name = text(j, "name");
    m.credentials = text(j, "credentials");
    m.photo = text(j, "photo");
    m.bio = text(j, "bio");
    return m;
}

Json BlogAuthor::toJson() const {
    Json o = Json::object();
    o["name"] = write(name);
    o["credentials"] = write(credentials);
    o["photo"] = write(photo);
    o["bio"] = write(bio);
    return o;
}

}  // namespace get_blogs_list_model

using namespace get_blogs_list_model;

GetBlogsListModel GetBlogsListModel::fromJson(const Json& j) {
    expectObject(j, "GetBlogsListModel");
    GetBlogsListModel m;
    m.sId = text(j, "_id");
    m.image = text(j, "Image");
    m.content = text(j, "content");
    m.title = text(j, "title");
    m.alias = text(j, "alias");
    m.blogCategoryId = text(j, "blogCategory_id");
    m.blogCategoryName = text(j, "blogCategoryName");
    m.id = integer(j, "id");
    m.excerpt = text(j, "excerpt");
    m.author = model<get_blogs_list_model::BlogAuthor>(j, "author");
    m.readingTime = integer(j, "reading_time");
    m.viewCount = integer(j, "view_count");
    m.featured = boolean(j, "featured");
    m.tags = textList(j, "tags");
    m.topicsMentioned = textList(j, "topics_mentioned");
    m.toc = textList(j, "toc");
    m.publishedAt = text(j, "published_at");
    m.status = text(j, "status");
    return m;
}

Json GetBlogsListModel::toJson() const {
    Json o = Json::object();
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
    return o;
}
