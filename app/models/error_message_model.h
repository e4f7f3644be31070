#pragma once
// An error text and message of the account requests.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

struct ErrorMessageModel {
    std::optional<QString> error;
    std::optional<QString> message;

    static ErrorMessageModel fromJson(const Json& json);
    Json toJson() const;
};
