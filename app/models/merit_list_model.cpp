#include "app/models/merit_list_model.h"

MeritListModel MeritListModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "MeritListModel");
    MeritListModel m;
    m.examId = json_kit::text(json, "exam_id");
    m.fullname = json_kit::text(json, "fullname");
    m.score = json_kit::real(json, "score");
    m.rank = json_kit::integer(json, "rank");
    m.inCorrect = json_kit::integer(json, "inCorrect");
    m.skipped = json_kit::integer(json, "skipped");
    m.correct = json_kit::integer(json, "correct");
    m.isMyRank = json_kit::boolean(json, "isMyRank");
    return m;
}

Json MeritListModel::toJson() const {
    Json json = Json::object();
    json["exam_id"] = json_kit::write(examId);
    json["fullname"] = json_kit::write(fullname);
    json["score"] = json_kit::write(score);
    json["rank"] = json_kit::write(rank);
    json["inCorrect"] = json_kit::write(inCorrect);
    json["skipped"] = json_kit::write(skipped);
    json["correct"] = json_kit::write(correct);
    json["isMyRank"] = json_kit::write(isMyRank);
    return json;
}
