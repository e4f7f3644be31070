/*
 * Decides whether the signed-in user is one of the configured admins, working from what the
 * preferences hold. The check awaits the user id, which comes from a stored value first and from
 * the payload of the stored token otherwise, then looks it up in the set that AppBuildSettings
 * builds. Without an id the answer is false and the set is not read.
 */
#include "app/helpers/admin_access.h"

#include "app/helpers/app_build_settings.h"
#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"

namespace {

// Claims may be numbers: 42 is dumped as "42", which can then match an id from the text setting.
QString textOfValue(const Json& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_null()) return {};
    return QString::fromStdString(v.dump());
}

}  // namespace

QCoro::Task<bool> AdminAccess::isAllowed() {
    auto find = currentUserId();
    const std::optional<QString> id = co_await std::move(find);
    if (!id) co_return false;
    co_return AppBuildSettings::adminUserIds().contains(*id);
}

QCoro::Task<std::optional<QString>> AdminAccess::currentUserId() {
    const Preferences& prefs = Preferences::instance();
    std::optional<QString> stored = prefs.getString(QStringLiteral("user_id"));
    // An empty "user_id" still counts as present, so "userId" is not tried and the token decides.
    if (!stored) stored = prefs.getString(QStringLiteral("userId"));
    if (stored && !stored->isEmpty()) co_return stored;
    co_return userIdFromJwt(prefs.getString(QStringLiteral("token")));
}

std::optional<QString> AdminAccess::userIdFromJwt(const std::optional<QString>& token) {
    if (!token || token->isEmpty()) return std::nullopt;
    try {
        const QStringList parts = token->split(QLatin1Char('.'));
        if (parts.size() < 2) return std::nullopt;
        QString payload = parts[1];
        // JWT segments use the URL-safe Base64 alphabet without padding, but the decoder runs with
        // the standard one. A payload of 10 characters gets two "=" to reach 12.
        payload.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
        while (payload.size() % 4 != 0) payload += QLatin1Char('=');
        const auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return std::nullopt;
        const Json claims = json_kit::parse(decoded.decoded);
        if (!claims.is_object()) return std::nullopt;
        const QString key = claims.contains("key") ? textOfValue(claims["key"]) : QString();
        if (key.contains(QLatin1Char(':'))) return key.section(QLatin1Char(':'), 0, 0);
        for (const char* name : {"_id", "id", "userId", "user_id"}) {
            if (!claims.contains(name)) continue;
            const QString value = textOfValue(claims[name]);
            if (!value.isEmpty()) return value;
        }
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}
