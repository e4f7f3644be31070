#pragma once
#include "app/core/app_export.h"
// The reply of sending or verifying a sign-in code. "token" is the sign-in token: code that
// holds this model never logs it.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace login_with_phone_model {
using ErrorModel = reply_error_model::ErrorModel;
}

struct APP_EXPORT LoginWithPhoneModel {
    std::optional<QString> message;
    std::optional<QString> token;
    std::optional<QString> error;
    std::optional<bool> isActive;
    std::optional<login_with_phone_model::ErrorModel> err;

    static LoginWithPhoneModel fromJson(const Json& json);
    Json toJson() const;
};
