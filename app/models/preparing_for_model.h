/*
 * Holds one exam stream as a plain record of optional members, so a missing value stays distinct
 * from an empty text.
 */
#pragma once
#include "app/core/app_export.h"
// An exam stream a student can prepare for.
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace preparing_for_model {
using ErrorModel = reply_error_model::ErrorModel;
}

struct APP_EXPORT PreparingForModel {
    std::optional<QString> sId;
    std::optional<QString> preparingFor;
    std::optional<QString> createdAt;
    // The error is a nested record of the shared reply type, not a message text.
    std::optional<preparing_for_model::ErrorModel> err;
    std::optional<QStringList> checkbox;

    static PreparingForModel fromJson(const Json& json);
    Json toJson() const;
};
