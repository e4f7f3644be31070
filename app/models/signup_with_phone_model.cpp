/*
 * Maps the registration reply between JSON and records. The two inner records each keep one table
 * of member and key pairs that serves both reading and writing, so the directions cannot drift
 * apart. The outer reply is mapped by hand, so a key changed in its reader must be changed in its
 * writer too.
 */
#include "app/models/signup_with_phone_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A tuple, not an array, because the members differ in type: text, a text list and a flag.
constexpr auto kUsersModelFields = std::make_tuple(
    field(&UsersModel::resetPasswordOtp, "resetPasswordOtp"),
    field(&UsersModel::exams, "exams"),
    field(&UsersModel::isActive, "isActive"),
    field(&UsersModel::Image, "Image"),
    field(&UsersModel::sId, "_id"),
    field(&UsersModel::currentData, "current_data"),
    field(&UsersModel::fullname, "fullname"),
    field(&UsersModel::username, "username"),
    field(&UsersModel::preparingFor, "preparing_for"),
    field(&UsersModel::email, "email"),
    field(&UsersModel::dateOfBirth, "date_of_birth"),
    field(&UsersModel::phone, "phone"),
    field(&UsersModel::createdAt, "created_at"));

UsersModel UsersModel::fromJson(const Json& json) {
    return model_fields::readFields<UsersModel>(json, kUsersModelFields);
}

// The result carries resetPasswordOtp, so it must stay out of logs just like the record.
Json UsersModel::toJson() const { return model_fields::write(*this, kUsersModelFields); }

constexpr auto kUserDataModelFields = std::make_tuple(
    field(&UserDataModel::user, "user"),
    field(&UserDataModel::token, "token"));

UserDataModel UserDataModel::fromJson(const Json& json) {
    return model_fields::readFields<UserDataModel>(json, kUserDataModelFields);
}

// The token is written out here, so the same logging rule holds.
Json UserDataModel::toJson() const { return model_fields::write(*this, kUserDataModelFields); }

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
