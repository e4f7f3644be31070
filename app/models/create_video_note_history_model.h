#pragma once
#include "app/core/app_export.h"
// The history record the server creates when a lecture or notes PDF is opened.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT CreateVideoNoteHistoryModel {
    std::optional<QString> sId;
    std::optional<qint64> id;
    std::optional<qint64> v;
    std::optional<QString> contentId;
    std::optional<QString> userId;
    std::optional<QString> contentType;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static CreateVideoNoteHistoryModel fromJson(const Json& json);
    Json toJson() const;
};
