#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

// Who may see the QA tools: the signed-in user's id compared with the configured admin ids.
// This only decides what the client shows; the server refuses every admin write of a
// non-admin account on its own.
class APP_EXPORT AdminAccess {
public:
    // False without a user id, else whether the id is one of the admin ids.
    static QCoro::Task<bool> isAllowed();
    // "user_id" (or, when absent, "userId") when not empty, else the id inside the token.
    static QCoro::Task<std::optional<QString>> currentUserId();
    // The user id in a sign-in token's payload: the part of "key" before its first ":", else
    // the first non-empty of "_id", "id", "userId", "user_id". Never fails.
    static std::optional<QString> userIdFromJwt(const std::optional<QString>& token);
};
