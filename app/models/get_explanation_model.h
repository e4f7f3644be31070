#pragma once
// An AI-written explanation.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The explanation reply of a question.
struct GetExplanationModel {
    std::optional<QString> text;

    static GetExplanationModel fromJson(const Json& json);
    Json toJson() const;
};
