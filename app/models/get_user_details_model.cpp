#include "app/models/get_user_details_model.h"

GetUserDetailsModel GetUserDetailsModel::fromJson(const Json& json) {
    GetUserDetailsModel m;
    m.resetPasswordOtp = json_kit::text(json, "resetPasswordOtp");
    m.exams = json_kit::textList(json, "exams");
    m.isSignInGoogle = json_kit::boolean(json, "isSignInGoogle");
    m.isActive = json_kit::boolean(json, "isActive");
    m.Image = json_kit::text(json, "Image");
    m.sId = json_kit::text(json, "_id");
    m.currentData = json_kit::text(json, "current_data");
    m.fullname = json_kit::text(json, "fullname");
    m.username = json_kit::text(json, "username");
    m.preparingFor = json_kit::text(json, "preparing_for");
    m.standerdFor = json_kit::text(json, "standerd_for");
    m.standerdId = json_kit::text(json, "standerd_id");
    m.preparingId = json_kit::text(json, "preparing_id");
    m.state = json_kit::text(json, "state");
    m.email = json_kit::text(json, "email");
    m.dateOfBirth = json_kit::text(json, "date_of_birth");
    m.phone = json_kit::text(json, "phone");
    m.createdAt = json_kit::text(json, "created_at");
    m.sid = json_kit::text(json, "sid");
    m.err = json_kit::model<get_user_details_model::ErrorModel>(json, "err");
    return m;
}

Json GetUserDetailsModel::toJson() const {
    Json out = Json::object();
    out["resetPasswordOtp"] = json_kit::write(resetPasswordOtp);
    out["exams"] = json_kit::write(exams);
    out["isSignInGoogle"] = json_kit::write(isSignInGoogle);
    out["isActive"] = json_kit::write(isActive);
    out["Image"] = json_kit::write(Image);
    out["_id"] = json_kit::write(sId);
    out["current_data"] = json_kit::write(currentData);
    out["fullname"] = json_kit::write(fullname);
    out["username"] = json_kit::write(username);
    out["preparing_for"] = json_kit::write(preparingFor);
    out["standerd_for"] = json_kit::write(standerdFor);
    out["standerd_id"] = json_kit::write(standerdId);
    out["preparing_id"] = json_kit::write(preparingId);
    out["state"] = json_kit::write(state);
    out["email"] = json_kit::write(email);
    out["date_of_birth"] = json_kit::write(dateOfBirth);
    out["phone"] = json_kit::write(phone);
    out["created_at"] = json_kit::write(createdAt);
    out["sid"] = json_kit::write(sid);
    out["err"] = json_kit::write(err);
    return out;
}
