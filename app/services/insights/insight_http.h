#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

namespace exam_insights {

// Limit on one insight call, retries included.
inline constexpr qint64 kInsightTimeoutMs = 30'000;

// A GET under the API root with the token as given (the platform takes it without a scheme
// word): the reply object when the status is 200 and its "success" is the literal true; nothing
// for any other status, a body that is not a JSON object, a transport failure or a time-out.
// The call runs on its own copy of `http`, so the caller may be gone before the reply comes.
APP_EXPORT QCoro::Task<std::optional<Json>> fetchSuccessObject(PlatformHttp http, QString token, QString path);

}  // namespace exam_insights
