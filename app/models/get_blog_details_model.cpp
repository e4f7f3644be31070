#include "app/models/get_blog_details_model.h"

using namespace json_kit;

namespace get_blog_details_model {

BlogDetailAuthor BlogDetailAuthor::fromJson(const Json& j) {
    expectObject(j, "BlogDetailAuthor");
    BlogDetailAuthor m;
    m.name = text(j, "name");
    m.credentials = text(j, "credentials");
    m.photo = text(j, "photo");
    m.bio = text(j, "bio");
    return m;
}

Json BlogDetailAuthor::toJson() const {
    Json o = Json::object();
    o["name"] = write(name);
    o["credentials"] = write(credentials);
    o["photo"] = write(photo);
    o["bio"] = write(bio);
    return o;
}

BlogComment BlogComment::fromJson(const Json& j) {
    expectObject(j, "BlogComment");
    BlogComment m;
    // The member "text" hides the reader of the same name, so the readers are named in full.
    m.sId = json_kit::text(j, "_id");
    m.name = json_kit::text(j, "name");
    m.image = json_kit::text(j, "image");
    m.text = json_kit::text(j, "text");
    m.status = json_kit::text(j, "status");
    m.createdAt = json_kit::text(j, "created_at");
    return m;
}

Json BlogComment::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["name"] = write(name);
    o["image"] = write(image);
    o["text"] = write(text);
    o["status"] = write(status);
    o["created_at"] = write(createdAt);
    return o;
}

}  // namespace get_blog_details_model

using namespace get_blog_details_model;

GetBlogDetailsModel GetBlogDetailsModel::fromJson(const Json& j) {
    expectObject(j, "GetBlogDetailsModel");
    GetBlogDetailsModel m;
    m.sId = text(j, "_id");
    m.image = text(j, "Image");
    m.content = text(j, "content");
    m.title = text(j, "title");
    m.alias = text(j, "alias");
    m.blogCategoryId = text(j, "blogCategory_id");
    m.blogCategoryName = text(j, "blogCategoryName");
    m.id = integer(j, "id");
    m.excerpt = text(j, "excerpt");
    m.author = model<get_blog_details_model::BlogDetailAuthor>(j, "author");
    m.readingTime = integer(j, "reading_time");
    m.viewCount = integer(j, "view_count");
    m.featured = boolean(j, "featured");
    m.tags = textList(j, "tags");
    m.topicsMentioned = textList(j, "topics_mentioned");
    m.toc = textList(j, "toc");
    m.publishedAt = text(j, "published_at");
    m.status = text(j, "status");
    m.comments = modelList<get_blog_details_model::BlogComment>(j, "comments");
    return m;
}

Json GetBlogDetailsModel::toJson() const {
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
    o["comments"] = write(comments);
    return o;
}
