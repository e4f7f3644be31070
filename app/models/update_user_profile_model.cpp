/*
 * Maps the reply to a profile update to and from JSON. The user inside it is driven by a table
 * that serves both directions, while the outer reply is read and written by hand, key by key.
 */
#include "app/models/update_user_profile_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// sId and sid are separate members that differ only in case: the first belongs to "_id", the
// second to "sid".
constexpr auto kUserProfileFields = std::make_tuple(
    field(&UserProfile::resetPasswordOtp, "resetPasswordOtp"),
    field(&UserProfile::exams, "exams"),
    field(&UserProfile::isSignInGoogle, "isSignInGoogle"),
    field(&UserProfile::isActive, "isActive"),
    field(&UserProfile::Image, "Image"),
    field(&UserProfile::sId, "_id"),
    field(&UserProfile::currentData, "current_data"),
    field(&UserProfile::fullname, "fullname"),
    field(&UserProfile::username, "username"),
    field(&UserProfile::preparingFor, "preparing_for"),
    field(&UserProfile::email, "email"),
    field(&UserProfile::dateOfBirth, "date_of_birth"),
    field(&UserProfile::phone, "phone"),
    field(&UserProfile::createdAt, "created_at"),
    field(&UserProfile::sid, "sid"));

UserProfile UserProfile::fromJson(const Json& json) {
    return model_fields::readFields<UserProfile>(json, kUserProfileFields);
}

// The result includes "resetPasswordOtp", so the rule against logging that value covers this JSON
// too.
Json UserProfile::toJson() const { return model_fields::write(*this, kUserProfileFields); }

// None of the three parts is wrapped in required. A new key must be added both here and in toJson.
UpdateUserProfileModel UpdateUserProfileModel::fromJson(const Json& json) {
    UpdateUserProfileModel m;
    m.msg = json_kit::text(json, "msg");
    m.data = json_kit::model<UserProfile>(json, "data");
    m.err = json_kit::model<update_user_profile_model::ErrorModel>(json, "err");
    return m;
}

Json UpdateUserProfileModel::toJson() const {
    Json out = Json::object();
    out["msg"] = json_kit::write(msg);
    out["data"] = json_kit::write(data);
    out["err"] = json_kit::write(err);
    return out;
}
