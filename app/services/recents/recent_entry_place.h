#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// Where a recent video or notes PDF sits in the catalogue: its topic, subcategory and category.
// Both recent entries carry these six optional texts, stored under the same keys and in this
// order.
struct APP_EXPORT RecentEntryPlace {
    std::optional<QString> topicId;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryId;
    std::optional<QString> subcategoryName;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;

protected:
    // Strict: a value that is neither text nor null throws json_kit::ModelReadError.
    void readPlace(const Json& object);
    // Appends the six keys (null when unset) to `object`.
    void writePlace(Json& object) const;
};
