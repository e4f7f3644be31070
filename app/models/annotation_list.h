#pragma once
#include "app/core/app_export.h"
// An annotation of a lecture's PDF.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One annotation of the PDF attached to a lecture. "bounds" is the server's text, not numbers.
struct APP_EXPORT AnnotationList {
    std::optional<QString> annotationType;
    std::optional<QString> bounds;
    std::optional<qint64> pageNumber;
    std::optional<QString> text;

    static AnnotationList fromJson(const Json& json);
    Json toJson() const;
};
