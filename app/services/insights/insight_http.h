#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

namespace exam_insights {

// A GET under the API root with the token as given (the platform takes it without a scheme
// word): the reply object when the status is 200 and its "success" is the literal true; nothing
// for any other status, a body that is not a JSON object, a transport failure or a time-out.
// Each try has the retry rule's own 30 s; no limit is laid over the tries together.
// The call runs on its own copy of `http`, so the caller may be gone before the reply comes.
APP_EXPORT QCoro::Task<std::optional<Json>> fetchSuccessObject(PlatformHttp http, QString token, QString path);

}  // namespace exam_insights
