/*
 * Reads the reply to an exam creation and writes it back, with the nested error handled by its own
 * small class. The outer model holds both the attempt's fields and the error, and the same
 * fromJson serves success and failure.
 */
#include "app/models/create_exam_model.h"

using namespace json_kit;

namespace create_exam_model {

errMsg errMsg::fromJson(const Json& json) {
    expectObject(json, "errMsg");
    errMsg e;
    e.message = text(json, "message");
    return e;
}

Json errMsg::toJson() const {
    Json o = Json::object();
    o["message"] = write(message);
    return o;
}

}  // namespace create_exam_model

CreateExamModel CreateExamModel::fromJson(const Json& j) {
    expectObject(j, "CreateExamModel");
    CreateExamModel m;
    // The score stays a Json number, so 7 remains an integer and 7.5 a real instead of both being
    // forced into one type.
    m.score = number(j, "score");
    m.isAttemptcount = integer(j, "isAttemptcount");
    // This is an optional bool: one that holds false still tests as true in a condition, so
    // callers have to look at the value inside.
    m.isPractice = boolean(j, "isPractice");
    m.sId = text(j, "_id");
    m.examId = text(j, "exam_id");
    m.startTime = text(j, "start_time");
    m.endTime = text(j, "end_time");
    m.userId = text(j, "user_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.id = integer(j, "id");
    // Nothing here checks "err" against "_id"; a caller tells a refused creation from a new
    // attempt by which of the two is set.
    m.err = model<create_exam_model::errMsg>(j, "err");
    return m;
}

Json CreateExamModel::toJson() const {
    Json o = Json::object();
    o["score"] = write(score);
    o["isAttemptcount"] = write(isAttemptcount);
    o["isPractice"] = write(isPractice);
    o["_id"] = write(sId);
    o["exam_id"] = write(examId);
    o["start_time"] = write(startTime);
    o["end_time"] = write(endTime);
    o["user_id"] = write(userId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["id"] = write(id);
    o["err"] = write(err);
    return o;
}
