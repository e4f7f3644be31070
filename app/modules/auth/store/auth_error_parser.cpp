#include "app/modules/auth/store/auth_error_parser.h"

namespace auth_error_parser_detail {

// A value as text: none and "" count as absent; numbers, flags and maps take their text form.
std::optional<QString> textOf(const Json& raw, const char* key) {
    if (!raw.is_object() || !raw.contains(key)) return std::nullopt;
    const Json& v = raw[key];
    if (v.is_null()) return std::nullopt;
    const QString text = v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
    if (text.isEmpty()) return std::nullopt;
    return text;
}

QString inferredCode(const QString& message) {
    const QString m = message.toLower();
    if (m.contains(QLatin1String("not valid")) && (m.contains(QLatin1String("email")) || m.contains(QLatin1String("phone"))))
        return QStringLiteral("USER_NOT_REGISTERED");
    if (m.contains(QLatin1String("otp has expired")) || m.contains(QLatin1String("otp expired"))) return QStringLiteral("OTP_EXPIRED");
    if (m.contains(QLatin1String("invalid otp"))) return QStringLiteral("INVALID_OTP");
    if (m.contains(QLatin1String("too many"))) return QStringLiteral("RATE_LIMITED");
    return QStringLiteral("UNKNOWN_ERROR");
}

}  // namespace auth_error_parser_detail

AuthErrorResponse AuthErrorResponse::unknown() {
    return AuthErrorResponse{QStringLiteral("UNKNOWN_ERROR"), QString::fromUtf8(AuthErrorParser::kDefaultMessage), std::nullopt,
                             Json::object()};
}

QString AuthErrorResponse::toString() const {
    return QStringLiteral("AuthErrorResponse(code: ") + code + QStringLiteral(", message: ") + message +
           QStringLiteral(", action: ") + action.value_or(QStringLiteral("null")) + QStringLiteral(", params: ") +
           QString::fromStdString(params.dump()) + QLatin1Char(')');
}

AuthErrorResponse AuthErrorParser::fromApi(const Json& raw) {
    using namespace auth_error_parser_detail;
    if (!raw.is_object()) return AuthErrorResponse::unknown();
    AuthErrorResponse out;
    const std::optional<QString> error = textOf(raw, "error");
    out.code = textOf(raw, "code").value_or(error.value_or(QString()));
    out.message = textOf(raw, "message").value_or(error.value_or(QString::fromUtf8(kDefaultMessage)));
    if (out.code.isEmpty()) out.code = inferredCode(out.message);
    out.action = textOf(raw, "action");
    if (raw.contains("params") && raw["params"].is_object()) out.params = raw["params"];
    if (raw.contains("retry_after_s") && !raw["retry_after_s"].is_null() && !out.params.contains("retry_after_s"))
        out.params["retry_after_s"] = raw["retry_after_s"];
    return out;
}
