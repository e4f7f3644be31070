#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/helpers/http/http_message.h"

// A whole request (retries included) raced against one limit of clock time.
class APP_EXPORT RequestTimeLimit {
public:
    // Waits at most `limitMs` for the request: nothing when the limit passes first (the request
    // is left to finish on its own and its reply is dropped); otherwise its reply, or its
    // failure rethrown.
    static QCoro::Task<std::optional<HttpReply>> within(QCoro::Task<HttpReply> request, qint64 limitMs);
};
