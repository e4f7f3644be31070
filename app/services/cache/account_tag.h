#pragma once
#include "app/core/app_export.h"
#include <QString>

// Who the answers of the account-bound caches belong to. The tag is derived from the sign-in
// token (never kept in clear), so an answer stored for one account is never looked up for
// another; an unusable token (empty, or a scheme word without a value) has no tag at all and
// such a caller is treated as signed out.
class APP_EXPORT AccountTag {
public:
    // The token when it can be sent as "Authorization", else the empty text.
    static QString usableToken(const QString& token);
    // A short one-way tag of a usable token; the empty text for an unusable one.
    static QString of(const QString& token);
};
