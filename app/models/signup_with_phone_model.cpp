#include "app/models/signup_with_phone_model.h"

UsersModel UsersModel::fromJson(const Json& json) {
    UsersModel m;
    m.resetPasswordOtp = json_kit::text(json, "resetPasswordOtp");
    m.exams = json_kit::textList(json, "exams");
    m.isActive = json_kit::boolean(json, "isActive");
    m.Image = json_kit::text(json, "Image");
    m.sId = json_kit::text(json, "_id");
    m.currentData = json_kit::text(json, "current_data");
    m.fullname = json_kit::text(json, "fullname");
    m.username = json_kit::text(json, "username");
    m.preparingFor = json_kit::text(json, "preparing_for");
    m.email = json_kit::text(json, "email");
    m.dateOfBirth = json_kit::text(json, "date_of_birth");
    m.phone = json_kit::text(json, "phone");
    m.createdAt = json_kit::text(json, "created_at");
    return m;
}

Json UsersModel::toJson() const {
    Json out = Json::object();
    out["resetPasswordOtp"] = json_kit::write(resetPasswordOtp);
    out["exams"] = json_kit::write(exams);
    out["isActive"] = json_kit::write(isActive);
    out["Image"] = json_kit::write(Image);
    out["_id"] = json_kit::write(sId);
    out["current_data"] = json_kit::write(currentData);
    out["fullname"] = json_kit::write(fullname);
    out["username"] = json_kit::write(username);
    out["preparing_for"] = json_kit::write(preparingFor);
    out["email"] = json_kit::write(email);
    out["date_of_birth"] = json_kit::write(dateOfBirth);
    out["phone"] = json_kit::write(phone);
    out["created_at"] = json_kit::write(createdAt);
    return out;
}

UserDataModel UserDataModel::fromJson(const Json& json) {
    UserDataModel m;
    m.user = json_kit::model<UsersModel>(json, "user");
    m.token = json_kit::text(json, "token");
    return m;
}

Json UserDataModel::toJson() const {
    Json out = Json::object();
    out["user"] = json_kit::write(user);
    out["token"] = json_kit::write(token);
    return out;
}

SignupWithPhoneModel SignupWithPhoneModel::fromJson(const Json& json) {
    SignupWithPhoneModel m;
    m.created = json_kit::boolean(json, "created");
    m.err = json_kit::model<signup_with_phone_model::ErrorModel>(json, "err");
    m.data = json_kit::model<UserDataModel>(json, "data");
    return m;
}

Json SignupWithPhoneModel::toJson() const {
    Json out = Json::object();
    out["created"] = json_kit::write(created);
    out["err"] = json_kit::write(err);
    out["data"] = json_kit::write(data);
    return out;
}
