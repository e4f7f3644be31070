/*
 * Reads and writes the list of tests made from bookmarked questions. BookmarkTestModel reads its
 * count and then its tests through TestData, and both types pass each value through required(), so
 * a read that succeeds leaves no member empty.
 */
#include "app/models/bookmark_test_model.h"

namespace bookmark_test_model {

TestData TestData::fromJson(const Json& json) {
    json_kit::expectObject(json, "TestData");
    TestData m;
    // The members are optional in type, so a TestData built by hand may have gaps; required() is
    // what rules them out after a read.
    m.sId = json_kit::required(json_kit::text(json, "_id"), "_id");
    m.testName = json_kit::required(json_kit::text(json, "testName"), "testName");
    m.description = json_kit::required(json_kit::text(json, "Description"), "Description");
    m.timeDuration = json_kit::required(json_kit::text(json, "time_duration"), "time_duration");
    m.questionCount = json_kit::required(json_kit::integer(json, "questionCount"), "questionCount");
    return m;
}

Json TestData::toJson() const {
    Json json = Json::object();
    json["_id"] = json_kit::write(sId);
    json["testName"] = json_kit::write(testName);
    json["Description"] = json_kit::write(description);
    json["time_duration"] = json_kit::write(timeDuration);
    json["questionCount"] = json_kit::write(questionCount);
    return json;
}

BookmarkTestModel BookmarkTestModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookmarkTestModel");
    BookmarkTestModel m;
    m.bookmarkQCount = json_kit::required(json_kit::integer(json, "bookmarkQCount"), "bookmarkQCount");
    // Needs the key itself, so a reply without "data" fails.
    m.data = json_kit::required(json_kit::modelList<TestData>(json, "data"), "data");
    return m;
}

Json BookmarkTestModel::toJson() const {
    Json json = Json::object();
    json["bookmarkQCount"] = json_kit::write(bookmarkQCount);
    json["data"] = json_kit::write(data);
    return json;
}

}  // namespace bookmark_test_model
