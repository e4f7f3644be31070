#pragma once
#include "app/core/app_export.h"
// The reply of registering a new account.
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace signup_with_phone_model {
using ErrorModel = reply_error_model::ErrorModel;
}

// The new user's record. "resetPasswordOtp" is a code: never logged.
struct APP_EXPORT UsersModel {
    std::optional<QString> resetPasswordOtp;
    std::optional<QStringList> exams;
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

    static UsersModel fromJson(const Json& json);
    Json toJson() const;
};

// The new account and its sign-in token (never logged).
struct APP_EXPORT UserDataModel {
    std::optional<UsersModel> user;
    std::optional<QString> token;

    static UserDataModel fromJson(const Json& json);
    Json toJson() const;
};

// The reply of registering a new account.
struct APP_EXPORT SignupWithPhoneModel {
    std::optional<bool> created;
    std::optional<signup_with_phone_model::ErrorModel> err;
    std::optional<UserDataModel> data;

    static SignupWithPhoneModel fromJson(const Json& json);
    Json toJson() const;
};
