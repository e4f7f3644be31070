#pragma once
#include "app/core/app_export.h"
// The signed-in student's details.
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace get_user_details_model {
using ErrorModel = reply_error_model::ErrorModel;
}

// The signed-in student's profile. "resetPasswordOtp" is a code: never logged.
struct APP_EXPORT GetUserDetailsModel {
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
    std::optional<QString> standerdFor;
    std::optional<QString> standerdId;
    std::optional<QString> preparingId;
    std::optional<QString> state;
    std::optional<QString> email;
    std::optional<QString> dateOfBirth;
    std::optional<QString> phone;
    std::optional<QString> createdAt;
    std::optional<QString> sid;
    std::optional<get_user_details_model::ErrorModel> err;

    static GetUserDetailsModel fromJson(const Json& json);
    Json toJson() const;
};
