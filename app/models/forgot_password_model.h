#pragma once
#include "app/core/app_export.h"
// The reply of a password reset request. "token" is never logged.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace forgot_password_model {
using ErrorModel = reply_error_model::ErrorModel;
}

struct APP_EXPORT ForgotPasswordModel {
    std::optional<QString> message;
    std::optional<QString> token;
    std::optional<QString> error;
    std::optional<forgot_password_model::ErrorModel> err;

    static ForgotPasswordModel fromJson(const Json& json);
    Json toJson() const;
};
