#pragma once
#include "app/core/app_export.h"
// An AI-written explanation.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The explanation reply of a question.
struct APP_EXPORT GetExplanationModel {
    std::optional<QString> text;

    static GetExplanationModel fromJson(const Json& json);
    Json toJson() const;
};
