#pragma once
#include "app/core/app_export.h"
// A chapter mark of a lecture.
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One chapter mark of a lecture: where the chapter starts, in whole seconds.
struct APP_EXPORT VideoChapterizationListModel {
    std::optional<QString> uri;
    std::optional<QString> title;
    std::optional<qint64> timecode;

    static VideoChapterizationListModel fromJson(const Json& json);
    Json toJson() const;
};
