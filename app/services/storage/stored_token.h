#pragma once
#include "app/core/app_export.h"
#include <QString>

#include "app/helpers/http/http_message.h"

// The sign-in token as the preferences mirror it under "token", for the requests that send it
// exactly as stored (no scheme word) and leave the header out when there is none.
class APP_EXPORT StoredToken {
public:
    // The stored token; empty when none is stored.
    static QString value();
    // `headers` with "Authorization" set to the stored token, when there is one.
    static HttpHeaders authorize(HttpHeaders headers = {});
};
