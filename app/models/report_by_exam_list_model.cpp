/*
 * Converts one row of the attempted-exam list between Json and optional members, with the same
 * keys on both sides. A row that lacks a key still loads with that member unset, and toJson gives
 * the key back as null, which reads as unset again.
 */
#include "app/models/report_by_exam_list_model.h"

using namespace json_kit;

ReportByExamListModel ReportByExamListModel::fromJson(const Json& j) {
    expectObject(j, "ReportByExamListModel");
    ReportByExamListModel m;
    m.score = number(j, "score");
    m.isAttemptcount = integer(j, "isAttemptcount");
    // The row's own id, distinct from exam_id below, which names the exam that was attempted.
    m.sId = text(j, "_id");
    m.examId = text(j, "exam_id");
    m.startTime = text(j, "start_time");
    m.endTime = text(j, "end_time");
    m.userId = text(j, "user_id");
    m.createdAt = text(j, "created_at");
    m.examName = text(j, "exam_name");
    m.declarationTime = text(j, "declarationTime");
    m.isDeclaration = boolean(j, "isDeclaration");
    return m;
}

Json ReportByExamListModel::toJson() const {
    Json o = Json::object();
    o["score"] = write(score);
    o["isAttemptcount"] = write(isAttemptcount);
    o["_id"] = write(sId);
    o["exam_id"] = write(examId);
    o["start_time"] = write(startTime);
    o["end_time"] = write(endTime);
    o["user_id"] = write(userId);
    o["created_at"] = write(createdAt);
    o["exam_name"] = write(examName);
    o["declarationTime"] = write(declarationTime);
    o["isDeclaration"] = write(isDeclaration);
    return o;
}
