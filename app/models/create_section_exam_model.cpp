/*
 * Reads the reply to starting or locking a section and writes it back. The reply can hold one
 * section or several, and fromJson brings both shapes into one list, so code that uses the model
 * deals with a list only. Section and ErrMsg convert their own parts.
 */
#include "app/models/create_section_exam_model.h"

using namespace json_kit;

namespace create_section_exam_model {

Section Section::fromJson(const Json& j) {
    expectObject(j, "Section");
    Section s;
    s.sId = text(j, "_id");
    s.sectionId = text(j, "section_id");
    s.status = text(j, "status");
    return s;
}

Json Section::toJson() const {
    return Json{{"_id", write(sId)}, {"section_id", write(sectionId)}, {"status", write(status)}};
}

ErrMsg ErrMsg::fromJson(const Json& j) {
    expectObject(j, "ErrMsg");
    ErrMsg e;
    e.message = text(j, "message");
    return e;
}

Json ErrMsg::toJson() const { return Json{{"message", write(message)}}; }

}  // namespace create_section_exam_model

CreateSectionExamModel CreateSectionExamModel::fromJson(const Json& j) {
    using create_section_exam_model::Section;
    expectObject(j, "CreateSectionExamModel");
    CreateSectionExamModel m;
    m.sId = text(j, "_id");
    m.userExamId = text(j, "userExam_id");
    const Json& section = valueAt(j, "section");
    // A single object becomes a list of one: {"section": {"_id": "a"}} gives one Section with sId
    // "a". Without this branch the object would reach modelList, which is meant for the list form.
    if (section.is_object()) m.section = QList<Section>{Section::fromJson(section)};
    else m.section = modelList<Section>(j, "section");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.err = model<create_section_exam_model::ErrMsg>(j, "err");
    return m;
}

Json CreateSectionExamModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["userExam_id"] = write(userExamId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    // The list form is written even when a single object was read, so the output need not have the
    // shape of the reply.
    o["section"] = write(section);
    o["err"] = write(err);
    return o;
}
