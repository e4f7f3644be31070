#pragma once
#include <QString>
#include <optional>

#include "sandbox/src/reply.h"
#include "sandbox/src/router.h"
#include "sandbox/src/sandbox_state.h"

namespace sandbox {

// The signed-in user of a request: the "Authorization" header holds the token exactly as the
// sign-in reply gave it (an optional "Bearer " is tolerated). Answers 401 and returns nothing
// when the token is missing or unknown.
inline std::optional<QString> signedInUser(SandboxState& state, const Request& req, Response& r) {
    QString token = QString::fromUtf8(req.header("authorization")).trimmed();
    if (token.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive)) token = token.mid(7).trimmed();
    const QString userId = token.isEmpty() ? QString() : state.userIdForToken(token);
    const Json* user = userId.isEmpty() ? nullptr : state.accounts().user(userId);
    if (!user || AccountBook::isDeleted(*user)) {
        reply::json(r, Json{{"success", false}, {"message", "Unauthorized: sign in again"}}, Status::Unauthorized);
        return std::nullopt;
    }
    return userId;
}

}  // namespace sandbox
