#pragma once
#include "app/core/app_export.h"
// The value type of a sign-up-store slot that nothing fills.
#include "app/models/json_kit.h"

// No reply is read into this record, so it has no members and no reader; it answers toJson like
// every model, with an empty map.
struct APP_EXPORT SignupModel {
    Json toJson() const { return Json::object(); }
};
