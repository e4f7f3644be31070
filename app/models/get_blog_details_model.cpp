#include "app/models/get_blog_details_model.h"

using namespace json_kit;

namespace get_blog_details_model {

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
    m.readArticle(j);
    m.comments = modelList<BlogComment>(j, "comments");
    return m;
}

Json GetBlogDetailsModel::toJson() const {
    Json o = Json::object();
    writeArticle(o);
    o["comments"] = write(comments);
    return o;
}
