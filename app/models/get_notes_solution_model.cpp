#include "app/models/get_notes_solution_model.h"

GetNotesSolutionModel GetNotesSolutionModel::fromJson(const Json& json) {
    GetNotesSolutionModel m;
    m.Notes = json_kit::text(json, "Notes");
    m.sId = json_kit::text(json, "_id");
    m.questionId = json_kit::text(json, "question_id");
    m.err = json_kit::model<get_notes_solution_model::ErrorModel>(json, "err");
    return m;
}

Json GetNotesSolutionModel::toJson() const {
    Json out = Json::object();
    out["Notes"] = json_kit::write(Notes);
    out["_id"] = json_kit::write(sId);
    out["question_id"] = json_kit::write(questionId);
    out["err"] = json_kit::write(err);
    return out;
}
