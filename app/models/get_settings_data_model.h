#pragma once
#include "app/core/app_export.h"
// The server's app settings: support contacts and printed-notes texts.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/reply_error_model.h"

namespace get_settings_data_model {
using ErrorModel = reply_error_model::ErrorModel;
}

struct APP_EXPORT GetSettingsDataModel {
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> sId;
    std::optional<qint64> attempt;
    std::optional<get_settings_data_model::ErrorModel> err;
    std::optional<QString> hardCopyOff;
    std::optional<QString> hardCopydes;

    static GetSettingsDataModel fromJson(const Json& json);
    Json toJson() const;
};
