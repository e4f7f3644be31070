#pragma once
#include "app/core/app_export.h"
// The declaration of an exam.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The exam and category a declaration belongs to.
struct APP_EXPORT GetDeclaration {
    std::optional<QString> examId;
    std::optional<QString> categoryId;
    std::optional<QString> examName;
    std::optional<QString> categoryName;

    static GetDeclaration fromJson(const Json& json);
    Json toJson() const;
};
