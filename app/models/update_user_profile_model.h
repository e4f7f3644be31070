#pragma once
#include "app/core/app_export.h"
// The reply of a profile update.
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace update_user_profile_model {
using ErrorModel = reply_error_model::ErrorModel;
}

// The updated user of a profile update. "resetPasswordOtp" is never logged.
struct APP_EXPORT UserProfile {
    std::optional<QString> resetPasswordOtp;
    std::optional<QStringList> exams;
    std::optional<bool> isSignInGoogle;
    std::optional<bool> isActive;
    std::optional<QString> Image;
    std::optional<QString> sId;
    std::optional<QString> currentData;
    std::optional<QString> fullname;
    std::optional<QString> username;
    std::optional<QString> preparingFor;
    std::optional<QString> email;
    std::optional<QString> dateOfBirth;
    std::optional<QString> phone;
    std::optional<QString> createdAt;
    std::optional<QString> sid;

    static UserProfile fromJson(const Json& json);
    Json toJson() const;
};

// The reply of a profile update; the app reads only "msg".
struct APP_EXPORT UpdateUserProfileModel {
    std::optional<QString> msg;
    std::optional<UserProfile> data;
    std::optional<update_user_profile_model::ErrorModel> err;

    static UpdateUserProfileModel fromJson(const Json& json);
    Json toJson() const;
};
