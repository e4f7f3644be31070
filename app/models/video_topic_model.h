#pragma once
#include "app/core/app_export.h"
// A lecture as a chapter's lecture list shows it.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/annotation_list.h"
#include "app/models/files.h"

// One lecture as a chapter's list shows it: its sources, attached PDF, annotations and the user's
// progress. "ai_thumbnail" is read leniently: only an object is kept, anything else leaves it null.
struct APP_EXPORT VideoTopicModel {
    std::optional<QString> topic;
    std::optional<qint64> id;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;
    std::optional<QString> sId;
    std::optional<qint64> v;
    std::optional<bool> isfeatured;
    std::optional<bool> isCompleted;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> title;
    std::optional<QString> sid;
    std::optional<QString> contentId;
    std::optional<QString> contentType;
    std::optional<QString> videoUrl;
    std::optional<QString> contentUrl;
    std::optional<QString> pdfId;
    std::optional<QString> Pdfcontents;
    std::optional<QString> videoLink;
    std::optional<qint64> duration;
    std::optional<QString> thumbnail;
    std::optional<Json> aiThumbnail;
    std::optional<QString> pausedTime;
    std::optional<QString> categoryId;
    std::optional<bool> notStart;
    std::optional<QList<files::Files>> videoFiles;
    std::optional<QList<files::Download>> downloadVideo;
    std::optional<bool> isBookmark;
    std::optional<QList<AnnotationList>> annotation;
    std::optional<Json> notesAnnotation;
    std::optional<QString> hlsLink;

    static VideoTopicModel fromJson(const Json& json);
    Json toJson() const;
};
