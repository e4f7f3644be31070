#pragma once
#include "app/core/app_export.h"
// A notes PDF as the topic lists show it.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// One mark on a notes PDF; "bounds" is the marked area as the server encodes it.
struct APP_EXPORT AnnotationData {
    std::optional<QString> annotationType;
    std::optional<QString> bounds;
    std::optional<qint64> pageNumber;
    std::optional<QString> text;

    static AnnotationData fromJson(const Json& json);
    Json toJson() const;
};

// One notes PDF. Its factory also keeps "thumbnail" when it is an object; the writer leaves it out.
struct APP_EXPORT NotesTopicModel {
    std::optional<qint64> id;
    std::optional<QString> topicId;
    std::optional<QString> sId;
    std::optional<QString> topic;
    std::optional<QString> categoryName;
    std::optional<QString> subcategoryName;
    std::optional<QString> topicName;
    std::optional<QString> subcategoryId;
    std::optional<QString> videoUrl;
    std::optional<QString> contentUrl;
    std::optional<QString> bannerImg;
    std::optional<QString> description;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> sid;
    std::optional<bool> isfeatured;
    std::optional<QString> contentType;
    std::optional<QString> categoryId;
    std::optional<qint64> v;
    std::optional<qint64> pageNumber;
    std::optional<QString> title;
    std::optional<bool> isCompleted;
    std::optional<bool> isBookmark;
    std::optional<bool> isPaused;
    std::optional<bool> notStart;
    std::optional<QList<AnnotationData>> annotation;
    std::optional<Json> notesAnnotation;
    std::optional<QString> pdfProvider;
    std::optional<QString> pdfCdnUrl;
    std::optional<qint64> pdfCdnVersion;
    std::optional<Json> thumbnail;

    static NotesTopicModel fromJson(const Json& json);
    Json toJson() const;

    // The address the notes reader loads: the CDN copy when the provider is exactly "bunny" and
    // it has an address, else "content_url" (empty when null).
    QString effectivePdfUrl() const;
    // Entries of the thumbnail record; null when there is none. A non-text value fails like a
    // mistyped key in a reader.
    std::optional<QString> aiThumbnailLandscapeFull() const;
    std::optional<QString> aiThumbnailLandscape() const;
    std::optional<QString> aiCoverFull() const;
    std::optional<QString> aiCoverSmall() const;
};
