#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// A refused sign-in step as the screens act on it: a stable code, the message the student sees,
// the server's optional follow-up action and its parameters (with "retry_after_s" lifted in).
struct APP_EXPORT AuthErrorResponse {
    QString code;
    QString message;
    std::optional<QString> action;
    Json params = Json::object();

    static AuthErrorResponse unknown();
    bool isNotRegistered() const { return code == QLatin1String("USER_NOT_REGISTERED"); }
    bool isDeleted() const { return code == QLatin1String("ERROR_REGISTER_User") || code == QLatin1String("USER_DELETED"); }
    bool isRateLimited() const { return code == QLatin1String("RATE_LIMITED") || code == QLatin1String("OTP_LOCKED"); }
    // "AuthErrorResponse(code: …, message: …, action: …, params: …)"
    QString toString() const;
};

// Turns any refusal map into an AuthErrorResponse; never fails. The code comes from "code" or
// "error", else it is inferred from the wording of the message.
class APP_EXPORT AuthErrorParser {
public:
    static constexpr const char* kDefaultMessage = "Something went wrong. Please try again in a moment.";
    static AuthErrorResponse fromApi(const Json& raw);
};
