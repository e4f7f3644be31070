#pragma once
#include "app/core/app_export.h"
// The error record that the account, profile and notes replies carry under "err".
// Each reply header names it as its own ErrorModel; all of them share this one definition.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace reply_error_model {

// The server's error record: "code" is kept as received (a text such as "ERROR_REGISTER_User"
// or a number such as 11000), so it never fails a read.
struct APP_EXPORT ErrorModel {
    Json code;
    std::optional<QString> message;
    std::optional<Json> params;

    static ErrorModel fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace reply_error_model
